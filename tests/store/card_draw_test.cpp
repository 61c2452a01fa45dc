/*
 * Plays the card draw's popup, its reveal animation and the card detail on a simulated screen,
 * with taps aimed at real widgets and time passed in frames. The popup hands on the number of
 * draws, while the reveal lays out its cards over time and opens a detail for a touched card.
 * Checks depend on elapsed time, so each `passSeconds` continues from the moment the previous one
 * reached. Sounds recorded by the driver show when a card landed or a touch was taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/data_mgr.h"
#include "growth/detail/card_detail.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/layer.h"
#include "store/card_pop_up.h"
#include "store/choose_card_animation.h"
#include "support/driver.h"
#include "ui/colors.h"

namespace {

using korve::test::Driver;

class CardDraw : public ::testing::Test {
 protected:
  CardDraw() {
    // The data manager is a singleton, so what an earlier case left in it is dropped before the
    // scene is shown.
    KvDataMgr::destroyInstance();
    driver.show(engine::Scene::create());
  }
  ~CardDraw() override { KvDataMgr::destroyInstance(); }

  // Counts over the driver's whole record. Cases with several taps therefore compare with a count
  // taken beforehand.
  int played(const std::string& sound) const {
    return static_cast<int>(std::count(driver.sounds().begin(), driver.sounds().end(), sound));
  }
  // Time runs at 60 steps a second, so 1.75 s is 105 steps. Rounding keeps a product that falls
  // just under a whole number from losing a frame.
  void passSeconds(float seconds) {
    driver.setDrawing(false);
    driver.step(static_cast<int>(std::lround(seconds * 60)));
    driver.setDrawing(true);
  }
  // The scene holds the layer once it is shown. A case that looks at the layer after closing it
  // must keep a Ref of its own.
  KvChooseCardAnimation* reveal(std::vector<int> ids) {
    KvChooseCardAnimation* layer = KvChooseCardAnimation::create();
    layer->setCardID(std::move(ids))->show();
    return layer;
  }

  Driver driver;
};

TEST_F(CardDraw, ThePopupsButtonsHandTheNumberOnAndATouchOutsideOnlyCloses) {
  const struct {
    const char* tap;
    std::vector<std::string> heard;
  } cases[] = {{"Button_Ten", {"ten 1"}}, {"Button_One", {"one 1"}}, {nullptr, {}}};
  for (const auto& c : cases) {
    std::vector<std::string> heard;
    // The Ref keeps the popup alive after it has closed, so its missing parent can still be read.
    const engine::Ref<KvCardPopUp> popup = KvCardPopUp::create();
    ASSERT_NE(popup, nullptr);
    popup->setOnTenListener([&](int n) { heard.push_back("ten " + std::to_string(n)); })
        ->setOnOneListener([&](int n) { heard.push_back("one " + std::to_string(n)); })
        ->show();
    driver.step();
    // The panel itself takes a touch and keeps the popup.
    driver.tap(Driver::centreOf(*popup->getPanel()->findWidget("Title")));
    EXPECT_NE(popup->getParent(), nullptr);
    const int clicks = played("sfx_button06.mp3");

    // A null name in the table stands for the point (20, 20) outside the panel, which closes the
    // popup with a click sound but calls neither listener.
    driver.tap(c.tap ? Driver::centreOf(*popup->getPanel()->findWidget(c.tap)) : engine::Vec2{20, 20});
    EXPECT_EQ(heard, c.heard) << (c.tap ? c.tap : "outside");
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(played("sfx_button06.mp3"), clicks + 1);
  }
}

TEST_F(CardDraw, TenCardsLandOneAfterTheOtherInTwoCentredRowsWithTheirSound) {
  KvChooseCardAnimation* layer = reveal({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_EQ(layer->getParent(), driver.scene());
  EXPECT_EQ(layer->getLocalZOrder(), 1000);
  // The pack takes 9 x 1/6 = 1.5 s and the light 0.3 s, so the first card is due after 1.8 s; 1.75
  // s is just short of that.
  passSeconds(1.75f);
  EXPECT_EQ(layer->getCard(1), nullptr) << "9 pack frames of 1/6 s, then 0.3 s of light";
  passSeconds(0.3f);
  ASSERT_NE(layer->getCard(1), nullptr);
  EXPECT_EQ(played("sfx_star_count.mp3"), 1);
  // This is 4.6 s into the reveal, when nine cards have sounded; the tenth follows within the next
  // 0.2 s.
  passSeconds(2.55f);
  EXPECT_EQ(played("sfx_star_count.mp3"), 9);
  passSeconds(0.2f);
  EXPECT_EQ(played("sfx_star_count.mp3"), 10);

  const std::vector<engine::Vec2>& at = layer->getPositions();
  ASSERT_EQ(at.size(), 10u);
  const float middle = layer->getContentSize().width / 2;
  // With five cards to a row, indices 2 and 7 are the middle ones and must lie on the layer's
  // centre line.
  EXPECT_NEAR(at[2].x, middle, 1);
  EXPECT_NEAR(at[7].x, middle, 1);
  EXPECT_GT(at[0].y, at[5].y);
  EXPECT_FLOAT_EQ(at[0].y, at[4].y);
  EXPECT_NEAR(at[1].x - at[0].x, at[4].x - at[3].x, 1);
  EXPECT_FLOAT_EQ(layer->getCard(10)->getScale(), 0.7f);
  EXPECT_TRUE(layer->getNameLabel()->getString().empty());
  // The card carries its light as its user object, which is how the test reaches that node.
  EXPECT_TRUE(dynamic_cast<engine::Node*>(layer->getCard(10)->getUserObject())->isVisible()) << "its light shows";
}

TEST_F(CardDraw, OneCardShowsAtOnceWithItsNameInItsColourAndAnUnknownOneNamesNothing) {
  KvChooseCardAnimation* layer = reveal({3});
  passSeconds(1.85f);
  engine::Sprite* card = layer->getCard(3);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_FLOAT_EQ(card->getScale(), 1.5f);
  EXPECT_EQ(layer->getNameLabel()->getString(), "少年赵云·三阶");
  EXPECT_EQ(layer->getNameLabel()->getTextColor(), getColorById(3));
  // Another second passes to show that a single card has no landing sound at all, not merely a
  // late one.
  passSeconds(1);
  EXPECT_EQ(played("sfx_star_count.mp3"), 0);
  const int clicks = played("sfx_button06.mp3");
  driver.tap(Driver::centreOf(*card));
  EXPECT_EQ(played("sfx_button06.mp3"), clicks + 1);

  // The first reveal would take the touches meant for the second, so it goes first.
  layer->removeFromParent();
  // An ID without a card record still gets a sprite, but the name stays empty and a tap leaves the
  // reveal open.
  KvChooseCardAnimation* unknown = reveal({99999});
  passSeconds(2);
  ASSERT_NE(unknown->getCard(99999), nullptr);
  EXPECT_TRUE(unknown->getNameLabel()->getString().empty());
  driver.tap(Driver::centreOf(*unknown->getCard(99999)));
  EXPECT_EQ(unknown->getParent(), driver.scene());
}

TEST_F(CardDraw, ARevealedCardsDetailStandsAboveTheRevealAndTakesTheTouches) {
  const engine::Ref<KvChooseCardAnimation> layer = reveal({1, 3});
  passSeconds(2.6f);
  engine::Sprite* card = layer->getCard(3);
  ASSERT_NE(card, nullptr);
  // Searches the scene anew on each call, since every tap may add or remove a detail.
  const auto details = [this] {
    std::vector<KvCardDetail*> found;
    for (engine::Node* child : driver.scene()->getChildren()) {
      if (auto* detail = dynamic_cast<KvCardDetail*>(child)) found.push_back(detail);
    }
    return found;
  };
  driver.tap(Driver::centreOf(*card));
  ASSERT_EQ(details().size(), 1u);
  EXPECT_GT(details()[0]->getLocalZOrder(), layer->getLocalZOrder());

  // The card under the detail is not touched again, and a touch beside the panel closes the detail only.
  driver.tap(Driver::centreOf(*card));
  EXPECT_EQ(details().size(), 1u);
  driver.tap({2, 2});
  EXPECT_TRUE(details().empty());
  EXPECT_EQ(layer->getParent(), driver.scene());
}

TEST_F(CardDraw, TheRevealTakesEveryTouchAndOkClosesItEvenBeforeTheCardsCame) {
  int beneath = 0;
  engine::Layer* screen = engine::Layer::create();
  screen->setContentSize({640, 960});
  engine::TouchListener listener;
  // The increment makes the result true, so the screen claims any touch that gets through to it
  // and the counter shows it.
  listener.began = [&](const engine::Touch&) { return ++beneath > 0; };
  screen->setTouchListener(std::move(listener));
  driver.scene()->addChild(screen);

  const engine::Ref<KvChooseCardAnimation> layer = reveal({1, 2});
  // At 0.5 s the cards are still over a second away, yet the layer must already hold back touches
  // and accept OK.
  passSeconds(0.5f);
  driver.tap({40, 900});
  driver.tap({600, 300});
  EXPECT_EQ(beneath, 0);

  driver.tap(Driver::centreOf(*layer->getOkButton()));
  EXPECT_EQ(layer->getParent(), nullptr);
  // The Ref keeps the closed layer alive past the time its cards were due; the silence shows that
  // the animation did not go on.
  passSeconds(3);
  EXPECT_EQ(played("sfx_star_count.mp3"), 0);
  // The same point as before now reaches the screen, so the earlier zero was the reveal's doing.
  driver.tap({40, 900});
  EXPECT_EQ(beneath, 1);
}

}  // namespace
