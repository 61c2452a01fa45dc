#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pack {

/// Turns the sources in an assets folder into the resource pack: it copies the text files, runs the recipes and
/// writes every file, enciphered where the file rule asks, the same bytes on every run.
///
/// Below the assets folder, `palette.txt` names the colours, `recipes/*.txt` hold the recipe lines, and every
/// file of the other folders is copied to the pack under its path within its folder (assets/layouts/zel_a.json
/// becomes zel_a.json). Folders that the build generates, such as the tables, are copied the same way.
class Packer {
 public:
  Packer(std::filesystem::path assets, std::filesystem::path output, std::vector<std::filesystem::path> generated = {});

  /// Builds the whole pack; throws PackError with a message naming the cause.
  void run();

 private:
  void copyTextFiles();
  void copyFolder(const std::filesystem::path& folder, const std::string& origin);
  void runRecipes();
  void put(const std::string& path, std::vector<std::uint8_t> bytes, const std::string& origin);
  void write();

  std::filesystem::path assets_;
  std::filesystem::path output_;
  std::vector<std::filesystem::path> generated_;
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::map<std::string, std::string> origins_;
};

}  // namespace pack
