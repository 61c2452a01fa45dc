#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds and reads resources. Reading is safe from any thread.
class Files {
 public:
  /// The folder of the packaged resources; the host sets it.
  void setResourceRoot(std::string folder);
  /// The folder for the player's own files, ending in '/'; the host sets it, and setting creates it.
  std::string getWritablePath() const;
  void setWritablePath(std::string folder);

  /// Folders tried in order, relative ones below the resource root. At first there is only "", the root itself.
  std::vector<std::string> getSearchPaths() const;
  void setSearchPaths(std::vector<std::string> paths);

  bool exists(std::string_view name) const;
  /// The resource's bytes, deciphered when its name calls for it. Nothing, silently, when it is absent.
  std::optional<std::string> read(std::string_view name) const;
};

Files& files();

/// A file's bytes as they are stored.
std::optional<std::string> readFile(const std::string& path);

/// Writes to a temporary name, syncs and renames: the file holds the old or the new bytes, whatever happens.
bool writeFile(const std::string& path, std::string_view bytes);

}  // namespace engine
