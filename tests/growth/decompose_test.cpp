/*
 * Takes the decompose screen from the pick list to the server's answer and checks what becomes of
 * the items, the coins and the choice. choose() ticks records in the list and presses OK, start()
 * presses the start button, and reply() answers the request. In between, the choice lives in the
 * screen and in the shared decomposed data, while the controller holds the records it has sent.
 * Tests compare package ids, because row numbers shift as cards come and go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "growth/decompose/fen_jie_body.h"
#include "growth/decompose/fen_jie_controller.h"
#include "growth/decompose/fen_jie_view_adapter.h"
#include "growth/equip/move_equips_pop.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/check_box.h"
#include "ui/controller/request.h"
#include "ui/popups/cb_list.h"

namespace korve::test {
namespace {

/// The decompose screen on its own, for a role with 1000 coins and room for 100 cards. Card 7 is a blue card, 10 a
/// purple one; equipment 3 is a blue sword.
class Decompose : public AppTest {
 protected:
  // The role has to exist before the body, and the step after adding it lets the scene take it in.
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyMoney(1000);
    role->setMyCardTotalPackageSize(100);
    data().setMyRoleInfo(role);
    body_ = KvFenJieBody::create();
    scene()->addChild(body_);
    driver_.step();
  }
  void TearDown() override {
    // Some tests end with the request still open, so its handler is removed before the screen
    // goes.
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::Decompose);
    body_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  // The new card goes straight into the shared data; its state decides whether the pick list will
  // offer it.
  static KvServerBaseItemInfo* card(std::uint64_t id, int cardId = 7, ItemState state = ItemState::Idle) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Card);
    made->setItemServerID(id);
    made->setItemLocalID(cardId);
    made->setItemServerRank(1);
    made->setItemServerState(state);
    data().addCards(made);
    return made;
  }
  static KvServerBaseItemInfo* equip(std::uint64_t id) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(ItemType::Equipment);
    made->setItemServerID(id);
    made->setItemLocalID(3);
    data().addEquipToPackage(made);
    return made;
  }
  KvFenJieController* controller() const { return dynamic_cast<KvFenJieController*>(body_->getController()); }
  static std::vector<std::uint64_t> ids(const ItemList& records) {
    std::vector<std::uint64_t> out;
    for (const auto& record : records) out.push_back(record->getItemServerID());
    return out;
  }
  // Calls the touch handler itself, so the button's place on the screen does not matter, then
  // steps once.
  void press(engine::Widget* button) {
    body_->buttonTouchHandler(button, engine::TouchEventType::Ended);
    driver_.step();
  }
  /// Opens the pick list, ticks the rows of these package ids and presses OK.
  void choose(const std::vector<std::uint64_t>& packageIds) {
    press(body_->getHead());
    KvCBList* list = body_->getPickList();
    ASSERT_NE(list, nullptr);
    auto* adapter = dynamic_cast<KvFenJieViewAdapter*>(list->getAdapter());
    for (const std::uint64_t id : packageIds) {
      // The adapter's index and the row's index are the same, so the record found by id leads to
      // its check box.
      for (int i = 0; i < adapter->getDataSize(); ++i) {
        if (adapter->getDataByIndex(i)->getItemServerID() != id) continue;
        auto* row = dynamic_cast<engine::Widget*>(list->getList()->getItem(i));
        ASSERT_NE(row, nullptr);
        auto* box = row->findWidget<engine::CheckBox>("Hero_List_Item_CB");
        // A real tap both changes the box and reports the event; here each has to be done by hand,
        // the box first.
        box->setSelected(true);
        adapter->selectedStateEvent(box, engine::CheckBox::Event::Selected);
      }
    }
    list->buttonTouchHandler(list->getOkButton(), engine::TouchEventType::Ended);
    driver_.step();
  }
  void start() { press(body_->getStartButton()); }
  void reply(const std::string& text) {
    KvNetworkMgr::getInstance()->send(msg::Decompose, text);
    driver_.step();
  }
  static bool pending() { return KvNetworkMgr::getInstance()->hasHandler(msg::Decompose); }
  // The success picture is known by being a sprite directly under the body at z-order 100.
  bool successShown() const {
    const auto& children = body_->getChildren();
    return std::any_of(children.begin(), children.end(), [](engine::Node* child) {
      return dynamic_cast<engine::Sprite*>(child) != nullptr && child->getLocalZOrder() == 100;
    });
  }
  // Looks only at sounds from this position on, so one played earlier in the test does not count.
  bool comboSounded(std::size_t since) const {
    const auto& sounds = driver_.sounds();
    return std::find(sounds.begin() + std::ptrdiff_t(since), sounds.end(), "sfx_comb.mp3") != sounds.end();
  }

  engine::Ref<KvFenJieBody> body_;
};

TEST_F(Decompose, TheCardPackageMustHoldAStoneForEachPieceOfEquipment) {
  // The two sides of the limit: with three pieces of equipment chosen, 97 owned cards are one too
  // many and 96 still go through.
  for (const int owned : {97, 96}) {
    SCOPED_TRACE(owned);
    SetUp();
    // One fewer than owned, as the chosen card 1 makes up the number. Ids from 1000 keep clear of
    // the chosen 1 to 4.
    for (int i = 0; i < owned - 1; ++i) card(1000 + i, 740);  // experience cards, never listed
    card(1, 10);
    for (std::uint64_t id : {2, 3, 4}) equip(id);
    choose({1, 2, 3, 4});
    start();
    if (owned == 97) {
      ASSERT_NE(confirmation(), nullptr);
      // Nothing may be sent while the question is open.
      EXPECT_FALSE(pending());
      ASSERT_TRUE(answer(true));
      // OK leaves for the level-up screen: the decompose screen goes.
      EXPECT_EQ(body_->getParent(), nullptr);
    } else {
      EXPECT_EQ(confirmation(), nullptr);
      EXPECT_TRUE(pending());
      // Equipment is sent before cards, although card 1 was ticked first.
      EXPECT_EQ(ids(controller()->getPendingList()), (std::vector<std::uint64_t>{2, 3, 4, 1}));
    }
    TearDown();
  }
}

TEST_F(Decompose, AReplyRemovesAllButTheFailedItemsAndShowsCoinsThenStonesByCardId) {
  for (std::uint64_t id : {1, 2, 3}) card(id);
  for (std::uint64_t id : {4, 5}) equip(id);
  choose({1, 2, 3, 4, 5});
  EXPECT_EQ(body_->getHead()->getNodes().size(), 5u);
  // The screen splits the choice by type: equipment is kept here, cards in getcards().
  EXPECT_EQ(ids(data().getMyDecomposedData()->getequips()), (std::vector<std::uint64_t>{4, 5}));
  start();
  EXPECT_EQ(ids(controller()->getPendingList()), (std::vector<std::uint64_t>{4, 5, 1, 2, 3}));
  // Taken just before the answer, so the search below covers only what the answer plays.
  const std::size_t sounds = driver_.sounds().size();
  // Item 2 failed and stays; the other four go. The stones come out of card id order, with 771
  // three times, to test the sorting and the counting.
  reply(R"({"code":200,"data":{"failLst":[2],"coin":500,"stone":[{"cardId":771,"pkgId":71},{"cardId":770,"pkgId":70},
        {"cardId":771,"pkgId":72},{"cardId":771,"pkgId":73}]}})");
  EXPECT_EQ(data().getCard(1), nullptr);
  EXPECT_NE(data().getCard(2), nullptr);
  EXPECT_EQ(data().getCard(3), nullptr);
  EXPECT_EQ(data().getEquip(4), nullptr);
  EXPECT_EQ(data().getEquip(5), nullptr);
  for (std::uint64_t stone : {70, 71, 72, 73}) EXPECT_NE(data().getCard(stone), nullptr) << stone;
  // 1000 + 500.
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 1500u);
  // Coins take the first place, then each kind of stone with its count: one 770, three 771. The
  // other places hold a blank.
  const std::string places[] = {"500", "1", "3", " ", " ", " ", " ", " "};
  for (int n = 1; n <= KvFenJieBody::ResultPlaces; ++n)
    EXPECT_EQ(body_->getResultText(n)->getString(), places[n - 1]) << n;
  EXPECT_FALSE(body_->getResultPicture(1)->getNodes().empty());
  // Only three places are in use, so the fourth has no picture.
  EXPECT_TRUE(body_->getResultPicture(4)->getNodes().empty());
  EXPECT_TRUE(body_->getHead()->getNodes().empty());
  EXPECT_TRUE(comboSounded(sounds));
  EXPECT_TRUE(successShown());
  // The choice is gone: a new start has nothing to send.
  EXPECT_TRUE(body_->getSelectedIndexs().empty());
  EXPECT_TRUE(data().getMyDecomposedData()->getcards().empty());
  // Pressing start with nothing chosen gives a message and sends no request.
  start();
  EXPECT_EQ(toastText(), "没有可以分解的卡或者装备");
  EXPECT_FALSE(pending());
}

TEST_F(Decompose, WhenEveryItemFailsTheChoiceClearsWithoutSoundOrPicture) {
  card(1);
  equip(2);
  choose({1, 2});
  start();
  const std::size_t sounds = driver_.sounds().size();
  // The answer is a success with every item in the fail list, so nothing leaves the package but
  // the choice is still over.
  reply(R"({"code":200,"data":{"failLst":[1,2],"coin":0,"stone":[]}})");
  EXPECT_NE(data().getCard(1), nullptr);
  EXPECT_NE(data().getEquip(2), nullptr);
  EXPECT_FALSE(comboSounded(sounds));
  EXPECT_FALSE(successShown());
  // No coins were gained, so the first place shows a blank and not a 0.
  EXPECT_EQ(body_->getResultText(1)->getString(), " ");
  EXPECT_TRUE(body_->getChosen().empty());
  EXPECT_TRUE(data().getMyDecomposedData()->getequips().empty());
}

TEST_F(Decompose, ARefusedRequestKeepsTheChoiceAndTheNextStartSendsEachItemOnce) {
  card(1);
  equip(2);
  choose({1, 2});
  start();
  // An error code, unlike a fail list, ends the request without touching the choice, so the player
  // can press start again.
  reply(R"({"code":470})");
  EXPECT_EQ(toastText(), KvRequest::errorText(470));
  EXPECT_NE(data().getCard(1), nullptr);
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 1000u);
  EXPECT_EQ(body_->getHead()->getNodes().size(), 2u);
  start();
  // The list to send is built anew at each start; adding to the old one would give 2, 1, 2, 1.
  EXPECT_EQ(ids(controller()->getPendingList()), (std::vector<std::uint64_t>{2, 1}));
  EXPECT_TRUE(pending());
}

TEST_F(Decompose, AChosenCardThatWearsEquipmentIsBaredFirst) {
  // The card wears one item, with id 9, which is enough to hold up the decompose.
  card(1)->setEquipments({9});
  choose({1});
  start();
  EXPECT_NE(scene()->getChildByTag(KvMoveEquipsPop::TAG_POPUP), nullptr);
  // The popup comes before the request: nothing has been put up for sending yet.
  EXPECT_TRUE(controller()->getPendingList().empty());
}

TEST_F(Decompose, AReplyAfterTheScreenHasGoneChangesNothing) {
  card(1);
  choose({1});
  start();
  ASSERT_TRUE(pending());
  body_->removeFromParent();
  body_ = nullptr;
  // With the scene's and the fixture's references gone, this step lets the screen finish and
  // withdraw its handler.
  driver_.step();
  EXPECT_FALSE(pending());
  // No handler is left for this answer, so neither the card nor the coins may change.
  reply(R"({"code":200,"data":{"failLst":[],"coin":300,"stone":[]}})");
  EXPECT_NE(data().getCard(1), nullptr);
  EXPECT_EQ(data().getMyRoleInfo()->getMyMoney(), 1000u);
}

TEST_F(Decompose, ReopeningTheListTicksTheChoiceByRecordAndDropsWhatHasLeftIt) {
  KvServerBaseItemInfo* first = card(1);
  card(2);
  card(3);
  choose({2, 3});
  // Card 1 starts evolving and card 3 is spent elsewhere: the rows move up.
  first->setItemServerState(ItemState::Evolving);
  data().removeCards(3);
  press(body_->getHead());
  auto* adapter = dynamic_cast<KvFenJieViewAdapter*>(body_->getPickList()->getAdapter());
  ASSERT_NE(adapter, nullptr);
  ASSERT_EQ(adapter->getDataSize(), 1);
  // Card 2 has moved up to row 0, so a tick remembered by row number would now miss it.
  EXPECT_EQ(adapter->getSelectedIndexs(), std::vector<int>{0});
  // Opening the list is enough to drop card 3 from the choice, the shared data and the pictures;
  // OK has not been pressed.
  EXPECT_EQ(ids(body_->getChosen()), std::vector<std::uint64_t>{2});
  EXPECT_EQ(ids(data().getMyDecomposedData()->getcards()), std::vector<std::uint64_t>{2});
  EXPECT_EQ(body_->getHead()->getNodes().size(), 1u);
}

TEST_F(Decompose, TheTwentiethTickIsTakenAndTheTwentyFirstRefused) {
  for (std::uint64_t id = 1; id <= 21; ++id) card(id);
  press(body_->getHead());
  KvCBList* list = body_->getPickList();
  auto* adapter = dynamic_cast<KvFenJieViewAdapter*>(list->getAdapter());
  // The first page holds twenty rows; the twenty-first comes with the bounce.
  ASSERT_EQ(list->getList()->getItemCount(), 20);
  // Needed before the loop, which also ticks row 20.
  adapter->scrollCB(list->getList(), engine::ScrollEvent::BounceBottom);
  ASSERT_EQ(list->getList()->getItemCount(), 21);
  for (int i = 0; i < 21; ++i) {
    auto* box =
        dynamic_cast<engine::Widget*>(list->getList()->getItem(i))->findWidget<engine::CheckBox>("Hero_List_Item_CB");
    box->setSelected(true);
    adapter->selectedStateEvent(box, engine::CheckBox::Event::Selected);
    // Each box was set to ticked just above, so for the last one the adapter itself must have
    // cleared it again.
    EXPECT_EQ(box->isSelected(), i < 20) << i;
  }
  EXPECT_EQ(adapter->getSelectedIndexs().size(), 20u);
  EXPECT_EQ(toastText(), "最多同时分解20个物品");
  auto* first =
      dynamic_cast<engine::Widget*>(list->getList()->getItem(0))->findWidget<engine::CheckBox>("Hero_List_Item_CB");
  first->setSelected(false);
  adapter->selectedStateEvent(first, engine::CheckBox::Event::Unselected);
  // Unticking one of the 20 leaves 19; the refused tick was never counted.
  EXPECT_EQ(adapter->getSelectedIndexs().size(), 19u);
}

}  // namespace
}  // namespace korve::test
