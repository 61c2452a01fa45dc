#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pack {

/// A failure of the pack, with the place in the recipes that caused it.
class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One line of a recipe file: `kind output key=value ...`. A generator takes the options it knows; whatever is left
/// untaken afterwards is reported as unknown.
class Recipe {
 public:
  std::string kind;
  std::string output;
  std::string where;  // "file:line", for messages

  std::string text(const std::string& key, const std::string& fallback = "");
  std::string required(const std::string& key);
  int number(const std::string& key, int fallback);
  double real(const std::string& key, double fallback);
  std::vector<std::string> all(const std::string& key);
  bool has(const std::string& key) const { return options_.count(key) > 0; }

  void add(const std::string& key, const std::string& value) { options_.emplace(key, value); }
  /// Throws when an option was never taken.
  void checkAllTaken() const;
  [[noreturn]] void fail(const std::string& message) const;

 private:
  std::multimap<std::string, std::string> options_;
  std::set<std::string> taken_;
};

/// Reads every line of one recipe file; '#' starts a comment, "double quotes" keep spaces in a value. A line with
/// `each=FROM..TO[:STEP]` stands for one recipe per number n of the range: "%d" in its output and values becomes n,
/// and a value "a|b|c" becomes its (i mod 3)th choice for the i-th number (counting from 0).
std::vector<Recipe> readRecipes(const std::string& path, const std::string& displayName);

}  // namespace pack
