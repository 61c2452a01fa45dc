/*
 * Turns one typed line into a call on the sandbox's game, resources or accounts and returns an
 * acknowledgement; a line that fails its command's checks falls through to the help text.
 */
#include "console.h"

#include <cstdlib>
#include <sstream>

#include "sandbox.h"

namespace sandbox {

namespace {

constexpr const char* kHelp = "commands: push <id> [json] | drop | badmagic | version <text> | clver <number>";

bool readNumber(std::istringstream& in, int& number) { return static_cast<bool>(in >> number); }

}  // namespace

std::string runCommand(Sandbox& sandbox, const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  int number = 0;
  // The number is read only once the command matches; "push 10008" fails the range and ends at the
  // help text.
  if (command == "push" && readNumber(in, number) && number >= 10000 && number <= 10007) {
    std::string body;
    // Skips the blanks after the id and keeps the rest, inner spaces included; "push 10004" alone
    // leaves the body empty.
    std::getline(in >> std::ws, body);
    sandbox.game().push(number, body);
    return "pushed " + std::to_string(number);
  }
  if (command == "drop") {
    sandbox.game().dropLinks();
    return "links dropped";
  }
  if (command == "badmagic") {
    sandbox.game().sendBadMagic();
    return "bad magic sent";
  }
  if (command == "version") {
    std::string version;
    if (in >> version) {
      sandbox.resources().setVersion(version);
      return "resource version " + version;
    }
  }
  if (command == "clver" && readNumber(in, number)) {
    sandbox.accounts().setClientVersion(number);
    return "client version " + std::to_string(number);
  }
  return kHelp;
}

}  // namespace sandbox
