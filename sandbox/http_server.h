#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace sandbox {

/// An HTTP server whose port cannot be shared: the library's default would let a second sandbox bind a taken port.
std::unique_ptr<httplib::Server> makeHttpServer();
/// Binds to the port (0 for a free one) and returns it, or -1 when it cannot.
int bindHttpServer(httplib::Server& server, const std::string& host, int port);

}  // namespace sandbox
