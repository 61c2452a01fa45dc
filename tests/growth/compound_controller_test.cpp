/*
 * Drives the compound controller through its events and checks the requests, the stored data and
 * the reports to its listener. An event may first raise a confirmation, and once that is accepted
 * a handler waits for the answer, which reply() delivers. Cards, coins and gems change only after
 * an answer with code 200. Reports stands in for the screen and keeps the ids it is told.
 */
#include "growth/compound/compound_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "net/network_mgr.h"
#include "quests/guide_helper.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// Piece 760 of the sample table compounds four into card 33 for 10000 coins, or at once for 20 gems.
constexpr int kPiece = 760, kGoal = 33;
// Does not fit in 32 bits (the largest is 4294967295), so a package id cut short on its way would
// no longer match.
constexpr std::uint64_t kBig = 5'000'000'000ull;

// Keeps the ids in order of arrival, so a test sees both which reports came and how many.
struct Reports : KvMessageCB {
  std::vector<int> ids;
  void updateUI(int messageId, const std::string& /*text*/) override { ids.push_back(messageId); }
};

class CompoundController : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyMoney(50000);
    role->setMyGem(100);
    data().setMyRoleInfo(role);
    controller_ = KvCompoundController::create();
    scene()->addChild(controller_);
  }
  void TearDown() override {
    // A test may end with a request still open, and the network manager is shared, so the handlers
    // are removed here.
    for (const int id : KvCompoundController::kReplies) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    controller_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvRoleInfo& role() { return *data().getMyRoleInfo(); }
  static void own(std::uint64_t id, int cardId) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(id);
    made->setItemLocalID(cardId);
    data().addCards(made);
  }
  // A registered handler is the sign that a request was sent and its answer is still awaited.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  void event(int id, std::uint64_t packageId = 0, std::uint64_t cardId = 0) {
    controller_->handEvent(id, &reports_, packageId, cardId);
    driver_.step();
  }
  void reply(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }

  Reports reports_;
  engine::Ref<KvCompoundController> controller_;
};

TEST_F(CompoundController, RefusalsSendNothingAndChangeNothing) {
  struct Case {
    const char* name;
    int event;
    int pieces, cardId;
    std::uint64_t coins;
    int gems;
    // Whether a confirmation comes up before the refusal. The price is checked only after OK, so
    // the cases short of coins or gems do ask.
    bool asks;
    std::string toast;
  };
  const Case cases[] = {
      {"three of four pieces", msg::Compound, 3, kPiece, 50000, 100, false, text("str_hint_hecheng_number_no", "")},
      {"a card id the table lacks", msg::Compound, 4, 9999, 50000, 100, false, ""},
      {"coins short when OK is pressed", msg::Compound, 4, kPiece, 9999, 100, true, text("str_hint_nomoney", "")},
      {"finishing without a table row", msg::CompoundSpeedUp, 1, 9999, 50000, 100, false, ""},
      {"gems short when OK is pressed", msg::CompoundSpeedUp, 1, kPiece, 50000, 19, true, text("str_hint_nogem", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cards of the case before would otherwise add to the pieces counted in this one.
    data().setTotalCards({});
    // The toast of the case before goes.
    if (engine::Node* toast = scene()->getChildByTag(TAG_TOAST)) toast->removeFromParent();
    for (int i = 0; i < c.pieces; ++i) own(kBig + i, c.cardId);
    role().setMyMoney(c.coins);
    role().setMyGem(c.gems);
    // Only the low 32 bits are the card id. For 760 the value passed is 30064771832; used whole,
    // it would match no table row and the confirmation would not appear.
    event(c.event, kBig, static_cast<std::uint64_t>(c.cardId) | (std::uint64_t{7} << 32));
    EXPECT_EQ(confirmation() != nullptr, c.asks);
    if (c.asks) {
      ASSERT_TRUE(answer(true));
    }
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_FALSE(pending(c.event));
    EXPECT_EQ(data().getTotalCards().size(), static_cast<std::size_t>(c.pieces));
    // 9999 coins is one below the price of 10000, and 19 gems one below 20, so these cases sit
    // right at the limit.
    EXPECT_EQ(role().getMyMoney(), c.coins);
    EXPECT_EQ(role().getMyGem(), c.gems);
  }
}

TEST_F(CompoundController, TheRunningCompoundIsTheLastRowAndOnlyTheOpeningAnswerAdvancesTheTour) {
  struct Case {
    const char* name;
    int event;
    std::string list;
    std::uint64_t pkgId;
    int cardId;
    double left;
    // How far the guide moves on: one step for the opening answer, none for the re-ask.
    int tourSteps;
  };
  const Case cases[] = {
      {"nothing runs", msg::CompoundList, "[]", 0, 0, 0, 1},
      {"two rows", msg::CompoundList,
       R"([{"cardId":759,"pkgId":11,"left":5},{"cardId":760,"pkgId":5000000000,"left":42.5}])", kBig, kPiece, 42.5, 1},
      {"the re-ask at 0", KvCompoundController::kReAsk, R"([{"cardId":760,"pkgId":12,"left":30}])", 12, kPiece, 30, 0},
  };
  KvRookieGuideHelper& guide = *KvRookieGuideHelper::getInstance();
  guide.startTour();
  guide.checkGroup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.ids.clear();
    // The guide's index carries over from case to case, so each case measures from its own start.
    const int step = guide.getIndex();
    event(c.event);
    // The re-ask goes out under the same message id as the opening request; getReAsk() tells them
    // apart.
    ASSERT_TRUE(pending(msg::CompoundList));
    EXPECT_TRUE(controller_->getReAsk() == (c.event == KvCompoundController::kReAsk));
    reply(msg::CompoundList, R"({"code":200,"data":{"list":)" + c.list + "}}");
    const KvCompoundUIData* running = data().getMyCompoundData();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getCompoundingPkgID(), c.pkgId);
    EXPECT_EQ(running->getCompoundingCardID(), c.cardId);
    EXPECT_DOUBLE_EQ(running->getCompoundingLeftTime(), c.left);
    // The listener hears the id of the event, not of the message: the re-ask comes back as kReAsk.
    EXPECT_EQ(reports_.ids, std::vector<int>{c.event});
    EXPECT_EQ(guide.getIndex(), step + c.tourSteps);
  }
  // The guide is a shared instance, and a tour left running would reach into later tests.
  guide.endTour();
}

TEST_F(CompoundController, StartingSpendsTheListedPiecesAndFinishingTurnsThePieceIntoItsGoal) {
  for (int i = 0; i < 4; ++i) own(kBig + i, kPiece);
  // An unrelated card, which must survive the spending.
  own(kBig + 9, 1);
  event(msg::Compound, kBig, kPiece);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(pending(msg::Compound));
  // The answer lists the spent pieces, kBig + 1 to kBig + 3. The piece that compounds is not among
  // them, so 5 - 3 = 2 cards remain.
  reply(msg::Compound, R"({"code":200,"data":{"list":[5000000001,5000000002,5000000003]}})");
  EXPECT_EQ(reports_.ids, std::vector<int>{msg::Compound});
  ASSERT_EQ(data().getTotalCards().size(), 2u);
  EXPECT_EQ(data().getCard(kBig)->getItemServerState(), ItemState::Compounding);
  EXPECT_NE(data().getCard(kBig + 9), nullptr);
  // 50000 - 10000; starting costs coins only.
  EXPECT_EQ(role().getMyMoney(), 40000u);
  EXPECT_EQ(role().getMyGem(), 100);

  // A refused finish changes nothing; the next one, as from a screen opened again, yields the goal card.
  event(msg::CompoundSpeedUp, kBig, kPiece);
  ASSERT_TRUE(answer(true));
  reply(msg::CompoundSpeedUp, R"({"code":541,"data":{}})");
  EXPECT_EQ(data().getCard(kBig)->getItemLocalID(), kPiece);
  EXPECT_EQ(role().getMyGem(), 100);
  controller_ = KvCompoundController::create();
  scene()->addChild(controller_);
  event(msg::CompoundSpeedUp, kBig, kPiece);
  ASSERT_TRUE(answer(true));
  reply(msg::CompoundSpeedUp, R"({"code":200,"data":{}})");
  // The card keeps its package id and changes its card id from 760 to 33, so the lookup by kBig
  // still finds it.
  EXPECT_EQ(data().getCard(kBig)->getItemLocalID(), kGoal);
  // 100 - 20: the refused attempt before cost nothing.
  EXPECT_EQ(role().getMyGem(), 80);
  EXPECT_EQ(reports_.ids.back(), msg::CompoundSpeedUp);
  EXPECT_EQ(data().getMessageDataByID(msg::CompoundSpeedUp), "");
}

}  // namespace
}  // namespace korve::test
