/*
 * Plays a journey on the hub's star soul page: the veteran lights a soul he can pay for, then is
 * refused the next one for want of gold. SetUp fixes stars and gold on the sandbox before the
 * sign-in, so the figures expected on the page, in the role record and in the hub follow from it.
 * The page is looked up again at each use, since it exists just while it is open. The second
 * sign-in stays last because it cuts the game's own link.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "app/application_facade.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

namespace korve::test {
namespace {

/// The veteran with one star soul lit, 12 stars to spend and 4000 gold. By the sample table the second soul costs
/// 2 stars and 2000 gold and brings the attack from 5 to 15; the third costs 3000 gold.
class StarSoulJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    // The application builds its facade at start-up; the screen's mediator registers with it.
    KvApplicationFacade::getInstance();
    ASSERT_NE(enterHub([](sandbox::Role& role) {
                // Works back from the stars won to the stars spent, so that 12 stay free: with 70
                // won, 58 count as spent.
                const int won = std::accumulate(role.stars.begin(), role.stars.end(), 0,
                                                [](int sum, const auto& stage) { return sum + stage.second; });
                role.soulsLit = 1;
                role.soulStarsSpent = won - 12;
                role.coin = 4000;
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  static KvBodyLayer* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvBodyLayer*>(hub->getChildByTag(tag::HubStarSoul)) : nullptr;
  }
  static std::string textOf(const char* name) {
    auto* label = body()->getSubWidget()->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  std::string hubAttack() {
    auto* label = dynamic_cast<engine::Text*>(driver_.findByName("Main_Body_Attack_Value"));
    return label ? label->getString() : "<none>";
  }
};

TEST_F(StarSoulJourney, LightingTheNextSoulSpendsStarsAndGoldForAttack) {
  const std::int64_t attack = role().getMyAtk();
  driver_.tap("bt_starSoul");
  ASSERT_TRUE(sandbox_.waitFor(msg::SoulStar));
  // The null check has to come first, as textOf dereferences the page. The total of 12 shows that
  // the page has its figures.
  ASSERT_TRUE(driver_.stepUntil([] { return body() != nullptr && textOf("tv_starnum_total") == "12"; }));
  EXPECT_EQ(lastBody(msg::SoulStar), "{}");
  EXPECT_EQ(textOf("tv_name_1"), "星魂一重");
  EXPECT_EQ(textOf("tv_name_2"), "星魂二重");
  EXPECT_EQ(textOf("tv_coin_cost"), "2000");
  EXPECT_EQ(textOf("tv_starnum_cost"), "2");
  driver_.step(20);
  shot("star_soul");

  driver_.tap(Driver::centreOf(*body()->getSubWidget()->findWidget("bt_star02")));
  ASSERT_TRUE(sandbox_.waitFor(msg::SoulLight));
  ASSERT_TRUE(driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; }));
  EXPECT_EQ(lastBody(msg::SoulLight), "{}");
  EXPECT_EQ(textOf("tv_starnum_total"), "10");
  EXPECT_EQ(textOf("tv_atk"), "+15");
  EXPECT_EQ(role().getMyMoney(), 2000u);
  // The second soul lifts the bonus from 5 to 15, so the role's attack grows by the difference of
  // 10, not by 15.
  EXPECT_EQ(role().getMyAtk(), attack + 10);
  EXPECT_EQ(hubAttack(), std::to_string(attack + 10));
  ASSERT_TRUE(driver_.stepUntil([this] { return driver_.findByText("ATK +10") != nullptr; }));
  driver_.step(30);
  shot("star_soul_light");
  driver_.step(240);

  // 2000 gold is left and the third soul costs 3000, so the game refuses by itself: no loading
  // node, and the count of requests stays at 1.
  driver_.tap(Driver::centreOf(*body()->getSubWidget()->findWidget("bt_star02")));
  EXPECT_EQ(toastText(), "金币不够!");
  driver_.step(5);
  EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
  EXPECT_EQ(count(msg::SoulLight), 1);

  const auto [again, cards] = signInAgain();
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
  EXPECT_EQ(again["atk"].asInt64(), role().getMyAtk());
}

}  // namespace
}  // namespace korve::test
