/*
 * Splits the texts file into lines, each line into a key and a value, and answers lookups from the
 * resulting map. A lookup loads the file first while the map is empty, so after a failed read the
 * next lookup tries again. Until a load succeeds, callers simply get their fallback.
 */
#include "ui/language.h"

#include <array>

#include "platform/engine/files/files.h"

namespace {

constexpr const char* kTextsFile = "Localizable.txt";

// Tried in this order; the first that occurs anywhere in a line splits it.
constexpr std::array<std::string_view, 4> kSeparators = {"\"=\"", "\" = \"", "\"= \"", "\" =\""};

void parseLine(std::string_view line, std::map<std::string, std::string>& table) {
  if (line.empty() || line.front() != '"') return;
  for (std::string_view separator : kSeparators) {
    const size_t at = line.find(separator);
    if (at == std::string_view::npos) continue;
    // A separator that starts at the line's own opening quote leaves no key at all.
    if (at == 0) return;
    const size_t valueStart = at + separator.size();
    const size_t lastQuote = line.rfind('"');
    // The value ends at the line's last quote, so a trailing semicolon is dropped: "a" = "b";
    // splits at 2, the value starts at 7 and ends at 8. Without a closing quote it runs to the
    // line's end.
    const size_t valueEnd = lastQuote >= valueStart ? lastQuote : line.size();
    table.emplace(std::string(line.substr(1, at - 1)), std::string(line.substr(valueStart, valueEnd - valueStart)));
    return;
  }
}

}  // namespace

KvLanguage* KvLanguage::sharedInstance() {
  static KvLanguage* instance = new KvLanguage();
  return instance;
}

const char* KvLanguage::localizedString(const char* key, const char* fallback) {
  if (table_.empty()) _loadText();
  if (key == nullptr) return fallback;
  const auto found = table_.find(key);
  // The pointer leads into the map's own string, which stays put because a filled table is not
  // loaded again.
  return found == table_.end() ? fallback : found->second.c_str();
}

void KvLanguage::parse(std::string_view data, std::map<std::string, std::string>& table) {
  data = data.substr(0, data.find('\0'));
  while (!data.empty()) {
    const size_t end = data.find('\n');
    parseLine(data.substr(0, end), table);
    if (end == std::string_view::npos) break;
    data.remove_prefix(end + 1);
  }
}

void KvLanguage::_loadText() {
  const auto data = engine::files().read(kTextsFile);
  if (!data || data->empty()) return;
  table_.clear();
  parse(*data, table_);
}
