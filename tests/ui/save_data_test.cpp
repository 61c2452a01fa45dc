/*
 * Checks the free helper functions for splitting text, rounding to powers of two, hex output,
 * distances and paths, then the saving, reading and deleting of files. The file tests work in a
 * temporary folder of their own.
 */
#include "ui/save_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A comma ends a piece, so whatever follows the last comma is dropped: "a,b,c" gives a and b.
// Empty pieces are kept.
TEST(SaveData, SplitsOnlyThePiecesThatEndInAComma) {
  const struct {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,b,c", {"a", "b"}}, {"a,,b,", {"a", "", "b"}}, {",x,", {"", "x"}}, {"abc", {}}, {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitStr(c.text), c.pieces) << c.text;
}

TEST(SaveData, NumbersAndTexts) {
  const struct {
    std::uint32_t n;
    std::uint64_t pot;
  } powers[] = {{0, 0}, {1, 1}, {2, 2}, {5, 8}, {64, 64}, {65, 128}, {0x80000001u, 0x100000000ull}};
  // Powers of two map to themselves and 0 stays 0. An input above 2^31 rounds up to 2^32, which is
  // why the result needs 64 bits.
  for (const auto& c : powers) EXPECT_EQ(msNextPOT(c.n), c.pot) << c.n;

  const unsigned char bytes[] = {0x0a, 0xff, 0x00, 0x9c};
  EXPECT_EQ(byteToHexStr(bytes, 2), "0AFF");
  EXPECT_EQ(byteToHexStr(bytes, 4), "0AFF009C");
  EXPECT_EQ(byteToHexStr(bytes, 0), "");

  EXPECT_DOUBLE_EQ(distance(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(distance(2, 7, 2, -1), 8);
  EXPECT_DOUBLE_EQ(distance(-3, 1, 4, 1), 7);

  EXPECT_STREQ(fullpathFromRelatePath("/a/b"), "a/b");
  EXPECT_EQ(getWriteableFullPath("a/b"), "a/b");
}

class SaveDataFiles : public ::testing::Test {
 protected:
  SaveDataFiles() {
    // mkdtemp writes the folder's real name over the six X characters, so it needs a buffer that
    // can be changed.
    std::string pattern = (fs::temp_directory_path() / "korve-save-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  ~SaveDataFiles() override {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code error;
    fs::remove_all(folder, error);
  }

  fs::path folder;
};

TEST_F(SaveDataFiles, WritesReadsAndDeletesWholeFiles) {
  const std::string nested = (folder / "x" / "y" / "z").string();
  makeDirectory(nested);
  // Repeated on purpose: a folder that already exists must do no harm.
  makeDirectory(nested);
  EXPECT_TRUE(fs::is_directory(nested));

  // One leading "/" is dropped, so this names the absolute path.
  const std::string name = "/" + nested + "/save.bin";
  // The zero byte in the middle shows that the given length counts, not the end of a C string.
  const char data[] = {'a', '\0', 'b'};
  ASSERT_TRUE(writeSaveData(name.c_str(), data, 3));
  const std::unique_ptr<ByteBuffer> read = readSaveData(name.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->getCapacity(), 3);
  EXPECT_EQ(read->getLimit(), 0);
  EXPECT_EQ(std::string(read->getBuffer(), 3), std::string(data, 3));

  ASSERT_TRUE(writeSaveData(name.c_str(), data, 0));
  EXPECT_EQ(readSaveData(name.c_str()), nullptr);  // empty
  deleteSaveData(name.c_str());
  EXPECT_FALSE(fs::exists(name.substr(1)));
  EXPECT_EQ(readSaveData(name.c_str()), nullptr);
  // Writing does not create a folder that is absent; it fails.
  EXPECT_FALSE(writeSaveData(("/" + (folder / "absent" / "f").string()).c_str(), data, 3));

  // Starts at a value other than 0, so the check below proves that a failed read resets it.
  unsigned int size = 9;
  EXPECT_EQ(getFileData(name.c_str(), true, &size), nullptr);
  EXPECT_EQ(size, 0u);
}

}  // namespace
