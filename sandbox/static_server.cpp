/*
 * Packs a folder into one zip archive held in memory and offers it over HTTP beside a version
 * text. The archive is built before the port is bound, and the handlers then only read it, so it
 * needs no lock. The version can change while requests run, so it goes through the mutex.
 */
#include "static_server.h"

#include <httplib.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "http_server.h"

namespace sandbox {

StaticServer::StaticServer(std::filesystem::path packageFolder, Log log)
    : folder_(std::move(packageFolder)), log_(std::move(log)) {}

StaticServer::~StaticServer() { stop(); }

std::string StaticServer::zipFolder(const std::filesystem::path& folder, std::string& archive) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return "package folder " + folder.string() + " is missing";
  std::string temporary = (std::filesystem::temp_directory_path() / "korve-package-XXXXXX").string();
  // mkstemp fills in the X's in place, so the string then names an existing file. Only that path
  // is needed, as libzip opens it itself.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return "cannot make a temporary file for the package";
  ::close(fd);
  int code = 0;
  zip_t* zip = zip_open(temporary.c_str(), ZIP_TRUNCATE, &code);
  if (!zip) {
    std::filesystem::remove(temporary, error);
    return "cannot write the package";
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string name = std::filesystem::relative(file, folder).generic_string();
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // zip_file_add takes over the source only when it succeeds, so a refused one is still ours
      // to free.
      if (source) zip_source_free(source);
      zip_discard(zip);
      std::filesystem::remove(temporary, error);
      return "cannot add " + name + " to the package";
    }
  }
  // libzip reads the added files and writes the archive in zip_close, so an unreadable file can
  // fail as late as this. A failed close leaves the handle open.
  const bool closed = zip_close(zip) == 0;
  if (!closed) zip_discard(zip);
  std::ifstream in(temporary, std::ios::binary);
  archive.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(temporary, error);
  return closed ? "" : "cannot finish the package";
}

std::string StaticServer::start(const std::string& host, int port) {
  if (const std::string error = zipFolder(folder_, package_); !error.empty()) return "static server: " + error;
  server_ = makeHttpServer();
  server_->Get("/static/version", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(version(), "text/plain");
  });
  server_->Get("/static/package.zip", [this](const httplib::Request&, httplib::Response& response) {
    log_("static: package.zip sent");
    response.set_content(package_, "application/zip");
  });
  port_ = bindHttpServer(*server_, host, port);
  if (port_ <= 0) {
    server_.reset();
    return "static server: cannot listen on " + host + ":" + std::to_string(port) + " (is the port taken?)";
  }
  thread_ = runHttpServer(*server_);
  return "";
}

// The server must outlive the thread that runs it, hence stop, join, then destroy. A repeated call
// finds neither and does nothing.
void StaticServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

void StaticServer::setVersion(std::string version) {
  std::lock_guard lock(mutex_);
  version_ = std::move(version);
}

std::string StaticServer::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

}  // namespace sandbox
