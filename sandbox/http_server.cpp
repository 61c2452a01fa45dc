#include "http_server.h"

#include <httplib.h>
#include <sys/socket.h>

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

}  // namespace sandbox
