/*
 * Runs the packer program as a separate process on a small assets folder and checks its exit
 * status, its messages and the files it makes. SetUp writes the sources afresh for each test; a
 * test may then replace the recipes or add a generated folder before calling pack. Output goes to
 * folders beside the assets under the same root, which TearDown removes as a whole. Stored files
 * are compared as raw bytes or after deciphered.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/files/cipher.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a missing output fails in the comparison
// that follows.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the text is in the file before the
  // packer is started.
  std::ofstream(path, std::ios::binary) << text;
}

std::string deciphered(std::string bytes) {
  engine::cipher::decipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()},
                           engine::cipher::resourceKey());
  return bytes;
}

// A small assets folder of every kind of source, in a fresh temporary folder.
class PackTest : public testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together keep tests apart when several processes run them at once.
    root_ = fs::temp_directory_path() /
            ("korve_pack_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(getpid()));
    // Process ids come round again, so a run that was killed may have left a folder of this name.
    fs::remove_all(root_);
    // The recipes take their colours from this list: jade, q1 and q5 must stay in it, and mauve
    // must stay out for the failing cases to fail.
    writeAll(
        assets() / "palette.txt",
        "# colours\nink #101010\ntext #ffffff\njade #2fb36c\ngold #f2c14e\nq1 #ffffff\nq5 #ffa800\nnight #2a1f4a\n");
    writeAll(assets() / "layouts" / "zel_sample.json", Layout);
    writeAll(assets() / "particles" / "fx_a.plist", "<plist version=\"1.0\"><dict/></plist>\n");
    writeAll(recipes(), Recipes);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path assets() const { return root_ / "assets"; }
  fs::path recipes() const { return assets() / "recipes" / "ui.txt"; }

  // Runs the packer into `output`, with the generated folders given; returns its exit status and fills `messages`
  // with what it printed.
  int pack(const fs::path& output, std::string* messages = nullptr, const std::vector<fs::path>& generated = {}) const {
    // The variable in front is set for this one command and turns off leak detection if the packer
    // is built with AddressSanitizer. The quotes keep a path with spaces in one piece.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(KORVE_PACK_PROGRAM) + "' '" +
                          assets().string() + "' '" + output.string() + "'";
    for (const fs::path& folder : generated) command += " '" + folder.string() + "'";
    // popen passes on standard output alone, so the error output is joined to it for messages to
    // hold both.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    std::array<char, 512> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
    // The output has been read to its end by now. Waiting first could hang, with the child blocked
    // on a full pipe.
    const int status = pclose(pipe);
    if (messages) *messages = text;
    // An end by a signal gives -1, which matches neither the 0 nor the 1 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Maps each file's path below the folder to its bytes, so comparing two maps compares names and
  // contents at once. Folders are left out, which means an empty one goes unnoticed.
  static std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).generic_string()] = readAll(entry.path());
    }
    return files;
  }

  static constexpr const char* Layout = R"({"size": [640, 960], "root": {"type": "Panel", "name": "root"}})";
  // One line for each kind of output: a picture of its own, two pictures that share the sheet
  // ui_popup, a font and a sound.
  static constexpr const char* Recipes =
      "button ok.png w=180 h=70 color=jade text=确定\n"
      "frame  frame_q5.png sheet=ui_popup color=q5\n"
      "portrait card_1.png glyph=🐉 color=q5 sheet=ui_popup\n"
      "font   digits.fnt size=20 chars=0123456789\n"
      "sound  click.mp3 tempo=600 voice=bell:0.8:E6/1\n";

  fs::path root_;
};

TEST_F(PackTest, MakesTheSameBytesOnEveryRunAndEnciphersByTheFileRule) {
  ASSERT_EQ(pack(root_ / "first"), 0);
  // The second run gets a folder of its own, so it cannot pass by finding the first run's files in
  // place.
  ASSERT_EQ(pack(root_ / "second"), 0);
  const auto first = contents(root_ / "first");
  EXPECT_EQ(first, contents(root_ / "second"));

  for (const char* name : {"zel_sample.json", "fx_a.plist", "ok.png", "ui_popup.plist", "ui_popup.png", "digits.fnt",
                           "digits.png", "click.mp3"}) {
    EXPECT_TRUE(first.count(name)) << name;
  }
  // Layouts and pictures are stored enciphered; sheets, fonts, particles and sounds stay plain.
  EXPECT_NE(first.at("zel_sample.json"), Layout);
  EXPECT_EQ(deciphered(first.at("zel_sample.json")), Layout);
  // Bytes 1 to 3 of a PNG file are the letters PNG. They must appear after deciphering and, as
  // checked next, not in the stored bytes.
  EXPECT_EQ(deciphered(first.at("ok.png")).substr(1, 3), "PNG");
  EXPECT_NE(first.at("ok.png").substr(1, 3), "PNG");
  EXPECT_EQ(first.at("fx_a.plist"), readAll(assets() / "particles" / "fx_a.plist"));
  EXPECT_NE(first.at("ui_popup.plist").find("<key>frame_q5.png</key>"), std::string::npos);
  EXPECT_NE(first.at("ui_popup.plist").find("<string>ui_popup.png</string>"), std::string::npos);
  EXPECT_NE(first.at("digits.fnt").find("\"texture\":\"digits.png\""), std::string::npos);
  // An MPEG audio frame begins with the byte 0xff. The cast is needed because a signed char would
  // hold it as -1.
  EXPECT_EQ(static_cast<unsigned char>(first.at("click.mp3")[0]), 0xff);
}

TEST_F(PackTest, GeneratedFoldersJoinThePackAndMayNotReuseANameOfTheAssets) {
  const fs::path tables = root_ / "tables";
  writeAll(tables / "tb_sample.json", "[{\"id\": 1}]\n");
  ASSERT_EQ(pack(root_ / "out", nullptr, {tables}), 0);
  EXPECT_EQ(deciphered(readAll(root_ / "out" / "tb_sample.json")), "[{\"id\": 1}]\n");

  // The bytes equal those of the layout, and the pack still has to fail: a name may have one
  // source, whatever it contains.
  writeAll(tables / "zel_sample.json", Layout);
  std::string messages;
  EXPECT_EQ(pack(root_ / "out", &messages, {tables}), 1);
  EXPECT_NE(messages.find("tables/zel_sample.json: zel_sample.json is already made by layouts/zel_sample.json"),
            std::string::npos)
      << messages;
  EXPECT_EQ(pack(root_ / "out", &messages, {root_ / "missing"}), 1);
  EXPECT_NE(messages.find("no such generated folder"), std::string::npos) << messages;
}

TEST_F(PackTest, ARecipeRemovedLaterTakesItsFileOutOfThePack) {
  ASSERT_EQ(pack(root_ / "out"), 0);
  writeAll(recipes(), "button ok.png color=jade\n");
  // Packs into the same folder again, so files of the first run are there to be taken out,
  // including the sheet whose lines are all gone.
  ASSERT_EQ(pack(root_ / "out"), 0);
  EXPECT_TRUE(fs::exists(root_ / "out" / "ok.png"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "click.mp3"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "ui_popup.png"));
}

TEST_F(PackTest, ARangedLineMakesOnePicturePerNumberWithItsTurnOfEachChoice) {
  writeAll(recipes(),
           "portrait p_%d.png each=3..12:3 glyph=🐉|🦊 color=q1|q5|q1 size=40\nframe f_%d_1.png each=7..7\n");
  ASSERT_EQ(pack(root_ / "out"), 0);
  const auto files = contents(root_ / "out");
  for (const char* name : {"p_3.png", "p_6.png", "p_9.png", "p_12.png", "f_7_1.png"}) {
    EXPECT_TRUE(files.count(name)) << name;
  }
  EXPECT_FALSE(files.count("p_4.png"));
  // The choices go round by the number's place in the range: 3 and 9 have the first glyph and colour, 12 starts the
  // colours over with the second glyph.
  EXPECT_EQ(files.at("p_3.png"), files.at("p_9.png"));
  EXPECT_NE(files.at("p_3.png"), files.at("p_6.png"));
  // 3 and 12 have the same colour, so only the glyph sets them apart; 6 and 12 below share the
  // glyph and differ in colour.
  EXPECT_NE(files.at("p_3.png"), files.at("p_12.png"));
  EXPECT_NE(files.at("p_6.png"), files.at("p_12.png"));
}

TEST_F(PackTest, ALineThatCannotBeMadeFailsWithItsPlaceAndCause) {
  // Each line is paired with a part of the message it must cause. In the cases with two lines the
  // first is good and the second clashes with it.
  const struct {
    const char* line;
    const char* cause;
  } cases[] = {
      {"statue a.png", "no generator called statue"},
      {"button a.png color=mauve", "no colour mauve"},
      {"button a.png colour=jade", "unknown option colour="},
      {"portrait a.png", "missing option glyph="},
      {"portrait a.png glyph=Q", "no glyph"},
      {"button a.png w=40 text=确定取消确定取消", "wider than the picture"},
      {"button a.jpg sheet=one", "must end in .png"},
      {"sound a.mp3 voice=sine:1:H9/1", "not a pitch"},
      {"button zel_sample.json", "must end in .png"},
      {"button a.png\nbutton a.png", "already made by"},
      {"frame f.png sheet=one\nframe f.png sheet=two", "already made by recipes/ui.txt:1"},
      {"frame f_%d.png each=3..1", "not a range"},
      {"frame f_%d.png each=1..3:0", "not a range"},
      {"frame f_%d.png each=1-3", "not a range"},
      {"frame f.png each=1..3", "needs %d in its output name"},
      {"frame f_%d.png each=1..3 color=q1|mauve", "no colour mauve"},
  };
  for (const auto& c : cases) {
    // Replaces the whole recipe file, so each case fails for its own line and not for one left
    // from the case before.
    writeAll(recipes(), c.line);
    std::string messages;
    EXPECT_EQ(pack(root_ / "out", &messages), 1) << c.line;
    EXPECT_NE(messages.find("recipes/ui.txt:"), std::string::npos) << messages;
    EXPECT_NE(messages.find(c.cause), std::string::npos) << c.line << " gave: " << messages;
  }
}

}  // namespace
