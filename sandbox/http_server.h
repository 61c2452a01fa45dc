#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace sandbox {

/// An HTTP server whose port cannot be shared: the library's default would let a second sandbox bind a taken port.
std::unique_ptr<httplib::Server> makeHttpServer();
/// Binds to the port (0 for a free one) and returns it, or -1 when it cannot.
int bindHttpServer(httplib::Server& server, const std::string& host, int port);
/// Serves a bound server on a thread of its own, and returns once it accepts requests: a stop that came earlier
/// would be lost, leaving the thread to run for ever.
std::thread runHttpServer(httplib::Server& server);

}  // namespace sandbox
