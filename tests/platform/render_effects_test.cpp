/*
 * Builds small scenes, draws them with SceneShot and checks single pixels, next to checks of
 * particle counts, animation frames and text layout. Time moves only where a test calls advance,
 * so births, deaths and frame changes can be worked out from the steps. A shot shows the scene as
 * it was at shoot, so each change needs another one before its pixels are read. Opaque is what an
 * undrawn pixel is compared with.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/engine/actions/actions.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/draw_node.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/rich_text.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/files/files.h"
#include "platform/engine/render/image_file.h"
#include "render_test_support.h"

namespace engine {
namespace {

using namespace testing_render;

/// Particles that stand still where they are born and live long.
ParticleConfig still(Color color, bool additive) {
  ParticleConfig config;
  config.maxParticles = 10;
  // 100 births a second is one per 0.01 seconds, which the tests use to get exact counts from
  // their steps.
  config.emissionRate = 100;
  config.lifespan = 10;
  config.startSize = config.endSize = 16;
  // Channels go from 0..255 to 0..1. The alpha of one half makes overlaps measurable.
  config.startColor = config.endColor = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 0.5f};
  config.additive = additive;
  return config;
}

TEST(RenderParticles, AdditiveParticlesBrightenWhereTheyOverlap) {
  seedRandom(1);
  const Image square = solid(4, 4, White);
  for (bool additive : {false, true}) {
    SceneShot shot;
    ParticleSystem* system = ParticleSystem::create(still(Red, additive), make<Texture>(square));
    system->setPosition({32, 32});
    shot.scene().addChild(system);
    // 0.015 seconds at 100 a second is 1.5 births: one now, with the half kept. The next 0.02
    // seconds bring the sum to 3.5, hence three particles.
    system->advance(0.015f);  // one particle
    ASSERT_EQ(system->getParticleCount(), 1);
    shot.shoot();
    const int one = shot.at(32, 32).r;
    EXPECT_NEAR(one, 128, 3);
    // The particle is 16 wide around 32 and so ends at 40; 45 lies outside it.
    EXPECT_EQ(shot.at(45, 32), Opaque);
    system->advance(0.02f);  // two more, on the same spot
    ASSERT_EQ(system->getParticleCount(), 3);
    shot.shoot();
    if (additive) {
      // Each adds about 128, and the sum of 384 is capped at 255.
      EXPECT_EQ(shot.at(32, 32).r, 255) << "three halves add up";
    } else {
      // Three layers at half cover leave an eighth of what is below: 255 * 7 / 8 is about 223.
      EXPECT_NEAR(shot.at(32, 32).r, 223, 4) << "each covers half of what is below";
    }
  }
}

TEST(RenderParticles, AHugeRateFillsTheFreeSlotsInOneFrameAndNoMore) {
  ParticleConfig config = still(White, false);
  // One step would ask for about 1.6e28 births, far more than an int can count, so the free slots
  // have to set the number.
  config.emissionRate = 1e30f;
  config.lifespan = 0.05f;
  ParticleSystem* system = ParticleSystem::create(config);
  system->advance(0.016f);
  EXPECT_EQ(system->getParticleCount(), 10);
  system->advance(0.016f);
  EXPECT_EQ(system->getParticleCount(), 10);
  // The first particles are 0.072 seconds old by the end of this step, past their life of 0.05.
  system->advance(0.04f);  // all die; the slots fill again at once
  EXPECT_EQ(system->getParticleCount(), 10);
}

TEST(RenderParticles, WorldParticlesStayBehindLocalOnesFollowAndFinishedSystemsRemoveThemselves) {
  Node* parent = Node::create();
  ParticleConfig config = still(White, false);
  // Births stop after 0.05 seconds and the last particle dies at most 0.2 later, so the 40 steps
  // of 0.02 below are more than enough.
  config.duration = 0.05f;
  config.lifespan = 0.2f;
  ParticleSystem* world = ParticleSystem::create(config);
  ParticleSystem* local = ParticleSystem::create(config);
  local->setPositionSpace(ParticleSystem::Space::Local);
  world->setAutoRemoveOnFinish(true);
  parent->addChild(world);
  parent->addChild(local);
  world->setPosition({10, 10});
  local->setPosition({10, 10});
  // 1.1 births: each system has one particle, born at x 10, before both are moved to x 50.
  world->advance(0.011f);
  local->advance(0.011f);
  world->setPosition({50, 10});
  local->setPosition({50, 10});
  SceneShot shot;
  shot.scene().addChild(parent);
  shot.shoot();
  EXPECT_NE(shot.at(10, 10), Opaque);  // the world particle stayed
  EXPECT_NE(shot.at(50, 10), Opaque);  // the local one came along

  for (int i = 0; i < 40 && world->getParent(); ++i) world->advance(0.02f);
  EXPECT_FALSE(world->isActive());
  EXPECT_EQ(world->getParticleCount(), 0);
  EXPECT_EQ(world->getParent(), nullptr);
  for (int i = 0; i < 40; ++i) local->advance(0.02f);
  EXPECT_EQ(local->getParent(), parent) << "only when asked";
}

TEST(RenderAnimate, ShowsEachFrameInTurnAndEndsOnTheLast) {
  const Ref<Texture> texture = make<Texture>(quarters(Red, Green, Blue, White));
  std::vector<Ref<SpriteFrame>> frames{SpriteFrame::create(texture, {{0, 0}, {2, 2}}),
                                       SpriteFrame::create(texture, {{2, 0}, {2, 2}}),
                                       SpriteFrame::create(texture, {{0, 2}, {2, 2}})};
  Ref<Sprite> sprite = Sprite::create();
  const ActionRef animation = act::animate(frames, 0.1f);
  animation->start(*sprite);
  EXPECT_EQ(sprite->getFrame(), frames[0]);
  // Each frame lasts 0.1 seconds, so 0.15 falls within the second one.
  animation->advance(*sprite, 0.15f);
  EXPECT_EQ(sprite->getFrame(), frames[1]);
  EXPECT_FALSE(animation->isDone());
  // 0.35 seconds have been given to an animation of 0.3; advance returns the 0.05 it did not use.
  EXPECT_NEAR(animation->advance(*sprite, 0.2f), 0.05f, 1e-4);
  EXPECT_EQ(sprite->getFrame(), frames[2]);
  EXPECT_TRUE(animation->isDone());

  const ActionRef empty = act::animate({}, 0.1f);
  empty->start(*sprite);
  // With no frames nothing takes time: the whole step comes back and the sprite keeps the frame it
  // had.
  EXPECT_FLOAT_EQ(empty->advance(*sprite, 0.5f), 0.5f);
  EXPECT_TRUE(empty->isDone());
  EXPECT_EQ(sprite->getFrame(), frames[2]);
}

TEST(RenderDrawNode, FillsConcavePolygonsAndDrawsLines) {
  SceneShot shot;
  DrawNode* node = DrawNode::create();
  // An L given clockwise: the notch at the top right stays empty.
  const Vec2 shape[] = {{8, 8}, {8, 56}, {24, 56}, {24, 24}, {56, 24}, {56, 8}};
  node->drawPolygon(shape, Red);
  node->drawLine({0, 60}, {64, 60}, Green, 2);
  node->drawSolidRect({40, 40}, {48, 48}, Blue);
  shot.scene().addChild(node);
  shot.shoot();
  EXPECT_EQ(shot.at(12, 50), Red);
  EXPECT_EQ(shot.at(50, 12), Red);
  // This point is in the notch but within the convex hull of the six corners, so a fill that
  // ignored the concave corner would colour it.
  EXPECT_EQ(shot.at(36, 36), Opaque);
  EXPECT_EQ(shot.at(44, 44), Blue);
  EXPECT_EQ(shot.at(30, 60), Green);
  node->clear();
  shot.shoot();
  EXPECT_EQ(shot.at(12, 50), Opaque);
}

TEST(RenderRichText, FlowsRunsAndPicturesIntoLinesOfTheWidth) {
  RichText* text = RichText::create();
  text->pushText("确定", Red, 20);
  text->pushText("取消", Green, 20);
  // The width is measured, not assumed, so the checks below hold whatever the font's exact
  // advances are.
  const float oneLine = text->getContentSize().width;
  EXPECT_EQ(text->getLineCount(), 1);
  text->pushNode(Sprite::createWithImage(solid(10, 30, Blue)));
  EXPECT_GE(text->getContentSize().height, 30);
  // Three quarters of the width is too narrow for the four characters, so a second line is needed.
  // The content width then is the wrap width, even if no line fills it.
  text->setWrapWidth(oneLine * 0.75f);
  EXPECT_EQ(text->getLineCount(), 2);
  EXPECT_EQ(text->getContentSize().width, oneLine * 0.75f);

  SceneShot shot({128, 128});
  text->setPosition({64, 64});
  shot.scene().addChild(text);
  const Image image = shot.shoot();
  int red = 0, green = 0, blue = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const Color c = image.at(x, y);
      // Each true comparison adds one. The bounds are loose because glyph edges are blended with
      // the background.
      red += c.r > 150 && c.g < 80;
      green += c.g > 150 && c.r < 80 && c.b < 80;
      blue += c == Blue;
    }
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(green, 20);
  // The picture of 10 by 30 is drawn unscaled, so all 300 of its pixels keep the exact colour.
  EXPECT_EQ(blue, 300);

  text->pushNewLine();
  text->pushText("好", White, 20);
  EXPECT_EQ(text->getLineCount(), 3);
  text->clear();
  // Clearing removes the lines but not the wrap width, so the width stays and the height becomes
  // 0.
  EXPECT_EQ(text->getContentSize(), (Size{oneLine * 0.75f, 0}));
}

TEST(RenderScreenshot, WritesTheImageAsAPngFile) {
  SceneShot shot;
  Sprite* sprite = Sprite::createWithImage(quarters(Red, Green, Blue, White));
  sprite->setScale(8);
  sprite->setPosition({32, 32});
  shot.scene().addChild(sprite);
  const Image image = shot.shoot();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("korve-shot-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(savePng(image, path));
  const Image read = decodeImage(readFile(path).value_or(""));
  // Removed before the checks, so the file is gone even when one of them fails.
  std::filesystem::remove(path);
  EXPECT_EQ(read.width, 64);
  // PNG is lossless, so the pixels must match exactly and in the same row order.
  EXPECT_EQ(read.pixels, image.pixels);
  EXPECT_FALSE(savePng(Image{}, path));
}

}  // namespace
}  // namespace engine
