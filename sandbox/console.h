#pragma once

#include <string>

namespace sandbox {

class Sandbox;

/// Commands typed to a running sandbox, one a line, so that a player can see the game meet a push or a broken link:
///   push <id> [json]   send a push (10000 to 10007) to every open link; without a body, the push's usual one
///   drop               close every link from the server's side
///   badmagic           send a frame with a bad magic on every link
///   version <text>     what /static/version answers from now on
///   clver <number>     the client version the account server announces
/// Returns what to print: an acknowledgement, or the list above for a line it does not understand.
std::string runCommand(Sandbox& sandbox, const std::string& line);

}  // namespace sandbox
