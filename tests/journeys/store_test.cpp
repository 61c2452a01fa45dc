/*
 * Buys in the hub's store by touch and compares the role record of the game, the request the
 * sandbox received and the role that a second sign-in brings back. The tests open the store,
 * choose a tab where needed, tap a row and, where a pop-up asks for a number, choose it there.
 * sandbox_.waitFor tells that a request arrived and waitForIdle that the game has dealt with the
 * answer, so they are called in that order. signInAgain cuts the game's link and therefore ends
 * each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/safe_configure.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/text.h"
#include "platform/java/activity.h"
#include "platform/java/desktop_activity.h"
#include "store/card_pop_up.h"
#include "store/choose_card_animation.h"
#include "store/store_body.h"
#include "store/store_controller.h"
#include "ui/popups/slider_pop.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// The veteran (VIP 3: a store discount of 0.925; 880 gems, 47 energy, 12 cards) in the store. The first daily sync
/// fails, so opening the store asks for the purchases left today itself. The sample prices after the discount: the
/// daily draw 50 gems, energy 16, a coin pack of card 745 18.
class StoreJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    // Queued before the sign-in, because the daily sync is among the hub's start-up requests and
    // would otherwise have succeeded by then.
    sandbox_.reply(msg::DailySync, R"({"code":500,"data":{}})");
    ASSERT_NE(enterHub([](sandbox::Role&) {}), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  static KvStoreBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvStoreBody*>(hub->getChildByTag(tag::HubStore)) : nullptr;
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvDailyResetInfo& daily() { return *KvDataMgr::getInstance()->getMyDailyResetInfo(); }
  // Waiting for a row as well as the page covers the time until the list is filled. The result can
  // be null after a failed wait, which the callers check before using it.
  KvStoreBody* open() {
    driver_.tap("Main_Bottom_Store_Btn");
    EXPECT_TRUE(driver_.stepUntil([] { return body() != nullptr && body()->getList()->getItemCount() > 0; }));
    driver_.step(60);
    return body();
  }
  // Takes the missing loading node as the sign that nothing is under way. That also holds before a
  // request has started, so callers wait for the request first.
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  /// The list's row whose button carries the tag, brought into sight by dragging the list.
  engine::Widget* rowOf(int tag) {
    engine::ListView* list = body()->getList();
    for (int n = 0; n < list->getItemCount(); ++n) {
      engine::Widget* row = list->getItem(n);
      if (row->findWidget("Item_Button")->getTag() != tag) continue;
      const float bottom = list->convertToWorldSpace({0, 0}).y;
      // A row is in sight once its centre lies 70 above the list's lower edge. With the edge at
      // 100, a row at 60 is below 170, so the finger drags upwards from 140 to 300, and the
      // position is read anew after the scrolling stops. Ten drags are the limit, after which the
      // row is returned wherever it is.
      for (int drags = 0; drags < 10 && Driver::centreOf(*row).y < bottom + 70; ++drags) {
        driver_.drag({320, bottom + 40}, {320, bottom + 200});
        driver_.stepUntil([list] { return !list->isScrolling(); });
      }
      return row;
    }
    return nullptr;
  }
  std::string timesOf(engine::Widget* row, const char* name) const {
    auto* label = row->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
};

TEST_F(StoreJourney, DrawTenOfTheDailyDrawAndSignInAgain) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(count(msg::StoreItems), 1);
  EXPECT_EQ(lastBody(msg::StoreItems), "{}");
  shot("store_cards");
  engine::Widget* top = body()->getList()->getItem(0);
  EXPECT_EQ(timesOf(top, "Item_5"), "今日还可购买25次!");
  // 55 times 0.925 is 50.875, and the fraction is dropped.
  EXPECT_EQ(timesOf(top, "Item_6"), "55 打折后50");
  const int gems = role().getMyGem();
  const std::size_t cards = KvDataMgr::getInstance()->getTotalCards().size();

  driver_.tap(Driver::centreOf(*top));
  KvCardPopUp* popup = nullptr;
  ASSERT_TRUE(driver_.stepUntil([&] {
    for (engine::Node* child : scene()->getChildren()) popup = popup ? popup : dynamic_cast<KvCardPopUp*>(child);
    return popup != nullptr;
  }));
  driver_.step(30);
  driver_.tap(Driver::centreOf(*popup->getLayout()->findWidget("Button_Ten")));
  ASSERT_TRUE(sandbox_.waitFor(msg::StoreBuy));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(lastBody(msg::StoreBuy), R"({"count":10,"goods_id":803})");
  // Ten draws bring eleven cards, of which ten are paid for and counted.
  EXPECT_EQ(role().getMyGem(), gems - 10 * 50);
  EXPECT_EQ(KvDataMgr::getInstance()->getTotalCards().size(), cards + 11);
  EXPECT_EQ(daily().getDailyRandomCardTimes(), 15);
  EXPECT_EQ(timesOf(body()->getList()->getItem(0), "Item_5"), "今日还可购买15次!");
  KvChooseCardAnimation* reveal = nullptr;
  for (engine::Node* child : scene()->getChildren())
    reveal = reveal ? reveal : dynamic_cast<KvChooseCardAnimation*>(child);
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(reveal->getCardIDs().size(), 11u);
  driver_.step(240);
  shot("store_after_draw");

  const auto [again, owned] = signInAgain();
  EXPECT_EQ(again["gem"].asInt(), role().getMyGem());
  EXPECT_EQ(owned.size(), KvDataMgr::getInstance()->getTotalCards().size());
  // Equal sizes could hide a wrong card, so the server's cards are also looked up one by one among
  // the game's.
  for (const Json::Value& card : owned) {
    EXPECT_NE(KvDataMgr::getInstance()->getCard(card["a"].asUInt64()), nullptr) << card["a"].asUInt64();
  }
}

TEST_F(StoreJourney, BuyEnergyAndCoinPacksAndSignInAgain) {
  ASSERT_NE(open(), nullptr);
  driver_.tap(Driver::centreOf(*body()->getSecondButton()));
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getList()->getItemCount() == 14; }));
  driver_.step(60);
  shot("store_goods");
  EXPECT_EQ(count(msg::StoreItems), 1) << "the counters are known once loaded";
  const int gems = role().getMyGem();
  const int energy = role().getMyCurEnergy();
  const std::uint64_t coin = role().getMyMoney();

  // Energy is bought at once, without a question.
  engine::Widget* energyRow = rowOf(KvStoreController::Energy);
  ASSERT_NE(energyRow, nullptr);
  EXPECT_EQ(timesOf(energyRow, "Item_3"), "今日还可购买6次!");
  driver_.tap(Driver::centreOf(*energyRow));
  ASSERT_TRUE(sandbox_.waitFor(msg::StoreBuy));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(lastBody(msg::StoreBuy), R"({"goods_id":804})");
  EXPECT_EQ(toastText(), "购买成功");
  EXPECT_EQ(role().getMyCurEnergy(), energy + 100);
  EXPECT_EQ(role().getMyGem(), gems - 16);
  // Looks the row up again by its tag, so the check also holds if the purchase has rebuilt the
  // list.
  EXPECT_EQ(timesOf(rowOf(KvStoreController::Energy), "Item_3"), "今日还可购买5次!");

  // Two coin packs of card 745: the slider goes to its end.
  engine::Widget* packRow = rowOf(KvStoreController::CoinPack745);
  ASSERT_NE(packRow, nullptr);
  driver_.tap(Driver::centreOf(*packRow));
  KvSliderPop* slider = nullptr;
  ASSERT_TRUE(driver_.stepUntil([&] {
    for (engine::Node* child : scene()->getChildren()) slider = slider ? slider : dynamic_cast<KvSliderPop*>(child);
    return slider != nullptr;
  }));
  EXPECT_EQ(slider->getMaxNumber(), 2);
  engine::Slider* bar = slider->getSlider();
  const engine::Rect track = bar->getLocalBounds();
  // Letting go 30 beyond the right end of the track brings the slider to its maximum without
  // having to hit the last position exactly.
  driver_.drag(Driver::centreOf(*bar), bar->convertToWorldSpace({track.right() + 30, track.center().y}));
  EXPECT_EQ(slider->getChosenNumber(), 2);
  shot("store_slider");
  driver_.tap(Driver::centreOf(*slider->getLayout()->findWidget("Button_Ok")));
  // Waits for two purchases, because the energy bought above already counts as the first.
  ASSERT_TRUE(sandbox_.waitFor(msg::StoreBuy, std::chrono::seconds(5), 2));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(lastBody(msg::StoreBuy), R"({"count":2,"goods_id":745})");
  EXPECT_EQ(toastText(), "获得金币:40000");
  EXPECT_EQ(role().getMyMoney(), coin + 40000);
  // Of 880 gems 16 went for energy and 36 for two packs, which leaves 828.
  EXPECT_EQ(role().getMyGem(), gems - 16 - 2 * 18);
  EXPECT_EQ(daily().getDailyBuyCard745(), 0);

  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["gem"].asInt(), role().getMyGem());
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
  EXPECT_EQ(again["curEnergy"].asInt(), role().getMyCurEnergy());
}

TEST_F(StoreJourney, TheTopUpTabListsTheRechargeRowsAndARowStartsItsPayment) {
  // With no Java activity set, getInstnce() gives the DesktopActivity whose payments the test
  // reads below.
  engine::setJavaActivity(nullptr);
  // enterHub bypasses the login page, so the test itself supplies the account and the address for
  // payments before a row is tapped.
  KvSafeConfigure::defaultConfigure()->setStringForKey("currentuserkey", "demo01");
  KvDataMgr::getInstance()->setPayURL("http://127.0.0.1:" + std::to_string(sandbox_.accountPort()) + "/pay");
  ASSERT_NE(open(), nullptr);
  driver_.tap(Driver::centreOf(*body()->getThirdButton()));
  ASSERT_TRUE(sandbox_.waitFor(msg::RechargeTable));
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getList()->getItemCount() == 6; }));
  EXPECT_EQ(lastBody(msg::RechargeTable), "{}");
  driver_.step(60);
  shot("store_top_up");
  engine::Widget* first = body()->getList()->getItem(0);
  EXPECT_EQ(timesOf(first, "Item_Value_1"), "60宝石");
  EXPECT_EQ(timesOf(first, "Item_Value_4"), "6.000000元");
  EXPECT_EQ(timesOf(body()->getList()->getItem(1), "Item_Value_2"), "获得300宝石，赠送10%");

  driver_.tap(Driver::centreOf(*first));
  auto standIn = std::dynamic_pointer_cast<engine::DesktopActivity>(engine::getInstnce());
  ASSERT_NE(standIn, nullptr);
  // The receipts have to be in before the payments are read and before the gems are compared with
  // the server's.
  standIn->waitForReceipts();
  const std::vector<engine::DesktopActivity::Payment> payments = standIn->payments();
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments.back().title, "购买60宝石");
  EXPECT_FLOAT_EQ(payments.back().price, 6);
  EXPECT_EQ(count(msg::RechargeTable), 1);
  // Nothing is credited before the server has taken the receipt.
  EXPECT_EQ(signInAgain().role["gem"].asInt(), role().getMyGem());
}

}  // namespace
}  // namespace korve::test
