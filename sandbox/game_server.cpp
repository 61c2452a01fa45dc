/*
 * Accepts TCP connections and answers framed requests, with one accept thread and a thread for
 * each connection. Bytes flow from serve, which cuts and deciphers frames, to handle, which
 * records the request, takes a queued script if there is one, and otherwise asks the world for a
 * reply; sendFrame and sendRaw write the result. connectionsMutex_ guards the connection list,
 * while receivedMutex_ guards the request record, the scripts and the accepted count. Where both
 * are needed, connectionsMutex_ is taken first. stopping_ and the wake pipe end every loop, and
 * stop() joins the threads before it closes their descriptors.
 */
#include "game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/codec.h"
#include "net/wire.h"

namespace sandbox {

namespace {

// Bounds how long serve can sit in poll before it looks at stopping_ and the connection's open
// flag again.
constexpr int kPollMillis = 200;
// The role's details: the first thing a hub asks for, so its arrival is logged.
constexpr int kRoleInfo = 103;

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

GameServer::GameServer(World& world, Log log)
    : world_(world),
      log_(std::move(log)),
      replies_(world, [this](const std::string& account, int server, const std::string& token) {
        // This callback works only after construction: connectionsMutex_ and connections_ are
        // declared after replies_, so they do not exist yet while replies_ is being built.
        return signedInElsewhere(account, server, token);
      }) {}

GameServer::~GameServer() { stop(); }

// Each failure path goes through stop(), which closes whatever was opened so far. stopping_ is
// never cleared again, so one object serves a single run.
std::string GameServer::start(const std::string& host, int port) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return systemError("game server socket");
  const int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    stop();
    return "game server: " + host + " is not an IPv4 address";
  }
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 16) != 0) {
    // The text is built before stop(), because the close calls there may overwrite errno.
    std::string error = systemError("game server: cannot listen on " + host + ":" + std::to_string(port));
    stop();
    return error;
  }
  socklen_t size = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size);
  // With port 0 the kernel picks the port at bind, so the real number has to be read back from the
  // socket.
  port_ = ntohs(address.sin_port);
  // The pipe must exist before the accept thread starts, since acceptLoop polls its read end with
  // no time-out.
  if (::pipe2(wakeFds_, O_CLOEXEC) != 0) {
    std::string error = systemError("game server pipe");
    stop();
    return error;
  }
  acceptThread_ = std::thread([this] { acceptLoop(); });
  return "";
}

void GameServer::stop() {
  stopping_ = true;
  // The pipe is never read, so once written every poll of every thread wakes at once.
  if (wakeFds_[1] >= 0) (void)!::write(wakeFds_[1], "x", 1);
  // The accept thread is joined first, so no connection can be added after the list is taken
  // below.
  if (acceptThread_.joinable()) acceptThread_.join();
  std::list<std::unique_ptr<Connection>> connections;
  {
    // The list is swapped out so that the joins run without the lock; a serving thread may need it
    // in signedInElsewhere before it can finish.
    std::lock_guard lock(connectionsMutex_);
    connections.swap(connections_);
  }
  for (auto& connection : connections) {
    ::shutdown(connection->fd, SHUT_RDWR);
    if (connection->thread.joinable()) connection->thread.join();
    ::close(connection->fd);
  }
  // Setting each descriptor to -1 makes a second call harmless to it, as when the destructor
  // follows an explicit stop().
  for (int* fd : {&listenFd_, &wakeFds_[0], &wakeFds_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void GameServer::acceptLoop() {
  while (!stopping_) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    // An interrupted poll leaves revents at zero, so the loop simply goes round again.
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if (stopping_) break;
    if (!(fds[0].revents & POLLIN)) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(connectionsMutex_);
    // Connections that have ended are reaped here, so a long run does not keep their threads.
    for (auto it = connections_.begin(); it != connections_.end();) {
      if ((*it)->open) {
        ++it;
        continue;
      }
      (*it)->thread.join();
      ::close((*it)->fd);
      it = connections_.erase(it);
    }
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    {
      // accepted_ changes under receivedMutex_ because waitForConnections reads it under that lock
      // when notified.
      std::lock_guard counted(receivedMutex_);
      connection->number = ++accepted_;
    }
    receivedChanged_.notify_all();
    Connection& ref = *connection;
    log_("game: connection " + std::to_string(ref.number) + " opened");
    connections_.push_back(std::move(connection));
    // The list holds pointers, so ref stays valid while other entries come and go. The connection
    // is listed before its thread starts, so its first request already finds it there.
    ref.thread = std::thread([this, &ref] { serve(ref); });
  }
}

void GameServer::serve(Connection& connection) {
  std::string buffer;
  char chunk[8192];
  while (!stopping_ && connection.open) {
    pollfd fds[2] = {{connection.fd, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (::poll(fds, 2, kPollMillis) < 0 && errno != EINTR) break;
    if (stopping_) break;
    // Hang-up and error also lead to recv, which then reports the end or the failure and breaks
    // the loop.
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(got));
    // One recv may bring several frames or part of one. Whole frames are handled in order, and an
    // incomplete tail stays in buffer for the next read.
    while (connection.open) {
      const FrameScan scan = scanFrame(buffer);
      if (scan.status == FrameScan::Incomplete) break;
      if (scan.status == FrameScan::Broken) {
        log_("game: connection " + std::to_string(connection.number) + " sent a broken frame; closing it");
        connection.open = false;
        break;
      }
      const std::string body = nd_decipher(buffer.substr(scan.bodyOffset, scan.bodyLength));
      buffer.erase(0, scan.size);
      handle(connection, scan.id, body);
    }
  }
  // The descriptor is only shut down here; acceptLoop or stop() closes it after joining this
  // thread, so its number cannot be reused while still in use.
  connection.open = false;
  ::shutdown(connection.fd, SHUT_RDWR);
  if (!stopping_) log_("game: connection " + std::to_string(connection.number) + " closed");
}

void GameServer::handle(Connection& connection, int id, const std::string& body) {
  Scripted scripted;
  {
    std::lock_guard lock(receivedMutex_);
    // The request is recorded before any script applies, so waitFor also sees requests that get no
    // answer.
    received_.push_back({connection.number, id, body});
    auto found = scripts_.find(id);
    if (found != scripts_.end() && !found->second.empty()) {
      scripted = std::move(found->second.front());
      found->second.pop_front();
    }
  }
  receivedChanged_.notify_all();
  if (id == kRoleInfo) log_("game: connection " + std::to_string(connection.number) + " asks for the role (103)");
  // An unscripted request has the default Scripted: kind Reply, empty body and no delay, which
  // falls through to the world's reply.
  if (!sleepUnlessStopped(scripted.delay)) return;
  switch (scripted.kind) {
    case Scripted::Silent:
      return;
    case Scripted::Drop:
      connection.open = false;
      ::shutdown(connection.fd, SHUT_RDWR);
      return;
    case Scripted::BadMagic:
      sendRaw(connection, std::string(FRAME_HEADER_SIZE, 'X'));
      return;
    case Scripted::Reply:
      break;
  }
  std::string reply = scripted.body;
  std::vector<GameReplies::Push> pushes;
  // A scripted body bypasses the world entirely, so it changes no state there and collects no
  // pushes.
  if (reply.empty()) {
    std::lock_guard lock(world_.mutex());
    if (replies_.knows(id)) {
      reply = replies_.answer(id, body, connection.login);
    } else {
      log_("game: unknown request " + std::to_string(id) + " on connection " + std::to_string(connection.number));
      reply = GameReplies::unknown();
    }
    pushes = replies_.takePushes();
  }
  // Sending happens after the world's lock is released, so a slow client does not hold up other
  // requests. Pushes follow the reply that caused them.
  sendFrame(connection, id, reply);
  for (const GameReplies::Push& push : pushes) sendFrame(connection, push.id, push.body);
}

// Sleeps in steps of at most 10 ms so that stop() is noticed quickly; a 25 ms delay takes about
// three steps. False means the server is stopping and the caller must not answer.
bool GameServer::sleepUnlessStopped(std::chrono::milliseconds delay) {
  const auto until = std::chrono::steady_clock::now() + delay;
  while (!stopping_ && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::min(std::chrono::milliseconds(10), delay));
  return !stopping_;
}

void GameServer::sendFrame(Connection& connection, int id, const std::string& body) {
  const auto message = buildMessage(nd_encipher(body), id);
  // The explicit length keeps zero bytes in the enciphered frame.
  sendRaw(connection, std::string(message->data.get(), message->datalength()));
}

void GameServer::sendRaw(Connection& connection, const std::string& bytes) {
  // Held for the whole buffer, so a push from another thread cannot land in the middle of a reply.
  std::lock_guard lock(connection.writeMutex);
  std::size_t sent = 0;
  while (sent < bytes.size() && connection.open) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the process. send may take only part, hence the offset.
    const ssize_t n = ::send(connection.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      connection.open = false;
      return;
    }
    sent += static_cast<std::size_t>(n);
  }
}

bool GameServer::signedInElsewhere(const std::string& account, int server, const std::string& token) {
  std::lock_guard lock(connectionsMutex_);
  for (const auto& connection : connections_) {
    const Login& login = connection->login;
    // An equal token counts as the same session, so only a different one on the same account and
    // server is a match.
    if (connection->open && login.account == account && login.server == server && login.token != token) return true;
  }
  return false;
}

std::vector<Received> GameServer::received() const {
  std::lock_guard lock(receivedMutex_);
  return received_;
}

void GameServer::clearReceived() {
  std::lock_guard lock(receivedMutex_);
  received_.clear();
}

bool GameServer::waitFor(int id, std::chrono::milliseconds timeout, int count) const {
  std::unique_lock lock(receivedMutex_);
  return receivedChanged_.wait_for(lock, timeout, [&] {
    int seen = 0;
    for (const Received& r : received_) seen += r.id == id;
    return seen >= count;
  });
}

bool GameServer::waitForConnections(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(receivedMutex_);
  // accepted_ never goes down, so connections that have since closed still count.
  return receivedChanged_.wait_for(lock, timeout, [&] { return accepted_ >= count; });
}

int GameServer::openConnections() const {
  std::lock_guard lock(connectionsMutex_);
  int open = 0;
  // Ended connections can stay in the list until the next accept, so the flag is counted rather
  // than the list's size.
  for (const auto& connection : connections_) open += connection->open;
  return open;
}

void GameServer::script(int id, Scripted scripted) {
  std::lock_guard lock(receivedMutex_);
  scripts_[id].push_back(std::move(scripted));
}

void GameServer::push(int id, std::string body) {
  if (body.empty()) body = GameReplies::defaultPush(id);
  // Holding the list's lock keeps acceptLoop from closing and erasing a connection during the
  // send.
  std::lock_guard lock(connectionsMutex_);
  for (auto& connection : connections_)
    if (connection->open) sendFrame(*connection, id, body);
}

void GameServer::dropLinks() {
  std::lock_guard lock(connectionsMutex_);
  for (auto& connection : connections_) {
    // Shutdown wakes the serving thread's poll, and that thread then leaves its loop; the entry
    // remains listed until it is reaped.
    connection->open = false;
    ::shutdown(connection->fd, SHUT_RDWR);
  }
}

void GameServer::sendBadMagic() {
  std::lock_guard lock(connectionsMutex_);
  for (auto& connection : connections_)
    if (connection->open) sendRaw(*connection, std::string(FRAME_HEADER_SIZE, 'X'));
}

}  // namespace sandbox
