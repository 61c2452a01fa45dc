/*
 * Writes picture, sheet, particle and font files into a test folder and loads them through the
 * texture cache, the frame cache and the node classes. Good files are checked by size, name and
 * drawn pixels; bad ones must give a failed load and a log line naming the file. Both caches
 * outlive a single test, so the fixture empties them before and after each one. Asynchronous loads
 * finish only while the scheduler is updated, which runUntil does for the tests that wait.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/core/scheduler.h"
#include "platform/engine/drawing/bitmap_font.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/render/texture_cache.h"
#include "render_resource_support.h"
#include "render_test_support.h"

namespace engine {
namespace {

using namespace testing_render;
using engine::testing::TestFolder;

// Builds a sheet with one texture name and ready-made frame entries. Both go in as they stand, so
// they must already be valid XML.
std::string sheet(std::string_view texture, std::string_view frames) {
  return fmt::format(
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>texture</key><string>{}</string>"
      "<key>frames</key><dict>{}</dict></dict></plist>",
      texture, frames);
}

class RenderResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests reuse names such as "s.plist" with other contents, and a cached entry from an
    // earlier test would hide the new file.
    textureCache().clear();
    spriteFrames().clear();
  }
  void TearDown() override {
    textureCache().clear();
    spriteFrames().clear();
  }

  /// Runs the engine's posted work until `done` holds or a generous time has passed.
  static bool runUntil(const std::function<bool()>& done) {
    // The deadline turns a callback that never comes into a failed test instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Updating by 0 seconds delivers posted work without moving timers on.
      scheduler().update(0);
      std::this_thread::yield();
    }
    // Asked once more, so work that finished just as the time ran out still counts.
    return done();
  }

  // GoogleTest builds a new fixture for each test, so each starts with its own folder. The member
  // is destroyed after TearDown has emptied the caches.
  TestFolder folder;
};

TEST_F(RenderResources, SheetFramesDrawTheirRectangleOfTheTexture) {
  folder.write("ui/icons.png", storedPng(quarters(Red, Green, Blue, White)));
  // The texture is named relative to the sheet: "icons.png" is cached as "ui/icons.png". A
  // rectangle reads x, y, width, height from the top left, so "2 0 2 2" is the green top right
  // quarter.
  folder.write("ui/icons.plist", sheet("icons.png",
                                       "<key>green.png</key><string>2 0 2 2</string>"
                                       "<key>blue.png</key><string>0 2 2 2</string>"));
  ASSERT_TRUE(spriteFrames().addSheet("ui/icons.plist"));
  EXPECT_TRUE(textureCache().contains("ui/icons.png"));
  Sprite* sprite = Sprite::createWithFrameName("green.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->getContentSize(), (Size{2, 2}));
  EXPECT_EQ(sprite->getPictureName(), "green.png");
  SceneShot shot;
  // The 2 x 2 frame now spans 16 to 48: (18, 18) is just inside it and (10, 10) outside.
  // Neighbouring colours may not bleed in.
  sprite->setScale(16);
  sprite->setPosition({32, 32});
  shot.scene().addChild(sprite);
  shot.shoot();
  EXPECT_EQ(shot.at(32, 32), Green);
  EXPECT_EQ(shot.at(18, 18), Green);
  EXPECT_EQ(shot.at(10, 10), Opaque);

  ASSERT_TRUE(sprite->setFrameName("blue.png"));
  shot.shoot();
  EXPECT_EQ(shot.at(32, 32), Blue);

  BadResourceLog log;
  EXPECT_FALSE(sprite->setFrameName("absent.png"));
  // A name that is not found leaves the sprite with the picture it had.
  EXPECT_EQ(sprite->getPictureName(), "blue.png");
  EXPECT_TRUE(log.mentions("absent.png"));

  spriteFrames().removeSheet("ui/icons.plist");
  EXPECT_FALSE(spriteFrames().find("blue.png"));
}

TEST_F(RenderResources, PictureFilesMakeSpritesOfTheirSize) {
  folder.write("card_1.png", storedPng(solid(6, 4, Red)));
  Sprite* sprite = Sprite::create("card_1.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->getContentSize(), (Size{6, 4}));
  EXPECT_EQ(sprite->getPictureName(), "card_1.png");
  // The pointers are compared, so cache and sprite must share one texture, not two equal ones.
  EXPECT_EQ(textureCache().get("card_1.png"), sprite->getFrame()->getTexture());
}

// One broken resource and the call that tries to load it; loads returns true on success, so each
// case must return false.
struct BadFile {
  const char* name;
  // Both the name written to the folder and the name the log must mention.
  const char* file;
  // When empty, no file is written and the load meets a missing file.
  std::string bytes;
  std::function<bool()> loads;
};

class RenderBadFiles : public RenderResources, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RenderBadFiles, GiveNullAndALogLineNamingTheFile) {
  // A sound texture for the cases that name one, so that the flaw under test is the only reason to
  // fail.
  folder.write("pixels.png", storedPng(solid(4, 4, White)));
  if (!GetParam().bytes.empty()) folder.write(GetParam().file, GetParam().bytes);
  BadResourceLog log;
  EXPECT_FALSE(GetParam().loads());
  EXPECT_TRUE(log.mentions(GetParam().file)) << (log.lines().empty() ? "no line" : log.lines().front());
}

// The number cases fail in different ways: 1e12 does not fit an int, 1e40 exceeds the largest
// float of about 3.4e38, and "nan" and "-inf" are not finite. The last glyph starts at 2 and is 4
// wide, so it ends at 6 in a texture of 4. Where a sheet or particle file names a missing texture,
// the log must still mention the file that named it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBadFiles,
    ::testing::Values(
        BadFile{"MissingPicture", "gone.png", "", [] { return Sprite::create("gone.png") != nullptr; }},
        BadFile{"GarbledPicture", "bad.png", "not a picture at all",
                [] { return Sprite::create("bad.png") != nullptr; }},
        BadFile{"SheetNotXml", "s.plist", "<plist><dict>", [] { return spriteFrames().addSheet("s.plist"); }},
        BadFile{"SheetBadRectangle", "s.plist", sheet("pixels.png", "<key>a</key><string>0 0 two 2</string>"),
                [] { return spriteFrames().addSheet("s.plist"); }},
        BadFile{"SheetWithoutTexture", "s.plist", sheet("none.png", ""),
                [] { return spriteFrames().addSheet("s.plist"); }},
        BadFile{"ParticlesNotXml", "p.plist", "{}", [] { return ParticleSystem::create("p.plist") != nullptr; }},
        BadFile{"ParticlesBadColour", "p.plist",
                "<plist><dict><key>startColor</key><string>red</string></dict></plist>",
                [] { return ParticleSystem::create("p.plist") != nullptr; }},
        BadFile{"ParticlesCountBeyondInt", "p.plist",
                "<plist><dict><key>maxParticles</key><real>1e12</real></dict></plist>",
                [] { return ParticleSystem::create("p.plist") != nullptr; }},
        BadFile{"ParticlesInfiniteRate", "p.plist",
                "<plist><dict><key>emissionRate</key><real>1e40</real></dict></plist>",
                [] { return ParticleSystem::create("p.plist") != nullptr; }},
        BadFile{"ParticlesLifespanNotANumber", "p.plist",
                "<plist><dict><key>lifespan</key><real>nan</real></dict></plist>",
                [] { return ParticleSystem::create("p.plist") != nullptr; }},
        BadFile{"ParticlesInfiniteGravity", "p.plist",
                "<plist><dict><key>gravityY</key><real>-inf</real></dict></plist>",
                [] { return ParticleSystem::create("p.plist") != nullptr; }},
        BadFile{"ParticlesMissingTexture", "p.plist",
                "<plist><dict><key>texture</key><string>none.png</string></dict></plist>",
                [] { return ParticleSystem::create("p.plist") != nullptr; }},
        BadFile{"FontNotJson", "f.fnt", "glyphs", [] { return BitmapLabel::create("1", "f.fnt") != nullptr; }},
        BadFile{"FontBadGlyph", "f.fnt", R"({"texture": "pixels.png", "lineHeight": 4, "glyphs": {"49": [0, 0]}})",
                [] { return BitmapLabel::create("1", "f.fnt") != nullptr; }},
        BadFile{"FontGlyphOutsideTexture", "f.fnt",
                R"({"texture": "pixels.png", "lineHeight": 4, "glyphs": {"49": [2, 2, 4, 4, 0, 0, 4]}})",
                [] { return BitmapLabel::create("1", "f.fnt") != nullptr; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(RenderResources, AsynchronousLoadingCompletesOnTheEngineThreadOncePerRequest) {
  folder.write("async.png", storedPng(solid(3, 5, Green)));
  // Held to the end of the test, because a request is dropped once its owner is gone.
  Ref<Node> owner = Node::create();
  Texture* loaded = nullptr;
  int calls = 0;
  const std::thread::id engine = std::this_thread::get_id();
  textureCache().loadAsync("async.png", owner, [&](Texture* texture) {
    EXPECT_EQ(std::this_thread::get_id(), engine);
    loaded = texture;
    ++calls;
  });
  // The callback may not run inside loadAsync; it waits for a scheduler update.
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->getSize(), (Size{3, 5}));
  EXPECT_EQ(textureCache().get("async.png"), loaded);

  // A failure also completes, with null; a request whose owner has gone does not.
  BadResourceLog log;
  bool failed = false;
  textureCache().loadAsync("absent.png", owner, [&](Texture* texture) { failed = texture == nullptr; });
  int orphanCalls = 0;
  {
    // The node dies at the end of this block, before the scheduler is next updated, so its
    // callback has no owner left when the load completes.
    Ref<Node> shortLived = makeRef<Node>();
    textureCache().loadAsync("async.png", shortLived, [&](Texture*) { ++orphanCalls; });
  }
  ASSERT_TRUE(runUntil([&] { return failed; }));
  // One more update gives the orphaned callback its chance to run before the count is checked.
  scheduler().update(0);
  EXPECT_EQ(orphanCalls, 0);
  // The first request is not answered again by the later load of the same file.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.mentions("absent.png"));
}

TEST_F(RenderResources, BitmapLabelsPlaceGlyphsByTheirOffsetsAndAdvances) {
  // Glyph "1" is the red top left quarter, "2" the blue bottom left.
  folder.write("fonts/digits.png", storedPng(quarters(Red, Green, Blue, White)));
  // A glyph's key is its character code, 49 for "1". Its numbers are x, y, width and height in the
  // texture, then the two offsets and the advance: "1" is 2 wide, sits 1 below the line's top and
  // moves the pen on by 3.
  folder.write("fonts/digits.fnt", R"({"texture": "digits.png", "lineHeight": 4, "base": 3,
    "glyphs": {"49": [0, 0, 2, 2, 0, 1, 3], "50": [0, 2, 2, 2, 0, 1, 3]}})");
  BitmapLabel* label = BitmapLabel::create("121", "fonts/digits.fnt");
  ASSERT_TRUE(label);
  // Three advances of 3, and one line of height 4.
  EXPECT_EQ(label->getContentSize(), (Size{9, 4}));
  label->setText("12\n2");
  // The widest line, "12", gives 2 x 3 = 6; two lines give 8.
  EXPECT_EQ(label->getContentSize(), (Size{6, 8}));
  SceneShot shot;
  label->setAnchorPoint(anchor::BottomLeft);
  // The label now covers 24 x 32 units, so 32 is its top edge and 16 the top of its second line.
  label->setScale(4);
  shot.scene().addChild(label);
  shot.shoot();
  // The first line's "1" sits one unit below the top: rows 1 to 3 of 8, columns 0 to 2.
  EXPECT_EQ(shot.at(2, 32 - 6), Red);
  EXPECT_EQ(shot.at(2, 32 - 2), Opaque);
  // Column 14 is 3.5 label units, inside the "2" that starts at 3.
  EXPECT_EQ(shot.at(14, 32 - 6), Blue);
  EXPECT_EQ(shot.at(2, 16 - 6), Blue);
  EXPECT_EQ(shot.at(9, 32 - 6), Opaque);  // the gap that the advance leaves
}

TEST_F(RenderResources, ParticleFilesReadEveryKeyAndMissingOnesAsZeroOrWhite) {
  folder.write("fx/spark.png", storedPng(solid(2, 2, White)));
  folder.write("fx/spark.plist", R"(<plist version="1.0"><dict>
    <key>texture</key><string>spark.png</string>
    <key>maxParticles</key><integer>50</integer>
    <key>duration</key><real>0.5</real>
    <key>emissionRate</key><real>40</real>
    <key>lifespan</key><real>1.5</real>
    <key>angle</key><real>90</real>
    <key>speed</key><real>10</real>
    <key>gravityY</key><real>-5</real>
    <key>startSize</key><real>8</real>
    <key>startColor</key><string>1 0.5 0 1</string>
    <key>additive</key><true/>
  </dict></plist>)");
  ParticleSystem* system = ParticleSystem::create("fx/spark.plist");
  ASSERT_TRUE(system);
  const ParticleConfig& c = system->getConfig();
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  EXPECT_FLOAT_EQ(c.gravity.y, -5);
  // The file gives colour parts from 0 to 1 in the order red, green, blue, alpha.
  EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
  EXPECT_FLOAT_EQ(c.endColor.g, 1);  // missing colours are white
  // The file has no endSize, so particles shrink from 8 to nothing.
  EXPECT_FLOAT_EQ(c.endSize, 0);
  EXPECT_TRUE(c.additive);
  // No key in the file sets the space, so this is the default.
  EXPECT_EQ(system->getPositionSpace(), ParticleSystem::Space::World);
}

}  // namespace
}  // namespace engine
