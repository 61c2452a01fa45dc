/*
 * Starts the sandbox's servers inside the test process and talks to them as a client would. The
 * account and resource helpers make real HTTP requests, while the scripting helpers call the game
 * server object directly. The clock and the log are members of this class that the servers reach
 * through callbacks.
 */
#include "sandbox_servers.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "net/codec.h"

namespace korve::test {

namespace {

sandbox::Sandbox::Options freePorts(std::uint64_t seed) {
  sandbox::Sandbox::Options options;
  // Port 0 lets the system pick a free port, so tests running side by side do not collide; the
  // port getters ask the servers for the real numbers.
  options.accountPort = 0;
  options.resourcePort = 0;
  options.gamePort = 0;
  options.seed = seed;
  options.packageFolder = KORVE_SANDBOX_PACKAGE_DIR;
  return options;
}

}  // namespace

// The callbacks capture this, so time_, logMutex_ and log_ must stay declared before servers_:
// they then exist before it is built and outlive it on destruction.
SandboxServers::SandboxServers(std::uint64_t seed, std::int64_t startTime)
    : time_(startTime), servers_([&] {
        auto options = freePorts(seed);
        options.clock = [this] { return time_.load(); };
        options.log = [this](const std::string& line) {
          std::lock_guard lock(logMutex_);
          log_.push_back(line);
        };
        return options;
      }()) {
  const std::string error = servers_.start();
  running_ = error.empty();
  EXPECT_TRUE(running_) << error;
}

SandboxServers::~SandboxServers() { servers_.stop(); }

std::vector<std::string> SandboxServers::log() const {
  std::lock_guard lock(logMutex_);
  return log_;
}

std::string SandboxServers::auth(const std::string& action, const std::string& account, const std::string& password,
                                 int version) {
  httplib::Client client("127.0.0.1", accountPort());
  const std::string args = nd_encipher(action + "|" + account + "|" + password + "|" + std::to_string(version));
  const auto result = client.Get("/auth?args=" + args);
  // A failed connection and a status other than 200 both come back as "".
  if (!result || result->status != 200) return "";
  return nd_decipher(result->body);
}

std::string SandboxServers::fetch(const std::string& path, int* status) {
  httplib::Client client("127.0.0.1", resourcePort());
  const auto result = client.Get(path);
  // Status 0 means that no HTTP response arrived, which tells a dead link from an error status.
  if (status) *status = result ? result->status : 0;
  return result && result->status == 200 ? result->body : "";
}

std::vector<int> SandboxServers::receivedIds() const {
  std::vector<int> ids;
  for (const auto& request : received()) ids.push_back(request.id);
  return ids;
}

void SandboxServers::reply(int id, std::string body, std::chrono::milliseconds delay) {
  servers_.game().script(id, {sandbox::Scripted::Reply, std::move(body), delay});
}

void SandboxServers::delay(int id, std::chrono::milliseconds delay) { reply(id, "", delay); }

void SandboxServers::silence(int id) { servers_.game().script(id, {sandbox::Scripted::Silent, "", 0ms}); }

void SandboxServers::dropOn(int id) { servers_.game().script(id, {sandbox::Scripted::Drop, "", 0ms}); }

void SandboxServers::badMagicOn(int id) { servers_.game().script(id, {sandbox::Scripted::BadMagic, "", 0ms}); }

}  // namespace korve::test
