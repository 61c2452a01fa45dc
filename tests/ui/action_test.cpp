/*
 * Checks the colour and time helpers and the node animations by running a real scene frame by
 * frame. Most animation tests start an action, advance the scene with play() at 60 frames per
 * simulated second, and track an extreme value in the per-frame callback. They then compare that
 * peak and the resting state with the expected ones. The peak shows an overshoot that the end
 * position alone would hide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/actions/action.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "support/driver.h"
#include "ui/action_util.h"
#include "ui/character_animation_builder.h"
#include "ui/colors.h"

namespace {

using engine::Vec2;

/// Where the screenshots of moving things are written, beside the tests.
std::string shotPath(const std::string& name) {
  std::filesystem::create_directories("screenshots");
  return "screenshots/" + name + ".png";
}

// Every test gets a fresh driver showing a scene with a plain background. Nodes must be added to
// that scene, as picture() does, for driver.step() to move their actions on.
class NodeActions : public ::testing::Test {
 protected:
  NodeActions() {
    scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({40, 44, 70, 255}));
    driver.show(scene);
  }
  /// Steps frame by frame for `seconds`, calling `each` after every frame.
  void play(float seconds, const std::function<void()>& each = {}) {
    // Rounding keeps a product that lands just below a whole number from losing a frame: 0.35
    // seconds gives 21 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      driver.step();
      if (each) each();
    }
  }
  engine::Sprite* picture(Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::create("btn_start.png");
    sprite->setPosition(at);
    scene->addChild(sprite);
    return sprite;
  }

  korve::test::Driver driver;
  engine::Scene* scene = nullptr;
};

TEST(QualityColours, ByIdWithWhiteOutsideTheTable) {
  // The table covers ids 1 to 6. The ids 0, 7 and -3 lie on both sides of it and must give white,
  // the colour that id 1 also has.
  const std::pair<long, engine::Color> cases[] = {
      {1, {255, 255, 255}}, {2, {24, 245, 123}},  {3, {0, 219, 255}},   {4, {201, 20, 234}},   {5, {255, 168, 0}},
      {6, {239, 25, 25}},   {0, {255, 255, 255}}, {7, {255, 255, 255}}, {-3, {255, 255, 255}},
  };
  for (auto [id, colour] : cases) {
    const engine::Color got = getColorById(id);
    EXPECT_EQ(std::vector<int>({got.r, got.g, got.b}), std::vector<int>({colour.r, colour.g, colour.b})) << id;
  }
}

TEST(ClockText, HoursOnlyFromOneHourOn) {
  // 3725 is 1 × 3600 + 2 × 60 + 5. 3599 and 3600 sit on both sides of the switch to the hour form,
  // and 100 hours show that the hour field grows beyond two digits.
  const std::pair<int, const char*> cases[] = {
      {3725, "01:02:05"}, {3600, "01:00:00"}, {3599, "59:59"}, {59, "00:59"}, {0, "00:00"}, {360000, "100:00:00"},
  };
  for (auto [seconds, expected] : cases) EXPECT_EQ(formatTime(seconds), expected) << seconds;
}

TEST_F(NodeActions, AShakeRunsOnceAtATimeAndEndsAtHome) {
  const Vec2 home{320, 480};
  engine::Sprite* node = picture(home);
  KvActionUtil::shakeAction(node, false, 2, home);
  engine::Action* first = node->getActionByTag(KvActionUtil::ShakeActionTag);
  ASSERT_NE(first, nullptr);
  float furthest = 0;
  bool shot = false;
  play(0.1f, [&] {
    if (!shot) shot = driver.screenshot(shotPath("shake"));
    // The distance is the sum of both axes, so an offset of (3, -2) counts as 5.
    furthest = std::max(furthest, std::abs(node->getPosition().x - home.x) + std::abs(node->getPosition().y - home.y));
  });
  // This request comes while the first shake still runs. Finding the same action under the tag
  // afterwards shows that no second shake replaced it.
  KvActionUtil::shakeAction(node, false, 5, home);
  EXPECT_EQ(node->getActionByTag(KvActionUtil::ShakeActionTag), first);
  play(0.35f, [&] {
    furthest = std::max(furthest, std::abs(node->getPosition().x - home.x) + std::abs(node->getPosition().y - home.y));
  });
  EXPECT_GT(furthest, 2.0f);
  EXPECT_LE(furthest, 5.01f);
  EXPECT_EQ(node->getPosition(), home);
  // The tag must be free again once the shake has ended, or the next request would be taken for a
  // repeat.
  EXPECT_EQ(node->getActionByTag(KvActionUtil::ShakeActionTag), nullptr);

  // With the hide flag it jolts once and disappears.
  KvActionUtil::shakeAction(node, true, 9, home);
  play(0.25f);
  EXPECT_FALSE(node->isVisible());
  // A null node has to be passed over without a crash.
  KvActionUtil::shakeAction(nullptr, true, 1, home);
}

TEST_F(NodeActions, ProgressBarFillsByEightsThenJumpsToTheEnd) {
  struct Case {
    int levels, start, end;
    std::vector<int> shown;
  };
  // The lists hold the distinct values in the order shown. From 20 to 80 with no level passed, the
  // bar climbs by 8 to 52 and then goes straight to 80. From 60 to 40 with no level passed it
  // stays at 60, since a lower end counts as progress only with a level gained.
  const Case cases[] = {
      {0, 20, 80, {20, 28, 36, 44, 52, 80}},
      {1, 90, 10, {90, 10}},
      {0, 50, 50, {50}},
      {0, 60, 40, {60}},
      // A level passed: the bar empties at 100 and fills again.
      {1, 10, 50, {10, 18, 26, 34, 42, 50, 58, 66, 74, 82, 90, 98, 0, 8, 16, 24, 32, 50}},
  };
  for (const Case& c : cases) {
    engine::LoadingBar* bar = engine::LoadingBar::create("bar_fill.png");
    scene->addChild(bar);
    KvActionUtil* fill = KvActionUtil::create();
    scene->addChild(fill);
    fill->barProgressAction(bar, c.levels, c.start, c.end);
    // The first value is taken before any frame has run, so barProgressAction must set the start
    // percentage itself at once.
    std::vector<int> shown{static_cast<int>(bar->getPercent())};
    play(3, [&] {
      if (static_cast<int>(bar->getPercent()) != shown.back()) shown.push_back(static_cast<int>(bar->getPercent()));
    });
    EXPECT_EQ(shown, c.shown) << c.levels << " " << c.start << " " << c.end;
    scene->removeChild(bar);
    scene->removeChild(fill);
  }
}

TEST_F(NodeActions, ABounceMoveOvershootsComesBackAndCallsOnce) {
  engine::Sprite* node = picture({0, 0});
  int calls = 0;
  KvActionUtil::moveAction(node, {-200, 500}, {320, 500}, {20, 0}, 0.5f, [&] { ++calls; });
  // The second move is asked for while the first is under way and must be ignored. Had it run, its
  // callback would have added 10 to calls and the node would have ended at the origin.
  KvActionUtil::moveAction(node, {0, 0}, {0, 0}, {0, 0}, 0.1f, [&] { calls += 10; });
  float furthest = 0;
  play(1.0f, [&] { furthest = std::max(furthest, node->getPosition().x); });
  // The move goes past its target by the given offset, 320 + 20 = 340, before settling back.
  EXPECT_NEAR(furthest, 340, 0.5f);
  EXPECT_EQ(node->getPosition(), (Vec2{320, 500}));
  EXPECT_EQ(calls, 1);

  // Without a callback the node is shown first.
  node->setVisible(false);
  KvActionUtil::moveAction(node, {320, 0}, {320, 300}, {0, 10}, 0.2f);
  play(0.7f);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getPosition(), (Vec2{320, 300}));
}

TEST_F(NodeActions, DropInPulseBobAndSkillShowEndWhereTheySay) {
  engine::Sprite* drop = picture({0, 0});
  KvActionUtil::subLayerActionWrapper(drop, {320, 600});
  EXPECT_FALSE(drop->isVisible());
  // The node is put at its starting height and hidden right away, before the first frame.
  EXPECT_EQ(drop->getPosition(), (Vec2{320, 960}));
  float lowest = 960;
  play(0.7f, [&] { lowest = std::min(lowest, drop->getPosition().y); });
  EXPECT_TRUE(drop->isVisible());
  // The drop passes its target of 600 by 20 and comes back up.
  EXPECT_NEAR(lowest, 580, 0.5f);
  EXPECT_EQ(drop->getPosition(), (Vec2{320, 600}));

  engine::Sprite* grow = picture({100, 100});
  KvActionUtil::scaleFromTinyToLarge(grow, 1.5f, 0.5f);
  EXPECT_EQ(grow->getScale(), 0);
  float largest = 0;
  play(1.0f, [&] { largest = std::max(largest, grow->getScale()); });
  // The scale peaks at the given 1.5 but settles at 1, not at the peak.
  EXPECT_NEAR(largest, 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(grow->getScale(), 1);

  engine::Sprite* bob = picture({200, 200});
  KvActionUtil::upDown(bob, 0.1f);
  float highest = 0;
  play(0.6f, [&] { highest = std::max(highest, bob->getPosition().y); });
  // The bob rises 20 above its home of 200. The longer play after this check lets it come to rest
  // there.
  EXPECT_NEAR(highest, 220, 0.5f);
  play(2.0f);
  EXPECT_EQ(bob->getPosition(), (Vec2{200, 200}));

  engine::Sprite* skill = picture({0, 0});
  skill->setVisible(false);
  KvActionUtil::showSkillAction(skill, {0, 100}, {300, 100}, 2.0f);
  // After 12 frames the skill picture has already arrived; the second after that covers the rest
  // of its showing and its hiding.
  play(0.2f);
  EXPECT_TRUE(skill->isVisible());
  EXPECT_EQ(skill->getPosition(), (Vec2{300, 100}));
  play(1.0f);
  EXPECT_FALSE(skill->isVisible());

  engine::Sprite* pulse = picture({400, 400});
  KvActionUtil::repeatScale(pulse, 0.2f, 1.2f, 0.9f, 0.1f);
  // Starting above the largest expected scale lets the first frame replace the value.
  float smallest = 2;
  largest = 0;
  play(1.0f, [&] {
    smallest = std::min(smallest, pulse->getScale());
    largest = std::max(largest, pulse->getScale());
  });
  EXPECT_NEAR(largest, 1.2f, 0.01f);
  EXPECT_NEAR(smallest, 0.9f, 0.01f);
}

TEST_F(NodeActions, ATwinklingStarStaysWithinItsArea) {
  // A fixed seed makes the star's random places the same on every run.
  engine::seedRandom(7);
  struct Case {
    engine::Rect area;
    engine::Rect allowed;
  };
  engine::Layer* holder = engine::Layer::create();
  holder->setContentSize({300, 200});
  holder->setPosition({170, 380});
  scene->addChild(holder);
  // An empty area stands for the whole holder, 300 by 200, so this star starts at the centre,
  // (150, 100).
  engine::Sprite* own =
      KvActionUtil::addShiningStarTo(holder, "fx_star.png", 1.0f, 0.1f, 0.05f, {255, 230, 120, 255}, {});
  engine::Sprite* given = KvActionUtil::addShiningStarTo(holder, "fx_star.png", 2.0f, 0.1f, 0.05f, {120, 220, 255, 255},
                                                         {{200, 20}, {100, 100}});
  ASSERT_NE(own, nullptr);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(own->getParent(), holder);
  EXPECT_EQ(own->getPosition(), (Vec2{150, 100}));
  // The first place is the area's origin plus half the holder's size: 200 + 150 = 350 and 20 + 100
  // = 120. That lies right of the area's edge at 300, which is why the loop below checks this star
  // only after a move.
  EXPECT_EQ(given->getPosition(), (Vec2{350, 120}));

  // The scaled picture, not just its centre, must fit in the area. One unit of slack allows for
  // coordinates cut to whole numbers, which the last two terms demand.
  const auto inside = [](const engine::Sprite& star, float scale, engine::Rect area) {
    const Vec2 at = star.getPosition();
    const float halfW = star.getWidth() * scale / 2;
    const float halfH = star.getHeight() * scale / 2;
    return at.x >= area.origin.x + halfW - 1 && at.x <= area.right() - halfW + 1 && at.y >= area.origin.y + halfH - 1 &&
           at.y <= area.top() - halfH + 1 && at.x == std::trunc(at.x) && at.y == std::trunc(at.y);
  };
  std::vector<Vec2> places;
  bool shot = false;
  play(3.0f, [&] {
    if (places.empty() || places.back() != own->getPosition()) {
      places.push_back(own->getPosition());
      EXPECT_TRUE(inside(*own, 1.0f, {{0, 0}, {300, 200}})) << own->getPosition().x << "," << own->getPosition().y;
    }
    // Both stars have the same timings, so a second place of the first one serves as the sign that
    // this one has moved too.
    if (places.size() > 1) {
      EXPECT_TRUE(inside(*given, 2.0f, {{200, 20}, {100, 100}}));
    }
    if (!shot && places.size() > 3 && own->getScale() > 0.9f) shot = driver.screenshot(shotPath("twinkling_star"));
  });
  EXPECT_GT(places.size(), 5u) << "the star never moved";
  EXPECT_TRUE(shot);

  // On a widget it is a decoration of the widget's own.
  engine::ImageView* widget = engine::ImageView::create("btn_start.png");
  scene->addChild(widget);
  engine::Sprite* decoration =
      KvActionUtil::addShiningStarTo(widget, "fx_star.png", 1.0f, 0.2f, 0.1f, {255, 255, 255, 255}, {});
  EXPECT_EQ(widget->getNodes().size(), 1u);
  EXPECT_EQ(widget->getNodes().front(), decoration);
}

TEST_F(NodeActions, AWidgetFliesInFromTheRightOnce) {
  engine::ImageView* widget = engine::ImageView::create("btn_start.png");
  widget->setPosition({320, 480});
  scene->addChild(widget);
  widget->requestAnimation(true, 0.5f, engine::AnimationDirection::Right);
  // The widget turns transparent as soon as the animation is requested, so it does not flash at
  // its final place before the first frame.
  EXPECT_EQ(widget->getOpacity(), 0);
  driver.step();
  // One frame in, the widget is still more than 330 units right of its home at 320 and hardly
  // visible.
  EXPECT_GT(widget->getPosition().x, 650);
  EXPECT_LT(widget->getOpacity(), 40);
  bool shot = false;
  play(0.5f, [&] {
    if (!shot && widget->getPosition().x < 520) shot = driver.screenshot(shotPath("fly_in"));
  });
  EXPECT_NEAR(widget->getPosition().x, 320, 12);
  EXPECT_EQ(widget->getOpacity(), 255);
  float leftmost = 700;
  play(0.4f, [&] { leftmost = std::min(leftmost, widget->getPosition().x); });
  // It overshoots to 20 left of home, then returns.
  EXPECT_NEAR(leftmost, 300, 0.5f);
  EXPECT_EQ(widget->getPosition(), (Vec2{320, 480}));
  EXPECT_FALSE(widget->isFlyInPending());
}

TEST_F(NodeActions, FrameAnimationsTakeTheFramesThatAreThere) {
  engine::SpriteFrame* frame = engine::Sprite::create("fx_star.png")->getFrame();
  // Number 4 is left out on purpose, to make a gap in the sequence.
  for (int number : {1, 2, 3, 5}) engine::spriteFrames().addFrame("test_spin" + std::to_string(number) + ".png", frame);
  KvCharacterAnimationBuilder* builder = KvCharacterAnimationBuilder::sharedBuilder();
  EXPECT_EQ(builder, KvCharacterAnimationBuilder::sharedBuilder());
  // How long the animation runs on a sprite, to the frame.
  const auto duration = [&](const engine::ActionRef& action) {
    engine::Sprite* sprite = picture({50, 50});
    sprite->runAction(action);
    int frames = 0;
    // The limit of 600 frames, ten seconds, keeps an action that does not finish from hanging the
    // test.
    while (!action->isDone() && frames < 600) {
      driver.step();
      ++frames;
    }
    // Rounds to tenths of a second, so a frame more or less at the end does not matter: 19 frames
    // / 6 is 3.17, which becomes 0.3.
    return std::round(frames / 6.0f) / 10;
  };
  EXPECT_FLOAT_EQ(duration(builder->animationWithFrame("test_spin%d.png", 1, 3, 0.1f)), 0.3f);
  // Of the numbers 1 to 6 there are frames for 1, 2, 3 and 5, and 4 × 0.1 gives 0.4 seconds. The
  // gap is skipped and does not end the sequence.
  EXPECT_FLOAT_EQ(duration(builder->animationWithFrame("test_spin%d.png", 1, 6, 0.1f)), 0.4f);
  EXPECT_FLOAT_EQ(duration(builder->animationWithFrame("test_none%d.png", 1, 6, 0.1f)), 0.0f);
  EXPECT_EQ(builder->animationWithFile("test_spin%d.png", 1, 3, 0.1f), nullptr);
}

}  // namespace
