#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace korve::test {

using namespace std::chrono_literals;

/// A blocking client of the game server's frames, small enough to trust in a test of the server.
class SandboxClient {
 public:
  struct Frame {
    int id = 0;
    std::string body;
  };

  explicit SandboxClient(int port);
  ~SandboxClient();
  SandboxClient(const SandboxClient&) = delete;
  SandboxClient& operator=(const SandboxClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  /// Sends the frame of a JSON body.
  void send(int id, const std::string& json);
  /// Sends raw bytes as they stand.
  void sendRaw(const std::string& bytes);
  /// The next frame, decoded; none on time-out or when the link ends.
  std::optional<Frame> read(std::chrono::milliseconds timeout = 5s);
  /// Sends a request and reads frames until its reply arrives; "" when none does.
  std::string request(int id, const std::string& json = "{}");
  /// Whether the server closes the link within the time-out.
  bool waitForClose(std::chrono::milliseconds timeout = 5s);
  /// Whether the server sent bytes that are not a frame.
  bool sawBadFrame() const { return broken_; }

 private:
  bool fill(std::chrono::milliseconds timeout);

  int fd_ = -1;
  std::string buffer_;
  bool broken_ = false;
};

}  // namespace korve::test
