/*
 * Checks a strip that scrolls broadcast lines to the left, holds when their end is in view and
 * then hides. A data source supplies the number, size and nodes of the cells, and the tests change
 * its lines and reload to see how the view carries on. Position is read from the offset of the
 * inner table, which falls as the text moves left, down to the strip's width minus the content's
 * width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/scene/stage.h"
#include "popups_shots.h"
#include "support/driver.h"
#include "ui/widgets/marquee_view.h"

namespace korve::test {
namespace {

/// Broadcast lines of fixed widths. With `fresh`, every call makes a new node instead of filling the reused one.
class Broadcasts : public KvMarqueeViewDataSource {
 public:
  Broadcasts(std::vector<std::string> lines, float width, bool fresh)
      : lines(std::move(lines)), width(width), fresh(fresh) {}

  // All cells have the same width, so the content is the number of lines times that width, which
  // the expected offsets rely on.
  engine::Size marqueeCellSizeForIndex(KvMarqueeView*, int) override { return {width, 40}; }
  int numberOfCellsInMarquee(KvMarqueeView*) override { return int(lines.size()); }
  engine::Node* marqueeCellAtIndex(KvMarqueeView*, engine::Node* reuse, int index) override {
    // The cast gives null both when there is no node to reuse and when it is of another type;
    // either way a new label is made.
    auto* label = dynamic_cast<engine::Label*>(reuse);
    if (!label || fresh) label = engine::Label::create("", 24);
    label->setText(lines[index]);
    label->setColor({242, 193, 78, 255});
    return label;
  }

  std::vector<std::string> lines;
  float width;
  bool fresh;
};

class MarqueeTest : public ::testing::Test {
 protected:
  KvMarqueeView* show(Broadcasts& source, float speed) {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({40, 30, 70, 255}));
    auto* strip = engine::ColorLayer::create({10, 8, 20, 255});
    // The strip has the size and position of the marquee, so the picture saved later shows the
    // text against its own background.
    strip->setContentSize({400, 40});
    strip->setPosition({120, 800});
    scene->addChild(strip);
    KvMarqueeView* marquee = KvMarqueeView::create(&source, 400, 40, speed);
    marquee->setPosition({120, 800});
    scene->addChild(marquee);
    driver_.show(scene);
    return marquee;
  }

  Driver driver_;
};

TEST_F(MarqueeTest, ScrollsLeftAtItsSpeedThenHoldsTheEndAndHidesASecondLater) {
  Broadcasts source({"玩家阿岚获得了橙色装备", "公会战今晚八点开始", "全服双倍经验"}, 300, false);
  KvMarqueeView* marquee = show(source, 60);
  // Read before any step, so the distance covered is measured from wherever the view begins.
  const float start = marquee->getTable()->getContentOffset().x;
  driver_.step(60);
  EXPECT_NEAR(marquee->getTable()->getContentOffset().x, start - 60, 0.01f);  // a unit a frame
  saveShot(driver_, "marquee");

  // 900 wide in a 400 strip: the end comes into view after 500 units.
  driver_.step(440);
  // 400 - 900 = -500, reached after 60 + 440 frames at one unit each.
  EXPECT_NEAR(marquee->getTable()->getContentOffset().x, -500, 0.5f);
  EXPECT_TRUE(marquee->isHiding());
  // At 55 frames the strip is still shown, and ten more take it past the second. Checking both
  // sides catches hiding too early as well as too late.
  driver_.step(55);
  EXPECT_TRUE(marquee->getTable()->isVisible());
  driver_.step(10);
  EXPECT_FALSE(marquee->getTable()->isVisible());
}

TEST_F(MarqueeTest, NarrowContentStandsAgainstTheRightEdgeAndHides) {
  Broadcasts source({"系统维护"}, 150, false);
  KvMarqueeView* marquee = show(source, 60);
  // 400 - 150 = 250: the text is narrower than the strip, so its end is in view from the start and
  // there is nothing to scroll.
  EXPECT_EQ(marquee->getTable()->getContentOffset().x, 250);
  driver_.stepUntil([&] { return !marquee->getTable()->isVisible(); }, 70);
}

TEST_F(MarqueeTest, ReloadingKeepsThePlaceAndShowsTheStripAgain) {
  Broadcasts source({"第一条", "第二条"}, 300, false);
  KvMarqueeView* marquee = show(source, 120);
  driver_.step(30);
  const float x = marquee->getTable()->getContentOffset().x;
  source.lines.push_back("第三条");
  marquee->reloadData();
  // At two units a frame the strip is some 60 units in. The third line lengthens the content, but
  // the reload must not jump back to the beginning.
  EXPECT_EQ(marquee->getTable()->getContentOffset().x, x);
  EXPECT_FALSE(marquee->isHiding());

  // With three lines the end is at -500, a little over 200 frames away, plus one second of
  // holding, so the limit of 600 leaves ample room.
  driver_.stepUntil([&] { return !marquee->getTable()->isVisible(); }, 600);
  // Five lines make 1500 units and move the end to -1100. The strip stopped near -500, so there is
  // text left to scroll and it must not go on hiding.
  source.lines.insert(source.lines.end(), {"第四条", "第五条"});
  marquee->reloadData();
  EXPECT_TRUE(marquee->getTable()->isVisible());
  driver_.step(30);
  EXPECT_FALSE(marquee->isHiding()) << "longer content should scroll on";
}

TEST_F(MarqueeTest, AReusedCellShowsTheNewNodeItsSourceReturns) {
  Broadcasts source({"一", "二", "三", "四", "五", "六"}, 150, true);
  KvMarqueeView* marquee = show(source, 240);
  // Four units a frame make 400 units, so the first two cells of 150 have left the strip
  // completely while later ones have come in.
  driver_.step(100);  // far enough for cells to leave the strip and come back for other lines
  for (int index = 0; index < 6; ++index) {
    engine::TableViewCell* cell = marquee->getTable()->cellAtIndex(index);
    // Lines outside the strip may have no cell at the moment; only those that have one can be
    // checked.
    if (!cell) continue;
    SCOPED_TRACE(index);
    // Exactly one child shows that the new node took the place of the old one. Adding it without
    // removing the other would draw two lines on top of each other.
    ASSERT_EQ(cell->getChildren().size(), 1u);
    auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(KvMarqueeView::TAG_CONTENT));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), source.lines[index]);
  }
}

}  // namespace
}  // namespace korve::test
