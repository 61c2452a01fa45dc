#pragma once

#include <optional>
#include <shared_mutex>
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

  /// Puts a folder before the others, once; the update manager does this for what it has unpacked.
  void addSearchPathFirst(std::string folder);

  bool exists(std::string_view name) const;
  /// The full path of the first file of this name along the search paths; an absolute name stands for itself.
  std::optional<std::string> fullPath(std::string_view name) const;
  /// The resource's bytes, deciphered when its path calls for it. Nothing, silently, when it is absent.
  std::optional<std::string> read(std::string_view name) const;

 private:
  std::vector<std::string> folders() const;

  mutable std::shared_mutex mutex_;
  std::string root_ = ".";
  std::string writable_;
  std::vector<std::string> searchPaths_ = {""};
};

Files& files();

/// Deciphers `bytes` in place when `path` names an enciphered kind of file.
void applyResourceRule(std::string_view path, std::string& bytes);

/// One entry of a zip archive, deciphered when the entry's name calls for it. Nothing when either is absent.
std::optional<std::string> readZipEntry(const std::string& archive, std::string_view entry);

/// A file's bytes as they are stored.
std::optional<std::string> readFile(const std::string& path);

/// Writes to a temporary name, syncs and renames: the file holds the old or the new bytes, whatever happens.
bool writeFile(const std::string& path, std::string_view bytes);

}  // namespace engine
