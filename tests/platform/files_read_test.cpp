/*
 * Checks how files() and readZipEntry turn stored bytes into what the caller sees: which names are
 * deciphered, in which order folders are searched and how the writable path is set. The tests
 * write through a TestFolder, which points the shared search at a fresh folder, and read back by
 * short name. Where a name is expected to be deciphered, the bytes go through enciphered first, so
 * a wrong choice in either direction shows up as garbled text.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "files_test_folder.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"

namespace engine {
namespace {

using testing::TestFolder;

std::string enciphered(std::string bytes) {
  cipher::encipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()}, cipher::resourceKey());
  return bytes;
}

// 26 bytes make three whole groups of eight and two bytes over, so both a full group and a tail
// are covered.
const std::string Content = "sixteen bytes!!!and a tail";

TEST(FilesRead, DeciphersByThePathOfWhatIsRead) {
  const TestFolder folder;
  const std::pair<std::string, bool> cases[] = {
      {"abc.JPG.bin", true}, {"ui/panel.png", true}, {"abc.ExportJson", false},
      {"abc.plist", false},  {"abc.mp3", false},
  };
  for (const auto& [name, deciphered] : cases) {
    folder.write(name, deciphered ? enciphered(Content) : Content);
    EXPECT_EQ(files().read(name), Content) << name;
  }
}

TEST(FilesRead, AThirteenByteResourceKeepsItsStoredTail) {
  const TestFolder folder;
  const std::string plain = "0123456789abc";
  std::string stored = enciphered(plain);
  // Enciphering changes whole groups of eight: of these 13 bytes the last five, "89abc", must stay
  // as they were.
  ASSERT_EQ(stored.substr(8), plain.substr(8));
  folder.write("short.txt", stored);
  EXPECT_EQ(files().read("short.txt"), plain);
  // What is stored is read back as it lies.
  EXPECT_EQ(readFile(folder / "short.txt"), stored);
}

TEST(FilesRead, SearchPathsAreTriedInOrder) {
  const TestFolder folder;
  const std::string update = folder / "update/";
  folder.write("base/a.plist", "packaged a");
  folder.write("base/b.plist", "packaged b");
  folder.write("update/a.plist", "updated a");
  files().setSearchPaths({"base"});
  files().addSearchPathFirst(update);
  // The second call with the same path must not add a second entry; the list below has two paths,
  // not three.
  files().addSearchPathFirst(update);

  EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{update, "base"}));
  EXPECT_EQ(files().read("a.plist"), "updated a");
  EXPECT_EQ(files().read("b.plist"), "packaged b");
  EXPECT_EQ(files().fullPath("b.plist"), folder / "base/b.plist");
  EXPECT_TRUE(files().exists("b.plist"));
  EXPECT_FALSE(files().exists("c.plist"));
  EXPECT_FALSE(files().read("c.plist").has_value());
  // An absolute name stands for itself.
  EXPECT_EQ(files().read(folder / "base/b.plist"), "packaged b");
  // A folder is not a file.
  EXPECT_FALSE(files().exists("base"));
}

TEST(FilesRead, ZipEntriesAreDecipheredByTheEntryName) {
  const TestFolder folder;
  const std::string archive = folder / "pack.zip";
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  const std::string stored = enciphered(Content);
  for (const auto& [name, bytes] : {std::pair{"tb_card.json", &stored}, std::pair{"hero.ExportJson", &Content}}) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it in zip_close, so
    // stored and Content have to live until then.
    zip_source_t* source = zip_source_buffer(zip, bytes->data(), bytes->size(), 0);
    ASSERT_GE(zip_file_add(zip, name, source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);

  EXPECT_EQ(readZipEntry(archive, "tb_card.json"), Content);
  EXPECT_EQ(readZipEntry(archive, "hero.ExportJson"), Content);
  EXPECT_FALSE(readZipEntry(archive, "absent.json").has_value());
  EXPECT_FALSE(readZipEntry(folder / "absent.zip", "tb_card.json").has_value());
}

TEST(FilesRead, SettingTheWritablePathCreatesIt) {
  const TestFolder folder;
  // The writable path is shared by the whole program, so it is put back at the end, before the
  // folder goes away.
  const std::string saved = files().getWritablePath();
  files().setWritablePath(folder / "data/user");
  EXPECT_EQ(files().getWritablePath(), folder / "data/user/");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "data/user"));
  files().setWritablePath(saved);
}

}  // namespace
}  // namespace engine
