#pragma once

#include <map>
#include <string>
#include <string_view>

/// The game's UI texts by key, read once from "Localizable.txt". Every lookup names a built-in fallback, so the game
/// is complete without the file, which only overrides texts. Use `text` (ui/text.h) to fill a text with values.
class KvLanguage {
 public:
  static KvLanguage* sharedInstance();

  /// The stored value of the key, or `fallback` itself when the texts lack it. Loads the file while nothing is loaded.
  /// A returned value stays valid for the rest of the run.
  const char* localizedString(const char* key, const char* fallback);

  /// Adds the pairs of one texts file to `table`; a key already present keeps its value.
  static void parse(std::string_view data, std::map<std::string, std::string>& table);

 private:
  KvLanguage() = default;
  void _loadText();

  std::map<std::string, std::string> table_;
};
