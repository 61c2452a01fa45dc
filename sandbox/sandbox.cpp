/*
 * Ties one shared world to the game, account and resource servers and runs them as a unit.
 */
#include "sandbox.h"

#include <chrono>

namespace sandbox {

namespace {

std::int64_t wallClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The servers take `world_` and read `options_`, so both must be declared before them. The account
// server gets a callback for the game port because the game server has not been started yet.
Sandbox::Sandbox(Options options)
    : options_(std::move(options)),
      world_(options_.seed, options_.clock ? options_.clock : wallClock),
      game_(
          world_, options_.log ? options_.log : [](const std::string&) {}),
      accounts_(
          world_, options_.log ? options_.log : [](const std::string&) {}, [this] { return game_.port(); }),
      resources_(
          options_.packageFolder, options_.log ? options_.log : [](const std::string&) {}) {
  resources_.setVersion(options_.resourceVersion);
}

Sandbox::~Sandbox() { stop(); }

// Each start runs only if the previous one succeeded; a failure stops everything again.
std::string Sandbox::start() {
  std::string error = game_.start(options_.host, options_.gamePort);
  if (error.empty()) error = accounts_.start(options_.host, options_.accountPort);
  if (error.empty()) error = resources_.start(options_.host, options_.resourcePort);
  if (!error.empty()) stop();
  return error;
}

// Also reached from the destructor, so it can run twice.
void Sandbox::stop() {
  resources_.stop();
  accounts_.stop();
  game_.stop();
}

}  // namespace sandbox
