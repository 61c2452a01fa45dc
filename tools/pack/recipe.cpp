#include "pack/recipe.h"

#include <charconv>
#include <fstream>

namespace pack {

namespace {

std::vector<std::string> splitWords(const std::string& line, const std::string& where) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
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

}  // namespace

std::string Recipe::text(const std::string& key, const std::string& fallback) {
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
    if (used == value.size()) return result;
  } catch (const std::exception&) {
  }
  fail(key + "=" + value + " is not a number");
}

std::vector<std::string> Recipe::all(const std::string& key) {
  taken_.insert(key);
  std::vector<std::string> values;
  auto [first, last] = options_.equal_range(key);
  for (auto it = first; it != last; ++it) values.push_back(it->second);
  return values;
}

void Recipe::checkAllTaken() const {
  for (const auto& [key, value] : options_) {
    if (!taken_.count(key)) fail("unknown option " + key + "= for " + kind);
  }
}

void Recipe::fail(const std::string& message) const { throw PackError(where + ": " + output + ": " + message); }

std::vector<Recipe> readRecipes(const std::string& path, const std::string& displayName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError(displayName + ": cannot be read");
  std::vector<Recipe> recipes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = displayName + ":" + std::to_string(number);
    auto words = splitWords(line, where);
    if (words.empty()) continue;
    if (words.size() < 2) throw PackError(where + ": a recipe needs a kind and an output name");
    Recipe recipe;
    recipe.kind = words[0];
    recipe.output = words[1];
    recipe.where = where;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto equals = words[i].find('=');
      if (equals == std::string::npos || equals == 0) throw PackError(where + ": expected key=value, not " + words[i]);
      recipe.add(words[i].substr(0, equals), words[i].substr(equals + 1));
    }
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

}  // namespace pack
