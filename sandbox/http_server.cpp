/*
 * Builds a cpp-httplib server, binds it, then runs its accept loop on a separate thread;
 * runHttpServer needs a server that bindHttpServer has already bound.
 */
#include "http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

namespace sandbox {

std::unique_ptr<httplib::Server> makeHttpServer() {
  auto server = std::make_unique<httplib::Server>();
  server->set_socket_options([](auto socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  return server;
}

int bindHttpServer(httplib::Server& server, const std::string& host, int port) {
  if (port == 0) return server.bind_to_any_port(host);
  return server.bind_to_port(host, port) ? port : -1;
}

std::thread runHttpServer(httplib::Server& server) {
  std::thread thread([&server] { server.listen_after_bind(); });
  // Gives up after 5000 sleeps of a millisecond, so a server that does not start cannot block the
  // caller; the thread is returned either way.
  for (int waited = 0; !server.is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return thread;
}

}  // namespace sandbox
