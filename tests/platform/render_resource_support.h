/*
 * Gives the resource tests enciphered picture bytes to write into their folders, and a log
 * listener to check what was reported about bad files.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files_test_folder.h"
#include "platform/engine/core/log.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/render/image_file.h"

namespace engine::testing_render {

/// The PNG bytes of an image, enciphered as the packer stores pictures.
inline std::string storedPng(const Image& image) {
  // The process id keeps test programs running side by side from overwriting each other's picture.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("korve-render-" + std::to_string(::getpid()) + ".png")).string();
  EXPECT_TRUE(savePng(image, path));
  std::string bytes = readFile(path).value_or("");
  std::filesystem::remove(path);
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  // Enciphers in place, so the returned bytes no longer read as a PNG until they are deciphered.
  cipher::encipher({data, bytes.size()}, cipher::resourceKey());
  return bytes;
}

/// Collects the lines about bad resources while it lives.
class BadResourceLog {
 public:
  BadResourceLog() {
    // The sink holds this object's address, so the log must stay where it was built. A second log
    // would replace the first, and its end would leave no sink set.
    setLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::BadResource) lines_.emplace_back(line);
    });
  }
  ~BadResourceLog() { setLogSink({}); }

  const std::vector<std::string>& lines() const { return lines_; }
  bool mentions(std::string_view name) const {
    for (const std::string& line : lines_) {
      if (line.find(name) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace engine::testing_render
