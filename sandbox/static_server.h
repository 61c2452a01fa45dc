#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace sandbox {

/// The static-resource server: /static/version and /static/package.zip, a zip archive made at start-up from a
/// small folder.
class StaticServer {
 public:
  using Log = std::function<void(const std::string&)>;

  StaticServer(std::filesystem::path packageFolder, Log log);
  ~StaticServer();

  std::string start(const std::string& host, int port);
  void stop();
  int port() const { return port_; }

  void setVersion(std::string version);
  std::string version() const;
  const std::string& package() const { return package_; }

  /// The zip archive of every file under the folder, names relative to it; an error text when it fails.
  static std::string zipFolder(const std::filesystem::path& folder, std::string& archive);

 private:
  std::filesystem::path folder_;
  Log log_;
  mutable std::mutex mutex_;
  std::string version_ = "4";
  std::string package_;
  int port_ = 0;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
};

}  // namespace sandbox
