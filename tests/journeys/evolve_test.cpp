/*
 * Plays the evolve screen through the client's own widgets against the in-process sandbox, once
 * for the hero and once for a card. A test sets the server's role before the hub is entered, opens
 * the screen, taps and confirms, and steps the client until the reply has taken effect. It then
 * compares three views of the same change: the text on the panels, the client's role and card
 * data, and what the sandbox holds. Time runs on two clocks, the sandbox's and the client's
 * stepped one, so the countdown checks depend on the order in which the two are moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "growth/evolve/jinhua_body.h"
#include "growth/evolve/jinhua_card_action.h"
#include "growth/evolve/jinhua_hero_action.h"
#include "growth/evolve/jinhua_list_view.h"
#include "journeys/veteran_fixture.h"
#include "net/network_mgr.h"
#include "net/sandbox_json.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "support/sandbox_client.h"
#include "ui/popups/confirm_pop_up.h"

namespace korve::test {
namespace {

/// The veteran opens the evolve screen from the hub of the in-process sandbox.
class EvolveJourney : public VeteranJourney {
 protected:
  // Looks the screen up in the hub on each call, so no pointer outlives a closed screen. The
  // result is null while there is no hub, or while the hub has no such child; open() waits on
  // that.
  static KvJinHuaBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvJinHuaBody*>(hub->getChildByTag(tag::HubJinHua)) : nullptr;
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

  // The change is handed to enterHub(), so the client loads its data from the altered role. The
  // ASSERT macros return from this helper alone, which is why it has to be void.
  void enter(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_NE(enterHub(change), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }
  void open() {
    driver_.tap("Main_Body_jinhua_Btn");
    ASSERT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
    ASSERT_TRUE(waitForIdle());
    driver_.step(90);
  }
  // The loading overlay is a child of the scene for as long as it is shown, so its absence by tag
  // means that input reaches the screen again.
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  void tapIn(engine::Widget* panel, const char* name) {
    ASSERT_NE(panel, nullptr);
    engine::Widget* widget = panel->findWidget(name);
    ASSERT_NE(widget, nullptr) << name;
    driver_.tap(Driver::centreOf(*widget));
    driver_.step(2);
  }
  // Searches the scene at the moment of the call; null means that no confirmation is open, which
  // confirm() turns into a failure.
  KvConfirmPopUp* confirmation() const {
    return dynamic_cast<KvConfirmPopUp*>(scene()->getChildByTag(KvConfirmPopUp::TAG_POPUP));
  }
  /// Presses OK on the open confirmation, whose question must read `message`.
  void confirm(const std::string& message) {
    KvConfirmPopUp* popup = confirmation();
    ASSERT_NE(popup, nullptr) << message;
    EXPECT_EQ(popup->getMessage(), message);
    driver_.tap(Driver::centreOf(*popup->getOkButton()));
    driver_.step(2);
  }
  static std::string shown(engine::Widget* panel, const char* side, const char* name) {
    engine::Widget* info = panel ? panel->findWidget(side) : nullptr;
    auto* text = info ? info->findWidget<engine::Text>(name) : nullptr;
    return text ? text->getString() : "<none>";
  }
  /// Moves the sandbox's clock and then the client's stepped clock by the same seconds.
  void passSeconds(int seconds) {
    sandbox_.advance(seconds);
    driver_.setDrawing(false);
    driver_.step(seconds * 60);
    driver_.setDrawing(true);
  }
};

TEST_F(EvolveJourney, HeroEvolvesForCoinsAndFinishesAtOnceForGems) {
  enter([](sandbox::Role& role) {
    role.level = 30;
    role.color = 1;
  });
  // The count is taken before the screen opens, so the next check measures just the request that
  // opening adds, whatever the hub has asked before.
  const int asked = count(msg::HeroEvolveState);
  open();
  EXPECT_EQ(count(msg::HeroEvolveState), asked + 1);
  EXPECT_EQ(lastBody(msg::HeroEvolveState), "{}");
  engine::Widget* hero = body()->getHeroPanel();
  EXPECT_EQ(shown(hero, "ImageView_Hero_Info_Bg_Left", "JinHua_Info_Level_Value"), "30");
  EXPECT_EQ(shown(hero, "ImageView_Hero_Info_Bg_Right", "JinHua_Info_Level_Value"), "30");
  // The promised attack is kept as text before anything changes. After the evolution both the
  // role's value and the left box must equal it.
  const std::string nextAtk = shown(hero, "ImageView_Hero_Info_Bg_Right", "JinHua_Info_Atk_Value");

  tapIn(hero, "JinHua_Confirm_Button");
  confirm("进化需要花费20000金币,确定进化吗?");
  // Waits for the request and for the flag in the client's role, because the flag shows that the
  // answer has been applied. The coins are compared after that.
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::HeroEvolveStart) == 1 && role().getIsInEvolve() == 1; }));
  EXPECT_EQ(lastBody(msg::HeroEvolveStart), "{}");
  EXPECT_EQ(role().getMyMoney(), coin_ - 20000);
  ASSERT_TRUE(waitForIdle());
  // 3600 s at the VIP 3 discount of 0.925: the first tick shows 55:29.
  driver_.step(61);
  // 3600 * 0.925 = 3330 s, which is 55:30. At 60 steps to the second, 61 steps let one whole
  // second pass, hence 55:29.
  EXPECT_EQ(body()->getHeroTimerText()->getString(), "55:29");
  EXPECT_TRUE(hero->findWidget("JinHua_SpeedUp_Button")->isVisible());
  EXPECT_FALSE(hero->findWidget("JinHua_Confirm_Button")->isVisible());
  shot("evolve_hero_timer");

  tapIn(hero, "JinHua_SpeedUp_Button");
  confirm("花费50宝石立即完成进化?");
  // The role began at colour 1, so colour 2 marks the point where the speed-up has been applied
  // and the gems and attributes can be compared.
  ASSERT_TRUE(driver_.stepUntil([] { return role().getMycolor() == 2; }));
  EXPECT_EQ(lastBody(msg::HeroEvolveSpeedUp), "{}");
  EXPECT_EQ(role().getMyGem(), gem_ - 50);
  EXPECT_EQ(std::to_string(role().getMyAtk()), nextAtk) << "the new base plus the old extra, as the screen promised";
  EXPECT_EQ(role().getIsInEvolve(), 0);
  EXPECT_EQ(shown(hero, "ImageView_Hero_Info_Bg_Left", "JinHua_Info_Atk_Value"), nextAtk);
  EXPECT_FALSE(hero->findWidget("JinHua_SpeedUp_Button")->isVisible());
  // The hub's own character image has to follow the new colour too, although the evolve screen is
  // what the player sees.
  auto* picture = dynamic_cast<engine::ImageView*>(driver_.findByName("Main_Body_Character_Image"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPictureName(), "hero_2_2.png");

  // Signing in again fetches the role from the server, so these checks compare stored values with
  // the client's and not the client with itself.
  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["color"].asInt(), 2);
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
  EXPECT_EQ(again["gem"].asInt(), role().getMyGem());
  EXPECT_EQ(again["atk"].asInt(), role().getMyAtk());
  EXPECT_EQ(again["hp"].asInt(), role().getMyHP());
  EXPECT_EQ(again["def"].asInt(), role().getMyDef());
}

/// Card 4 (a green card of line 1, step 0) evolves into card 5 with one capped twin; 90 is in the formation.
TEST_F(EvolveJourney, CardEvolvesWithItsTwinAndTurnsIntoItsGoalWhenTheTimeIsUp) {
  enter([](sandbox::Role& role) {
    // Card 90 is the one to evolve. 91 is the same card at the same level 60, 92 the same card at
    // level 20 and 93 a different card at level 60, so 91 alone fits as the cost.
    role.cards = {{90, 4, 60}, {91, 4, 60}, {92, 4, 20}, {93, 7, 60}};
    // Empties the nine slots, where index = slot number - 1, and then puts the hero (id 0) into
    // slot 2 and card 90 into slot 1.
    for (int pos = 1; pos <= 9; ++pos) role.matrix[pos - 1] = {pos, -1, false};
    role.matrix[1].id = 0;
    role.matrix[0].id = 90;
  });
  open();
  driver_.tap(Driver::centreOf(*body()->getSecondButton()));
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::CardEvolveState) >= 1; }));
  EXPECT_EQ(lastBody(msg::CardEvolveState), "{}");
  driver_.step(60);
  engine::Widget* card = body()->getCardPanel();
  // The picker must exist and accept touches now; the same flag is false while the card evolves
  // and true again once it is done.
  ASSERT_NE(body()->getCardPicker(), nullptr);
  EXPECT_TRUE(body()->getCardPicker()->isTouchEnabled());
  driver_.tap(Driver::centreOf(*body()->getCardPicker()));
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getCardList() != nullptr; }));
  driver_.step(60);
  shot("evolve_card_list");
  KvJinHuaListView* list = body()->getCardList();
  // Stays -1 if card 90 is not offered, which the assertion after the loop catches before the row
  // is used as a position.
  int row = -1;
  for (int i = 0; i < list->getDataSize(); ++i)
    if (list->getDataByIndex(i)->getItemServerID() == 90) row = i;
  ASSERT_GE(row, 0);
  // The list keeps the player's order: card 90 is the first row.
  ASSERT_EQ(row, 0);
  engine::Widget* first = list->getListView()->getItem(0);
  engine::Widget* button = first ? first->findWidget("Hero_List_Item_Button") : nullptr;
  ASSERT_NE(button, nullptr);
  driver_.tap(Driver::centreOf(*button));
  // Choosing a row closes the list, so a null list shows that the choice was taken.
  ASSERT_TRUE(driver_.stepUntil([] { return body()->getCardList() == nullptr; }));
  driver_.step(30);
  ASSERT_EQ(body()->getCardAction()->getCostCards().size(), 1u);
  EXPECT_EQ(body()->getCardAction()->getCostCards()[0]->getItemServerID(), 91u) << "the capped idle twin, not 92";
  EXPECT_EQ(body()->getSlotText(0)->getString(), "1/1");
  EXPECT_TRUE(body()->getSlotText(0)->isVisible());
  EXPECT_FALSE(body()->getSlotText(1)->isVisible());
  shot("evolve_card_tab");

  tapIn(card, "JinHua_Confirm_Button");
  confirm("进化需要花费10000金币,确定进化吗?");
  // The twin is used up when the evolution starts. Its disappearance from the client's data shows
  // that the answer was applied, so coins and state can be read afterwards.
  ASSERT_TRUE(driver_.stepUntil([] { return KvDataMgr::getInstance()->getCard(91) == nullptr; }));
  EXPECT_EQ(lastBody(msg::CardEvolveStart), R"({"pkgId":90,"pkgIdLst":[91]})");
  EXPECT_EQ(role().getMyMoney(), coin_ - 10000);
  EXPECT_EQ(KvDataMgr::getInstance()->getCard(90)->getItemServerState(), ItemState::Evolving);
  ASSERT_TRUE(waitForIdle());

  // 1200 s at 0.925 are 1110 s. Three seconds before the end the player comes back to the tab: 240 gives the new
  // "left", which is counted down again; at 0 the card is asked for once more and the empty list finishes it.
  sandbox_.advance(1107);
  driver_.tap(Driver::centreOf(*body()->getFirstButton()));
  driver_.step(5);
  // Counted on the hero tab, just before going back: the return makes it asked + 1 and the query
  // at the end of the countdown asked + 2.
  const int asked = count(msg::CardEvolveState);
  driver_.tap(Driver::centreOf(*body()->getSecondButton()));
  ASSERT_TRUE(driver_.stepUntil([&] { return count(msg::CardEvolveState) == asked + 1; }));
  EXPECT_FALSE(body()->getCardPicker()->isTouchEnabled()) << "no picking while the card evolves";
  driver_.step(70);
  // 70 steps are a little over one second, so the 3 seconds left are shown as 00:02.
  EXPECT_EQ(body()->getCardTimerText()->getString(), "00:02");
  // Brings the server to 1110 s before the client's countdown reaches 0. Otherwise that last query
  // would still find the card evolving.
  sandbox_.advance(3);
  ASSERT_TRUE(driver_.stepUntil([] { return KvDataMgr::getInstance()->getCard(90)->getItemLocalID() == 5; }, 400));
  EXPECT_EQ(count(msg::CardEvolveState), asked + 2);
  EXPECT_EQ(KvDataMgr::getInstance()->getCard(90)->getItemServerState(), ItemState::InFormation)
      << "an evolved card in the formation stays placed there";
  // The action's selected card has to show the new card id as well, not just the data manager's
  // entry.
  EXPECT_EQ(body()->getCardAction()->getCurrentDetail()->getItemLocalBaseServerInfo()->getItemLocalID(), 5);
  EXPECT_TRUE(body()->getCardPicker()->isTouchEnabled());
  driver_.step(30);
  EXPECT_EQ(KvDataMgr::getInstance()->getCard(90)->getItemServerState(), ItemState::InFormation)
      << "the end push keeps the card placed too";

  // The sandbox's world is shared with its server, so its mutex is held while the role is read. It
  // is taken after the last step, when the test waits for no further reply.
  const std::lock_guard lock(sandbox_.world().mutex());
  const sandbox::Role& server = *sandbox_.world().role("demo01", 7);
  EXPECT_EQ(server.coin, role().getMyMoney());
  // Of the four cards the twin 91 is gone; 90 is still first in the list and now has card id 5.
  ASSERT_EQ(server.cards.size(), 3u);
  EXPECT_EQ(server.cards[0].cardId, 5);
  EXPECT_EQ(server.cards[0].state, 3);
}

}  // namespace
}  // namespace korve::test
