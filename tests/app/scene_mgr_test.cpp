/*
 * Checks how the application fits the design to a frame and starts up, how it halts and resumes
 * for the background, and how overlays are hung on the hub. The startup test goes through one
 * driver of its own and the process-wide application, stage, audio and timer objects, so it ends
 * by stopping what it set going. The hub test runs on the shared fixture and builds its hub from a
 * bare node under the hub's tag.
 */
#include <gtest/gtest.h>

#include "app/game_application.h"
#include "app/scene_mgr.h"
#include "app_fixture.h"
#include "data/hub_tags.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/files/files.h"
#include "ui/global_timer.h"

namespace korve::test {
namespace {

// Height over width decides, against the design's 960 / 640 = 1.5: 1280 / 720 is about 1.78 and
// fits by width, 1024 / 768 is about 1.33 and fits by height. 480 / 320 is exactly 1.5, so it pins
// the tie to the height.
TEST(GameApplication, FitsTheDesignByTheStrictlyTallerSide) {
  struct Case {
    engine::Size frame;
    engine::FitPolicy policy;
  };
  for (const Case& c :
       {Case{{720, 1280}, engine::FitPolicy::FixedWidth}, Case{{768, 1024}, engine::FitPolicy::FixedHeight},
        Case{{320, 480}, engine::FitPolicy::FixedHeight}}) {
    SCOPED_TRACE(c.frame.width);
    EXPECT_EQ(GameApplication::fitPolicyFor(c.frame), c.policy);
  }
}

TEST(GameApplication, StartsUpAtTheDesignSizeAndPausesInTheBackground) {
  Driver driver({720, 1280});
  driver.show(engine::Scene::create());
  GameApplication* application = createApplicationInstance();
  EXPECT_EQ(createApplicationInstance(), application) << "one application object";
  ASSERT_TRUE(application->startUp());
  EXPECT_EQ(engine::files().getSearchPaths().back(), "chinese");
  EXPECT_FLOAT_EQ(engine::stage().getFrameInterval(), 1.0f / 60);
  EXPECT_FLOAT_EQ(engine::visibleSize().width, 640);
  // 1280 * 640 / 720 is about 1137.8, which leaves 177.8 above the design's 960 and an origin
  // about 88.9 up.
  EXPECT_NEAR(engine::visibleSize().height, 1280 * 640 / 720.0f, 0.01);
  // The overlays' design origin moves up by half the extra height.
  EXPECT_NEAR(KvSceneMgr::designOrigin().y, (1280 * 640 / 720.0f - 960) / 2, 0.01);
  EXPECT_FLOAT_EQ(KvSceneMgr::designOrigin().x, 0);

  engine::audio().playMusic("music_main.mp3");
  KvGlobalTimer* timer = KvGlobalTimer::getInstance();
  // The countdown has to be ticking before the switch, or the stopped tick below would prove
  // nothing.
  timer->sendTimerEvent(KvGlobalTimer::ArmyStoreCountdown, 30);
  ASSERT_TRUE(timer->isTickScheduled());
  application->enterBackground();
  EXPECT_FALSE(engine::stage().isLoopRunning());
  EXPECT_TRUE(engine::audio().isMusicPaused());
  EXPECT_FALSE(timer->isTickScheduled()) << "the countdowns stand still in the background";
  EXPECT_TRUE(timer->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  application->enterForeground();
  EXPECT_TRUE(engine::stage().isLoopRunning());
  EXPECT_FALSE(engine::audio().isMusicPaused());
  EXPECT_TRUE(timer->isTickScheduled());
  EXPECT_TRUE(timer->isReceiptCheckScheduled());
  timer->cancleTimerEvent(KvGlobalTimer::ArmyStoreCountdown);
  timer->pause();
  engine::audio().stopMusic();
}

using SceneMgr = AppTest;

TEST_F(SceneMgr, AnOverlayReplacesTheHubsChildOfItsTag) {
  EXPECT_FALSE(KvSceneMgr::placeOnHub(engine::Node::create(), tag::HubStore, zorder::HubStore, {0, 100}))
      << "no hub, nothing added";
  EXPECT_FALSE(KvSceneMgr::showJinHua(nullptr));
  EXPECT_FALSE(KvSceneMgr::showShenJi(nullptr));

  engine::Node* hub = engine::Node::create();
  scene()->addChild(hub, 0, tag::HubView);
  engine::Node* first = engine::Node::create();
  ASSERT_TRUE(KvSceneMgr::placeOnHub(first, tag::HubStore, zorder::HubStore, {0, 100}, engine::Vec2{0, 0}));
  engine::Node* second = engine::Node::create();
  ASSERT_TRUE(KvSceneMgr::placeOnHub(second, tag::HubStore, zorder::HubStore, {0, 100}, engine::Vec2{0, 0}));
  // One child after two placements shows that the first was taken off, not just covered.
  EXPECT_EQ(hub->getChildren().size(), 1u);
  EXPECT_EQ(hub->getChildByTag(tag::HubStore), second);
  EXPECT_EQ(second->getLocalZOrder(), 1000);
  EXPECT_EQ(second->getPosition(), KvSceneMgr::designOrigin() + (engine::Vec2{0, 100}));
  EXPECT_EQ(first->getParent(), nullptr);

  EXPECT_FALSE(KvSceneMgr::placeOnHub(nullptr, tag::HubStore, zorder::HubStore, {0, 100}));
  EXPECT_EQ(hub->getChildByTag(tag::HubStore), nullptr) << "a body that could not be made still clears its tag";
}

}  // namespace
}  // namespace korve::test
