/*
 * Tests what the store's controller does between a touch on a row and the change in the player's
 * records. `buy` hands it a row; it refuses, asks for a number, or sends the purchase, and draws
 * and counted goods continue through a second call such as `drawTen` or `buyCards`. `reply` plays
 * the server, after which the cases check gems, bags, counters, toasts and what the screen heard.
 * The table-driven cases call `SetUp` and `TearDown` for each row, so both have to leave a state
 * from which they can run again.
 */
#include "store/store_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/sentinels.h"
#include "net/network_mgr.h"
#include "ui/controller/request.h"
#include "ui/popups/slider_pop.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// What the store screen hears from its controller.
class Receiver : public KvMessageCB {
 public:
  // Only the ID is kept, so the list shows how often and in which order the screen was told.
  void updateUI(int messageId, const std::string& /*text*/) override { ids.push_back(messageId); }
  std::vector<int> ids;
};

/// A role at VIP level 0 (no discount) with 1000 gems and a card bag of 50 holding 10 cards, and the sample store
/// table: draws cost 20, 80 and 55 gems, energy 18, the horn 10, the bags 50 each, goods 7 and 8 cost 20, 9 and 10 50.
class StoreController : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The receiver is a plain member and survives the rounds of a table-driven case, so what it
    // heard before is cleared here.
    receiver_.ids.clear();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyGem(1000);
    role->setMyMoney(5000);
    role->setMyCurEnergy(40);
    role->setMyCardTotalPackageSize(50);
    role->setMyEquipTotalPackageSize(50);
    role->setMyBroadNumber(2);
    data().setMyRoleInfo(role);
    // Ten copies of card 1 take the package IDs 1 to 10. Cases add theirs from 11 or 100 on, so
    // that they do not collide.
    for (std::uint64_t id = 1; id <= 10; ++id) data().addCards(id, 1);
    KvDailyResetInfo& left = daily();
    left.setDailyRandomCardTimes(20);
    left.setDailyBuyTiliTimes(3);
    left.setDailyBuyCard740(5);
    left.setDailyBuyCard745(5);
    left.setDailyBuyCard741(5);
    store_ = engine::Node::create();
    scene()->addChild(store_);
    controller_ = KvStoreController::create();
    // The controller hangs below the store node, so a case sees that the store was left when
    // `store_` loses its parent.
    store_->addChild(controller_);
  }
  void TearDown() override {
    for (const int id : {msg::RechargeTable, msg::StoreItems, msg::StoreBuy})
      KvNetworkMgr::getInstance()->unRegisterHandler(id);
    // Both Refs are let go before the step, so the nodes can be destroyed while the app still
    // runs.
    controller_ = nullptr;
    store_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvRoleInfo& role() { return *data().getMyRoleInfo(); }
  static KvDailyResetInfo& daily() { return *data().getMyDailyResetInfo(); }
  // A registered handler means that the request went out and its reply is still awaited.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  // For energy, the horn and the bags this is the whole purchase. For draws and counted goods it
  // only picks the row, and the number comes from a further call.
  void buy(int index) {
    controller_->handEvent(msg::StoreBuy, &receiver_, index);
    driver_.step();
  }
  // Delivers a reply as the network manager would; the step lets its effects show.
  void reply(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }
  // Searches the scene's direct children and gives null when no slider is open.
  KvSliderPop* slider() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* popup = dynamic_cast<KvSliderPop*>(child)) return popup;
    }
    return nullptr;
  }

  Receiver receiver_;
  engine::Ref<engine::Node> store_;
  engine::Ref<KvStoreController> controller_;
};

TEST_F(StoreController, LocalRefusalsSendNothingAndChangeNothing) {
  const std::string noGem = text("str_hint_nogem", "");
  const std::string noTimes = text("str_hint_notimes", "");
  const std::string notTen = text("str_hint_noenoughtimes", "");
  const std::string bagFull = text("str_card_package_full", "");
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int index;
    /// What follows the store row's touch: a ten or one draw, a slider count, or nothing.
    std::function<void(KvStoreController&)> then;
    // A row fills in either `toast` or `offer`: too few gems bring a toast, the other refusals a
    // confirmation with this text.
    std::string toast;
    std::string offer;
  };
  const auto ten = [](KvStoreController& c) { c.drawTen(); };
  const auto one = [](KvStoreController& c) { c.drawOne(); };
  // The gem rows are each one gem short: 17 for a price of 18, 49 for 50, 799 for 10 x 80, 149 for
  // 3 x 50 and 59 for 3 x 20. The second row breaks two rules at once and shows that the gems are
  // checked before the times left.
  const Case cases[] = {
      {"energy with no purchases left", [] { daily().setDailyBuyTiliTimes(0); }, 3, nullptr, "", noTimes},
      {"energy: too few gems comes first",
       [] {
         daily().setDailyBuyTiliTimes(0);
         role().setMyGem(17);
       },
       3, nullptr, noGem, ""},
      {"a bag expansion without the gems", [] { role().setMyGem(49); }, 6, nullptr, noGem, ""},
      {"ten daily draws with nine left", [] { daily().setDailyRandomCardTimes(9); }, 2, ten, "", notTen},
      {"one daily draw with none left", [] { daily().setDailyRandomCardTimes(0); }, 2, one, "", noTimes},
      {"one draw into a bag of 50 holding 49",
       [] {
         // IDs 11 to 49 join the ten from `SetUp`, which makes 49 cards. A single draw is already
         // refused although one place is free.
         for (std::uint64_t id = 11; id <= 49; ++id) data().addCards(id, 1);
       },
       0, one, "", bagFull},
      {"ten draws short of ten prices", [] { role().setMyGem(10 * 80 - 1); }, 1, ten, noGem, ""},
      {"goods with no purchases left", [] { daily().setDailyBuyCard741(0); }, 9, nullptr, "", noTimes},
      {"three goods without three prices", [] { role().setMyGem(149); }, 9, [](KvStoreController& c) { c.buyCards(3); },
       noGem, ""},
      {"three coin packs at 20 with 59 gems", [] { role().setMyGem(59); }, 8,
       [](KvStoreController& c) { c.buyCoins(3); }, noGem, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setUp();
    // Read after the row's own preparation, since several rows lower the gems.
    const int gems = role().getMyGem();
    buy(c.index);
    // Null for rows whose touch alone must bring the refusal.
    if (c.then) c.then(*controller_);
    driver_.step();
    EXPECT_EQ(toastText(), c.toast);
    // The confirmation must be there exactly when an offer is expected, so a row with a toast also
    // proves that no dialog came up.
    EXPECT_EQ(confirmation() != nullptr, !c.offer.empty());
    if (!c.offer.empty()) {
      EXPECT_NE(driver_.findByText(c.offer), nullptr);
    }
    EXPECT_FALSE(pending(msg::StoreBuy));
    EXPECT_EQ(role().getMyGem(), gems);
    TearDown();
  }
}

TEST_F(StoreController, ARowTheTableLacksDoesNothing) {
  // One index below the table, the first one past it and one far beyond; the selected index stays
  // at its starting value of -1.
  for (const int index : {-1, 17, 40}) {
    buy(index);
    EXPECT_EQ(controller_->getStoreIndex(), -1) << index;
    EXPECT_FALSE(pending(msg::StoreBuy));
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(slider(), nullptr);
  }
}

TEST_F(StoreController, DailyLimitedGoodsAskHowManyUpToWhatIsLeft) {
  buy(7);
  ASSERT_NE(slider(), nullptr);
  // The slider's upper end is the number of purchases left, which `SetUp` put at 5.
  EXPECT_EQ(slider()->getMaxNumber(), 5);
  EXPECT_NE(driver_.findByText(text("str_hint_buytimes", "")), nullptr);
  // OK is pressed without moving the slider, so the count is 1 and the purchase goes out at once.
  driver_.tap(Driver::centreOf(*slider()->getLayout()->findWidget("Button_Ok")));
  driver_.step();
  EXPECT_EQ(slider(), nullptr);
  EXPECT_EQ(controller_->getCount(), 1);
  EXPECT_TRUE(pending(msg::StoreBuy));
}

TEST_F(StoreController, AcceptedPurchasesChangeWhatTheirRowSells) {
  struct Case {
    const char* name;
    int vip;
    int index;
    std::function<void(KvStoreController&)> then;
    std::string data;
    int gemsSpent;
    std::function<void()> check;
    std::string toast;
    // True for the rows that have a daily counter; the white draw, the horn and the bags leave the
    // screen untold.
    bool notified;
  };
  const std::string bought = text("str_store_buy_success", "");
  const auto ten = [](KvStoreController& c) { c.drawTen(); };
  std::string eleven = "[";
  // Builds package IDs 100 to 110 with cards 3 to 13. Ten draws bring eleven cards, so the bag
  // grows from 10 to 21 while the daily counter falls by ten only, from 20 to 10.
  for (int n = 0; n < 11; ++n) eleven += (n ? "," : "") + formatText(R"({"pkgId":%d,"cardId":%d})", 100 + n, 3 + n);
  eleven += "]";
  const Case cases[] = {
      {"eleven cards for ten daily draws", 0, 2, ten, eleven, 10 * 55,
       [] {
         EXPECT_EQ(data().getTotalCards().size(), 21u);
         EXPECT_NE(data().getCard(110), nullptr);
         EXPECT_EQ(daily().getDailyRandomCardTimes(), 10);
       },
       "", true},
      {"one white draw", 0, 0, [](KvStoreController& c) { c.drawOne(); }, R"([{"pkgId":100,"cardId":4}])", 20,
       [] { EXPECT_EQ(data().getCard(100)->getItemLocalID(), 4); }, "", false},
      {"energy", 0, 3, nullptr, "{}", 18,
       [] {
         // Energy rises by 100 from the 40 of `SetUp`, and one of the three purchases is used.
         EXPECT_EQ(role().getMyCurEnergy(), 140);
         EXPECT_EQ(daily().getDailyBuyTiliTimes(), 2);
       },
       bought, true},
      {"a horn", 0, 4, nullptr, "{}", 10, [] { EXPECT_EQ(role().getMyBroadNumber(), 3); }, bought, false},
      {"equipment bag", 0, 5, nullptr, "{}", 50, [] { EXPECT_EQ(role().getMyEquipTotalPackageSize(), 60); }, bought,
       false},
      {"card bag", 0, 6, nullptr, "{}", 50, [] { EXPECT_EQ(role().getMyCardTotalPackageSize(), 60); }, bought, false},
      {"three coin packs at VIP 3 (18 each)", 3, 8, [](KvStoreController& c) { c.buyCoins(3); }, R"({"coin":60000})",
       54,
       [] {
         // The coins come from the reply, 5000 + 60000, but the counter falls by the number
         // bought, from 5 to 2. At VIP 3 a pack costs 18 instead of 20, so three cost 54.
         EXPECT_EQ(role().getMyMoney(), 65000u);
         EXPECT_EQ(daily().getDailyBuyCard745(), 2);
       },
       text("str_hint_coin", "", 60000), true},
      {"two cards of a good", 0, 9, [](KvStoreController& c) { c.buyCards(2); }, R"({"pkgId":[100,101],"cardId":741})",
       100,
       [] {
         // The reply names the card once and lists a package ID for each copy; both copies must be
         // stored under that card.
         EXPECT_EQ(data().getCard(101)->getItemLocalID(), 741);
         EXPECT_EQ(daily().getDailyBuyCard741(), 3);
       },
       bought, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Set before the touch, because the level decides the discount in the price.
    role().setMyVipLevel(c.vip);
    buy(c.index);
    if (c.then) c.then(*controller_);
    // Stops here when nothing was sent, since a reply without a waiting request would prove
    // nothing.
    ASSERT_TRUE(pending(msg::StoreBuy));
    reply(msg::StoreBuy, R"({"code":200,"data":)" + c.data + "}");
    EXPECT_EQ(role().getMyGem(), 1000 - c.gemsSpent);
    c.check();
    if (!c.toast.empty()) {
      // Rows without a toast leave it unchecked; an empty text in the table does not claim that
      // none was shown.
      EXPECT_EQ(toastText(), c.toast);
    }
    EXPECT_EQ(receiver_.ids == std::vector<int>{msg::StoreBuy}, c.notified);
    TearDown();
  }
}

TEST_F(StoreController, ARefusedPurchaseChangesNothing) {
  buy(3);
  reply(msg::StoreBuy, R"({"code":502,"data":{}})");
  EXPECT_EQ(toastText(), KvRequest::errorText(502));
  // The gems are still whole, so the price is not taken before the server has agreed.
  EXPECT_EQ(role().getMyGem(), 1000);
  EXPECT_EQ(role().getMyCurEnergy(), 40);
  EXPECT_EQ(daily().getDailyBuyTiliTimes(), 3);
  EXPECT_TRUE(receiver_.ids.empty());
}

TEST_F(StoreController, TablesAndCountersAreAskedOnceAndThenAnsweredFromTheRecords) {
  // One counter marked as not sent is enough to make the controller ask, although the others are
  // known.
  daily().setDailyBuyTiliTimes(NotSent);
  controller_->handEvent(msg::StoreItems, &receiver_);
  ASSERT_TRUE(pending(msg::StoreItems));
  // The reply uses names of its own: `buyEnergy` fills the energy counter and `buyCard` the daily
  // draws.
  reply(msg::StoreItems, R"({"code":200,"data":{"buyEnergy":4,"buyCard":12,"card782":2}})");
  EXPECT_EQ(daily().getDailyBuyTiliTimes(), 4);
  EXPECT_EQ(daily().getDailyRandomCardTimes(), 12);
  EXPECT_EQ(daily().getDailyBuyCard782(), 2);
  // The counters are known now, so no request goes out, yet the receiver must be told again, as
  // the list at the end shows.
  controller_->handEvent(msg::StoreItems, &receiver_);
  EXPECT_FALSE(pending(msg::StoreItems));

  controller_->handEvent(msg::RechargeTable, &receiver_);
  ASSERT_TRUE(pending(msg::RechargeTable));
  // The four fields go to four places: `table` to the gems, `reward` to the extra gems, `rmb` to
  // the prices and `first` to the first top-up value. A price may have a fraction, as 30.5 does.
  reply(msg::RechargeTable, R"({"code":200,"data":{"table":[60,300],"first":1,"reward":[0,30],"rmb":[6,30.5]}})");
  const KvPurchaseInfo* info = data().getMyPurchaseInfo();
  EXPECT_EQ(info->getGemTable(), (std::vector<std::int32_t>{60, 300}));
  EXPECT_EQ(info->getExtraGemTable(), (std::vector<std::int32_t>{0, 30}));
  EXPECT_EQ(info->getCostTable(), (std::vector<float>{6, 30.5f}));
  EXPECT_EQ(info->getFirstTable(), 1);
  controller_->handEvent(msg::RechargeTable, &receiver_);
  EXPECT_FALSE(pending(msg::RechargeTable));
  // Each message appears twice, once after the server's reply and once straight from the records.
  EXPECT_EQ(receiver_.ids,
            (std::vector<int>{msg::StoreItems, msg::StoreItems, msg::RechargeTable, msg::RechargeTable}));
}

TEST_F(StoreController, TheOffersLeaveTheStoreOnlyWhenAccepted) {
  // The first round declines the offer and the store must stay; the second accepts it and the
  // store must go.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    SetUp();
    daily().setDailyBuyTiliTimes(0);
    buy(3);
    // Also fails when no confirmation is open, so the check below cannot pass for lack of an
    // offer.
    ASSERT_TRUE(answer(ok));
    EXPECT_EQ(store_->getParent() != nullptr, !ok);
    TearDown();
  }
  // A full bag offers the level-up screen; OK leaves the store too.
  SetUp();
  // Fills the bag to 49 of 50, at which a single draw already brings the offer.
  for (std::uint64_t id = 11; id <= 49; ++id) data().addCards(id, 1);
  buy(0);
  controller_->drawOne();
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(store_->getParent(), nullptr);
}

TEST_F(StoreController, AReplyAfterTheStoreHasGoneChangesNothing) {
  buy(3);
  ASSERT_TRUE(pending(msg::StoreBuy));
  // The store leaves the scene while its purchase is still open. The fixture's Refs have to go
  // too, or they would keep the controller alive.
  store_->removeFromParent();
  store_ = nullptr;
  controller_ = nullptr;
  driver_.step(2);
  // A successful reply with nobody left to apply it: gems and energy keep their values and the
  // receiver hears nothing.
  reply(msg::StoreBuy, R"({"code":200,"data":{}})");
  EXPECT_EQ(role().getMyGem(), 1000);
  EXPECT_EQ(role().getMyCurEnergy(), 40);
  EXPECT_TRUE(receiver_.ids.empty());
}

}  // namespace
}  // namespace korve::test
