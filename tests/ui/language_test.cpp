/*
 * Checks how UI texts are read from key/value data, looked up by key and filled with arguments.
 * The parser cases work on strings in memory. The fixture instead writes one enciphered file to a
 * temporary resource root and goes through the shared language instance, so its tests depend on
 * the suite setup having run first. That setup also makes a lookup before the file exists, whose
 * result is kept for a later test. The last test fills patterns directly, without any lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"
#include "ui/language.h"
#include "ui/text.h"

namespace {

using Table = std::map<std::string, std::string>;

// Each call starts from an empty table, so a case sees only what its own text produced and cannot
// inherit keys from the case before it.
Table parsed(std::string_view data) {
  Table table;
  KvLanguage::parse(data, table);
  return table;
}

TEST(UiTextsFile, ReadsEveryLineForm) {
  struct Case {
    const char* name;
    std::string data;
    Table expected;
  };
  // Far longer than the other values, so reading lines through a small fixed buffer would cut it
  // short or lose the line that follows.
  const std::string longValue(3000, 'x');
  // A line counts only if its first character is a quote, and the key ends where the quote, equals
  // sign, quote separator begins. In "\"\"=\"e\"" the separator starts at column 1, which leaves
  // an empty key; in "\"=\"x\"" it starts at column 0, which leaves none. The value closes at the
  // last quote of the line, so 说"好" keeps both of its inner quotes.
  const Case cases[] = {
      {"separator without blanks", "\"str_hint\"=\"提示\"", {{"str_hint", "提示"}}},
      {"separator with blanks", "\"str_hint\" = \"提示\"", {{"str_hint", "提示"}}},
      {"blank after the equals sign", "\"str_hint\"= \"提示\"", {{"str_hint", "提示"}}},
      {"blank before the equals sign", "\"str_hint\" =\"提示\"", {{"str_hint", "提示"}}},
      {"carriage return and trailing semicolon", "\"a\" = \"1\";\r\n\"b\" = \"2\"\r\n", {{"a", "1"}, {"b", "2"}}},
      {"first of two wins", "\"a\" = \"first\"\n\"a\" = \"second\"\n", {{"a", "first"}}},
      {"last line without a line feed", "\"a\" = \"1\"\n\"b\" = \"2\"", {{"a", "1"}, {"b", "2"}}},
      {"indented, comment and blank lines", "  \"a\" = \"1\"\n// \"b\" = \"2\"\n\n#\"c\"=\"3\"\n", {}},
      {"quotes inside a value stay", "\"a\" = \"说\"好\"\"", {{"a", "说\"好\""}}},
      {"a value without its closing quote runs to the end", "\"a\" = \"open", {{"a", "open"}}},
      {"no separator", "\"a\" \"b\"\n\"c\"=\"3\"", {{"c", "3"}}},
      {"separator in the first column has no key", "\"=\"x\"\n\" = \"y\"\n\"d\"=\"4\"", {{"d", "4"}}},
      {"an empty key is still a key", "\"\"=\"e\"", {{"", "e"}}},
      {"a line of any length",
       "\"long\"=\"" + longValue + "\"\n\"after\"=\"ok\"",
       {{"long", longValue}, {"after", "ok"}}},
      {"a zero byte ends the text", std::string("\"a\"=\"1\"\n") + '\0' + "\"b\"=\"2\"\n", {{"a", "1"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.data), c.expected) << c.name;
}

/// The process's UI texts, read from a file of this fixture's own.
class UiText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A folder left by an earlier process of the same id would hold the file already.
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    engine::files().setResourceRoot(folder().string());
    engine::files().setSearchPaths({"chinese", ""});
    // Before the file exists a lookup finds nothing, and the file is looked for again at the next one.
    fallbackBeforeFile = KvLanguage::sharedInstance()->localizedString("str_gems", "before");
    // Packaged texts are stored enciphered, as the packer writes them.
    std::string texts =
        "\"str_gems\" = \"获得宝石%d颗\";\n"
        "\"str_writes\" = \"宝石%d%n\";\n"
        "\"str_two\" = \"%d和%d\";\n"
        "\"str_name\" = \"玩家%s\";\n"
        "\"str_percent\" = \"100%折扣\";\n"
        "\"str_level\" = \"等级%ld\";\n";
    // Enciphers the string's own bytes in place, so this has to come after the text is complete
    // and before it is written out.
    engine::cipher::encipher({reinterpret_cast<std::uint8_t*>(texts.data()), texts.size()},
                             engine::cipher::resourceKey());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // whole file is on disk before the first test looks anything up.
    std::ofstream(folder() / "Localizable.txt", std::ios::binary) << texts;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
  static std::filesystem::path folder() {
    // The process id keeps test processes running at the same time from deleting or reading each
    // other's folder.
    return std::filesystem::temp_directory_path() / ("korve_texts_" + std::to_string(::getpid()));
  }
  // Static because the suite setup, which fills it, runs without a fixture object. It receives the
  // pointer that the lookup returned.
  static inline const char* fallbackBeforeFile = nullptr;
};

TEST_F(UiText, LooksUpStoredTextsAndFallsBackToTheGivenPointer) {
  EXPECT_STREQ(fallbackBeforeFile, "before");
  EXPECT_STREQ(KvLanguage::sharedInstance()->localizedString("str_percent", "x"), "100%折扣");
  const char* fallback = "内置";
  // Compares addresses, not characters: for an absent key the caller gets its own pointer back.
  EXPECT_EQ(KvLanguage::sharedInstance()->localizedString("str_absent", fallback), fallback);
}

TEST_F(UiText, FillsOnlyTextsThatFitTheirArguments) {
  struct Case {
    const char* name;
    std::string got;
    std::string expected;
  };
  // The stored text is tried first, then the fallback, and if neither fits the arguments the
  // fallback is returned unfilled. With one integer, "%d和%d" asks for two, so "只有%d" is filled
  // instead and gives "只有1"; "%s的%d" fits no better and comes back as written.
  const Case cases[] = {
      {"stored text filled", text("str_gems", "宝石%d", 30), "获得宝石30颗"},
      {"%ld takes any integer", text("str_level", "级%ld", 7), "等级7"},
      {"missing key fills the fallback", text("str_absent", "得到%d金币", 350), "得到350金币"},
      {"%n is never honoured", text("str_writes", "宝石%d", 5), "宝石5"},
      {"a conversion without an argument", text("str_two", "只有%d", 1), "只有1"},
      {"a conversion of the wrong type", text("str_name", "玩家%d号", 9), "玩家9号"},
      {"a fallback that does not fit either stands as it is", text("str_absent", "%s的%d", 1), "%s的%d"},
      {"without arguments the text is verbatim", text("str_percent", "x"), "100%折扣"},
      {"a string argument", text("str_name", "玩家%s", std::string("阿龙")), "玩家阿龙"},
      {"a null string argument", text("str_absent", "名%s", static_cast<const char*>(nullptr)), "名(null)"},
      {"a null fallback", text("str_absent", nullptr, 1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(UiTextFormat, FillsKeyPatternsAndClocks) {
  // There is no fallback here, so a pattern that does not fit its arguments is returned unchanged,
  // as the last two expectations show.
  EXPECT_EQ(formatText("str_error_%d", 581), "str_error_581");
  EXPECT_EQ(formatText("%02d:%02d", 1, 5), "01:05");
  EXPECT_EQ(formatText("%d%%", 80), "80%");
  EXPECT_EQ(formatText("%d %n", 1), "%d %n");
  EXPECT_EQ(formatText("%d %d", 1), "%d %d");
}

}  // namespace
