#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game_replies.h"

namespace sandbox {

/// One request as the game server received it, its body decoded.
struct Received {
  int connection = 0;
  int id = 0;
  std::string body;
};

/// What a test asks the server to do with the next request of an id, instead of the world's reply.
struct Scripted {
  enum Kind {
    /// Send `body` (or, when it is empty, the world's reply) after `delay`.
    Reply,
    /// Send nothing.
    Silent,
    /// Close the connection.
    Drop,
    /// Answer with a frame whose magic is wrong.
    BadMagic,
  };
  Kind kind = Reply;
  std::string body;
  std::chrono::milliseconds delay{0};
};

/// The game server: frames over real TCP sockets on loopback, one thread per connection, replies from the world
/// unless a test scripted another.
class GameServer {
 public:
  using Log = std::function<void(const std::string&)>;

  GameServer(World& world, Log log);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  /// Listens on the port (0 for a free one); returns an error text, empty on success.
  std::string start(const std::string& host, int port);
  void stop();
  int port() const { return port_; }

  std::vector<Received> received() const;
  void clearReceived();
  /// Waits until a request of the id has arrived (counting those already received); false on time-out.
  bool waitFor(int id, std::chrono::milliseconds timeout, int count = 1) const;
  /// Waits until `count` connections have been accepted since the start.
  bool waitForConnections(int count, std::chrono::milliseconds timeout) const;
  int openConnections() const;

  /// Queues a scripted answer for the next request of the id; several run in order.
  void script(int id, Scripted scripted);
  /// Sends a push to every open connection; an empty body is the push's usual one.
  void push(int id, std::string body = "");
  /// Closes every connection from the server's side.
  void dropLinks();
  /// Sends a frame with a bad magic on every open connection.
  void sendBadMagic();

 private:
  struct Connection {
    int number = 0;
    int fd = -1;
    std::atomic<bool> open{true};
    std::mutex writeMutex;
    Login login;
    std::thread thread;
  };

  void acceptLoop();
  void serve(Connection& connection);
  void handle(Connection& connection, int id, const std::string& body);
  void sendFrame(Connection& connection, int id, const std::string& body);
  void sendRaw(Connection& connection, const std::string& bytes);
  bool signedInElsewhere(const std::string& account, int server, const std::string& token);
  bool sleepUnlessStopped(std::chrono::milliseconds delay);

  World& world_;
  Log log_;
  GameReplies replies_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;

  mutable std::mutex connectionsMutex_;
  std::list<std::unique_ptr<Connection>> connections_;
  int accepted_ = 0;

  mutable std::mutex receivedMutex_;
  mutable std::condition_variable receivedChanged_;
  std::vector<Received> received_;
  std::map<int, std::deque<Scripted>> scripts_;
};

}  // namespace sandbox
