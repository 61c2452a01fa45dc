#pragma once

#include <fmt/printf.h>

#include <optional>
#include <string>
#include <string_view>

// UI texts come from a file that the resource update can replace, so none of them is ever trusted as a format: every
// text that takes numbers or names goes through `text` (looked up by key) or `formatText` (a built-in pattern such as
// the key pattern "str_error_%d"). Both use printf conversions ("%d", "%ld", "%s", "%.1f", "%%", ...) checked against
// the arguments' real types; a conversion without an argument, one that does not fit its argument, or any "%n" makes
// the text unusable instead of reading memory that is not there.

namespace kv_text_detail {
/// The formatted text, or nothing when the format asks for "%n" or does not fit the arguments.
std::optional<std::string> tryFormat(std::string_view format, fmt::printf_args args);
/// The value stored under the key in the UI texts, or the fallback.
const char* lookUp(const char* key, const char* fallback);
}  // namespace kv_text_detail

/// `pattern` filled with the arguments; when it cannot be, the pattern itself, unformatted.
template <typename... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return std::string(pattern);
  } else {
    auto formatted = kv_text_detail::tryFormat(pattern, fmt::make_printf_args(args...));
    return formatted ? std::move(*formatted) : std::string(pattern);
  }
}

/// The UI text stored under `key` (the built-in `fallback` when the texts lack it), filled with the arguments. When the
/// stored text cannot take the arguments, the fallback is filled instead; when that cannot either, the fallback is
/// returned as it stands. Without arguments the text is returned verbatim, "%" signs and all.
template <typename... Args>
std::string text(const std::string& key, const char* fallback, const Args&... args) {
  if (fallback == nullptr) fallback = "";
  const char* stored = kv_text_detail::lookUp(key.c_str(), fallback);
  if constexpr (sizeof...(Args) == 0) {
    return stored;
  } else {
    const auto packed = fmt::make_printf_args(args...);
    if (auto formatted = kv_text_detail::tryFormat(stored, packed)) return std::move(*formatted);
    if (stored != fallback) {
      if (auto formatted = kv_text_detail::tryFormat(fallback, packed)) return std::move(*formatted);
    }
    return fallback;
  }
}
