#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "account_server.h"
#include "game_server.h"
#include "static_server.h"
#include "world.h"

namespace sandbox {

/// The three stand-in servers on loopback, over one world of players.
class Sandbox {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    /// 0 asks for a free port.
    int accountPort = 5005;
    int resourcePort = 1212;
    int gamePort = 7001;
    std::uint64_t seed = 1;
    std::filesystem::path packageFolder;
    /// What /static/version answers.
    std::string resourceVersion = "4";
    Clock clock;
    GameServer::Log log;
  };

  explicit Sandbox(Options options);
  ~Sandbox();

  /// Starts the game server first, since the server list names its port; an error text, empty on success.
  std::string start();
  void stop();

  World& world() { return world_; }
  GameServer& game() { return game_; }
  const GameServer& game() const { return game_; }
  AccountServer& accounts() { return accounts_; }
  StaticServer& resources() { return resources_; }

 private:
  Options options_;
  World world_;
  GameServer game_;
  AccountServer accounts_;
  StaticServer resources_;
};

}  // namespace sandbox
