/*
 * Provides a wait that keeps the engine scheduler running, and a loopback TCP server that records
 * the requests it reads. The constructor binds, listens and starts a thread, which accepts one
 * peer and cuts complete frames out of the byte stream with scanFrame. Tests look on from their
 * own thread: the port is set before the server thread starts, the flags are atomic and the
 * request list is guarded by a mutex.
 */
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/codec.h"
#include "net/wire.h"
#include "platform/engine/core/scheduler.h"

namespace korve::test {

/// Runs the engine thread's work until the condition holds; false after five seconds.
inline bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested first, so one that already holds returns true without running any
  // scheduled work.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::scheduler().update(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// A game server on 127.0.0.1 at a free port that takes one connection and records the requests it reads, as
/// (message id, deciphered body). It answers nothing.
class FrameServer {
 public:
  FrameServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no free port on 127.0.0.1";
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FrameServer() {
    // The thread is joined before the listener is closed, so it never polls a closed descriptor;
    // its 20 ms poll timeout bounds the wait.
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  int port() const { return port_; }
  bool connected() const { return connected_; }

  std::vector<std::pair<int, std::string>> requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<int> ids() const {
    std::vector<int> ids;
    for (const auto& request : requests()) ids.push_back(request.first);
    return ids;
  }

 private:
  void serve() {
    int peer = -1;
    std::string bytes;
    while (running_) {
      // Watches the listener until a peer is accepted and from then on only the peer, so a second
      // connection is never accepted.
      pollfd watched{peer >= 0 ? peer : listener_, POLLIN, 0};
      if (::poll(&watched, 1, 20) <= 0) continue;
      if (peer < 0) {
        peer = ::accept(listener_, nullptr, nullptr);
        connected_ = peer >= 0;
        continue;
      }
      char chunk[4096];
      const ssize_t got = ::recv(peer, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      bytes.append(chunk, std::size_t(got));
      // One recv may bring several frames or part of one; complete frames are cut from the front
      // and an unfinished rest waits for more bytes.
      for (FrameScan scan = scanFrame(bytes); scan.status == FrameScan::Ready; scan = scanFrame(bytes)) {
        const std::lock_guard lock(mutex_);
        requests_.emplace_back(scan.id, nd_decipher(bytes.substr(scan.bodyOffset, scan.bodyLength)));
        bytes.erase(0, scan.size);
      }
    }
    if (peer >= 0) ::close(peer);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> running_ = true;
  std::atomic<bool> connected_ = false;
  mutable std::mutex mutex_;
  std::vector<std::pair<int, std::string>> requests_;
  std::thread thread_;
};

}  // namespace korve::test
