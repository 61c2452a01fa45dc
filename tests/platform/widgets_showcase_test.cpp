/*
 * Plays through the showcase scene as a user would, using the test driver to tap, drag and type,
 * and reads the outcome from one status text that the scene rewrites after each action. The steps
 * build on one another, because the scene is made once and keeps its state from action to action.
 */
#include <gtest/gtest.h>

#include "desktop/showcase.h"
#include "platform/engine/animation/armature.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "support/driver.h"

namespace engine {
namespace {

using korve::test::Driver;

TEST(Showcase, EveryWidgetAnswersInTheShowcaseWithItsPackedArt) {
  Driver driver;
  Scene* scene = makeShowcaseScene();
  ASSERT_NE(scene, nullptr);
  driver.show(scene);
  driver.step(60);
  // The status text is looked up once and kept, so it has to stay in the scene for the whole test.
  auto* status = static_cast<Widget*>(scene->getChildren().front())->findWidget<Text>("status");
  ASSERT_NE(status, nullptr);

  driver.tap("btn_start");
  EXPECT_EQ(status->getString(), "按下了「开始战斗」");
  driver.stepUntil([&] { return status->getString() == "勇者出剑！"; });

  driver.tap("btn_locked");  // disabled: nothing changes
  // The same text as before the tap, which also confirms that the wait above got there.
  EXPECT_EQ(status->getString(), "勇者出剑！");

  // The controls, the menu and the strip of portraits, each through the real hit test.
  struct Step {
    Vec2 from, to;
    const char* status;
  };
  // Order matters: the first tap turns the sound off and the second turns it on again. Equal ends
  // mean a tap, different ends a drag.
  for (const Step& s : {Step{{50, 715}, {50, 715}, "音效：关"}, Step{{50, 715}, {50, 715}, "音效：开"},
                        Step{{450, 715}, {540, 715}, "音量 90%"}, Step{{330, 60}, {330, 60}, "确定"},
                        Step{{530, 60}, {530, 60}, "取消"}, Step{{71, 205}, {71, 205}, "选中了第 1 张卡牌"}}) {
    SCOPED_TRACE(s.status);
    if (s.from == s.to) {
      driver.tap(s.from);
    } else {
      driver.drag(s.from, s.to);
    }
    EXPECT_EQ(status->getString(), s.status);
  }

  auto* list = driver.findByName("list_rewards");
  ASSERT_NE(list, nullptr);
  const int rows = static_cast<ListView*>(list)->getItemCount();
  const Vec2 middle = Driver::centreOf(*list);
  // Each drag moves the finger up by 240, towards the end of the list, where further rows are
  // added; hence the comparison with the count taken before.
  for (int i = 0; i < 4; ++i) driver.drag(middle - Vec2{0, 100}, middle + Vec2{0, 140});
  driver.step(120);
  EXPECT_GT(static_cast<ListView*>(list)->getItemCount(), rows);

  driver.tap("entry_name");
  driver.type("阿岚");
  // A tap away from the entry ends the typing, after which the greeting uses the entered name.
  driver.tap({320, 940});
  EXPECT_EQ(static_cast<EditBox*>(driver.findByName("entry_name"))->getText(), "阿岚");
  EXPECT_EQ(status->getString(), "你好，阿岚！");

  driver.drag({560, 400}, {360, 400});
  driver.step(40);
  EXPECT_EQ(status->getString(), "翻到第 2 页");
}

}  // namespace
}  // namespace engine
