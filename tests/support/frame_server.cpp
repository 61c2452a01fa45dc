/*
 * Plays the game server on a loopback port: a thread reads framed requests, records them
 * deciphered and sends back the text set for their id. The test sets replies and reads the record
 * from its own thread, so both are kept under one mutex.
 */
#include "frame_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "net/codec.h"
#include "net/wire.h"

namespace korve::test {

FrameServer::FrameServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0, which lets the system pick a free one; getsockname then reads back which it
  // was.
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

FrameServer::~FrameServer() {
  running_ = false;
  // The thread sees the flag within about 20 ms when idle. It must be joined before the listener
  // it polls is closed, and it was never started if binding failed.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

void FrameServer::reply(int id, std::string text) {
  const std::lock_guard lock(mutex_);
  replies_[id] = std::move(text);
}

void FrameServer::silence(int id) {
  const std::lock_guard lock(mutex_);
  // Requests with this id are still recorded, but get no answer.
  replies_.erase(id);
}

std::vector<std::pair<int, std::string>> FrameServer::requests() const {
  // Callers get a copy, so `ids`, `last` and `count` walk it without holding the lock.
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<int> FrameServer::ids() const {
  std::vector<int> ids;
  for (const auto& request : requests()) ids.push_back(request.first);
  return ids;
}

std::string FrameServer::last(int id) const {
  std::string body;
  for (const auto& [requestId, text] : requests()) {
    if (requestId == id) body = text;
  }
  return body;
}

int FrameServer::count(int id) const {
  int n = 0;
  for (const auto& request : requests()) n += request.first == id ? 1 : 0;
  return n;
}

void FrameServer::serve() {
  int peer = -1;
  std::string bytes;
  while (running_) {
    pollfd watched[2] = {{listener_, POLLIN, 0}, {peer, POLLIN, 0}};
    if (::poll(watched, peer >= 0 ? 2 : 1, 20) <= 0) continue;
    if ((watched[0].revents & POLLIN) != 0) {
      // A new connection replaces the old one, and half a frame left from the old must not run
      // into the new bytes.
      if (peer >= 0) ::close(peer);
      peer = ::accept(listener_, nullptr, nullptr);
      bytes.clear();
      if (peer >= 0) ++connections_;
      continue;
    }
    // A hang-up also leads to recv, whose 0 then closes the peer.
    if (peer < 0 || (watched[1].revents & (POLLIN | POLLHUP)) == 0) continue;
    char chunk[4096];
    const ssize_t got = ::recv(peer, chunk, sizeof chunk, 0);
    if (got <= 0) {
      ::close(peer);
      peer = -1;
      continue;
    }
    bytes.append(chunk, std::size_t(got));
    // One read may bring several frames or only part of one; an incomplete rest stays in `bytes`
    // for the next read.
    for (FrameScan scan = scanFrame(bytes); scan.status == FrameScan::Ready; scan = scanFrame(bytes)) {
      const int id = scan.id;
      std::string answer;
      bool answers = false;
      {
        const std::lock_guard lock(mutex_);
        // The request is recorded before its answer goes out, so a test that has seen the answer
        // will find it.
        requests_.emplace_back(id, nd_decipher(bytes.substr(scan.bodyOffset, scan.bodyLength)));
        if (auto found = replies_.find(id); found != replies_.end()) {
          answer = found->second;
          answers = true;
        }
      }
      bytes.erase(0, scan.size);
      if (answers) {
        // The lock is released by now, and MSG_NOSIGNAL keeps a client that has gone from ending
        // the process with SIGPIPE.
        const std::unique_ptr<Message> frame = buildMessage(nd_encipher(answer), id);
        ::send(peer, frame->data.get(), frame->datalength(), MSG_NOSIGNAL);
      }
    }
  }
  if (peer >= 0) ::close(peer);
}

}  // namespace korve::test
