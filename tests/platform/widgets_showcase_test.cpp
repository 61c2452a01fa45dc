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
  auto* status = static_cast<Widget*>(scene->getChildren().front())->findWidget<Text>("status");
  ASSERT_NE(status, nullptr);

  driver.tap("btn_start");
  EXPECT_EQ(status->getString(), "按下了「开始战斗」");
  driver.stepUntil([&] { return status->getString() == "勇者出剑！"; });

  driver.tap("btn_locked");  // disabled: nothing changes
  EXPECT_EQ(status->getString(), "勇者出剑！");

  auto* list = driver.findByName("list_rewards");
  ASSERT_NE(list, nullptr);
  const int rows = static_cast<ListView*>(list)->getItemCount();
  const Vec2 middle = Driver::centreOf(*list);
  for (int i = 0; i < 4; ++i) driver.drag(middle - Vec2{0, 100}, middle + Vec2{0, 140});
  driver.step(120);
  EXPECT_GT(static_cast<ListView*>(list)->getItemCount(), rows);

  driver.tap("entry_name");
  driver.type("阿岚");
  driver.tap({320, 940});
  EXPECT_EQ(static_cast<EditBox*>(driver.findByName("entry_name"))->getText(), "阿岚");
  EXPECT_EQ(status->getString(), "你好，阿岚！");

  driver.drag({560, 400}, {360, 400});
  driver.step(40);
  EXPECT_EQ(status->getString(), "翻到第 2 页");
}

}  // namespace
}  // namespace engine
