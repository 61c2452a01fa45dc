// The stand-in servers for playing and testing on one machine: accounts, static resources and the game protocol,
// on loopback only. Settings come from the environment; it runs until interrupted.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "console.h"
#include "sandbox.h"

namespace {

int portSetting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  char* end = nullptr;
  const long port = std::strtol(value, &end, 10);
  if (*end != '\0' || port < 1 || port > 65535) {
    std::cerr << "korve-sandbox: " << name << " is not a port: " << value << "\n";
    std::exit(2);
  }
  return static_cast<int>(port);
}

}  // namespace

int main() {
  sandbox::Sandbox::Options options;
  options.accountPort = portSetting("KORVE_ACCOUNT_PORT", 5005);
  options.resourcePort = portSetting("KORVE_RESOURCE_PORT", 1212);
  options.gamePort = portSetting("KORVE_GAME_PORT", 7001);
  if (const char* seed = std::getenv("KORVE_SANDBOX_SEED")) options.seed = std::strtoull(seed, nullptr, 10);
  if (const char* version = std::getenv("KORVE_RESOURCE_VERSION")) options.resourceVersion = version;
  const char* package = std::getenv("KORVE_SANDBOX_PACKAGE");
  options.packageFolder = package ? package : KORVE_SANDBOX_PACKAGE_DIR;
  static std::mutex logMutex;
  options.log = [](const std::string& line) {
    std::lock_guard lock(logMutex);
    std::cerr << "korve-sandbox: " << line << std::endl;
  };

  // The signals are taken before any server thread starts, so every thread inherits the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  sandbox::Sandbox servers(options);
  if (const std::string error = servers.start(); !error.empty()) {
    std::cerr << "korve-sandbox: " << error << "\n";
    return 1;
  }
  options.log("accounts on " + options.host + ":" + std::to_string(servers.accounts().port()) + ", resources on " +
              std::to_string(servers.resources().port()) + ", game on " + std::to_string(servers.game().port()));
  // Commands come from the terminal when there is one; started in the background, the input is empty and this ends.
  std::thread([&servers, log = options.log] {
    for (std::string line; std::getline(std::cin, line);)
      if (!line.empty()) log(sandbox::runCommand(servers, line));
  }).detach();
  int signal = 0;
  sigwait(&stopSignals, &signal);
  servers.stop();
  return 0;
}
