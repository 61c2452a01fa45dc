#include "platform/engine/update/resource_update.h"

#include <zip.h>

#include <filesystem>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/files/files.h"
#include "platform/engine/http/http.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string folderPath(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

bool isSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool unpackArchive(const std::string& archive, const std::string& folder, const std::atomic<bool>* cancel) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip) {
    logWarning("cannot open the archive {}", archive);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  bool ok = count >= 0;
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    const char* name = zip_get_name(zip, zip_uint64_t(i), 0);
    if (!name || !isSafeEntryName(name)) {
      logWarning("the archive {} has an entry that would leave its folder: {}", archive, name ? name : "");
      ok = false;
    }
  }
  const std::string root = folderPath(folder);
  for (zip_int64_t i = 0; ok && i < count; ++i) {
    if (cancel && cancel->load()) ok = false;
    const std::string name = zip_get_name(zip, zip_uint64_t(i), 0);
    const fs::path target = fs::path(root) / name;
    std::error_code fsError;
    if (name.back() == '/' || name.back() == '\\') {
      fs::create_directories(target, fsError);
      ok = ok && !fsError;
      continue;
    }
    fs::create_directories(target.parent_path(), fsError);
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = ok && !fsError ? zip_fopen_index(zip, zip_uint64_t(i), 0) : nullptr;
    if (!file || zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
      if (file) zip_fclose(file);
      ok = false;
      break;
    }
    std::string bytes(stat.size, '\0');
    ok = zip_fread(file, bytes.data(), stat.size) == zip_int64_t(stat.size);
    zip_fclose(file);
    ok = ok && writeFile(target.string(), bytes);
  }
  zip_discard(zip);
  return ok;
}

ResourceUpdate::ResourceUpdate(std::string packageUrl, std::string versionUrl, std::string storage,
                               double connectTimeout)
    : packageUrl_(std::move(packageUrl)),
      versionUrl_(std::move(versionUrl)),
      storage_(folderPath(std::move(storage))),
      connectTimeout_(connectTimeout),
      self_(this) {
  useInstalled(storage_);
}

ResourceUpdate::~ResourceUpdate() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

std::string ResourceUpdate::installedVersion(const std::string& storage) {
  return trimmed(readFile(folderPath(storage) + std::string(VersionFile)).value_or(""));
}

void ResourceUpdate::useInstalled(const std::string& storage) {
  if (!installedVersion(storage).empty()) files().addSearchPathFirst(folderPath(storage));
}

std::optional<UpdateError> ResourceUpdate::fetchVersion(std::string& version) {
  HttpRequest request{versionUrl_, connectTimeout_, 30, ""};
  const HttpResponse response = fetch(request, &cancel_);
  if (!response.ok()) {
    logWarning("the resource version could not be fetched: {} (status {})", response.error, response.status);
    return UpdateError::Network;
  }
  version = trimmed(response.body);
  if (version == installedVersion(storage_)) return UpdateError::NoNewVersion;
  return std::nullopt;
}

bool ResourceUpdate::checkUpdate() {
  if (busy_) return false;
  std::string version;
  const std::optional<UpdateError> error = fetchVersion(version);
  version_ = version;
  if (error) callCopy(onError_, *error);
  return !error;
}

void ResourceUpdate::checkUpdateAsync(std::function<void(bool)> answer) {
  if (busy_) return;
  busy_ = true;
  start([this, answer = std::move(answer)]() mutable {
    auto version = std::make_shared<std::string>();
    const std::optional<UpdateError> error = fetchVersion(*version);
    post([version, error, answer = std::move(answer)](ResourceUpdate& self) {
      self.busy_ = false;
      self.version_ = *version;
      if (error) callCopy(self.onError_, *error);
      callCopy(answer, !error);
    });
  });
}

void ResourceUpdate::update() {
  if (busy_) return;
  busy_ = true;
  start([this, version = version_] { runUpdate(version); });
}

void ResourceUpdate::runUpdate(std::string version) {
  const std::string package = storage_ + std::string(PackageFile);
  auto lastPercent = std::make_shared<int>(-1);
  const HttpProgress progress = [this, lastPercent](std::int64_t received, std::int64_t expected) {
    // Whole percentages below 100; 100 means the download is complete.
    const int percent = expected > 0 ? int(std::min<std::int64_t>(received * 100 / expected, 99)) : 0;
    if (percent == *lastPercent) return;
    *lastPercent = percent;
    post([percent](ResourceUpdate& self) { callCopy(self.onProgress_, percent); });
  };
  std::error_code folderError;
  fs::create_directories(storage_, folderError);
  const HttpResponse response = fetch({packageUrl_, connectTimeout_, 0, package}, &cancel_, progress);
  auto fail = [this, &package](UpdateError error) {
    std::error_code ignored;
    fs::remove(package, ignored);
    post([error](ResourceUpdate& self) {
      self.busy_ = false;
      callCopy(self.onError_, error);
    });
  };
  if (response.cancelled) return;
  if (response.fileFailed) return fail(UpdateError::CreatingFile);
  if (!response.ok()) {
    logWarning("the resource package could not be fetched: {} (status {})", response.error, response.status);
    return fail(UpdateError::Network);
  }
  post([](ResourceUpdate& self) { callCopy(self.onProgress_, 100); });

  if (!unpackArchive(package, storage_, &cancel_)) return fail(UpdateError::Unpacking);
  std::error_code ignored;
  fs::remove(package, ignored);
  // The version this package was offered as: the last check's text, or a fresh fetch when there was none.
  if (version.empty()) {
    const HttpResponse fetched = fetch({versionUrl_, connectTimeout_, 30, ""}, &cancel_);
    if (!fetched.ok()) return fail(UpdateError::Network);
    version = trimmed(fetched.body);
  }
  if (version.empty() || !writeFile(storage_ + std::string(VersionFile), version + "\n")) {
    return fail(UpdateError::Unpacking);
  }
  post([](ResourceUpdate& self) {
    self.busy_ = false;
    useInstalled(self.storage_);
    callCopy(self.onSuccess_);
  });
}

void ResourceUpdate::start(std::function<void()> work) {
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread(std::move(work));
}
void ResourceUpdate::post(std::function<void(ResourceUpdate&)> work) {
  if (cancel_) return;
  scheduler().post([self = self_, work = std::move(work)] {
    if (const Ref<ResourceUpdate> alive = self.lock()) work(*alive);
  });
}

}  // namespace engine
