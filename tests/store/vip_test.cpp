/*
 * Tests the VIP page by giving it a role and hand-written server replies, then reading back its
 * labels, reward slots, progress bar and reward button. The fixture puts a fresh role into the
 * shared data manager; `open` then sets level and experience, adds the page to the scene and
 * delivers the list of taken rewards. `take` passes the reward event to the page's controller, and
 * `reply` plays the server's answer. Role, bags and network handlers sit behind singletons, so the
 * tear-down has to clear what a page leaves registered.
 */
#include "store/vip/vip_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/refresh_names.h"
#include "growth/detail/card_detail.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "store/vip/vip_controller.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// The VIP page over the sample VIP table (level L needs the experience 0, 60, 300, 1000, 2000, 5000, 10000, ...
/// and gives 10000 L coins, 20 L gems, 3 + L horns, bags of 100 + 10 L cards and 60 + 10 L items, the card
/// 740 + L mod 4), for a role with card and equipment bags of 50 holding 10 each.
class VipPage : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyGem(100);
    role->setMyMoney(5000);
    role->setMyBroadNumber(2);
    role->setMyCardTotalPackageSize(50);
    role->setMyEquipTotalPackageSize(50);
    data().setMyRoleInfo(role);
    // Cards get the server ids 1 to 10 and equipment 101 to 110, clear of the ids from 1000 and
    // 2000 that the full-bag test adds on top.
    for (std::uint64_t id = 1; id <= 10; ++id) {
      data().addCards(id, 1);
      data().addEquipToPackage(100 + id, 1);
    }
  }
  void TearDown() override {
    // A test may end with a request still unanswered, and its handler would then stay in the
    // shared network manager after the page is gone. The frame runs once the fixture has dropped
    // its reference and before the base class takes the rest down.
    for (const int id : {msg::VipInfo, msg::VipReward}) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    body_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvRoleInfo& role() { return *data().getMyRoleInfo(); }
  // A registered handler stands for a request that still waits for its answer, so this tells
  // whether the page asked the server at all.
  static bool pending(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  void reply(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }
  /// Opens the page for a role of that VIP level and experience; a state list answers 420 when given.
  KvVipBody& open(int level, int exp,
                  const char* state = R"({"code":200,"data":{"state":[0,0,0,0,0,0,0,0,0,0,0,0,0]}})") {
    // Level and experience go in before the page is created, because the level it opens on follows
    // from the role's.
    role().setMyVipLevel(level);
    role().setMyVipExp(exp);
    body_ = KvVipBody::create();
    scene()->addChild(body_);
    driver_.step();
    if (state != nullptr) reply(msg::VipInfo, state);
    return *body_;
  }
  std::string shown(const char* name) const {
    auto* label = body_->getLayout()->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  std::vector<std::string> privileges() const {
    std::vector<std::string> lines;
    for (const auto& item : body_->getList()->getItems()) {
      if (auto* label = item->findWidget<engine::Text>("Vip_List_Widget_Value")) lines.push_back(label->getString());
    }
    return lines;
  }
  /// The pictures in a reward slot: the reward's picture, and a card cell when the slot holds the card.
  std::size_t picturesIn(int slot) const { return body_->getSlot(slot)->getChildren().size(); }
  /// Asks for the reward of the player's own level.
  void take() {
    while (body_->getViewedLevel() > role().getMyVipLevel()) body_->lastLevel();
    // From VIP 3 the page opens on level 4, so one step back reaches 3. The event goes straight to
    // the controller rather than through a tap, so the button's touch state is not exercised here.
    body_->getController()->handEvent(msg::VipReward, body_.get(), body_->getViewedLevel());
    driver_.step();
  }

  engine::Ref<KvVipBody> body_;
};

TEST_F(VipPage, OpensOnTheNextLevelUpToTenAndPagesWithinOneToTwelve) {
  const struct { int vip, opened; } cases[] = {{0, 1}, {2, 3}, {9, 10}, {10, 10}, {11, 10}, {12, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vip);
    KvVipBody& page = open(c.vip, 0);
    EXPECT_EQ(page.getViewedLevel(), c.opened);
    EXPECT_EQ(shown("Vip_Content_Title_Hint"), formatText("VIP%d特权", c.opened));
    // The fixture's reference keeps the page alive until the next `open` replaces it; without the
    // removal the pages of earlier cases would pile up in the scene.
    body_->removeFromParent();
  }
  KvVipBody& page = open(0, 0);
  page.lastLevel();
  EXPECT_EQ(page.getViewedLevel(), 1);
  // Eleven steps lead from 1 to 12, and the other nine must change nothing. Paging thus reaches
  // further than opening, which stops at 10.
  for (int n = 0; n < 20; ++n) page.nextLevel();
  EXPECT_EQ(page.getViewedLevel(), 12);
  EXPECT_EQ(shown("Vip_Content_Bottom_Hint"), "累积充值1000000宝石升级到VIP12");
}

TEST_F(VipPage, ProgressNeverShowsNegativeGemsOrLeavesTheBar) {
  // VIP 11 opens on level 10 (200000) with more experience than that level needs.
  open(11, 600000);
  EXPECT_EQ(shown("VIP_Level_Value_Text"), "600000/200000");
  EXPECT_EQ(shown("VIP_Level_Hint_Next_Value"), "0宝石");
  EXPECT_FLOAT_EQ(body_->getLayout()->findWidget<engine::LoadingBar>("VIP_Level_Value_Bar")->getPercent(), 100);
  body_->removeFromParent();
  open(2, 150);
  // The page views level 3, which needs 1000: 1000 - 150 leaves 850 gems, and 150 / 1000 fills 15
  // percent of the bar.
  EXPECT_EQ(shown("VIP_Level_Hint_Next_Value"), "850宝石");
  EXPECT_FLOAT_EQ(body_->getLayout()->findWidget<engine::LoadingBar>("VIP_Level_Value_Bar")->getPercent(), 15);
  // A purchase refreshes the page without moving the level viewed.
  role().setMyVipLevel(3);
  role().setMyVipExp(1200);
  // No frame runs between the post and the checks, so the page has to update inside the
  // notification itself. It stays on level 3, although a page newly opened at VIP 3 would start on
  // 4.
  engine::notifications().post(refresh::Vip, nullptr);
  EXPECT_EQ(shown("VIP_Level_Value_Text"), "1200/1000");
  EXPECT_EQ(shown("VIP_Level_Hint_Next_Value"), "0宝石");
  EXPECT_TRUE(body_->getRewardButton()->isTouchEnabled()) << "level 3 is reached now";
}

TEST_F(VipPage, PrivilegeLinesShowDiscountsAsDecimalsLeaveOutNoDiscountAndEndWithTheSpeed) {
  const struct {
    int index, value;
    std::string line;
  } cases[] = {
      {0, 6, "每日可购买体力6次"},
      {20, 90, "进化与合成时间9.0折"},
      {21, 95, "商城购物9.5折"},
      {21, 100, ""},
      {20, 100, ""},
      {22, 3, "VIP4开启3倍速!"},
      {22, 100, "VIP4开启100倍速!"},
  };
  // Of 23 entries, index 22 is the last and holds the speed. What a value means depends on its
  // index: 100 is no discount at 20 and 21 and gives an empty line, but at 22 it is an ordinary
  // speed.
  for (const auto& c : cases) {
    EXPECT_EQ(KvVipBody::privilegeText(4, c.index, 23, c.value), c.line) << c.index << " " << c.value;
  }
  // The sample level 4: every daily limit, then both discounts of 0.9 and the double speed; no zero is listed.
  open(3, 1200);
  const std::vector<std::string> lines = privileges();
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[20], "进化与合成时间9.0折");
  EXPECT_EQ(lines[21], "商城购物9.0折");
  EXPECT_EQ(lines.back(), "VIP4开启2倍速!");
}

TEST_F(VipPage, RewardsFillTheSlotsInOrderAndTheCardSharesTheLastOne) {
  open(1, 100);
  // VIP 1 opens on level 2, whose row gives 20 × 2 = 40 gems, 10000 × 2 = 20000 coins and 3 + 2 =
  // 5 horns.
  EXPECT_EQ(body_->getSlotText(0)->getString(), "40");
  EXPECT_EQ(body_->getSlotText(1)->getString(), "20000");
  EXPECT_EQ(body_->getSlotText(2)->getString(), "5");
  EXPECT_EQ(picturesIn(0), 1u);
  EXPECT_EQ(picturesIn(1), 1u);
  EXPECT_EQ(picturesIn(2), 2u) << "the horns' picture and the card cell";
  // Paging rebuilds the slots rather than adding to them.
  body_->nextLevel();
  body_->lastLevel();
  EXPECT_EQ(picturesIn(2), 2u);
}

TEST_F(VipPage, TouchingTheRewardCardOpensItsDetail) {
  const auto detail = [this]() -> KvCardDetail* {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<KvCardDetail*>(child)) return found;
    }
    return nullptr;
  };
  open(1, 100);
  const engine::Ref<engine::ImageView> shared = body_->getSlot(2);
  // The tap goes through the scene's hit test at the slot's centre, so the card cell must receive
  // it there although the horns' picture lies in the same slot. Level 2 gives card 740 + 2 = 742.
  driver_.tap(Driver::centreOf(*shared));
  ASSERT_NE(detail(), nullptr);
  EXPECT_EQ(detail()->getItemServerInfo()->getItemLocalID(), 742);
}

TEST_F(VipPage, TheRewardButtonFollowsTheLevelReachedAndTheTakenList) {
  // The server's list covers levels 0 to 2 only; level 2 is taken.
  open(3, 1200, R"({"code":200,"data":{"state":[0,0,1]}})");
  engine::Button* button = body_->getRewardButton();
  const struct {
    int level;
    bool enabled, touchable;
  } cases[] = {{3, true, true}, {2, true, false}, {1, true, true}, {4, false, false}};
  // The page starts on level 4 and is walked to 3, 2, 1 and back to 4. Level 3 lies past the end
  // of the list and counts as not taken; a taken level keeps the button enabled but untouchable,
  // an unreached one loses both.
  for (const auto& c : cases) {
    while (body_->getViewedLevel() > c.level) body_->lastLevel();
    while (body_->getViewedLevel() < c.level) body_->nextLevel();
    EXPECT_EQ(button->isEnabled(), c.enabled) << c.level;
    EXPECT_EQ(button->isTouchEnabled(), c.touchable) << c.level;
  }
}

TEST_F(VipPage, TakingARewardCreditsTheRowAndMarksTheLevel) {
  open(3, 1200, R"({"code":200,"data":{"state":[0,0,0,0,0,0,0,0,0,0,0,0,0]}})");
  take();
  ASSERT_TRUE(pending(msg::VipReward));
  // The package id is the largest unsigned 64-bit value, which would come out changed if it passed
  // through a double on the way to the card.
  reply(msg::VipReward, R"({"code":200,"data":{"pkgId":18446744073709551615,"cardId":743}})");
  EXPECT_EQ(toastText(), "领取成功!");
  // Level 3 adds 60 gems to 100, 30000 coins to 5000 and 6 horns to 2. The bag sizes of the row
  // are added to the 50 places the role has, not put in their stead.
  EXPECT_EQ(role().getMyGem(), 160);
  EXPECT_EQ(role().getMyMoney(), 35000u);
  EXPECT_EQ(role().getMyBroadNumber(), 8);
  EXPECT_EQ(role().getMyCardTotalPackageSize(), 50 + 130);
  EXPECT_EQ(role().getMyEquipTotalPackageSize(), 50 + 90);
  ASSERT_EQ(data().getTotalCards().size(), 11u);
  EXPECT_EQ(data().getTotalCards().back()->getItemServerID(), 18446744073709551615u);
  EXPECT_EQ(role().getMyVipReward()[3], 1);
  EXPECT_FALSE(body_->getRewardButton()->isEnabled());
}

TEST_F(VipPage, ARewardWithoutACardAddsOnlyCurrenciesAndALevelBeyondTheListStaysUnlisted) {
  open(3, 1200, R"({"code":200,"data":{"state":[0,0]}})");
  take();
  reply(msg::VipReward, R"({"code":200,"data":null})");
  EXPECT_EQ(data().getTotalCards().size(), 10u);
  EXPECT_EQ(role().getMyGem(), 160);
  // Level 3 has no entry in a list of two, and taking its reward must neither write past the end
  // nor lengthen the list.
  EXPECT_EQ(role().getMyVipReward(), (std::vector<std::int32_t>{0, 0}));
}

TEST_F(VipPage, ARewardWhoseCardCannotBeReadAddsNoCard) {
  open(3, 1200, R"({"code":200,"data":{"state":[0,0]}})");
  take();
  // Unlike the null above, the data is an object here but lacks both card fields; the currencies
  // are credited all the same.
  reply(msg::VipReward, R"({"code":200,"data":{}})");
  EXPECT_EQ(data().getTotalCards().size(), 10u);
  EXPECT_EQ(role().getMyGem(), 160);
}

TEST_F(VipPage, FullBagsOfferTheirScreenAndARefusalChangesNothing) {
  const struct {
    const char* name;
    int cardsMore, equipsMore;
    const char* offer;
  } cases[] = {
      {"card bag full", 39, 0, "卡包快满了,请先去清理!"},
      {"equipment bag full", 0, 39, "装备包裹快满了，请先去清理!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up and torn down by hand around each case, so that the cards of the first
    // do not count in the second. The last SetUp below has no partner here, as the framework's own
    // TearDown closes it.
    SetUp();
    // With the 10 already there, 39 more make 49 of 50: the offer must come while one place is
    // still free.
    for (int n = 0; n < c.cardsMore; ++n) data().addCards(1000 + n, 1);
    for (int n = 0; n < c.equipsMore; ++n) data().addEquipToPackage(2000 + n, 1);
    open(3, 1200);
    take();
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(confirmation()->getMessage(), c.offer);
    EXPECT_FALSE(pending(msg::VipReward));
    ASSERT_TRUE(answer(false));
    EXPECT_NE(body_->getParent(), nullptr) << "Cancel only closes the offer";
    TearDown();
  }
  SetUp();
  open(3, 1200);
  take();
  // Any gain or mark made before the answer is known would show here: the gems stay at 100, level
  // 3 stays untaken and the button can be pressed again.
  reply(msg::VipReward, R"({"code":365,"data":null})");
  EXPECT_EQ(role().getMyGem(), 100);
  EXPECT_EQ(role().getMyVipReward()[3], 0);
  EXPECT_TRUE(body_->getRewardButton()->isTouchEnabled());
}

}  // namespace
}  // namespace korve::test
