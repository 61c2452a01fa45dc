#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/socket_client.h"

namespace korve::test {

/// A game server of the tests' own on loopback: it accepts connections, reads frames and writes whatever bytes a test
/// gives it. Calls block for at most a few seconds, so a fault fails the test instead of hanging it.
class SocketPeer {
 public:
  SocketPeer();
  ~SocketPeer();
  SocketPeer(const SocketPeer&) = delete;
  SocketPeer& operator=(const SocketPeer&) = delete;

  int port() const { return port_; }
  /// Waits for the next connection and makes it the current one.
  bool accept();
  /// The next whole frame of the current connection: its id and decoded body.
  std::optional<std::pair<int, std::string>> readFrame();
  void write(const std::string& bytes);
  /// Closes the current connection cleanly.
  void closeConnection();

 private:
  bool readExactly(char* bytes, std::size_t count);

  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
};

/// The frame of a JSON text as the server sends it.
std::string frameOf(int messageId, const std::string& json);

/// Collects what a socket client posts, and waits for it.
class EventLog {
 public:
  SocketClient::Sink sink();
  /// Waits until at least `count` events arrived; false after the time-out.
  bool waitFor(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  std::vector<std::pair<int, std::string>> events() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::pair<int, std::string>> events_;
};

/// A steady clock that tests move forward by hand. Shared by the client's two threads.
class SteppedClock {
 public:
  SocketClient::Clock clock();
  void advance(std::chrono::milliseconds step) { offset_ += step.count(); }

 private:
  std::atomic<long long> offset_{0};
};

/// A local port where a connect neither succeeds nor fails: a listener that never accepts, with its backlog full.
class SilentHost {
 public:
  SilentHost();
  ~SilentHost();
  int port() const { return port_; }

 private:
  int listener_ = -1;
  std::vector<int> fillers_;
  int port_ = 0;
};

}  // namespace korve::test
