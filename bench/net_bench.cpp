/*
 * Measures the network code in three ways: the codec against plain Base64, a request's round trip
 * through the socket client against a bare socket, and the time a client takes to be destroyed in
 * four situations. All peers are loopback sockets on ports that the system picks. Both sides of a
 * comparison are timed within the same iteration, so a change in the machine's load tends to touch
 * both. The round trip crosses threads: the client sends, an echo thread returns the bytes, and
 * the client's sink raises a counter on which the benchmark thread waits.
 */
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/codec.h"
#include "net/socket_client.h"
#include "platform/engine/files/base64.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double millisecondsOf(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

/// A reply-sized JSON body of 64 KiB.
std::string body64KiB() {
  std::string text = "{\"data\":[";
  // A row with a four-digit id takes 28 bytes, so the loop ends at 65531 bytes at most. With the 4
  // closing bytes that is 65535, and the resize below only pads with spaces, which JSON allows,
  // and cuts nothing off.
  for (int i = 0; text.size() < 65536 - 32; ++i) text += "{\"id\":" + std::to_string(i) + ",\"name\":\"卡牌\"},";
  text += "{}]}";
  text.resize(65536, ' ');
  return text;
}

/// Encodes and decodes a 64 KiB body with the codec and with a plain Base64 pass, alternately in each iteration.
/// Targets: `encode_ratio` and `decode_ratio` (codec time over Base64 time) of at most 1.5.
void CodecOf64KiB(benchmark::State& state) {
  const std::string text = body64KiB();
  const std::string base64 = engine::base64::encode(text);
  // Prepared ahead, so that the decoding passes do not depend on the encoding ones in the loop.
  const std::string sent = nd_encipher(text);
  Clock::duration encodeTime{}, decodeTime{}, plainEncodeTime{}, plainDecodeTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(nd_encipher(text));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(engine::base64::encode(text));
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(nd_decipher(sent));
    const auto t3 = Clock::now();
    benchmark::DoNotOptimize(engine::base64::decode(base64));
    const auto t4 = Clock::now();
    encodeTime += t1 - t0;
    plainEncodeTime += t2 - t1;
    decodeTime += t3 - t2;
    plainDecodeTime += t4 - t3;
  }
  // Both sums cover the same iterations, so the ratio needs no division by their number.
  state.counters["encode_ratio"] = millisecondsOf(encodeTime) / millisecondsOf(plainEncodeTime);
  state.counters["decode_ratio"] = millisecondsOf(decodeTime) / millisecondsOf(plainDecodeTime);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * 2 * std::int64_t(text.size()));
}
BENCHMARK(CodecOf64KiB)->Unit(benchmark::kMicrosecond);

// Returns a descriptor that the caller has to close, or -1 with the port left as it was. The
// address keeps port 0, which lets the system choose a free one; getsockname then reads back which
// it was.
int listenOnLoopback(int backlog, int* port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(descriptor, backlog) != 0) {
    close(descriptor);
    return -1;
  }
  socklen_t size = sizeof(address);
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
  *port = ntohs(address.sin_port);
  return descriptor;
}

// Blocks until the connection stands. The caller owns the descriptor returned; a failure gives -1.
int connectTo(int port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// Without this, a small frame could be held back until earlier data is acknowledged, and that wait
// would be measured along with the echo.
void noDelay(int descriptor) {
  const int on = 1;
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

/// A loopback server that sends back every byte it receives, on a thread of its own.
class EchoServer {
 public:
  EchoServer() {
    listener_ = listenOnLoopback(4, &port_);
    // Started after the listener and its port are set, since the thread reads the listener at
    // once.
    thread_ = std::thread([this] {
      while (true) {
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) break;
        noDelay(connection);
        connections_.emplace_back([connection] {
          char bytes[65536];
          while (true) {
            const ssize_t got = recv(connection, bytes, sizeof(bytes), 0);
            // Ends on a closed peer (0), an error or a short send. MSG_NOSIGNAL turns a send to a
            // closed peer into an error instead of a SIGPIPE that would end the program.
            if (got <= 0 || send(connection, bytes, std::size_t(got), MSG_NOSIGNAL) != got) break;
          }
          close(connection);
        });
      }
      // Each of these threads runs until its peer closes, so clients have to be gone before the
      // server is destroyed; otherwise this join keeps waiting.
      for (std::thread& connection : connections_) connection.join();
    });
  }
  ~EchoServer() {
    // Wakes the thread blocked in accept4, whose failure ends its loop. The descriptor is closed
    // only after the join, so its number cannot be reused while the thread still uses it.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  // Filled and joined by the accepting thread alone, so it needs no lock.
  std::vector<std::thread> connections_;
};

/// Waits for what a client posts.
struct Mailbox {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;

  SocketClient::Sink sink() {
    // Holds a pointer to this mailbox, so the mailbox must outlive the client that posts to it.
    // The posted values are dropped; only their number counts.
    return [this](int, std::string) {
      std::lock_guard lock(mutex);
      ++count;
      arrived.notify_one();
    };
  }
  // The count is a running total that is not reset, so the third reply is awaited with 3. A post
  // that comes before the wait is not lost, because the condition is checked first. There is no
  // time limit.
  void waitFor(int wanted) {
    std::unique_lock lock(mutex);
    arrived.wait(lock, [&] { return count >= wanted; });
  }
};

/// A request through the socket client and its reply (the echoed frame) back to the caller, against a bare loopback
/// echo of the same frame's bytes in the same run. Target: `ratio` of at most 4.
void RequestRoundTrip(benchmark::State& state) {
  EchoServer server;
  Mailbox mailbox;
  SocketClient::Hooks hooks;
  hooks.sink = mailbox.sink();
  // Declared after the server and the mailbox and therefore destroyed before them, as both need.
  SocketClient client("127.0.0.1", server.port(), hooks);
  const std::string json = "{\"pkgId\":1234567,\"pkgIdLst\":[1,2]}";
  const std::unique_ptr<Message> frame = SocketClient::constructMessage(json.c_str(), 461);
  const std::size_t frameSize = frame->datalength();

  // Connected before the loop, so that setting up the link is not timed.
  const int bare = connectTo(server.port());
  noDelay(bare);
  std::string echoed(frameSize, '\0');
  int replies = 0;
  Clock::duration clientTime{}, bareTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    client.sendMessage(json.c_str(), 461);
    mailbox.waitFor(++replies);
    const auto t1 = Clock::now();
    send(bare, frame->data.get(), frameSize, MSG_NOSIGNAL);
    // A stream may hand over the frame in pieces, so reading goes on until all its bytes are back.
    for (std::size_t got = 0; got < frameSize;) {
      const ssize_t n = recv(bare, echoed.data() + got, frameSize - got, 0);
      if (n <= 0) break;
      got += std::size_t(n);
    }
    const auto t2 = Clock::now();
    clientTime += t1 - t0;
    bareTime += t2 - t1;
  }
  close(bare);
  const double iterations = double(state.iterations());
  state.counters["client_us"] = millisecondsOf(clientTime) * 1000 / iterations;
  state.counters["bare_echo_us"] = millisecondsOf(bareTime) * 1000 / iterations;
  state.counters["ratio"] = millisecondsOf(clientTime) / millisecondsOf(bareTime);
}
BENCHMARK(RequestRoundTrip)->Unit(benchmark::kMicrosecond);

/// A listener that never accepts, with a full backlog: a connect to it gets no answer.
struct SilentHost {
  int listener = -1;
  int port = 0;
  std::vector<int> fillers;
  SilentHost() {
    listener = listenOnLoopback(0, &port);
    for (int i = 0; i < 4; ++i) {
      // Non-blocking, because a blocking connect would hold up this constructor as soon as the
      // backlog is full.
      const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<std::uint16_t>(port));
      // Under way or refused: either way it takes a place in the backlog or none.
      (void)connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      fillers.push_back(filler);
    }
  }
  ~SilentHost() {
    for (const int filler : fillers) close(filler);
    close(listener);
  }
};

// Polls up to 2000 times with a pause of at least 1 ms, so it gives up after two seconds or a
// little more. The result tells whether the state was reached.
bool waitState(const SocketClient& client, int wanted) {
  for (int i = 0; i < 2000 && client.getState() != wanted; ++i) std::this_thread::sleep_for(1ms);
  return client.getState() == wanted;
}

/// How long destroying the client takes: 0 during a connect that gets no answer, 1 connected and idle, 2 halfway
/// through a reply, 3 after the link broke. Target: `stop_ms_max` below 50 in each.
void StopClient(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  SilentHost silent;
  int port = 0;
  const int listener = listenOnLoopback(8, &port);
  Mailbox mailbox;
  SocketClient::Hooks hooks;
  hooks.sink = mailbox.sink();
  double worst = 0;
  for (auto _ : state) {
    auto client = std::make_unique<SocketClient>("127.0.0.1", scene == 0 ? silent.port : port, hooks);
    int connection = -1;
    if (scene > 0) {
      // The client connects on its own once constructed, which this blocking accept relies on.
      connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      waitState(*client, SocketClient::Connected);
      client->sendMessage("{}", 103);
      char header[21];
      // Waits for 21 bytes of the request, so that the client has begun sending before its
      // destruction is timed.
      recv(connection, header, sizeof(header), MSG_WAITALL);
      // Only 12 bytes are sent and nothing follows, which leaves the client waiting for the rest
      // of the reply.
      if (scene == 2) send(connection, "fuck\0\0\0\0\0\0\0\0", 12, MSG_NOSIGNAL);
      if (scene == 3) {
        send(connection, "bad magic....", 13, MSG_NOSIGNAL);
        waitState(*client, SocketClient::Stopped);
      }
    }
    std::this_thread::sleep_for(5ms);  // let the threads settle into their waits
    // Once the connect has ended, the time would belong to another situation, so the run is
    // reported as an error instead.
    if (scene == 0 && client->getState() != SocketClient::Connecting) {
      state.SkipWithError("the silent host answered");
      break;
    }
    const auto start = Clock::now();
    client.reset();
    const auto took = Clock::now() - start;
    // With manual timing only this span counts; connecting, the 5 ms pause and the closing do not.
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    worst = std::max(worst, millisecondsOf(took));
    // The peer's end stays open until the time is taken, so the client has to stop without help
    // from a closing link.
    if (connection >= 0) close(connection);
  }
  close(listener);
  state.counters["stop_ms_max"] = worst;
}
// The count is fixed because manual times are short: left to itself, the library could choose very
// many iterations, each with its untimed pause.
BENCHMARK(StopClient)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
