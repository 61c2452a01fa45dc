/*
 * Sends each line to the installed sink or, without one, to standard error. One mutex guards both
 * the sink and the writes to standard error.
 */
#include "platform/engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

std::mutex logMutex;
LogSink logSink;

const char* prefixOf(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::BadResource:
      return "bad resource";
  }
  return "";
}

}  // namespace

void setLogSink(LogSink sink) {
  const std::lock_guard lock(logMutex);
  logSink = std::move(sink);
}

void writeLog(LogLevel level, std::string_view line) {
  LogSink sink;
  {
    const std::lock_guard lock(logMutex);
    // A copy, so that `setLogSink` may replace the sink on another thread during the call.
    sink = logSink;
  }
  // The sink runs without the lock, so that it may log in turn.
  if (sink) {
    sink(level, line);
    return;
  }
  // Read once, at the first line that finds no sink; later changes to the environment have no
  // effect. A sink gets debug lines regardless.
  static const bool debugWanted = std::getenv("KORVE_DEBUG") != nullptr;
  if (level == LogLevel::Debug && !debugWanted) return;
  const std::lock_guard lock(logMutex);
  std::fprintf(stderr, "korve %s: %.*s\n", prefixOf(level), int(line.size()), line.data());
}

void logBadResource(std::string_view name, std::string_view problem) {
  writeLog(LogLevel::BadResource, fmt::format("{}: {}", name, problem));
}

}  // namespace engine
