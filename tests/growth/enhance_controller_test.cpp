/*
 * Follows an enhance or advance request through its controller, from the button event to the
 * reply. An event is either refused with a message or leads to a confirmation; a yes checks stones
 * and coins, records the chosen stones and registers a handler for the reply. Only a successful
 * reply changes the data: it removes those stones, takes the coins for enhancing, changes the item
 * and raises the hero's attack if he wears it. The tests play the server by sending reply text
 * through the shared network manager.
 */
#include "growth/enhance/qiang_hua_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "growth/formulas.h"
#include "net/network_mgr.h"
#include "ui/controller/request.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// A warrior hero with 100000 coins. The sample table's items used here: 1 white sword (highest rank 10), 2 green
/// sword (20), 6 red sword (no goal). Blue enhance stones are card 769, blue evolve stones card 774 (what a green
/// item advances with), green ones card 773.
class EnhanceController : public AppTest {
 protected:
  // The round figures of 100000 coins and 1000 attack are the starting points from which the tests
  // work out what a success has taken and added.
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyJob(1);
    role->setMyMoney(100000);
    role->setMyAtk(1000);
    data().setMyRoleInfo(role);
    controller_ = KvQiangHuaController::create();
    scene()->addChild(controller_);
  }
  void TearDown() override {
    // Handlers are kept in the shared network manager, so both are taken out here; one left by a
    // request without a reply would otherwise still be registered after this test.
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::Enhance);
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::Advance);
    controller_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvRoleInfo& role() { return *data().getMyRoleInfo(); }
  /// An item in the package, or worn by the hero.
  static KvServerBaseItemInfo* equip(std::uint64_t id, int typeId, int rank, bool heroWears = false) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Equipment);
    made->setItemServerID(id);
    made->setItemLocalID(typeId);
    made->setStrengthenRank(rank);
    // A worn item is recorded twice: among the worn items, and by id in the role's own list. The
    // role's list is replaced, so it names only the last item made this way.
    if (heroWears) {
      data().addEquipToBody(made);
      role().setEquipments({id});
    } else {
      data().addEquipToPackage(made);
    }
    return made;
  }
  static void stone(std::uint64_t id, int cardId, ItemState state = ItemState::Idle) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(id);
    made->setItemLocalID(cardId);
    made->setItemServerState(state);
    data().addCards(made);
  }
  // A registered handler means that a request is waiting for its reply, so its absence shows that
  // nothing was sent.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  // The event ids are the message ids themselves, which lets a test use one value both to start an
  // action and to look for its handler.
  void start(int event, std::uint64_t item, std::int64_t colour = 3) {
    controller_->handEvent(event, nullptr, item, colour);
    driver_.step();
  }
  // Hands the text to the handler registered for this id, as if the server had answered, and runs
  // a frame for the effects.
  void reply(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }

  engine::Ref<KvQiangHuaController> controller_;
};

TEST_F(EnhanceController, RefusalsSendNothingAndChangeNothing) {
  // The field asks tells the two kinds of refusal apart: those made at once, and those made only
  // after the player has said yes to the confirmation.
  struct Case {
    const char* name;
    int event;
    int typeId, rank;
    std::vector<int> stones;  // card ids; a negative one is a stone being compounded
    std::uint64_t coins;
    bool asks;
    std::string toast;
  };
  const std::string noStones = text("str_hint_evl_no", "");
  // The cases also fix the order of the checks. With one stone and no coins, the message is about
  // stones. The coin case has 62499, one less than the 62500 that the step from rank 4 costs. For
  // advancing, a missing goal is reported even at rank 60, and the rank is checked before the
  // stones.
  const Case cases[] = {
      {"at the highest rank",
       msg::Enhance,
       2,
       20,
       {769, 769},
       100000,
       false,
       "装备已经达到最大强化等级!请先进阶此装备!"},
      {"one idle stone and one compounding", msg::Enhance, 2, 0, {-769, 769}, 100000, true, noStones},
      {"too few stones comes before too few coins", msg::Enhance, 2, 0, {769}, 0, true, noStones},
      {"too few coins", msg::Enhance, 2, 4, {769, 769}, 62499, true, text("str_hint_nomoney", "")},
      {"no goal", msg::Advance, 6, 60, {}, 100000, false, "装备已经达到最大进阶等级!"},
      {"below the highest rank", msg::Advance, 2, 19, {774, 774, 774, 774}, 100000, false, "请先把装备强化到最大等级!"},
      {"three of four stones idle", msg::Advance, 2, 20, {774, 774, 774, -774}, 100000, true, "进阶石不够!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    role().setMyMoney(c.coins);
    equip(50, c.typeId, c.rank);
    std::uint64_t id = 60;
    // The sign only carries the state: -774 becomes card 774 in the compounding state, and 774 the
    // same card idle. The ids run from 60 upwards.
    for (const int card : c.stones)
      stone(id++, card < 0 ? -card : card, card < 0 ? ItemState::Compounding : ItemState::Idle);
    start(c.event, 50);
    EXPECT_EQ(confirmation() != nullptr, c.asks);
    if (c.asks) {
      ASSERT_TRUE(answer(true));
    }
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_FALSE(pending(c.event));
    EXPECT_EQ(role().getMyMoney(), c.coins);
    // The count includes the stones being compounded, so it must equal the length of the case's
    // list whatever their state.
    EXPECT_EQ(data().getTotalCards().size(), c.stones.size());
    EXPECT_EQ(data().getEquip(50)->getStrengthenRank(), c.rank);
    TearDown();
  }
}

TEST_F(EnhanceController, EnhanceAsksThePriceOfTheNextRankAndAppliesItOnSuccess) {
  struct Case {
    int rank, price;
  };
  for (const Case c : {Case{0, 2500}, Case{4, 62500}}) {
    SCOPED_TRACE(c.rank);
    SetUp();
    KvServerBaseItemInfo* sword = equip(50, 2, c.rank, true);
    // Worked out before the request, while the sword still has its old rank; after the success the
    // same call would describe the step that follows.
    const engine::Ref<AddedAttributes> gain = KvServerAlgUtil::getEquipDiffAfterStrenthen(sword, 1);
    ASSERT_GT(gain->atk, 0);
    // A compounding stone comes first and must be skipped.
    stone(59, 769, ItemState::Compounding);
    stone(60, 769);
    stone(61, 769);
    stone(62, 769);
    start(msg::Enhance, 50);
    ASSERT_NE(confirmation(), nullptr);
    // The question must name the price, the blue colour and the count of two stones, all for the
    // rank about to be reached.
    EXPECT_NE(driver_.findByText(text("str_hint_dec_condition", "", c.price, text("str_equip_color_3", ""), 2)),
              nullptr);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(pending(msg::Enhance));
    // The first two idle stones are taken in the order they were stored. Stone 59 is passed over,
    // and 62 is left because two are enough.
    EXPECT_EQ(controller_->getPendingStones(), (std::vector<std::uint64_t>{60, 61}));
    reply(msg::Enhance, R"({"code":200,"data":{}})");
    // From 100000 coins this leaves 97500 at rank 0 and 37500 at rank 4.
    EXPECT_EQ(role().getMyMoney(), 100000u - c.price);
    // The hero's attack grows because equip() was told that he wears the sword.
    EXPECT_EQ(role().getMyAtk(), 1000 + gain->atk);
    EXPECT_EQ(sword->getStrengthenRank(), c.rank + 1);
    EXPECT_EQ(data().getCard(60), nullptr);
    EXPECT_EQ(data().getCard(61), nullptr);
    // The stone being compounded and the spare one must both survive, so exactly the recorded ids
    // are removed and not just any two blue stones.
    EXPECT_NE(data().getCard(59), nullptr);
    EXPECT_NE(data().getCard(62), nullptr);
    TearDown();
  }
}

TEST_F(EnhanceController, ARefusedEnhanceKeepsItsStonesAndTheNextSuccessSpendsOnlyItsOwn) {
  KvServerBaseItemInfo* sword = equip(50, 1, 0);
  stone(60, 769);
  stone(61, 769);
  start(msg::Enhance, 50);
  ASSERT_TRUE(answer(true));
  // Any code but success has to leave coins, rank and stones as they were; the player only sees
  // the message that belongs to 470.
  reply(msg::Enhance, R"({"code":470})");
  EXPECT_EQ(toastText(), KvRequest::errorText(470));
  EXPECT_EQ(role().getMyMoney(), 100000u);
  EXPECT_EQ(sword->getStrengthenRank(), 0);
  EXPECT_EQ(data().getTotalCards().size(), 2u);

  // The player loses stone 60 elsewhere and gains 62; the next request names 61 and 62 and spends only them.
  data().removeCards(60);
  stone(62, 769);
  stone(63, 769);
  start(msg::Enhance, 50);
  ASSERT_TRUE(answer(true));
  // The list is made anew for each request. If the refused one had left its entries behind, stone
  // 60 would still be in it although the player no longer has it.
  EXPECT_EQ(controller_->getPendingStones(), (std::vector<std::uint64_t>{61, 62}));
  reply(msg::Enhance, R"({"code":200})");
  EXPECT_EQ(data().getTotalCards().size(), 1u);
  EXPECT_NE(data().getCard(63), nullptr);
  EXPECT_EQ(sword->getStrengthenRank(), 1);
  // A second copy of the reply finds no handler and spends nothing more.
  reply(msg::Enhance, R"({"code":200})");
  // One price in total, 97500 coins left: neither the refused request nor the repeated reply has
  // taken anything.
  EXPECT_EQ(role().getMyMoney(), 100000u - 2500u);
}

TEST_F(EnhanceController, AdvanceTurnsTheItemIntoItsGoalAtTheSameRankForStonesAlone) {
  // Rank 10 is the highest for the white sword, which is what allows it to advance.
  KvServerBaseItemInfo* sword = equip(50, 1, 10, true);
  const engine::Ref<AddedAttributes> gain = KvServerAlgUtil::getEquipDiffAfterEvolve(sword, 1);
  ASSERT_GT(gain->atk, 0);
  for (std::uint64_t id = 60; id < 65; ++id) stone(id, 773);
  // The colour passed is the default 3, yet green stones, colour 2, are asked for and spent:
  // advancing does not go by this argument.
  start(msg::Advance, 50);
  ASSERT_NE(confirmation(), nullptr);
  // The count is written as 4L because the format reads it with %ld, which needs a long.
  EXPECT_NE(driver_.findByText(formatText("进阶此装备需要消耗%s强化石%ld", text("str_equip_color_2", ""), 4L)),
            nullptr);
  ASSERT_TRUE(answer(true));
  // Five stones are in stock and four are needed, so stone 64 is the one left at the end.
  EXPECT_EQ(controller_->getPendingStones(), (std::vector<std::uint64_t>{60, 61, 62, 63}));
  reply(msg::Advance, R"({"code":200})");
  // The same record becomes the green sword, so its package id stays 50 and the rank of 10 carries
  // over. Coins are not touched.
  EXPECT_EQ(sword->getItemLocalID(), 2);
  EXPECT_EQ(sword->getStrengthenRank(), 10);
  EXPECT_EQ(role().getMyMoney(), 100000u);
  EXPECT_EQ(role().getMyAtk(), 1000 + gain->atk);
  EXPECT_EQ(data().getTotalCards().size(), 1u);
}

TEST_F(EnhanceController, AReplyAfterTheControllerHasGoneChangesNothing) {
  KvServerBaseItemInfo* sword = equip(50, 1, 0);
  stone(60, 769);
  stone(61, 769);
  start(msg::Enhance, 50);
  ASSERT_TRUE(answer(true));
  // The scene and the test each hold the controller, so it has to leave both before it can go
  // while its request is still waiting.
  controller_->removeFromParent();
  controller_ = nullptr;
  driver_.step();
  // A successful reply that comes too late must neither reach the old controller nor spend the
  // stones it had recorded.
  reply(msg::Enhance, R"({"code":200})");
  EXPECT_EQ(sword->getStrengthenRank(), 0);
  EXPECT_EQ(role().getMyMoney(), 100000u);
  EXPECT_EQ(data().getTotalCards().size(), 2u);
}

}  // namespace
}  // namespace korve::test
