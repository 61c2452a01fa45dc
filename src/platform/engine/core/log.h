#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel {
  Debug,
  Warning,
  /// A resource was asked for that is absent or malformed. Tests fail on it.
  BadResource,
};

using LogSink = std::function<void(LogLevel, std::string_view line)>;

/// Sends the log elsewhere; an empty sink restores standard error, where debug lines need `KORVE_DEBUG` set.
void setLogSink(LogSink sink);

/// Safe from any thread.
void writeLog(LogLevel level, std::string_view line);

template <class... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
  writeLog(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
  writeLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

void logBadResource(std::string_view name, std::string_view problem);

}  // namespace engine
