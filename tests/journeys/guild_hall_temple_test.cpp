/*
 * Plays the guild's hall and temple by tapping their widgets and compares three views of each
 * result: the request that was sent, the client's cached records with the labels on screen, and
 * the sandbox's own world. The fixture seeds guild, member and role in the callback of enterHub,
 * so the amounts asserted later all follow from SetUp. The building tests go through
 * openFromGuild, which stores the opened body in body_; find and textOf read from that body and
 * need it first. The leader's test stays on the guild's main view and uses the guild helpers of
 * the base fixture instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/application_facade.h"
#include "data/army_formulas.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_info_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/role_info.h"
#include "guild/hall/hall_mediator.h"
#include "guild/temple/temple_mediator.h"
#include "guild_rules.h"
#include "journeys/guild_fixture.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;

/// The veteran at VIP 6 (six worships a day) as a plain member of the level-3 guild 50, which has 11000 contribution
/// left and six donations in its hall. He has 150 contribution of his own and has worshipped four times today, so
/// that two worships are left. A fixture that sets `leader_` first makes him the guild's leader.
class GuildBuildingJourney : public GuildHubJourney {
 protected:
  void SetUp() override {
    GuildHubJourney::SetUp();
    ASSERT_NE(enterHub([this](sandbox::Role& role) {
                role.vipLevel = 6;
                role.coin = 20000;
                sandbox::Guild& guild = *sandbox_.world().guildById(kGuild);
                guild.level = 3;
                guild.templeLevel = 1;
                guild.contriLeft = 11000;
                sandbox::GuildMember& me = sandbox::joinGuild(sandbox_.world(), guild, role);
                // Enough for one worship, which takes 100, but not for two: the remaining 50 make
                // the second fail for lack of contribution while an attempt is still left.
                me.contriLeft = 150;
                me.contriTotal = 150;
                // The number of whole days of 86400 seconds, rounded down, so that the build flag
                // and worship count below belong to the sandbox's current day.
                me.day = sandbox_.now() / 86400;
                me.builtToday = false;
                me.worshipsDone = 4;
                if (leader_) guild.ownerChrId = role.chrId;
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  /// Opens the guild from the hub and taps the building's button there; the guild screen has fetched the guild (470).
  KvBodyLayer* openFromGuild(const char* button) {
    KvBodyLayer* body = openBuilding(button);
    // A failed opening leaves body_ untouched, so callers must assert on the returned pointer
    // before they use find or textOf.
    if (body != nullptr) body_ = body;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function has to return a pointer.
    EXPECT_NE(army(), nullptr);
    EXPECT_NE(member(), nullptr);
    return body;
  }

  // Looked up anew on each call, so that a read after a request sees what the cache holds now.
  // Null if the cached object is of another type.
  static KvArmyInfoObject* army() {
    return dynamic_cast<KvArmyInfoObject*>(KvCacheMgr::getInstance()->getObject(Keys::CacheKey_ArmyInfo));
  }
  static KvArmyMemberInfoObject* member() {
    return dynamic_cast<KvArmyMemberInfoObject*>(KvCacheMgr::getInstance()->getObject(Keys::CacheKey_ArmyMyMemberInfo));
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  /// No request is in flight any more.
  bool settled() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  template <class T = engine::Widget>
  T* find(const char* name) const {
    return body_->getSubWidget()->findWidget<T>(name);
  }
  std::string textOf(const char* name) const {
    const auto* label = find<engine::Text>(name);
    return label != nullptr ? label->getString() : "<none>";
  }
  void tap(engine::Widget* widget) { driver_.tap(Driver::centreOf(*widget)); }
  // Returns a copy made under the world's lock, so the caller can read it after the lock is
  // released. The veteran must still be a member of the guild, since the found pointer is
  // dereferenced.
  sandbox::GuildMember meInTheSandbox() {
    const std::lock_guard lock(sandbox_.world().mutex());
    sandbox::Role* role = sandbox_.world().role("demo01", 7);
    return *sandbox::findMember(*sandbox_.world().guildById(kGuild), role->chrId);
  }
  std::uint64_t guildContributionInTheSandbox() {
    const std::lock_guard lock(sandbox_.world().mutex());
    return sandbox_.world().guildById(kGuild)->contriLeft;
  }

  static constexpr std::uint64_t kGuild = 50;
  bool leader_ = false;
  engine::Ref<KvBodyLayer> body_;
};

TEST_F(GuildBuildingJourney, HallBuildsOncePerDayForGoldAndContribution) {
  const std::uint64_t gold = role().getMyMoney();
  ASSERT_NE(openFromGuild("bt_hall"), nullptr);
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::ArmyHallBuildItems) == 1; }));
  ASSERT_TRUE(settled());
  ASSERT_TRUE(driver_.stepUntil([this] { return find<engine::ListView>("list_content")->getItemCount() == 3; }));
  const std::vector<int> ids = idsAfterSignIn();
  const auto hall = std::find(ids.begin(), ids.end(), msg::ArmyHallEnter);
  ASSERT_NE(hall, ids.end());
  // The search starts at the first 485, so a 484 sent before it would not count.
  EXPECT_NE(std::find(hall, ids.end(), msg::ArmyHallBuildItems), ids.end()) << "485 goes first, then 484";
  EXPECT_EQ(textOf("tv_name"), army()->getArmyName() + " Lv.3");
  EXPECT_EQ(textOf("tv_total_build_value"), "11000");
  // (3 + 3 / 5) x 3000.
  EXPECT_EQ(textOf("tv_need_build_value"), "10800");
  // The guild's six donations, two lines each.
  EXPECT_EQ(find<engine::ListView>("list_action")->getItemCount(), 12);
  driver_.step(70);
  shot("guild_hall");

  engine::Widget* second = find<engine::ListView>("list_content")->getItem(1)->findWidget("iv_bg");
  EXPECT_EQ(second->findWidget<engine::Text>("tv_hint_1")->getString(), "消耗5000金币");
  // Read only after the opening, where openFromGuild has checked that the cache holds a member
  // record.
  const std::uint64_t own = member()->getArmyMemberContributeLeft();
  tap(second->findWidget("bt_build"));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyHallBuild));
  // One entry from the opening and one after the build: the hall is asked for again to refresh its
  // figures, and settled then waits for that request too.
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::ArmyHallEnter) == 2; }));
  ASSERT_TRUE(settled());
  // A request with fields ends in a line break.
  EXPECT_EQ(lastBody(msg::ArmyHallBuild), "{\"itemIdx\":1}\n");
  // The refresh does not fetch the build items again. The row in second is tapped once more below,
  // so it has to outlive the refresh.
  EXPECT_EQ(count(msg::ArmyHallBuildItems), 1);
  EXPECT_EQ(toastText(), "建设成功!");
  // One build moves three balances: 5000 gold is paid, the guild goes from 11000 to 11100 and the
  // member from 150 to 250.
  EXPECT_EQ(role().getMyMoney(), gold - 5000);
  EXPECT_EQ(army()->getArmyContributeLeft(), 11100U);
  EXPECT_EQ(member()->getArmyMemberContributeLeft(), own + 100);
  ASSERT_TRUE(driver_.stepUntil([this] { return textOf("tv_total_build_value") == "11100"; }));
  // The new donation heads the log.
  auto* newest = dynamic_cast<engine::Text*>(find<engine::ListView>("list_action")->getItem(0));
  ASSERT_NE(newest, nullptr);
  // Each donation takes two rows, and the first of them is the donor's name.
  EXPECT_EQ(newest->getString(), nickname_);
  EXPECT_EQ(guildContributionInTheSandbox(), 11100U);
  EXPECT_EQ(meInTheSandbox().contriLeft, own + 100);
  shot("guild_hall_built");

  // Leaves the success toast time to go before the next one is read.
  driver_.step(200);
  tap(second->findWidget("bt_build"));
  EXPECT_EQ(toastText(), "今天已经建设了!");
  // A few more frames, in which a second request would show up in the count; the refusal must come
  // without one.
  driver_.step(5);
  EXPECT_EQ(count(msg::ArmyHallBuild), 1);
}

TEST_F(GuildBuildingJourney, TempleWorshipsForTheLevelsRewardUntilTheContributionRunsOut) {
  const std::uint64_t gold = role().getMyMoney();
  const std::int32_t energy = role().getMyCurEnergy();
  const std::size_t cards = KvDataMgr::getInstance()->getTotalCards().size();
  ASSERT_NE(openFromGuild("bt_temp"), nullptr);
  ASSERT_TRUE(driver_.stepUntil([this] { return count(msg::ArmyTempleEnter) == 1; }));
  ASSERT_TRUE(settled());
  // Six worships at VIP 6 less the four already done.
  ASSERT_TRUE(driver_.stepUntil([this] { return textOf("tv_times") == "2"; }));
  EXPECT_EQ(count(msg::ArmyTempleRewards), 1);
  EXPECT_EQ(textOf("tv_gem"), "100");
  EXPECT_EQ(textOf("tv_rank"), "1");
  EXPECT_EQ(textOf("tv_total"), "11000");
  EXPECT_EQ(textOf("tv_need"), "1500");
  driver_.step(30);
  shot("guild_temple");

  // The rewards of every level come from what the opening fetched.
  tap(find("bt_reward"));
  // The cast is valid only for the body that the temple's button opens.
  auto* mediator = static_cast<KvArmyTempleMediator*>(body_->getMediator());
  ASSERT_NE(mediator->getRewardList(), nullptr);
  EXPECT_EQ(mediator->getRewardList()->getItemCount(), 20);
  EXPECT_EQ(count(msg::ArmyTempleRewards), 1);
  driver_.step(30);
  shot("guild_temple_rewards");
  // With the reward list open, the back button closes just the list. The body stays for the
  // worship below, and the same button closes it at the end.
  tap(body_->getBackButton());
  EXPECT_EQ(mediator->getRewardList(), nullptr);

  tap(find("bt_start"));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyTempleWorship));
  ASSERT_TRUE(settled());
  // A request without fields has no line break at its end, unlike the build request of the hall.
  EXPECT_EQ(lastBody(msg::ArmyTempleWorship), "{}");
  EXPECT_EQ(toastText(), "参拜成功,获得神灵奖励!");
  EXPECT_EQ(member()->getArmyMemberContributeLeft(), 50U);
  EXPECT_EQ(textOf("tv_times"), "1");
  EXPECT_EQ(textOf("tv_gem"), "115");
  // Level 1: 1000 gold, 6 energy and a card.
  EXPECT_EQ(role().getMyMoney(), gold + 1000);
  EXPECT_EQ(role().getMyCurEnergy(), energy + 6);
  EXPECT_EQ(KvDataMgr::getInstance()->getTotalCards().size(), cards + 1);
  EXPECT_EQ(meInTheSandbox().contriLeft, 50U);

  driver_.step(200);
  // One attempt is left but only 50 contribution, so the refusal names the contribution and no
  // request goes out.
  tap(find("bt_start"));
  EXPECT_EQ(toastText(), "没有贡献度了,去建设军团吧!");
  driver_.step(5);
  EXPECT_EQ(count(msg::ArmyTempleWorship), 1);

  // Holds the body while it is taken out of the guild view, so that its parent can still be read
  // afterwards.
  const engine::Ref<KvBodyLayer> body = body_;
  tap(body->getBackButton());
  driver_.step();
  EXPECT_EQ(body->getParent(), nullptr);
}

/// The same guild with the veteran as its leader, who sees the upgrade arrows of what the guild can pay for.
class GuildLeaderBuildingJourney : public GuildBuildingJourney {
 protected:
  // The constructor runs before SetUp, which reads the flag while seeding; setting it after the
  // base SetUp would be too late.
  GuildLeaderBuildingJourney() { leader_ = true; }
};

TEST_F(GuildLeaderBuildingJourney, TheHallsArrowRaisesItsLevelForTheGuildsContribution) {
  openGuild();
  ASSERT_NE(army(), nullptr);
  const std::string name = army()->getArmyName();
  EXPECT_EQ(guildText("tv_name"), name + " Lv.3");
  // Level 3 costs (3 + 3 / 5) x 3000 = 10800 of the 11000.
  auto* arrow = guildWidget("bt_hall")->getChildByTag<engine::Widget>(KvArmyMediator::TAG_ARROW_HALL);
  ASSERT_NE(arrow, nullptr);
  shot("guild_leader_arrows");

  driver_.tap(Driver::centreOf(*arrow));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyUpdateLevel));
  ASSERT_TRUE(driver_.stepUntil([this] { return idle() && toastText() == "升级成功!"; }));
  // bodyOf cuts the trailing line break that lastBody keeps, so the JSON is compared bare.
  EXPECT_EQ(bodyOf(msg::ArmyUpdateLevel), R"({"what":0})");
  EXPECT_EQ(army()->getArmyLevel(), 4U);
  // 11000 less 10800. The quotient in the price keeps its fraction, 3.6 x 3000; a whole-number
  // division would give 9000 and leave 2000.
  EXPECT_EQ(army()->getArmyContributeLeft(), 200U);
  EXPECT_EQ(guildText("tv_name"), name + " Lv.4");
  EXPECT_EQ(guildText("tv_team"), "200");
  // 200 pays for no upgrade: the arrows have gone.
  EXPECT_EQ(guildWidget("bt_hall")->getChildByTag(KvArmyMediator::TAG_ARROW_HALL), nullptr);
  // The temple is still at level 1, whose upgrade needs 1500, as tv_need shows in the temple's
  // test.
  EXPECT_EQ(guildWidget("bt_temp")->getChildByTag(KvArmyMediator::TAG_ARROW_TEMPLE), nullptr);
  EXPECT_EQ(guildContributionInTheSandbox(), 200U);
}

}  // namespace
}  // namespace korve::test
