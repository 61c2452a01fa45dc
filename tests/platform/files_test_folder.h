/*
 * Gives a test its own temporary folder and points the shared files() search at it until the
 * object goes out of scope.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/files/files.h"

namespace engine::testing {

/// A fresh folder that is removed afterwards; the file search is reset to it for the test's length.
class TestFolder {
 public:
  TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korve-test-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern has to be a writable string.
    path_ = ::mkdtemp(pattern.data());
    savedPaths_ = files().getSearchPaths();
    files().setResourceRoot(path_);
    files().setSearchPaths({""});
  }
  ~TestFolder() {
    files().setSearchPaths(savedPaths_);
    files().setResourceRoot(".");
    // The overload with an error code reports a failed removal without throwing, and a throw from
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
    // A failed ASSERT only leaves this function; the test that called it goes on.
    ASSERT_TRUE(writeFile(*this / name, bytes));
  }

 private:
  std::string path_;
  std::vector<std::string> savedPaths_;
};

}  // namespace engine::testing
