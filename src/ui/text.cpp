#include "ui/text.h"

#include "ui/language.h"

namespace kv_text_detail {
namespace {

/// Whether any conversion of the printf format is "%n", which writes through its argument instead of reading it.
bool asksToWrite(std::string_view format) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    size_t j = i + 1;
    while (j < format.size() &&
           std::string_view("-+ #0123456789.*'hlLqjzt").find(format[j]) != std::string_view::npos) {
      ++j;
    }
    if (j < format.size() && format[j] == 'n') return true;
    i = j;  // Also steps over the second sign of "%%".
  }
  return false;
}

}  // namespace

std::optional<std::string> tryFormat(std::string_view format, fmt::printf_args args) {
  if (asksToWrite(format)) return std::nullopt;
  try {
    return fmt::vsprintf(format, args);
  } catch (const fmt::format_error&) {
    return std::nullopt;
  }
}

const char* lookUp(const char* key, const char* fallback) {
  return KvLanguage::sharedInstance()->localizedString(key, fallback);
}

}  // namespace kv_text_detail
