/*
 * Reads recipe files, one recipe a line, and gives generators typed access to the options. A line
 * is split into words, its options are separated from each=, and a range expands the line into one
 * Recipe per number. The option readers record the keys they are asked for, and checkAllTaken()
 * later compares that record with what the line gave. Errors carry the file and line, so a mistake
 * can be found from the message.
 */
#include "pack/recipe.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

namespace pack {

namespace {

// A range that makes more pictures than this is surely a slip of the pen.
constexpr int MaxRange = 10000;

// Quotes are dropped and may open inside a word: text="a b" is one word. An unquoted # starts a
// comment even in mid-word, so a colour literal must be written as color="#ffcc00".
std::vector<std::string> splitWords(const std::string& line, const std::string& where) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  // Tells an empty quoted word, which counts, from a mere run of spaces, which does not.
  bool any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && c == '#') {
      break;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (quoted) throw PackError(where + ": unclosed quote");
  if (any) words.push_back(word);
  return words;
}

// "FROM..TO" or "FROM..TO:STEP", each a whole number, FROM <= TO and STEP above 0.
struct Range {
  int from = 0, to = 0, step = 1;
};

// The whole text must be consumed, so 12x, a leading space and a plus sign are refused, while a
// minus sign is accepted.
bool wholeNumber(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

Range parseRange(const std::string& value, const std::string& where) {
  Range range;
  constexpr auto none = std::string_view::npos;
  const std::string_view text = value;
  const auto colon = text.find(':');
  const std::string_view span = text.substr(0, colon);
  const auto dots = span.find("..");
  // For 1..9:2 the span is 1..9 and the step 2. Without a colon the step keeps its default of 1.
  const bool read = dots != none && wholeNumber(span.substr(0, dots), range.from) &&
                    wholeNumber(span.substr(dots + 2), range.to) &&
                    (colon == none || wholeNumber(text.substr(colon + 1), range.step));
  if (!read || range.from > range.to || range.step < 1) {
    throw PackError(where + ": each=" + value + " is not a range FROM..TO or FROM..TO:STEP");
  }
  // The range holds this quotient plus one numbers, so 1..10000 gives 9999 and passes, while
  // 0..10000 gives 10000 and is refused.
  if ((range.to - range.from) / range.step >= MaxRange) {
    throw PackError(where + ": each=" + value + " makes more than " + std::to_string(MaxRange) + " pictures");
  }
  return range;
}

std::string replaceNumber(std::string text, int number) {
  const std::string digits = std::to_string(number);
  // The search resumes behind the inserted digits, and several %d in one text all get the same
  // number. The digits are not padded: 7 stays 7.
  for (auto at = text.find("%d"); at != std::string::npos; at = text.find("%d", at + digits.size())) {
    text.replace(at, 2, digits);
  }
  return text;
}

// The choice of "a|b|c" for the index-th member of a range; a value without "|" is its own only choice.
std::string choice(const std::string& value, int index) {
  std::vector<std::string> choices;
  std::size_t start = 0;
  for (auto bar = value.find('|'); bar != std::string::npos; bar = value.find('|', start)) {
    choices.push_back(value.substr(start, bar - start));
    start = bar + 1;
  }
  choices.push_back(value.substr(start));
  // The choices repeat when the range is longer than the list: with a|b|c, index 4 gives 4 % 3 =
  // 1, which is b. A bar at the end adds an empty choice.
  return choices[static_cast<std::size_t>(index) % choices.size()];
}

}  // namespace

std::string Recipe::text(const std::string& key, const std::string& fallback) {
  // Marked even when the option is absent; asking for a key is what makes it known to
  // checkAllTaken().
  taken_.insert(key);
  auto it = options_.find(key);
  return it == options_.end() ? fallback : it->second;
}

std::string Recipe::required(const std::string& key) {
  if (!has(key)) fail("missing option " + key + "=");
  return text(key);
}

int Recipe::number(const std::string& key, int fallback) {
  taken_.insert(key);
  if (!has(key)) return fallback;
  const std::string value = text(key);
  int result = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
  // Rejects trailing characters as well as numbers too large for an int, instead of using the part
  // that could be read.
  if (error != std::errc() || end != value.data() + value.size()) fail(key + "=" + value + " is not a whole number");
  return result;
}

double Recipe::real(const std::string& key, double fallback) {
  taken_.insert(key);
  if (!has(key)) return fallback;
  const std::string value = text(key);
  try {
    std::size_t used = 0;
    const double result = std::stod(value, &used);
    // std::stod stops quietly at the first character it cannot use: for 1.5x it reads 3 of 4. Such
    // a value, like one that makes stod throw, falls through to fail().
    if (used == value.size()) return result;
  } catch (const std::exception&) {
  }
  fail(key + "=" + value + " is not a number");
}

// For options that may be repeated on a line; an absent key gives an empty list.
std::vector<std::string> Recipe::all(const std::string& key) {
  taken_.insert(key);
  std::vector<std::string> values;
  auto [first, last] = options_.equal_range(key);
  for (auto it = first; it != last; ++it) values.push_back(it->second);
  return values;
}

// Call this after the generator has read its options. A misspelt key is then one that nobody asked
// for, and is reported instead of being ignored.
void Recipe::checkAllTaken() const {
  for (const auto& [key, value] : options_) {
    if (!taken_.count(key)) fail("unknown option " + key + "= for " + kind);
  }
}

// Callers rely on this throwing: real() has no return after it.
void Recipe::fail(const std::string& message) const { throw PackError(where + ": " + output + ": " + message); }

std::vector<Recipe> readRecipes(const std::string& path, const std::string& displayName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError(displayName + ": cannot be read");
  std::vector<Recipe> recipes;
  std::string line;
  // Blank and comment lines are counted too, so the number matches the one an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = displayName + ":" + std::to_string(number);
    auto words = splitWords(line, where);
    if (words.empty()) continue;
    if (words.size() < 2) throw PackError(where + ": a recipe needs a kind and an output name");
    std::vector<std::pair<std::string, std::string>> options;
    std::optional<Range> range;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto equals = words[i].find('=');
      // The split is at the first equals sign, so a value may contain more of them.
      if (equals == std::string::npos || equals == 0) throw PackError(where + ": expected key=value, not " + words[i]);
      std::string key = words[i].substr(0, equals), value = words[i].substr(equals + 1);
      if (key == "each") {
        if (range) throw PackError(where + ": a line takes one each=");
        range = parseRange(value, where);
      } else {
        options.emplace_back(std::move(key), std::move(value));
      }
    }
    // Without %d, every member of the range would have the same output name.
    if (range && words[1].find("%d") == std::string::npos) {
      throw PackError(where + ": " + words[1] + ": a line with each= needs %d in its output name");
    }
    // A line without each= gets the default range 0 to 0 and so makes one recipe.
    const Range numbers = range.value_or(Range{});
    // n is the number put in for %d, index the position that picks a choice. With each=10..30:10
    // and a|b, the pairs are 10 with a, 20 with b and 30 with a.
    for (int n = numbers.from, index = 0; n <= numbers.to; n += numbers.step, ++index) {
      Recipe recipe;
      recipe.kind = words[0];
      recipe.output = range ? replaceNumber(words[1], n) : words[1];
      recipe.where = where;
      // The choice is made before the number goes in, so a choice may itself contain %d. Without
      // each=, bars and %d stay in the value as written.
      for (const auto& [key, value] : options) recipe.add(key, range ? replaceNumber(choice(value, index), n) : value);
      recipes.push_back(std::move(recipe));
    }
  }
  return recipes;
}

}  // namespace pack
