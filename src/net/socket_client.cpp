/*
 * Runs one TCP connection on two threads: the send thread connects, then drains the outgoing queue
 * and adds heartbeats, and the receive thread cuts the incoming bytes into frames and hands each
 * deciphered text to the sink. Both follow one atomic state, Connecting, then Connected, then
 * Stopped, and the failure that first sets Stopped ends both. Message ids are noted as awaited
 * before sending and cleared by a reply with the same id, which feeds the receive side's watchdog.
 * The destructor wakes both threads out of their waits and joins them before closing any
 * descriptor.
 */
#include "net/socket_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>

#include "data/message_ids.h"
#include "net/codec.h"
#include "net/network_mgr.h"
#include "ui/text.h"

namespace {

constexpr const char* LinkBroken = "连接异常中断";
constexpr const char* PeerClosed = "服务器主动关闭连接";
constexpr int SelectTimeoutMs = 1000;

// Truncates, so a test with > against a limit of 10 fails at 10.9 seconds and first holds at 11.
long wholeSeconds(std::chrono::steady_clock::duration duration) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
}

void setBlocking(int descriptor, bool blocking) {
  const int flags = fcntl(descriptor, F_GETFL, 0);
  if (flags >= 0) fcntl(descriptor, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

}  // namespace

SocketClient::SocketClient(std::string host, int port) : SocketClient(std::move(host), port, Hooks{}) {}

// The thread starts last because it reads the hooks, the failure text and the wake pipe at once,
// without a lock.
SocketClient::SocketClient(std::string host, int port, Hooks hooks)
    : host_(std::move(host)), port_(port), hooks_(std::move(hooks)) {
  if (!hooks_.sink) {
    // Made here, on the engine thread, so that the socket threads never create the singleton.
    KvNetworkMgr* manager = KvNetworkMgr::getInstance();
    hooks_.sink = [manager](int messageId, std::string text) { manager->send(messageId, std::move(text)); };
  }
  if (!hooks_.clock) hooks_.clock = [] { return std::chrono::steady_clock::now(); };
  // The texts are for the engine thread only, so the one text a socket thread needs is fetched now.
  connectFailedText_ = text("str_error_20000", "不能与服务器建立连接，请检查网络设置！");
  // This applies to the whole process, not just to this client.
  std::signal(SIGPIPE, SIG_IGN);
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
  }
  sendThread_ = std::thread(&SocketClient::ThreadSendMessage, this);
}

// The order matters: posting is shut off first, which waits for a sink call in progress, then the
// state is set so that a woken thread sees Stopped. The sink therefore must not destroy the client
// from inside its call, as the post lock is held there.
SocketClient::~SocketClient() {
  {
    std::lock_guard lock(postMutex_);
    stopping_ = true;
  }
  state_.store(Stopped);
  if (wakeWrite_ >= 0) {
    // The byte is not read back, so the pipe stays readable and ends the wait for a connection as
    // well as the wait for data.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
  }
  {
    std::lock_guard lock(socketMutex_);
    if (socket_ >= 0) shutdown(socket_, SHUT_RDWR);
  }
  {
    // Notifying under the queue lock keeps the wake from falling between the send thread's check
    // of the state and its going to sleep.
    std::lock_guard lock(sendQueueMutex_);
    sendCondition_.notify_all();
  }
  // The send thread starts the receive thread, so it is joined first.
  if (sendThread_.joinable()) sendThread_.join();
  if (receiveThread_.joinable()) receiveThread_.join();
  if (socket_ >= 0) close(socket_);
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

std::unique_ptr<Message> SocketClient::constructMessage(const char* json, int messageId) {
  return buildMessage(nd_encipher(json != nullptr ? json : ""), messageId);
}

// True means queued, not sent. Messages given while still connecting are kept and go out in order
// once the connection stands; no notify is needed then, as the send thread looks at the queue
// before it waits.
bool SocketClient::sendMessage(const char* json, int messageId, bool) {
  if (state_.load() == Stopped) return false;
  std::unique_ptr<Message> message = constructMessage(json, messageId);
  std::lock_guard lock(sendQueueMutex_);
  sendQueue_.push_back(std::move(message));
  if (state_.load() == Connected) sendCondition_.notify_one();
  return true;
}

// Returns a copy, since both socket threads change the list.
std::vector<int> SocketClient::awaited() const {
  std::lock_guard lock(awaitedMutex_);
  return awaited_;
}

void* SocketClient::ThreadSendMessage(void* client) {
  static_cast<SocketClient*>(client)->runSend();
  return nullptr;
}

void* SocketClient::ThreadReceiveMessage(void* client) {
  static_cast<SocketClient*>(client)->runReceive();
  return nullptr;
}

SocketClient::TimePoint SocketClient::now() const { return hooks_.clock(); }

void SocketClient::post(int messageId, const std::string& text) {
  // Under the lock, so that nothing is posted once the destructor has begun.
  std::lock_guard lock(postMutex_);
  if (!stopping_) hooks_.sink(messageId, text);
}

void SocketClient::fail(int messageId, const std::string& text) {
  // Only the failure that stops the client is reported; the other thread ends at its next check.
  if (state_.exchange(Stopped) != Stopped) post(messageId, text);
}

// The deadline is fixed once, so interrupted polls do not lengthen the wait. A writable socket may
// also mean a refused connection, so SO_ERROR decides the result.
bool SocketClient::waitConnected(int descriptor) {
  pollfd waits[2] = {{descriptor, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
  const auto deadline = std::chrono::steady_clock::now() + hooks_.connectTimeout;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = poll(waits, wakeRead_ >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (waits[1].revents & POLLIN) != 0 || state_.load() != Connecting) return false;
    int error = 0;
    socklen_t size = sizeof(error);
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
}

// One attempt. The host must be a numeric IPv4 address, as inet_pton resolves no names. A later
// attempt closes the earlier socket and opens a new one, under the lock that the destructor's
// shutdown also takes.
bool SocketClient::connectServer() {
  if (host_.empty() || port_ == 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  if (inet_pton(AF_INET, host_.c_str(), &address.sin_addr) != 1) return false;

  int descriptor;
  {
    std::lock_guard lock(socketMutex_);
    if (socket_ >= 0) close(socket_);
    socket_ = descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  }
  if (descriptor < 0) return false;
  // Connected without waiting, or refused at once, or under way: then it is waited for with a bound, and the
  // destructor's wake ends the wait at once.
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    if (errno != EINPROGRESS || !waitConnected(descriptor)) return false;
  }
  // From here a send waits for room; on a non-blocking socket a full kernel buffer would give
  // EAGAIN, which flushSendBuffer takes as a failure.
  setBlocking(descriptor, true);
  const int noDelay = 1;
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));

  // The receive thread outlives a failed attempt, so a retry must not assign a second one over it.
  if (!receiveThreadStarted_.load()) {
    try {
      receiveThread_ = std::thread(&SocketClient::ThreadReceiveMessage, this);
    } catch (const std::system_error&) {
      return false;
    }
    receiveThreadStarted_.store(true);
  }
  // Only a client still connecting becomes connected; one that the destructor stopped meanwhile stays stopped.
  int expected = Connecting;
  return state_.compare_exchange_strong(expected, Connected);
}

bool SocketClient::flushSendBuffer() {
  while (sendBuffer_.getLimit() > 0) {
    const ssize_t written = ::send(socket_, sendBuffer_.getBuffer(), std::size_t(sendBuffer_.getLimit()), MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A send may take only a part: of 100 bytes with 60 written, the remaining 40 move to the
    // front and become the new limit.
    const int rest = sendBuffer_.getLimit() - static_cast<int>(written);
    std::memmove(sendBuffer_.getBuffer(), sendBuffer_.getBuffer() + written, std::size_t(rest));
    sendBuffer_.setPosition(rest);
    sendBuffer_.flip();
  }
  return true;
}

bool SocketClient::writeFrame(const Message& message) {
  // The cap keeps a huge length from turning negative as an int, yet leaves it above
  // FRAME_BUFFER_SIZE.
  const auto size = static_cast<int>(std::min<std::uint32_t>(message.datalength(), FRAME_BUFFER_SIZE + 1));
  if (size > sendBuffer_.remaining()) return false;
  // Awaited before the first byte goes out, so that a fast reply finds its entry.
  {
    std::lock_guard lock(awaitedMutex_);
    awaited_.push_back(message.id());
  }
  sendBuffer_.setPosition(0);
  sendBuffer_.put(message.data.get(), 0, size);
  sendBuffer_.flip();
  return flushSendBuffer();
}

void SocketClient::runSend() {
  for (int attempt = 0; attempt < ConnectAttempts && state_.load() == Connecting; ++attempt) {
    if (connectServer()) break;
  }
  // Still Connecting means that the attempts ran out; a client stopped meanwhile skips this and
  // the loop below, and reports nothing.
  if (state_.load() == Connecting) {
    connectFailed_.store(true);
    fail(msg::NetConnectFailed, connectFailedText_);
    return;
  }
  // An exception leaving a thread function would terminate the process, so it ends as a send
  // failure instead.
  try {
    lastHeartbeat_ = now();
    while (state_.load() == Connected) {
      std::unique_ptr<Message> message;
      {
        // The lock covers only the removal, so sendMessage does not wait while a frame is being
        // written.
        std::lock_guard lock(sendQueueMutex_);
        if (!sendQueue_.empty()) {
          message = std::move(sendQueue_.front());
          sendQueue_.pop_front();
        }
      }
      if (message && !writeFrame(*message)) {
        fail(msg::NetSendFailed, "");
        return;
      }
      message.reset();

      const TimePoint current = now();
      // The heartbeat joins the end of the queue and goes out through writeFrame, so its reply is
      // awaited like any other.
      if (wholeSeconds(current - lastHeartbeat_) > HeartbeatSeconds) {
        lastHeartbeat_ = current;
        std::unique_ptr<Message> heartbeat = constructMessage("{}", msg::Heartbeat);
        std::lock_guard lock(sendQueueMutex_);
        sendQueue_.push_back(std::move(heartbeat));
      }

      std::unique_lock lock(sendQueueMutex_);
      if (sendQueue_.empty() && state_.load() == Connected) {
        // The wait ends on a whole second of the system clock: with a wait of 1, starting at 12.7
        // it ends at 13.0. The bound also lets the heartbeat be checked, and a stop by the receive
        // thread be noticed, without a notify.
        const auto second = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        sendCondition_.wait_until(lock, second + std::chrono::seconds(IdleWaitSeconds),
                                  [this] { return !sendQueue_.empty() || state_.load() != Connected; });
      }
    }
  } catch (const std::exception&) {
    fail(msg::NetSendFailed, "");
  }
}

// Called after a poll without data. The first such call with a reply outstanding only starts the
// clock, so the limit counts from there and not from the sending; a call that finds nothing
// awaited stops it.
bool SocketClient::watchdogExpired() {
  std::lock_guard lock(awaitedMutex_);
  if (awaited_.empty()) {
    watchdogRunning_ = false;
    return false;
  }
  const TimePoint current = now();
  if (!watchdogRunning_) {
    watchdogRunning_ = true;
    watchdogStart_ = current;
    return false;
  }
  return wholeSeconds(current - watchdogStart_) > WatchdogSeconds;
}

SocketClient::Wait SocketClient::waitReadable() {
  pollfd waits[2] = {{socket_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
  const int ready = poll(waits, wakeRead_ >= 0 ? 2 : 1, SelectTimeoutMs);
  // Checked before the poll result, so that a shutdown by the destructor is not reported as a
  // broken link.
  if (state_.load() == Stopped || (ready > 0 && (waits[1].revents & POLLIN) != 0)) return Wait::Stop;
  if (ready < 0) {
    if (errno == EINTR) return Wait::TimedOut;
    fail(msg::NetSelectFailed, LinkBroken);
    return Wait::Stop;
  }
  if (ready == 0) {
    if (!watchdogExpired()) return Wait::TimedOut;
    fail(msg::NetRecvFailed, "");
    return Wait::Stop;
  }
  return Wait::Readable;
}

bool SocketClient::receiveMore() {
  // With no room left, recv would be asked for 0 bytes and return 0, which below means that the
  // peer closed.
  if (receiveBuffer_.remaining() == 0) {
    fail(msg::NetRecvFailed, LinkBroken);
    return false;
  }
  const int limit = receiveBuffer_.getLimit();
  const ssize_t received =
      recv(socket_, receiveBuffer_.getBuffer() + limit, std::size_t(receiveBuffer_.remaining()), MSG_DONTWAIT);
  if (received > 0) {
    receiveBuffer_.setPosition(limit + static_cast<int>(received));
    receiveBuffer_.flip();
    return true;
  }
  if (received == 0) {
    fail(msg::NetPeerClosed, PeerClosed);
    return false;
  }
  // Readiness can prove false, and MSG_DONTWAIT then returns instead of blocking. True just leads
  // back to the poll.
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
  fail(msg::NetRecvFailed, LinkBroken);
  return false;
}

// One read may bring several frames or a part of one, so it loops until the rest is incomplete.
// False tells runReceive to end.
bool SocketClient::parseFrames() {
  while (state_.load() != Stopped) {
    char* bytes = receiveBuffer_.getBuffer();
    const int limit = receiveBuffer_.getLimit();
    const FrameScan scan = scanFrame(std::string_view(bytes, std::size_t(limit)), std::size_t(FRAME_BUFFER_SIZE));
    if (scan.status == FrameScan::Broken) {
      fail(msg::NetRecvFailed, LinkBroken);
      return false;
    }
    if (scan.status == FrameScan::Incomplete) return true;

    // Copied out before the move below overwrites it. With 50 bytes held and a frame of 30, the
    // last 20 move to the front for the next scan.
    std::string body(bytes + scan.bodyOffset, scan.bodyLength);
    const int rest = limit - static_cast<int>(scan.size);
    std::memmove(bytes, bytes + scan.size, std::size_t(rest));
    receiveBuffer_.setPosition(rest);
    receiveBuffer_.flip();

    post(scan.id, nd_decipher(std::move(body)));
    std::lock_guard lock(awaitedMutex_);
    // Removes every entry with this id, so one reply settles all requests that share it.
    std::erase(awaited_, scan.id);
  }
  return false;
}

void SocketClient::runReceive() {
  try {
    while (true) {
      const int state = state_.load();
      if (state == Stopped) return;
      // The socket may still be replaced by a retry, so it is left alone until the state is
      // Connected; after that it stays the same until both threads are joined.
      if (state == Connecting) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      const Wait wait = waitReadable();
      if (wait == Wait::Stop) return;
      if (wait == Wait::TimedOut) continue;
      if (!receiveMore() || !parseFrames()) return;
    }
  } catch (const std::exception&) {
    fail(msg::NetRecvFailed, LinkBroken);
  }
}
