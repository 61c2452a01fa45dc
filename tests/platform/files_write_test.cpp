/*
 * Checks that writeFile replaces a file as a whole or leaves it alone, and answers false when it
 * fails. A failure part way is brought about with a file-size limit on the process itself.
 * Counting the folder's entries shows whether a temporary file stayed behind: one entry is the
 * target alone.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "files_test_folder.h"
#include "platform/engine/files/files.h"

namespace engine {
namespace {

using testing::TestFolder;

std::size_t entriesIn(const std::string& folder) {
  return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(FilesWrite, ReplacesTheWholeFile) {
  const TestFolder folder;
  const std::string path = folder / "ZEL.configure";
  ASSERT_TRUE(writeFile(path, "a much longer old content"));
  // The length 9 counts the zero byte: 3 + 1 + 5. Without it the string would end after "new".
  ASSERT_TRUE(writeFile(path, std::string("new\0bytes", 9)));
  EXPECT_EQ(readFile(path), std::string("new\0bytes", 9));
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

// A write that fails part way (here the file-size limit stops it) leaves the old file and no temporary one.
TEST(FilesWrite, AFailedWriteLeavesTheOldFile) {
  const TestFolder folder;
  const std::string path = folder / "ZEL.configure";
  ASSERT_TRUE(writeFile(path, "old"));

  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; when it is ignored, the write past the limit returns an
  // error instead.
  const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit goes down, since a lowered hard limit could not be raised again without
  // privilege.
  limited.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool written = writeFile(path, std::string(4096, 'x'));
  // Limit and handler go back before the checks, so that nothing the test program writes after
  // this is cut short.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(path), "old");
  EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(FilesWrite, AFileThatCannotBeMadeIsReported) {
  const TestFolder folder;
  EXPECT_FALSE(writeFile(folder / "missing/folder/file", "bytes"));
  // A folder in the way is not replaced.
  std::filesystem::create_directory(folder / "taken");
  EXPECT_FALSE(writeFile(folder / "taken", "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
  EXPECT_FALSE(readFile(folder / "absent").has_value());
}

}  // namespace
}  // namespace engine
