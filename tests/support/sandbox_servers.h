#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "sandbox.h"

namespace korve::test {

using namespace std::chrono_literals;

/// The sandbox servers running inside a test, on free loopback ports, with a clock that the test sets. It reads
/// what the game server received and scripts what it answers.
class SandboxServers {
 public:
  /// Starts the three servers; a failure to start fails the test.
  explicit SandboxServers(std::uint64_t seed = 1, std::int64_t startTime = 1'800'000'000);
  ~SandboxServers();
  SandboxServers(const SandboxServers&) = delete;
  SandboxServers& operator=(const SandboxServers&) = delete;

  bool running() const { return running_; }
  int accountPort() { return servers_.accounts().port(); }
  int resourcePort() { return servers_.resources().port(); }
  int gamePort() { return servers_.game().port(); }

  sandbox::Sandbox& servers() { return servers_; }
  sandbox::World& world() { return servers_.world(); }
  sandbox::GameServer& game() { return servers_.game(); }

  std::int64_t now() const { return time_; }
  void setTime(std::int64_t seconds) { time_ = seconds; }
  void advance(std::int64_t seconds) { time_ += seconds; }
  std::vector<std::string> log() const;

  // HTTP, as the client sends it

  /// Sends GET /auth with the enciphered "action|account|password|version" and returns the deciphered answer.
  std::string auth(const std::string& action, const std::string& account, const std::string& password, int version = 4);
  /// The body of a GET on the resource server, or "" with `status` set to the HTTP status.
  std::string fetch(const std::string& path, int* status = nullptr);

  // The game server

  std::vector<sandbox::Received> received() const { return servers_.game().received(); }
  /// The ids of the requests received, in order.
  std::vector<int> receivedIds() const;
  bool waitFor(int id, std::chrono::milliseconds timeout = 5s, int count = 1) const {
    return servers_.game().waitFor(id, timeout, count);
  }
  void reply(int id, std::string body, std::chrono::milliseconds delay = 0ms);
  void delay(int id, std::chrono::milliseconds delay);
  void silence(int id);
  void dropOn(int id);
  void badMagicOn(int id);
  void push(int id, std::string body = "") { servers_.game().push(id, std::move(body)); }
  void dropLinks() { servers_.game().dropLinks(); }
  void sendBadMagic() { servers_.game().sendBadMagic(); }

 private:
  std::atomic<std::int64_t> time_;
  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
  sandbox::Sandbox servers_;
  bool running_ = false;
};

}  // namespace korve::test
