/*
 * Draws labels into small offscreen scenes and checks them by the pixels read back, the measured
 * content size and the lines the text was broken into. A label is added to a SceneShot's scene,
 * and shoot draws the scene and hands back the image. Glyph shapes depend on the font, so the
 * drawing tests compare counts and ranges rather than exact pictures. Line breaking is also tested
 * without labels, through a made-up measure. The last test replaces the font path and the log
 * sink, which other tests share, and must put both back.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/log.h"
#include "platform/engine/core/utf8.h"
#include "platform/engine/drawing/fonts.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/text_layout.h"
#include "render_test_support.h"

namespace engine {
namespace {

using namespace testing_render;

/// Counts the pixels of the shot that are not black.
int litPixels(const Image& image) {
  int lit = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) lit += image.at(x, y) != Opaque;
  }
  return lit;
}

TEST(RenderLabel, ChineseTextDrawsGlyphsInTheNodesColourAndIsMeasuredAtOnce) {
  SceneShot shot({128, 64});
  Label* label = Label::create("确定", 24);
  const Size size = label->getContentSize();
  // Two glyphs of 24 units come to about 48; the range allows 8 either way for the font's own
  // spacing.
  EXPECT_GT(size.width, 40);  // two full-width characters
  EXPECT_LT(size.width, 56);
  EXPECT_GE(size.height, 24);
  label->setColor(Red);
  label->setPosition({64, 32});
  shot.scene().addChild(label);
  const Image image = shot.shoot();
  EXPECT_GT(litPixels(image), 60);
  int red = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      const Color c = image.at(x, y);
      // Smoothed glyph edges blend red into the black ground and get darker, but the tint keeps
      // their green and blue at exactly 0.
      if (c.r > 200 && c.g == 0 && c.b == 0) ++red;
      // Nothing is drawn outside the label's box.
      if (c != Opaque) {
        EXPECT_TRUE(label->getBoundingBox().contains({float(x), float(63 - y)})) << x << "," << y;
      }
    }
  }
  EXPECT_GT(red, 20);

  label->setText("确定确定");
  // Read without another shot, so setText itself must bring the size up to date.
  EXPECT_NEAR(label->getContentSize().width, size.width * 2, 2);
}

TEST(RenderLabel, PixelsAreMadeOnlyAfterAChange) {
  SceneShot shot;
  Label* label = Label::create("确定", 20);
  label->setPosition({32, 32});
  shot.scene().addChild(label);
  shot.shoot();
  shot.shoot();
  EXPECT_EQ(label->getRasterCount(), 1);
  // Neither setting the same text again nor moving the label may cost a new raster.
  label->setText("确定");
  label->setPosition({30, 30});
  shot.shoot();
  EXPECT_EQ(label->getRasterCount(), 1);
  label->setText("取消");
  shot.shoot();
  EXPECT_EQ(label->getRasterCount(), 2);
}

TEST(RenderLabel, WrapsChineseBetweenAnyCharactersAndOtherTextAtSpaces) {
  Label* label = Label::create("确定确定确定确定确定", 20);
  // The text has ten full-width characters, so a tenth of its width is one character.
  const float one = label->getContentSize().width / 10;
  // Four characters fit, with one unit to spare for rounding; a fifth does not. The height of 0
  // leaves the box free to grow with its lines.
  label->setDimensions({one * 4 + 1, 0});
  EXPECT_EQ(label->getLines(), (std::vector<std::string>{"确定确定", "确定确定", "确定"}));
  // Once a width is set the label reports that width, not the width of its longest line.
  EXPECT_EQ(label->getContentSize().width, one * 4 + 1);
  // Three lines of 20 units must come out higher than 50.
  EXPECT_GT(label->getContentSize().height, 2.5f * 20);

  label->setText("gold and silver");
  // Where the breaks fall depends on the font's letter widths, so the checks below hold for any
  // split at spaces.
  label->setDimensions({one * 5, 0});
  const std::vector<std::string> lines = label->getLines();
  EXPECT_GE(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    // An assertion rather than an expectation, because front and back are undefined on an empty
    // string.
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    // Joining with single spaces gives the text back only if the breaks replaced spaces; a cut
    // word would return as "sil ver".
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, "gold and silver") << "a word was cut";
}

// One text, the width it may fill and the lines expected. A width of 0 means no limit.
struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class TextWrapTest : public testing::TestWithParam<WrapCase> {};

// The measure counts characters, so no font takes part and the widths in the cases are plain
// character counts.
TEST_P(TextWrapTest, BreaksWhereALineMayEnd) {
  // Every character is one unit wide.
  const text::Measure measure = [](std::string_view s) { return float(utf8::length(s)); };
  EXPECT_EQ(text::wrap(GetParam().text, GetParam().width, measure), GetParam().lines);
}

// The last cases show the finer rules. At width 4 "获得金币" would fit, but the comma would then begin
// a line, so "币" moves down with it. In "获得100金币" the number would end at 5, so it moves down
// whole, and "100金" fills the next line. A word longer than the line, such as "abcdefg", is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    testing::Values(WrapCase{"确定取消", 0, {"确定取消"}}, WrapCase{"确定取消", 3, {"确定取", "消"}},
                    WrapCase{"ab cd ef", 5, {"ab cd", "ef"}}, WrapCase{"abcdefg", 3, {"abc", "def", "g"}},
                    WrapCase{"获得金币，好", 4, {"获得金", "币，好"}}, WrapCase{"第一\n第二", 10, {"第一", "第二"}},
                    WrapCase{"获得100金币", 4, {"获得", "100金", "币"}}));

TEST(RenderLabel, AlignmentPlacesTheTextInItsBox) {
  SceneShot shot({128, 32});
  Label* label = Label::create("确", 20, {128, 32}, HAlign::Right);
  // Anchored at its bottom left, the box covers the shot exactly, so box and image columns agree.
  label->setAnchorPoint(anchor::BottomLeft);
  label->setVerticalAlignment(VAlign::Center);
  shot.scene().addChild(label);
  Image image = shot.shoot();
  int leftmost = 128;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 128; ++x) {
      if (image.at(x, y) != Opaque) leftmost = std::min(leftmost, x);
    }
  }
  // A glyph about 20 wide, flush right in 128, begins near column 108.
  EXPECT_GT(leftmost, 100);
  label->setHorizontalAlignment(HAlign::Left);
  image = shot.shoot();
  EXPECT_EQ(image.at(120, 16), Opaque);
}

TEST(RenderLabel, ShadowAndOutlineDrawAroundTheText) {
  SceneShot shot({64, 64});
  Label* label = Label::create("一", 30);
  label->setPosition({32, 32});
  shot.scene().addChild(label);
  const int plain = litPixels(shot.shoot());
  label->enableOutline(Blue, 2);
  const Image outlined = shot.shoot();
  EXPECT_GT(litPixels(outlined), plain);
  bool blue = false;
  for (int y = 0; y < 64; ++y) {
    // White has high blue too, so low red is needed to tell the outline from a white fill.
    for (int x = 0; x < 64; ++x) blue = blue || (outlined.at(x, y).b > 200 && outlined.at(x, y).r < 50);
  }
  EXPECT_TRUE(blue);
  // The shadow is black, so it shows only over something.
  SceneShot over({64, 64});
  Sprite* back = Sprite::createWithImage(solid(1, 1, Green));
  // One pixel scaled by 64 covers the whole shot.
  back->setScale(64);
  back->setPosition({32, 32});
  over.scene().addChild(back);
  Label* shaded = Label::create("一", 30);
  shaded->enableShadow({4, -4}, 1);
  shaded->setPosition({32, 32});
  over.scene().addChild(shaded);
  const Image image = over.shoot();
  int dark = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) dark += image.at(x, y).g < 100;
  }
  EXPECT_GT(dark, 10);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RenderLabel, AMissingFontLeavesLabelsEmptyWithOneLogLine) {
  std::vector<std::string> lines;
  setLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::BadResource) lines.emplace_back(line);
  });
  setFontPath("/nonexistent/font.ttc");
  Label* first = Label::create("确定", 20);
  Label* second = Label::create("取消", 30);
  EXPECT_EQ(first->getContentSize(), (Size{}));
  EXPECT_EQ(second->getContentSize(), (Size{}));
  // Path and sink are put back before the assertion that can leave the test early. The sink also
  // holds a reference to the local list, so it may not outlive this function.
  setFontPath(std::string(DefaultFontPath));
  setLogSink({});
  // Two labels of different sizes failed, yet the missing font is reported once.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/nonexistent/font.ttc"), std::string::npos);
  // The same text and size that failed above must work now, so the failure may not be remembered
  // past the change of path.
  EXPECT_GT(Label::create("确定", 20)->getContentSize().width, 0);
}

}  // namespace
}  // namespace engine
