#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace sandbox {

class World;

/// The account server: GET /auth?args=<enciphered "action|account|password|version">, answered with the
/// enciphered JSON of the client version, the addresses, the server list and a login token.
class AccountServer {
 public:
  using Log = std::function<void(const std::string&)>;

  /// `gamePort` is the port every row of the server list names.
  AccountServer(World& world, Log log, std::function<int()> gamePort);
  ~AccountServer();

  std::string start(const std::string& host, int port);
  void stop();
  int port() const { return port_; }

  /// The answer's "clver"; more than 4 asks the client to update.
  void setClientVersion(int version) { clientVersion_ = version; }
  /// The decoded JSON answer to one query, as the server would encipher it.
  std::string answer(const std::string& args);
  /// Every deciphered "args" text received, in order, for tests to compare with what the client should send. Held
  /// in memory only; the log never shows it.
  std::vector<std::string> queries() const;

 private:
  World& world_;
  Log log_;
  std::function<int()> gamePort_;
  std::string host_;
  int port_ = 0;
  std::atomic<int> clientVersion_{4};
  mutable std::mutex queriesMutex_;
  std::vector<std::string> queries_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
};

}  // namespace sandbox
