/*
 * Gives the socket tests a server side that they control byte by byte, together with an event log,
 * a manual clock and a port that never answers. A peer listens on a free loopback port, holds one
 * current connection and reads or writes frames on it from the test's own thread. The log is
 * filled from the client's threads and read by the test, so a mutex guards it and a condition
 * variable wakes the waiting test.
 */
#include "socket_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/codec.h"
#include "net/wire.h"

namespace korve::test {
namespace {

// Applies to each single wait, so a frame that arrives in pieces may take longer in total.
constexpr int WaitMs = 5000;

// Binding to port 0 lets the system choose a free port. On failure the result is -1 and the
// caller's port stays as it was.
int listenOnLoopback(int backlog, int* port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(descriptor, backlog) != 0) {
    close(descriptor);
    return -1;
  }
  // The chosen port is known only after the bind, so it is read back from the socket.
  socklen_t size = sizeof(address);
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
  *port = ntohs(address.sin_port);
  return descriptor;
}

bool waitReadable(int descriptor, int milliseconds) {
  pollfd wait{descriptor, POLLIN, 0};
  // A closed or broken connection also makes poll return, and the read that follows then tells the
  // end from data.
  return poll(&wait, 1, milliseconds) > 0;
}

}  // namespace

SocketPeer::SocketPeer() { listener_ = listenOnLoopback(8, &port_); }

SocketPeer::~SocketPeer() {
  closeConnection();
  close(listener_);
}

bool SocketPeer::accept() {
  // There is one current connection at most, so the old one is closed even if no new one arrives
  // in time.
  closeConnection();
  if (!waitReadable(listener_, WaitMs)) return false;
  connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  // Without this, small writes could be held back and merged, and tests that split frames would
  // lose their cuts.
  const int noDelay = 1;
  setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
  return connection_ >= 0;
}

bool SocketPeer::readExactly(char* bytes, std::size_t count) {
  while (count > 0) {
    if (!waitReadable(connection_, WaitMs)) return false;
    const ssize_t got = recv(connection_, bytes, count, 0);
    // Zero means that the peer has closed, a negative value an error. Either way the count can no
    // longer be reached.
    if (got <= 0) return false;
    bytes += got;
    count -= std::size_t(got);
  }
  return true;
}

std::optional<std::pair<int, std::string>> SocketPeer::readFrame() {
  char header[FRAME_HEADER_SIZE];
  if (connection_ < 0 || !readExactly(header, sizeof(header))) return std::nullopt;
  // The length covers the id and the body: 6 means four bytes of id, already read with the header,
  // and two of encoded body.
  const std::uint32_t length = readBigEndian32(header + 9);
  if (length < 4) return std::nullopt;
  std::string body(length - 4, '\0');
  if (!readExactly(body.data(), body.size())) return std::nullopt;
  return std::pair{static_cast<int>(readBigEndian32(header + 13)), nd_decipher(body)};
}

void SocketPeer::write(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // A send may take only part of the bytes, hence the loop. The flag turns a write to a closed
    // link into an error return instead of a signal that would end the test program.
    const ssize_t n = ::send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

void SocketPeer::closeConnection() {
  if (connection_ >= 0) close(connection_);
  // The reset makes a second close do nothing, which accept and the destructor rely on.
  connection_ = -1;
}

std::string frameOf(int messageId, const std::string& json) {
  const std::unique_ptr<Message> message = SocketClient::constructMessage(json.c_str(), messageId);
  // The size is passed along because the binary header contains zero bytes, which would end a C
  // string early.
  return std::string(message->data.get(), message->datalength());
}

SocketClient::Sink EventLog::sink() {
  return [this](int messageId, std::string text) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(messageId, std::move(text));
    arrived_.notify_all();
  };
}

bool EventLog::waitFor(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The condition is checked before the first wait, so events that came earlier count too.
  return arrived_.wait_for(lock, timeout, [&] { return events_.size() >= count; });
}

std::vector<std::pair<int, std::string>> EventLog::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

SocketClient::Clock SteppedClock::clock() {
  return [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(offset_.load())); };
}

SilentHost::SilentHost() {
  listener_ = listenOnLoopback(0, &port_);
  // The accept queue takes what the backlog allows; once it is full, further handshakes get no answer.
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, because a blocking connect would hang the constructor as soon as the queue is
    // full.
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    (void)connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));  // under way, never answered
    fillers_.push_back(filler);
  }
}

SilentHost::~SilentHost() {
  for (const int filler : fillers_) close(filler);
  close(listener_);
}

}  // namespace korve::test
