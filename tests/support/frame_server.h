#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korve::test {

/// A game server on 127.0.0.1 at a free port: it takes one connection after the other (a new one replaces the old,
/// as a reconnecting client's does), records every request as (message id, deciphered body) and answers the ids the
/// test has given a reply for. Without replies it answers nothing. A failure to listen fails the test.
class FrameServer {
 public:
  FrameServer();
  ~FrameServer();
  FrameServer(const FrameServer&) = delete;
  FrameServer& operator=(const FrameServer&) = delete;

  int port() const { return port_; }
  int connections() const { return connections_; }
  bool connected() const { return connections_ > 0; }

  /// What the server answers to `id` from now on.
  void reply(int id, std::string text);
  void silence(int id);

  std::vector<std::pair<int, std::string>> requests() const;
  std::vector<int> ids() const;
  /// The body of the last request of the id, or "" when there was none.
  std::string last(int id) const;
  int count(int id) const;

 private:
  void serve();

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> running_ = true;
  std::atomic<int> connections_ = 0;
  mutable std::mutex mutex_;
  std::map<int, std::string> replies_;
  std::vector<std::pair<int, std::string>> requests_;
  std::thread thread_;
};

}  // namespace korve::test
