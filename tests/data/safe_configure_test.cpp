/*
 * Checks the enciphered settings file through KvSafeConfigure. Each test has a folder of its own,
 * and the helper fresh() opens the same path with a new object, so what it returns has gone
 * through the file and not through another object's memory. The text is JSON with a line feed,
 * padded with zeros to blocks of 8 bytes and then enciphered. The later tests cover values that
 * exist in memory alone, writes that fail and files that cannot be read.
 */
#include "data/safe_configure.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/data_mgr.h"
#include "platform/engine/files/files.h"

namespace {

namespace fs = std::filesystem;

class SafeConfigureTest : public ::testing::Test {
 protected:
  SafeConfigureTest() {
    std::string pattern = (fs::temp_directory_path() / "korve-settings-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path = (fs::path(folder_) / "ZEL.configure").string();
  }
  ~SafeConfigureTest() override { fs::remove_all(folder_); }

  // Comparing a long-lived object with a fresh one is how the tests tell a value in memory from a
  // stored one.
  KvSafeConfigure fresh() const { return KvSafeConfigure(path.c_str()); }

  // The marker keeps a missing file apart from an empty one when a comparison fails.
  std::string stored() const { return engine::readFile(path).value_or("<missing>"); }

  /// The file's text after deciphering, zeros included.
  std::string plain() const {
    std::string bytes = stored();
    // Deciphers the local copy in place, so the file on disk stays as it was.
    KvSafeConfigure::decipher(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    return bytes;
  }

  void store(std::string bytes) const { ASSERT_TRUE(engine::writeFile(path, bytes)); }

  std::string path;

 private:
  std::string folder_;
};

TEST_F(SafeConfigureTest, PadsTheTextWithZerosToWholeBlocks) {
  // {"k":"…"} and the line feed take nine bytes besides the value.
  const struct {
    std::size_t text;
    std::size_t file;
  } cases[] = {{64, 64}, {65, 72}, {9, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    fs::remove(path);
    // The value is cut so that the whole text has the wanted length: for 65 it has 56 characters,
    // and the file then needs 7 zeros to reach 72. At 64 no padding is added.
    const std::string value(c.text - 9, 'v');
    ASSERT_EQ(fresh().setStringForKey("k", value), 1);
    const std::string text = "{\"k\":\"" + value + "\"}\n";
    EXPECT_EQ(plain(), text + std::string(c.file - c.text, '\0'));
    EXPECT_NE(stored().substr(0, 8), text.substr(0, 8));  // enciphered on disk
    EXPECT_EQ(fresh().getStringForKey("k"), value);
  }
}

TEST_F(SafeConfigureTest, ValuesComeBackAsTheirKindAndDefaultsFillTheRest) {
  KvSafeConfigure settings = fresh();
  EXPECT_EQ(settings.setBoolForKey("flag", true), 1);
  EXPECT_EQ(settings.setIntegerForKey("count", -7, true), 1);
  EXPECT_EQ(settings.setFloatForKey("bgm_volume", 0.25f), 1);
  EXPECT_EQ(settings.setDoubleForKey("ratio", 1.0 / 3), 1);
  EXPECT_EQ(settings.setStringForKey("currentuserkey", "abc"), 1);
  // A null key is refused with 0, and the getters below answer a null key with the default.
  EXPECT_EQ(settings.setStringForKey(nullptr, "x"), 0);

  KvSafeConfigure read = fresh();
  EXPECT_TRUE(read.getBoolForKey("flag"));
  EXPECT_EQ(read.getIntegerForKey("flag"), 1);
  EXPECT_EQ(read.getIntegerForKey("count"), -7);
  EXPECT_EQ(read.getFloatForKey("bgm_volume", 0.8f), 0.25f);
  EXPECT_DOUBLE_EQ(read.getDoubleForKey("ratio"), 1.0 / 3);
  EXPECT_EQ(read.getStringForKey("currentuserkey"), "abc");
  KvDataMgr::getInstance()->setServerIndex(3);
  // The user key is the account, the server index and the name joined without separators: "abc", 3
  // and "mailList".
  EXPECT_EQ(read.makeUserKey("mailList"), "abc3mailList");
  // The manager is shared by the whole program, so it is destroyed here to keep server index 3 out
  // of other tests.
  KvDataMgr::destroyInstance();

  EXPECT_EQ(read.getFloatForKey("sfx_volume", 1.0f), 1.0f);
  EXPECT_EQ(read.getStringForKey("missing", "[]"), "[]");
  EXPECT_EQ(read.getIntegerForKey("currentuserkey", 5), 5);  // a text is no number
  EXPECT_EQ(read.getIntegerForKey(nullptr, 4), 4);
  EXPECT_TRUE(read.getBoolForKey("missing", true));
}

TEST_F(SafeConfigureTest, StoredValuesConvertToTheAskedKindOrGiveTheDefault) {
  std::string text = R"({"real":2.75,"big":3000000000,"yes":true,"text":"abc","list":[1],"object":{},"nothing":null})"
                     "\n";
  // Rounds the length up to a multiple of 8, the padding the file format needs: 65 would become 72
  // and 64 would stay 64.
  text.resize((text.size() + 7) / 8 * 8, '\0');
  KvSafeConfigure::encipher(reinterpret_cast<unsigned char*>(text.data()), text.size());
  store(text);
  KvSafeConfigure settings = fresh();

  const struct {
    const char* key;
    int integer;
    double real;
    std::string string;
  } cases[] = {
      {"real", 2, 2.75, "2.75"}, {"big", -1, 3e9, "3000000000"}, {"yes", 1, 1.0, "true"},    {"text", -1, -1.0, "abc"},
      {"list", -1, -1.0, "-"},   {"object", -1, -1.0, "-"},      {"nothing", -1, -1.0, "-"}, {"absent", -1, -1.0, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A fraction is cut, so 2.75 reads as 2. Three thousand million does not fit in an int and
    // gives the default, though it still reads as a double. Lists, objects and null give the
    // default for every kind.
    EXPECT_EQ(settings.getIntegerForKey(c.key, -1), c.integer);
    EXPECT_EQ(settings.getDoubleForKey(c.key, -1.0), c.real);
    EXPECT_EQ(settings.getStringForKey(c.key, "-"), c.string);
  }
}

TEST_F(SafeConfigureTest, AnUnwrittenIntegerLivesOnlyInMemoryUntilAFlush) {
  KvSafeConfigure settings = fresh();
  ASSERT_EQ(settings.setStringForKey("currentuserkey", "abc"), 1);
  // With false as the last argument the value is set in memory and reported as a success, but the
  // file is left alone, so the fresh object below sees 0.
  EXPECT_EQ(settings.setIntegerForKey("stageStar1", 3, false), 1);
  EXPECT_EQ(settings.getIntegerForKey("stageStar1"), 3);
  EXPECT_EQ(fresh().getIntegerForKey("stageStar1"), 0);

  EXPECT_EQ(settings.flush(), 1);
  EXPECT_EQ(fresh().getIntegerForKey("stageStar1"), 3);
}

TEST_F(SafeConfigureTest, AFirstFlushKeepsWhatTheFileHolds) {
  ASSERT_EQ(fresh().setStringForKey("currentpasskey", "secret"), 1);
  // The flush is the first call on a new object. It has to read the file before writing, or it
  // would replace the stored settings with nothing.
  EXPECT_EQ(fresh().flush(), 1);
  EXPECT_EQ(fresh().getStringForKey("currentpasskey"), "secret");
}

TEST_F(SafeConfigureTest, AFailedWriteKeepsTheOldFileAndTheNewValueInMemory) {
  KvSafeConfigure settings = fresh();
  ASSERT_EQ(settings.setStringForKey("currentuserkey", "abc"), 1);
  const std::string before = stored();

  // Files may not grow past 64 bytes for the moment, so the longer settings cannot be written.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead, which is the case wanted here.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Just the soft limit is lowered. The hard limit stays, so the old value can be put back without
  // special rights.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int written = settings.setStringForKey("mailList", std::string(200, 'm'));
  // The limit and the handler are restored before the checks, so that they run under normal
  // conditions.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(written, 0);
  EXPECT_EQ(stored(), before);
  // The failed set still counts for this object: its memory has the new value while the file has
  // the old settings.
  EXPECT_EQ(settings.getStringForKey("mailList"), std::string(200, 'm'));
  EXPECT_EQ(fresh().getStringForKey("currentuserkey"), "abc");
  EXPECT_EQ(fresh().getStringForKey("mailList", "[]"), "[]");
}

TEST_F(SafeConfigureTest, AnUnreadableFileGivesDefaultsAndIsReplacedByTheNextSet) {
  std::string truncated = "{\"currentuserkey\":";
  // The text breaks off after 18 characters and is padded to 24, so it deciphers properly and
  // fails as JSON.
  truncated.resize(24, '\0');
  KvSafeConfigure::encipher(reinterpret_cast<unsigned char*>(truncated.data()), truncated.size());
  // Exactly 8 bytes, one whole block, and valid JSON, but a list where the settings must be an
  // object.
  std::string array = std::string("[1,2,3]\n");
  KvSafeConfigure::encipher(reinterpret_cast<unsigned char*>(array.data()), array.size());

  for (const std::string& bytes : {std::string(), std::string("plain text, never enciphered"), truncated, array}) {
    SCOPED_TRACE(bytes.size());
    store(bytes);
    KvSafeConfigure settings = fresh();
    EXPECT_EQ(settings.getStringForKey("currentuserkey"), "");
    EXPECT_EQ(settings.getDoubleForKey("bgm_volume", 0.8), 0.8);
    ASSERT_EQ(settings.setIntegerForKey("stageStar2", 1, true), 1);
    // The first 16 characters are the complete new object, so nothing from the unreadable file was
    // carried over.
    EXPECT_EQ(plain().substr(0, 16), std::string("{\"stageStar2\":1}"));
  }
}

}  // namespace
