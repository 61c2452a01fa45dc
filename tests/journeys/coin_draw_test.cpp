/*
 * Checks the coin draw screen from the hub button to the role's balances at a new sign-in: a paid
 * triple draw, a start with no draws left and one with too few gems. Each test enters the hub with
 * a prepared role, opens the screen and presses start. enter() has to come first, as it also
 * clears the draw count that the client keeps between tests. The two refusals are proved by
 * counting draw requests, which must stay at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application_facade.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/text.h"
#include "store/lottery_coin_mediator.h"
#include "ui/layers/body_layer.h"
#include "ui/popups/slider_pop.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// The veteran at hero level 12 and VIP 8 (a store discount of 0.8: one draw costs 8 gems of the base 10, and six
/// draws a day), with 200 gems and 1000 gold; each of the next three draws brings 30000 coins.
class CoinDrawJourney : public VeteranJourney {
 protected:
  // The change runs after the defaults, so a test can override them: with role.gem = 20 the role
  // starts with 20 gems, not 200.
  void enter(const std::function<void(sandbox::Role&)>& change = [](sandbox::Role&) {}) {
    // The proxy lives as long as the process: no draws counted by an earlier test.
    KvApplicationFacade::getInstance()->sendNotification(note::V2M_Clean_Cache, nullptr);
    ASSERT_NE(enterHub([&](sandbox::Role& role) {
                role.level = 12;
                role.vipLevel = 8;
                role.gem = 200;
                role.coin = 1000;
                role.nextCoinDraws = {30000, 30000, 30000};
                change(role);
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  static KvBodyLayer* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvBodyLayer*>(hub->getChildByTag(tag::HubLotteryCoin)) : nullptr;
  }
  static KvLotteryCoinMediator* mediator() {
    return body() ? dynamic_cast<KvLotteryCoinMediator*>(body()->getMediator()) : nullptr;
  }
  static std::string drawsLeft() {
    engine::Text* label = mediator() ? mediator()->getDrawsLeftText() : nullptr;
    return label ? label->getString() : "<none>";
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

  /// Opens the screen from the hub and waits for the draws left to show.
  void open(const std::string& expectedLeft) {
    driver_.tap("Main_Body_choujiang_Btn");
    ASSERT_TRUE(driver_.stepUntil([&] { return mediator() != nullptr && drawsLeft() == expectedLeft; }));
    driver_.step(60);
  }
  // Waits until the screen is gone, so that a following open() cannot match the old mediator and
  // its label.
  void leave() {
    driver_.tap("Main_Bottom_Home_Btn");
    ASSERT_TRUE(driver_.stepUntil([] { return body() == nullptr; }));
  }
  KvSliderPop* slider() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<KvSliderPop*>(child)) return found;
    }
    return nullptr;
  }
  /// Taps start, slides to the middle of the track (3 of 6) and answers OK.
  void drawThree() {
    driver_.tap(Driver::centreOf(*mediator()->getStartButton()));
    ASSERT_TRUE(driver_.stepUntil([this] { return slider() != nullptr; }));
    engine::Slider* bar = slider()->getSlider();
    const engine::Rect track = bar->getLocalBounds();
    // The drag ends at half the track, which gives 3 for a range of six, so this helper expects
    // six draws left. The check below catches another number before OK is pressed.
    driver_.drag(bar->convertToWorldSpace({track.left(), track.center().y}),
                 bar->convertToWorldSpace({track.center().x, track.center().y}));
    ASSERT_EQ(slider()->getChosenNumber(), 3);
    driver_.tap(Driver::centreOf(*slider()->getLayout()->findWidget("Button_Ok")));
    driver_.step();
  }
  /// The flying copies of the coins text beside the picture they start from.
  static std::vector<engine::Text*> flyingNumbers() {
    std::vector<engine::Text*> numbers;
    // Two levels up from the coins text: the copies are direct children there, while the text
    // itself sits one level deeper and is not counted.
    engine::Node* holder = mediator()->getCoinsText()->getParent()->getParent();
    for (engine::Node* child : holder->getChildren()) {
      auto* number = dynamic_cast<engine::Text*>(child);
      if (number != nullptr && number->getName() == "ZEL_choujibi_get_coin_values") numbers.push_back(number);
    }
    return numbers;
  }
};

TEST_F(CoinDrawJourney, ThreeDrawsTurnGemsIntoCoinsAndTheCountIsKeptForTheDay) {
  enter();
  open("6");
  EXPECT_EQ(count(msg::LotteryCoinTimes), 1);
  EXPECT_EQ(parsed(lastBody(msg::LotteryCoinTimes)), Json::Value(Json::objectValue));
  EXPECT_EQ(mediator()->getCoinsText()->getString(), "30000");
  EXPECT_EQ(mediator()->getGemPriceText()->getString(), "8");
  EXPECT_FALSE(body()->getSubWidget()->findWidget("ZEL_choujinbi_box")->isVisible());
  ASSERT_NE(mediator()->getCoinArmature(), nullptr);
  shot("coin_draw");

  drawThree();
  ASSERT_TRUE(sandbox_.waitFor(msg::LotteryCoinDraw));
  // The count on screen falls from 6 to 3; this wait comes before the role's gems and coins are
  // read.
  ASSERT_TRUE(driver_.stepUntil([] { return drawsLeft() == "3"; }));
  EXPECT_EQ(parsed(lastBody(msg::LotteryCoinDraw)), parsed(R"({"pay":1,"times":3})"));
  EXPECT_EQ(toastText(), "获得金币:90000");
  // Three draws at 8 gems take 24 from 200; three times 30000 coins join the 1000.
  EXPECT_EQ(role().getMyGem(), 176);
  EXPECT_EQ(role().getMyMoney(), 91000u);
  const std::vector<engine::Text*> numbers = flyingNumbers();
  ASSERT_EQ(numbers.size(), 3u);
  for (engine::Text* number : numbers) EXPECT_EQ(number->getString(), "30000");
  driver_.step(90);
  shot("coin_draw_won");
  driver_.step(200);
  EXPECT_TRUE(flyingNumbers().empty()) << "each number removes itself after its flight";

  leave();
  open("3");
  EXPECT_EQ(count(msg::LotteryCoinTimes), 1) << "the second visit answers from the cache";
  // Signing in again reads the role from the sandbox, so the new balances are proved on the
  // server's side and not just in the client.
  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["gem"].asInt(), 176);
  EXPECT_EQ(again["coin"].asUInt64(), 91000u);
}

TEST_F(CoinDrawJourney, WithoutDrawsLeftStartOffersVipAndSendsNothing) {
  enter([this](sandbox::Role& role) {
    // The day is the clock's seconds divided by 86400, in whole days; six draws used on the
    // current day leave 6 - 6 = 0.
    role.coinDrawDay = sandbox_.now() / 86400;
    role.coinDrawsUsed = 6;
  });
  open("0");
  driver_.tap(Driver::centreOf(*mediator()->getStartButton()));
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  EXPECT_EQ(confirmation()->getMessage(), text("str_hint_skill_notimes", "vip level less"));
  EXPECT_EQ(slider(), nullptr);
  ASSERT_TRUE(answer(false));
  EXPECT_EQ(count(msg::LotteryCoinDraw), 0);
}

TEST_F(CoinDrawJourney, TooFewGemsForTheChosenDrawsIsRefusedBeforeSending) {
  // Three draws cost 24 gems, so 20 fall short, although two draws at 16 would be covered.
  enter([](sandbox::Role& role) { role.gem = 20; });
  open("6");
  drawThree();
  EXPECT_EQ(toastText(), text("str_hint_nogem", "no enough gem"));
  // Extra steps give a late request time to appear before the count is checked.
  driver_.step(30);
  EXPECT_EQ(count(msg::LotteryCoinDraw), 0);
  EXPECT_EQ(drawsLeft(), "6");
  EXPECT_EQ(role().getMyGem(), 20);
}

}  // namespace
}  // namespace korve::test
