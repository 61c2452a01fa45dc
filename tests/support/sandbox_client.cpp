/*
 * Speaks the framed game protocol over one blocking loopback socket. Received bytes collect in
 * buffer_, and read() cuts frames off its front, calling fill() for more while no complete frame
 * is there. A descriptor of -1 marks a link that was not made or has ended; sends are then dropped
 * and fill() fails at once.
 */
#include "sandbox_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/codec.h"
#include "net/wire.h"

namespace korve::test {

SandboxClient::SandboxClient(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

SandboxClient::~SandboxClient() {
  if (fd_ >= 0) ::close(fd_);
}

void SandboxClient::send(int id, const std::string& json) {
  const auto message = buildMessage(nd_encipher(json), id);
  sendRaw(std::string(message->data.get(), message->datalength()));
}

void SandboxClient::sendRaw(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed link into an error return; without it SIGPIPE would end
  // the test process.
  if (fd_ >= 0) (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

bool SandboxClient::fill(std::chrono::milliseconds timeout) {
  if (fd_ < 0) return false;
  pollfd fds{fd_, POLLIN, 0};
  if (::poll(&fds, 1, static_cast<int>(timeout.count())) <= 0) return false;
  char chunk[4096];
  const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
  // Zero is an orderly close by the server and a negative value an error; both end the link here.
  if (got <= 0) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(got));
  return true;
}

std::optional<SandboxClient::Frame> SandboxClient::read(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Scanning comes before waiting because one recv may have brought several frames. After a
    // time-out a partial frame stays in buffer_ for the next read.
    const FrameScan scan = scanFrame(buffer_);
    if (scan.status == FrameScan::Broken) {
      broken_ = true;
      return std::nullopt;
    }
    if (scan.status == FrameScan::Ready) {
      Frame frame{scan.id, nd_decipher(buffer_.substr(scan.bodyOffset, scan.bodyLength))};
      buffer_.erase(0, scan.size);
      return frame;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !fill(left)) return std::nullopt;
  }
}

std::string SandboxClient::request(int id, const std::string& json) {
  send(id, json);
  // Frames with other ids are dropped on the way, and every read starts a fresh time-out.
  while (const auto frame = read())
    if (frame->id == id) return frame->body;
  return "";
}

bool SandboxClient::waitForClose(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (fd_ >= 0 && std::chrono::steady_clock::now() < until)
    fill(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
  return fd_ < 0;
}

}  // namespace korve::test
