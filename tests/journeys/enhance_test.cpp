#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "game_replies.h"
#include "growth/enhance/equip_list_view.h"
#include "growth/enhance/qiang_hua_body.h"
#include "journeys/veteran_fixture.h"
#include "net/sandbox_json.h"
#include "platform/engine/widgets/text.h"
#include "support/sandbox_client.h"
#include "support/sandbox_servers.h"
#include "ui/text.h"

namespace korve::test {
namespace {

using namespace std::chrono_literals;

/// The veteran with one piece of equipment in the package and stones of known package ids: a green sword (900) at
/// rank 2, blue enhance stones 901 and 902 behind one being compounded (903), and a green sword at its top rank 20
/// (910) with four blue evolve stones (911 to 914).
class EnhanceJourney : public VeteranJourney {
 protected:
  static constexpr std::uint64_t kSword = 900, kTopSword = 910;

  /// Whether the hero wears both items, which are then of the hero's own job (2) rather than of job 1.
  virtual bool heroWears() const { return false; }

  void SetUp() override {
    VeteranJourney::SetUp();
    const bool worn = heroWears();
    ASSERT_NE(enterHub([worn](sandbox::Role& role) {
                role.coin = 30000;
                // Green items: swords of job 1, or a sword and an armour of job 2.
                role.equips = {{kSword, worn ? 38 : 2, 3, worn}, {kTopSword, worn ? 44 : 2, 21, worn}};
                role.cards = {
                    {903, 769, 1, 0, 0, 0, 2}, {901, 769}, {902, 769}, {911, 774}, {912, 774}, {913, 774}, {914, 774}};
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  static KvQiangHuaBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvQiangHuaBody*>(hub->getChildByTag(tag::HubQiangHua)) : nullptr;
  }
  KvQiangHuaBody* open() {
    driver_.tap("Main_Body_QH_Btn");
    EXPECT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
    driver_.step(60);
    return body();
  }
  /// Opens the pick list and taps the row of the item.
  void pick(std::uint64_t packageId, const std::string& shotName = "") {
    driver_.tap(Driver::centreOf(*body()->getItemButton()));
    ASSERT_NE(body()->getPickList(), nullptr);
    driver_.step(60);
    if (!shotName.empty()) shot(shotName);
    KvEquipListView* list = body()->getPickList();
    for (int i = 0; i < list->getDataSize(); ++i) {
      if (list->getDataByIndex(i)->getItemServerID() != packageId) continue;
      engine::Node* row = list->getListView()->getItem(i);
      ASSERT_NE(row, nullptr);
      driver_.tap(Driver::centreOf(*row));
      ASSERT_TRUE(driver_.stepUntil([] { return body()->getPickList() == nullptr; }));
      return;
    }
    FAIL() << "no row for " << packageId;
  }
  std::string count(int place) const { return body()->getStoneCount(place)->getString(); }
  std::string panelText(engine::Widget* panel, const char* name) const {
    auto* label = panel->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
};

TEST_F(EnhanceJourney, Enhance) {
  ASSERT_NE(open(), nullptr);
  shot("enhance_empty");
  pick(kSword, "enhance_pick_list");
  // The stone being compounded does not count: two idle stones, so both places are met.
  EXPECT_EQ(count(1), "1/1");
  EXPECT_EQ(count(2), "1/1");
  EXPECT_EQ(panelText(body()->getDetailPanel(), "qh_level"), "2");
  driver_.step(30);
  shot("enhance_tab");

  driver_.tap(Driver::centreOf(*driver_.findByName("qh_start")));
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_NE(driver_.findByText(text("str_hint_dec_condition", "", 22500, text("str_equip_color_3", ""), 2)), nullptr);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::Enhance));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(lastBody(msg::Enhance), R"({"pkgId":900,"pkgIdLst":[901,902]})");
  driver_.step(15);
  shot("enhance_stones_flying");
  driver_.step(60);
  KvDataMgr* data = KvDataMgr::getInstance();
  EXPECT_EQ(data->getMyRoleInfo()->getMyMoney(), 7500u);
  EXPECT_EQ(panelText(body()->getDetailPanel(), "qh_level"), "3");
  EXPECT_EQ(count(1), "0/1");
  EXPECT_EQ(count(2), "0/1");
  EXPECT_EQ(data->getCard(901), nullptr);
  EXPECT_NE(data->getCard(903), nullptr);

  // Signing in again shows what the client worked out.
  const std::lock_guard lock(sandbox_.world().mutex());
  const sandbox::Role& role = *sandbox_.world().role("demo01", 7);
  EXPECT_EQ(role.coin, 7500u);
  EXPECT_EQ(role.equips[0].level, 4);  // rank 3
  EXPECT_EQ(role.cards.size(), 5u);
}

TEST_F(EnhanceJourney, Advance) {
  ASSERT_NE(open(), nullptr);
  driver_.tap(Driver::centreOf(*body()->getSecondButton()));
  pick(kSword);
  driver_.tap(Driver::centreOf(*driver_.findByName("qh_start")));
  EXPECT_EQ(toastText(), "请先把装备强化到最大等级!");
  EXPECT_EQ(confirmation(), nullptr);

  pick(kTopSword);
  for (int place = 1; place <= 4; ++place) EXPECT_EQ(count(place), "1/1") << place;
  EXPECT_EQ(panelText(body()->getGoalPanel(), "qh_level"), "20");
  driver_.step(30);
  shot("enhance_advance_tab");
  driver_.tap(Driver::centreOf(*driver_.findByName("qh_start")));
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_NE(driver_.findByText(formatText("进阶此装备需要消耗%s强化石%ld", text("str_equip_color_3", ""), 4L)),
            nullptr);
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::Advance));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(lastBody(msg::Advance), R"({"pkgId":910,"pkgIdLst":[911,912,913,914]})");
  driver_.step(15);
  shot("enhance_advance_flying");
  driver_.step(60);
  KvDataMgr* data = KvDataMgr::getInstance();
  KvServerBaseItemInfo* item = data->getEquip(kTopSword);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getItemLocalID(), 3);
  EXPECT_EQ(item->getStrengthenRank(), 20);
  // The goal's name now heads the item's own panel, at the same rank; the coins are unchanged.
  EXPECT_EQ(panelText(body()->getDetailPanel(), "qh_name"), data->getItemDetailInfoByID(item)->getItemLocalName());
  EXPECT_EQ(panelText(body()->getDetailPanel(), "qh_level"), "20");
  EXPECT_EQ(data->getMyRoleInfo()->getMyMoney(), 30000u);
  for (int place = 1; place <= 4; ++place) EXPECT_EQ(count(place), "0/1") << place;
  shot("enhance_advanced");

  const std::lock_guard lock(sandbox_.world().mutex());
  const sandbox::Role& role = *sandbox_.world().role("demo01", 7);
  EXPECT_EQ(role.coin, 30000u);
  EXPECT_EQ(role.equips[1].equipId, 3);
  EXPECT_EQ(role.equips[1].level, 21);
  EXPECT_EQ(role.cards.size(), 3u);
}

/// The same items worn by the hero: the role's values grow with them, and the server, which adds what the hero wears
/// to the role's values on sign-in, shows the same values afterwards.
class WornEnhanceJourney : public EnhanceJourney {
 protected:
  bool heroWears() const override { return true; }
  void start(std::uint64_t item, int message) {
    pick(item);
    driver_.tap(Driver::centreOf(*driver_.findByName("qh_start")));
    ASSERT_NE(confirmation(), nullptr);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(sandbox_.waitFor(message));
    ASSERT_TRUE(waitForIdle());
    driver_.step(75);
  }
  void expectServerShowsClientsValues(const char* step) {
    const KvRoleInfo* client = KvDataMgr::getInstance()->getMyRoleInfo();
    const std::lock_guard lock(sandbox_.world().mutex());
    const sandbox::Role& role = *sandbox_.world().role("demo01", 7);
    const sandbox::HeroStats base = sandbox::heroStats(role);
    const sandbox::EquipStats worn = sandbox::heroEquipWorth(role);
    EXPECT_EQ(client->getMyAtk(), base.atk + worn.atk) << step;
    EXPECT_EQ(client->getMyDef(), base.def + worn.def) << step;
    EXPECT_EQ(client->getMyHP(), base.hp + worn.hp) << step;
  }
};

TEST_F(WornEnhanceJourney, SigningInAgainShowsTheValuesTheClientWorkedOut) {
  ASSERT_NE(open(), nullptr);
  const std::int32_t before = KvDataMgr::getInstance()->getMyRoleInfo()->getMyAtk();
  expectServerShowsClientsValues("before");
  start(kSword, msg::Enhance);
  EXPECT_GT(KvDataMgr::getInstance()->getMyRoleInfo()->getMyAtk(), before);
  expectServerShowsClientsValues("enhanced");
  driver_.tap(Driver::centreOf(*body()->getSecondButton()));
  const std::int32_t defence = KvDataMgr::getInstance()->getMyRoleInfo()->getMyDef();
  start(kTopSword, msg::Advance);
  EXPECT_EQ(KvDataMgr::getInstance()->getEquip(kTopSword)->getItemLocalID(), 45);
  EXPECT_GT(KvDataMgr::getInstance()->getMyRoleInfo()->getMyDef(), defence);
  expectServerShowsClientsValues("advanced");
}

TEST(EnhanceSandbox, TheServerKeepsTheTablesRulesAndTakesWhatTheClientWorkedOut) {
  SandboxServers servers;
  SandboxClient client(servers.gamePort());
  std::string token;
  {
    sandbox::World& world = servers.world();
    const std::lock_guard lock(world.mutex());
    ASSERT_EQ(world.login("demo01", "demo01", token), 200);
    sandbox::Role& role = *world.role("demo01", 7);
    role.coin = 3000;
    // A white sword at rank 0, a green one at its top rank 20, a red one at 60.
    role.equips = {{50, 1, 1, false}, {51, 2, 21, false}, {52, 6, 61, false}};
    role.cards = {{60, 769}, {61, 769}, {62, 769, 1, 0, 0, 0, 2}, {63, 768}, {70, 774}, {71, 774}, {72, 774},
                  {73, 774}, {74, 773}};
  }
  const auto code = [&](int id, const std::string& body) { return parsed(client.request(id, body))["code"].asInt(); };
  ASSERT_EQ(code(101, R"({"taken":")" + token + R"(","svrId":7})"), 200);
  struct Case {
    int id;
    std::string body;
    int code;
  };
  const Case cases[] = {
      {461, R"({"pkgId":99,"pkgIdLst":[60,61]})", 400},        // no such item
      {461, R"({"pkgId":50,"pkgIdLst":[60]})", 471},           // one stone
      {461, R"({"pkgId":50,"pkgIdLst":[60,60]})", 471},        // the same stone twice
      {461, R"({"pkgId":50,"pkgIdLst":[60,62]})", 471},        // a stone being compounded
      {461, R"({"pkgId":50,"pkgIdLst":[60,63]})", 471},        // a green stone
      {461, R"({"pkgId":51,"pkgIdLst":[60,61]})", 470},        // at the top rank
      {462, R"({"pkgId":50,"pkgIdLst":[70,71,72,73]})", 470},  // below the top rank
      {462, R"({"pkgId":52,"pkgIdLst":[70,71,72,73]})", 470},  // red has no goal
      {462, R"({"pkgId":51,"pkgIdLst":[70,71,72,74]})", 471},  // a stone of another colour
      {461, R"({"pkgId":50,"pkgIdLst":[60,61]})", 200},       {462, R"({"pkgId":51,"pkgIdLst":[70,71,72,73]})", 200},
  };
  for (const Case& c : cases) EXPECT_EQ(code(c.id, c.body), c.code) << c.id << " " << c.body;
  const std::lock_guard lock(servers.world().mutex());
  const sandbox::Role& role = *servers.world().role("demo01", 7);
  EXPECT_EQ(role.coin, 500u);  // 2500 for rank 1
  EXPECT_EQ(role.equips[0].level, 2);
  EXPECT_EQ(role.equips[1].equipId, 3);
  EXPECT_EQ(role.equips[1].level, 21);
  EXPECT_EQ(role.cards.size(), 3u);
}

}  // namespace
}  // namespace korve::test
