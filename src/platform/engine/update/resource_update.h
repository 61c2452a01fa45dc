#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/core/object.h"

namespace engine {

/// Why an update did not happen.
enum class UpdateError {
  /// The package file could not be made in the storage folder.
  CreatingFile,
  Network,
  NoNewVersion,
  Unpacking,
};

/// Fetches a newer resource package and unpacks it into the storage folder, whose files then come before the
/// packaged ones, in this run and the later ones.
///
/// The server offers a version file (its whole text is the version) and "package.zip". Every callback runs on the
/// engine thread and never after the manager has gone; the work runs on a thread of the manager's own.
class ResourceUpdate : public Object {
 public:
  using ErrorCallback = std::function<void(UpdateError)>;
  using ProgressCallback = std::function<void(int percent)>;
  using SuccessCallback = std::function<void()>;

  /// `storage` is a folder (the writable path). Puts it first in the search paths when it holds an update.
  ResourceUpdate(std::string packageUrl, std::string versionUrl, std::string storage, double connectTimeout = 6);
  ~ResourceUpdate() override;

  void setErrorCallback(ErrorCallback callback) { onError_ = std::move(callback); }
  void setProgressCallback(ProgressCallback callback) { onProgress_ = std::move(callback); }
  void setSuccessCallback(SuccessCallback callback) { onSuccess_ = std::move(callback); }

  /// Fetches the version file, blocking; true when its text differs from the installed version. When false, the
  /// error callback is told why (network, or no new version) before this returns.
  bool checkUpdate();
  /// The same on the manager's thread: `answer` runs on the engine thread, after the error callback when false.
  void checkUpdateAsync(std::function<void(bool)> answer);
  /// The text that the last check fetched.
  const std::string& getVersion() const { return version_; }

  /// Downloads the package, reports progress from 0 to 100 while it arrives, unpacks it, records the version and
  /// reports success. An entry whose name is absolute or has a ".." part fails the whole unpacking, before anything
  /// is written. Does nothing while a check or update is under way.
  void update();

  /// The version of the installed update; empty when there is none.
  static std::string installedVersion(const std::string& storage);
  /// Puts `storage` first in the search paths when an update was installed there; the host calls it at start.
  static void useInstalled(const std::string& storage);

  /// The small file in the storage folder that holds the installed version.
  static constexpr std::string_view VersionFile = "resource_version";
  /// What the package is called while and after it is downloaded.
  static constexpr std::string_view PackageFile = "package.zip";

 private:
  void start(std::function<void()> work);
  void post(std::function<void(ResourceUpdate&)> work);
  std::optional<UpdateError> fetchVersion(std::string& version);
  void runUpdate(std::string version);

  std::string packageUrl_;
  std::string versionUrl_;
  std::string storage_;
  double connectTimeout_;
  std::string version_;

  ErrorCallback onError_;
  ProgressCallback onProgress_;
  SuccessCallback onSuccess_;

  /// Made on the engine thread, and only copied by the worker, for the work it posts.
  WeakRef<ResourceUpdate> self_;
  std::thread worker_;
  bool busy_ = false;
  std::atomic<bool> cancel_ = false;
};

/// Unpacks every entry of a zip archive below `folder`, each through the resource rule's writer (a temporary name,
/// then a rename). Nothing is written when an entry's name is empty, absolute or has a ".." part, or the archive
/// cannot be read; false then and on any write failure.
bool unpackArchive(const std::string& archive, const std::string& folder, const std::atomic<bool>* cancel = nullptr);

/// Whether an entry of this name stays inside the folder it is unpacked into.
bool isSafeEntryName(std::string_view name);

}  // namespace engine
