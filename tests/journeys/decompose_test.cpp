/*
 * Plays one decomposition through the interface against the sandbox server and checks its outcome
 * in the result texts, the client's data and the server's role. The fixture narrows the veteran's
 * holdings to two that can be picked; the test opens the screen, ticks both, starts and waits for
 * the reply. It then starts again with nothing chosen, which must send no message, and signs in
 * again to compare both sides. Coins and sounds are noted before the start, because the later
 * checks are differences from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "growth/decompose/fen_jie_body.h"
#include "growth/decompose/fen_jie_view_adapter.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/check_box.h"
#include "platform/engine/widgets/list_view.h"
#include "ui/popups/cb_list.h"

namespace korve::test {
namespace {

/// The veteran with a purple card C at level 1 and an orange piece of equipment E at rank 0 in the package as the
/// only decomposable holdings (the other cards are above level 20, the other equipment is worn); the server's next
/// two stones are purple ones (770).
class DecomposeJourney : public VeteranJourney {
 protected:
  static constexpr std::uint64_t kCard = 950, kEquip = 960;

  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role& role) {
                // Taking the maximum leaves cards already above 25 alone. The loop runs before
                // card C is inserted, so C stays the one card low enough to be listed.
                for (sandbox::OwnedCard& card : role.cards) card.level = std::max(card.level, 25);
                std::erase_if(role.equips, [](const sandbox::OwnedEquip& equip) { return !equip.worn; });
                role.cards.insert(role.cards.begin(), sandbox::OwnedCard{kCard, 10});
                // Added after the erase, which would drop it as an item that is not worn. The
                // stored level is the rank plus one, so 1 means rank 0.
                role.equips.push_back({kEquip, 41, 1, false});
                role.nextStones = {770, 770};
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  // Null until the hub and the screen in it exist, which lets the test use it as a waiting
  // condition.
  static KvFenJieBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvFenJieBody*>(hub->getChildByTag(tag::HubFenJie)) : nullptr;
  }
  /// Ticks the box of the row that shows the item.
  void tick(std::uint64_t packageId) {
    KvCBList* list = body()->getPickList();
    ASSERT_NE(list, nullptr);
    KvListViewAdpater* adapter = list->getAdapter();
    // The adapter's data and the list's rows share one index, so the item found at i is shown by
    // row i.
    for (int i = 0; i < adapter->getDataSize(); ++i) {
      if (adapter->getDataByIndex(i)->getItemServerID() != packageId) continue;
      engine::Node* row = list->getList()->getItem(i);
      ASSERT_NE(row, nullptr);
      auto* box = dynamic_cast<engine::Widget*>(row)->findWidget<engine::CheckBox>("Hero_List_Item_CB");
      ASSERT_NE(box, nullptr);
      driver_.tap(Driver::centreOf(*box));
      driver_.step();
      EXPECT_TRUE(box->isSelected());
      return;
    }
    // Reached only when no entry has the id, since a match returns from the loop.
    FAIL() << "no row for " << packageId;
  }
  std::string place(int n) const { return body()->getResultText(n)->getString(); }
};

TEST_F(DecomposeJourney, TheChosenItemsBecomeCoinsAndStones) {
  driver_.tap("Main_Body_FJ_Btn");
  ASSERT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
  driver_.step(30);
  shot("decompose_empty");
  const std::uint64_t coins = KvDataMgr::getInstance()->getMyRoleInfo()->getMyMoney();

  driver_.tap(Driver::centreOf(*body()->getHead()));
  ASSERT_NE(body()->getPickList(), nullptr);
  // Just C and E: a third row would mean the fixture left something else decomposable.
  EXPECT_EQ(body()->getPickList()->getAdapter()->getDataSize(), 2);
  tick(kCard);
  tick(kEquip);
  shot("decompose_pick_list");
  driver_.tap(Driver::centreOf(*body()->getPickList()->getOkButton()));
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getPickList() == nullptr; }));
  EXPECT_EQ(body()->getHead()->getNodes().size(), 2u);
  driver_.step(10);
  shot("decompose_chosen");

  // The number of sounds so far marks where the new ones begin, so a sound played earlier can't
  // satisfy the check below.
  const std::size_t sounds = driver_.sounds().size();
  driver_.tap(Driver::centreOf(*body()->getStartButton()));
  ASSERT_TRUE(sandbox_.waitFor(msg::Decompose));
  // The message has reached the server by now, but the client's data is ready to check only once
  // the loading overlay has gone.
  ASSERT_TRUE(driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; }));
  // The equipment's id comes first although the card was ticked first, so the order of the ticks
  // does not decide the order sent.
  EXPECT_EQ(lastBody(msg::Decompose), R"({"pkgIdLst":[960,950]})");
  driver_.step(20);
  shot("decompose_success");
  const std::vector<std::string> played(driver_.sounds().begin() + std::ptrdiff_t(sounds), driver_.sounds().end());
  EXPECT_NE(std::find(played.begin(), played.end(), "sfx_comb.mp3"), played.end());

  EXPECT_EQ(place(1), "900");
  EXPECT_EQ(place(2), "2");
  // Place 1 holds the coins and place 2 the number of purple stones; an unused place shows a
  // single space, not an empty string.
  for (int n = 3; n <= KvFenJieBody::ResultPlaces; ++n) EXPECT_EQ(place(n), " ") << n;
  EXPECT_TRUE(body()->getHead()->getNodes().empty());
  KvDataMgr* data = KvDataMgr::getInstance();
  EXPECT_EQ(data->getCard(kCard), nullptr);
  EXPECT_EQ(data->getEquip(kEquip), nullptr);
  EXPECT_EQ(data->getMyRoleInfo()->getMyMoney(), coins + 900);
  const ItemList stones = data->getEvolveStoneByID(770);
  EXPECT_EQ(stones.size(), 2u);
  driver_.step(120);
  shot("decompose_result");

  // A new start has nothing chosen.
  driver_.tap(Driver::centreOf(*body()->getStartButton()));
  EXPECT_EQ(toastText(), "没有可以分解的卡或者装备");
  EXPECT_EQ(count(msg::Decompose), 1);

  // Collected before signing in again, so the set is what the client worked out from the reply.
  std::set<std::uint64_t> clientCards;
  for (const auto& card : data->getTotalCards()) clientCards.insert(card->getItemServerID());
  const auto [again, cards] = signInAgain();
  EXPECT_EQ(again["coin"].asUInt64(), data->getMyRoleInfo()->getMyMoney());
  std::set<std::uint64_t> serverCards;
  for (const Json::Value& card : cards) serverCards.insert(card["a"].asUInt64());
  EXPECT_EQ(serverCards, clientCards);
  // Held to the end of the test, because role refers into the world that the server also uses.
  const std::lock_guard lock(sandbox_.world().mutex());
  const sandbox::Role& role = *sandbox_.world().role("demo01", 7);
  EXPECT_TRUE(std::none_of(role.equips.begin(), role.equips.end(),
                           [](const sandbox::OwnedEquip& equip) { return equip.pkgId == kEquip; }));
  // The server keeps worn and packed equipment in one list, while the client splits it in two, so
  // the sizes are added.
  EXPECT_EQ(role.equips.size(), data->getEquipsOnBody().size() + data->getequipsOnPackage().size());
}

}  // namespace
}  // namespace korve::test
