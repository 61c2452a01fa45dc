#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/wire.h"
#include "ui/byte_buffer.h"

/// The one TCP connection to the game server, with a send thread (connect, write, heartbeat) and a receive thread
/// (read, decode, reply watchdog). Replies, pushes and link failures all leave through the sink as (message id,
/// text); the failures are the local events 20000 to 20005. Created and destroyed on the engine thread.
///
/// Destroying the client stops both threads at once, in any state (also during a connect to a host that does not
/// answer), and a client being destroyed posts nothing.
class SocketClient {
 public:
  enum State : int { Connecting = 0, Connected = 1, Stopped = 2 };

  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Sink = std::function<void(int messageId, std::string text)>;

  /// What the client talks to besides the socket. Empty members take the defaults.
  struct Hooks {
    /// Where replies and events go; by default `KvNetworkMgr::getInstance()->send`. Called on the socket threads.
    Sink sink;
    /// The clock of the heartbeat and the reply watchdog; by default the steady clock.
    Clock clock;
    /// Bound of one connect attempt.
    std::chrono::milliseconds connectTimeout{3000};
  };

  static constexpr int ConnectAttempts = 12;
  static constexpr int HeartbeatSeconds = 99;  // a heartbeat is queued when more whole seconds than this have passed
  static constexpr int WatchdogSeconds = 30;   // an answer outstanding for more whole seconds than this breaks the link
  static constexpr int IdleWaitSeconds = 5;

  SocketClient(std::string host, int port);
  SocketClient(std::string host, int port, Hooks hooks);
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;
  ~SocketClient();

  /// The frame of a JSON text: its encoded body behind the header. Any thread.
  static std::unique_ptr<Message> constructMessage(const char* json, int messageId);

  /// One connect attempt; starts the receive thread on the first success. Send thread only.
  bool connectServer();
  /// Queues the frame of `json`; refused (false) once the client is stopped. The third argument has no effect.
  bool sendMessage(const char* json, int messageId, bool = false);

  static void* ThreadSendMessage(void* client);
  static void* ThreadReceiveMessage(void* client);

  int getState() const { return state_.load(); }
  /// All connect attempts failed (event 20000 was posted).
  bool connectFailed() const { return connectFailed_.load(); }
  const std::string& getHost() const { return host_; }
  int getPort() const { return port_; }
  /// Ids of frames written or being written and not yet answered, in sending order.
  std::vector<int> awaited() const;

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  enum class Wait { Readable, TimedOut, Stop };

  void runSend();
  void runReceive();
  bool writeFrame(const Message& message);
  bool flushSendBuffer();
  bool receiveMore();
  /// Hands on every whole frame at the front of the receive buffer; false once the link is given up.
  bool parseFrames();
  Wait waitReadable();
  bool watchdogExpired();
  bool waitConnected(int descriptor);
  /// Sets state 2 and hands the event on, unless the client is being destroyed.
  void fail(int messageId, const std::string& text);
  void post(int messageId, const std::string& text);
  TimePoint now() const;

  /// Changed only by the send thread while connecting, under the lock; the destructor shuts it down under it.
  std::mutex socketMutex_;
  int socket_ = -1;
  std::string host_;
  int port_ = 0;
  Hooks hooks_;
  /// The text of event 20000, fetched on the engine thread when the client is made.
  std::string connectFailedText_;

  mutable std::mutex awaitedMutex_;
  std::vector<int> awaited_;
  std::atomic<int> state_{Connecting};
  std::atomic<bool> connectFailed_{false};

  std::mutex postMutex_;
  bool stopping_ = false;  // guarded by postMutex_
  /// Written by the destructor to wake a thread out of its connect or select wait.
  int wakeRead_ = -1;
  int wakeWrite_ = -1;

  std::atomic<bool> receiveThreadStarted_{false};
  std::thread receiveThread_;
  std::thread sendThread_;

  std::mutex sendQueueMutex_;
  std::condition_variable sendCondition_;
  std::deque<std::unique_ptr<Message>> sendQueue_;

  ByteBuffer receiveBuffer_{FRAME_BUFFER_SIZE};
  ByteBuffer sendBuffer_{FRAME_BUFFER_SIZE};
  TimePoint lastHeartbeat_{};
  bool watchdogRunning_ = false;
  TimePoint watchdogStart_{};
};
