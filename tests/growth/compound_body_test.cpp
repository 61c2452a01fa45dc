/*
 * Checks the slots, labels and countdown of the compound screen against answers written in the
 * tests. reply() hands a message to the network manager and steps the driver once, so the screen
 * has reacted when it returns. Some reports are given straight to updateUI() instead, without a
 * request or a confirmation. Time passes only through driver steps, about sixty to a second.
 */
#include "growth/compound/he_ceng_body.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "growth/compound/compound_controller.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/sprite.h"

namespace korve::test {
namespace {

// Sample table: piece 760 compounds four into card 33 in 1800 s; blue stone 769 three into purple stone 770, which
// has no skill.
constexpr int kPiece = 760, kBlueStone = 769;

class CompoundBody : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyMoney(50000);
    // The VIP level shortens the compound time, which the countdown test relies on.
    role->setMyVipLevel(8);
    data().setMyRoleInfo(role);
    body_ = KvHeCengBody::create();
    ASSERT_NE(body_, nullptr);
    scene()->addChild(body_);
  }
  void TearDown() override {
    body_->removeFromParent();
    // The reference is dropped and a step taken before the base class tears down, so the screen
    // does not outlive the app.
    body_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  static KvServerBaseItemInfo* own(std::uint64_t id, int cardId) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(id);
    made->setItemLocalID(cardId);
    data().addCards(made);
    return made;
  }
  void reply(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }
  std::string info(const char* name) const {
    auto* label = body_->getRoot()->findWidget<engine::Text>(name);
    // A missing label reads differently from an empty one, so a check for "" also proves that the
    // label exists.
    return label ? label->getString() : "<none>";
  }
  static std::string running(std::uint64_t pkgId, int seconds) {
    return R"({"code":200,"data":{"list":[{"cardId":760,"pkgId":)" + std::to_string(pkgId) + R"(,"left":)" +
           std::to_string(seconds) + "}]}}";
  }

  engine::Ref<KvHeCengBody> body_;
};

TEST_F(CompoundBody, SlotsShowWhatTheFragmentNeedsAndANewGoalReplacesTheOld) {
  KvServerBaseItemInfo* piece = own(11, kPiece);
  KvServerBaseItemInfo* stone = own(12, kBlueStone);
  reply(msg::CompoundList, R"({"code":200,"data":{"list":[]}})");
  body_->updateUiFromListIndex(piece);
  EXPECT_NE(info("JinHua_Info_Skill01_Value"), "");
  body_->updateUiFromListIndex(stone);
  EXPECT_EQ(body_->getSelectedPackageId(), 12u);
  EXPECT_EQ(body_->getSelectedCardId(), kBlueStone);
  // One node, not two: the stone's picture has replaced the piece's instead of being laid over it.
  EXPECT_EQ(body_->getRoot()->findWidget("HeCeng_Head")->getNodes().size(), 1u);
  EXPECT_EQ(info("JinHua_Info_Skill01_Value"), "") << "the stone has no skill";

  // Three stones are needed and one is owned.
  const struct {
    bool used;
    std::string text;
  } slots[] = {{true, "1/1"}, {true, "0/1"}, {true, "0/1"}, {false, ""}};
  for (int i = 0; i < KvHeCengBody::kSlots; ++i) {
    SCOPED_TRACE(i);
    engine::Button* slot = body_->getSlot(i);
    EXPECT_EQ(slot->getNodes().size(), slots[i].used ? 1u : 0u);
    EXPECT_EQ(body_->getSlotText(i)->isVisible(), slots[i].used);
    if (!slots[i].used) continue;
    EXPECT_EQ(body_->getSlotText(i)->getString(), slots[i].text);
    const engine::Color ink = body_->getSlotText(i)->getTextColor();
    // The green part of the ink tells an owned ingredient (245) from a missing one (25).
    EXPECT_EQ(ink.g, i == 0 ? 245 : 25);
    // The grey tint is on the first child of the slot's node, so that is where the colour is read.
    engine::Node* head = slot->getNodes().front()->getChildren().front();
    EXPECT_EQ(head->getColor().r, i == 0 ? 255 : 100) << "a missing one is greyed";
  }
}

TEST_F(CompoundBody, AStartCountsTheDiscountedTimeAndAReAskThatStillFindsItRunningCountsOn) {
  KvServerBaseItemInfo* piece = own(11, kPiece);
  reply(msg::CompoundList, R"({"code":200,"data":{"list":[]}})");
  body_->updateUiFromListIndex(piece);
  // Reports a successful start directly, so no coins or pieces are needed here.
  body_->updateUI(msg::Compound, "");
  // 1800 s at the VIP 8 discount of 0.8.
  EXPECT_FLOAT_EQ(body_->getSecondsLeft(), 1440.0f);
  EXPECT_FALSE(body_->getRoot()->findWidget("HeCeng_Confirm")->isVisible());
  EXPECT_TRUE(body_->getRoot()->findWidget("HeCeng_SpeedUp")->isVisible());

  body_->getController()->handEvent(msg::CompoundList, body_.get());
  // The seconds left in the answer replace the 1440 the screen had worked out itself.
  reply(msg::CompoundList, running(11, 2));
  EXPECT_FLOAT_EQ(body_->getSecondsLeft(), 2.0f);
  // 61 steps pass the first second, so 2 becomes 1; the next 60 bring it to 0.
  driver_.step(61);
  EXPECT_EQ(body_->getTimerText()->getString(), "00:01");
  driver_.step(60);
  ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::CompoundList)) << "asked again at 0";
  reply(msg::CompoundList, running(11, 30));
  // Reaching 0 is not success by itself: the answer says 30 s are left, so the count goes on from
  // there.
  EXPECT_EQ(body_->getResultPicture(), nullptr);
  EXPECT_TRUE(body_->getRoot()->findWidget("ImageView_Hero_Timer")->isVisible());
  driver_.step(61);
  EXPECT_EQ(body_->getTimerText()->getString(), "00:29");

  // Once nothing runs any more the idle look and the success picture follow.
  data().setMyCompoundData(KvCompoundUIData::create());
  // The screen takes its state from the compound data set just above; a fresh record names no
  // running package.
  body_->updateUI(18, "");
  EXPECT_NE(body_->getResultPicture(), nullptr);
  EXPECT_TRUE(body_->getRoot()->findWidget("HeCeng_Confirm")->isVisible());
  EXPECT_EQ(body_->getSelectedPackageId(), 0u);
}

}  // namespace
}  // namespace korve::test
