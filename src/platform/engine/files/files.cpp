#include "platform/engine/files/files.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/engine/core/log.h"
#include "platform/engine/files/cipher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string joined(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace

void Files::setResourceRoot(std::string folder) {
  const std::unique_lock lock(mutex_);
  root_ = folder.empty() ? "." : std::move(folder);
}

std::string Files::getWritablePath() const {
  const std::shared_lock lock(mutex_);
  return writable_;
}

void Files::setWritablePath(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) logWarning("cannot create the writable folder {}: {}", folder, error.message());
  const std::unique_lock lock(mutex_);
  writable_ = std::move(folder);
}

std::vector<std::string> Files::getSearchPaths() const {
  const std::shared_lock lock(mutex_);
  return searchPaths_;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
  const std::unique_lock lock(mutex_);
  searchPaths_ = std::move(paths);
}

void Files::addSearchPathFirst(std::string folder) {
  const std::unique_lock lock(mutex_);
  std::erase(searchPaths_, folder);
  searchPaths_.insert(searchPaths_.begin(), std::move(folder));
}

std::vector<std::string> Files::folders() const {
  const std::shared_lock lock(mutex_);
  std::vector<std::string> result;
  result.reserve(searchPaths_.size());
  for (const std::string& path : searchPaths_) result.push_back(isAbsolute(path) ? path : joined(root_, path));
  return result;
}

std::optional<std::string> Files::fullPath(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  if (isAbsolute(name)) {
    std::string path(name);
    return isRegularFile(path) ? std::optional(path) : std::nullopt;
  }
  for (const std::string& folder : folders()) {
    std::string path = joined(folder, name);
    if (isRegularFile(path)) return path;
  }
  return std::nullopt;
}

bool Files::exists(std::string_view name) const { return fullPath(name).has_value(); }

std::optional<std::string> Files::read(std::string_view name) const {
  const std::optional<std::string> path = fullPath(name);
  if (!path) return std::nullopt;
  std::optional<std::string> bytes = readFile(*path);
  if (bytes) applyResourceRule(*path, *bytes);
  return bytes;
}

Files& files() {
  static Files instance;
  return instance;
}

void applyResourceRule(std::string_view path, std::string& bytes) {
  if (!cipher::isEnciphered(path)) return;
  cipher::decipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, cipher::resourceKey());
}

std::optional<std::string> readZipEntry(const std::string& archive, std::string_view entry) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!zip) return std::nullopt;
  const std::string name(entry);
  std::optional<std::string> bytes;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(zip, name.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
    if (zip_file_t* file = zip_fopen_index(zip, stat.index, 0)) {
      std::string data(stat.size, '\0');
      if (zip_fread(file, data.data(), stat.size) == zip_int64_t(stat.size)) bytes = std::move(data);
      zip_fclose(file);
    }
  }
  zip_discard(zip);
  if (bytes) applyResourceRule(name, *bytes);
  return bytes;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool writeFile(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> counter = 0;
  const std::string temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logWarning("cannot write {}: {}", path, std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    logWarning("cannot write {}: {}", path, std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself lasts once the folder is synced too.
  const std::string folder = fs::path(path).parent_path().string();
  const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

}  // namespace engine
