/*
 * Drives the hire screen by taps and checks that client and sandbox server agree on coins, gems,
 * hired heroes and the hires left. A test enters the hub with an adjusted role, opens the screen,
 * hires or refreshes, and at the end signs in again to compare the server's figures with the
 * client's. The cases cover a paid and a free refresh, a VIP rise during the day and the
 * tutorial's path. Client state such as the freeze or the VIP level is sometimes set directly, and
 * the server is then changed to match.
 */
#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <optional>

#include "growth/hire/employ_body.h"
#include "growth/hire/employ_controller.h"
#include "growth/hire_fixture.h"
#include "quests/guide_helper.h"
#include "quests/guide_step.h"
#include "support/sandbox_client.h"

namespace korve::test {
namespace {

class HireTour : public HireJourney {
 protected:
  /// The hired heroes that a new sign-in lists (1033).
  Json::Value hiredOnNewSignIn() { return parsed(signInElsewhere()->request(msg::HiredHeroes))["data"]; }
};

// Without VIP the refresh costs its base of 10 gems and three hires are free a day.
TEST_F(HireTour, HiringTheFirstOfferAndRefreshingForGemsIsWhatTheServerKeeps) {
  enter([](sandbox::Role& role) { role.vipLevel = 0; });
  // Client and server counts are taken separately: this one is compared with the client's list
  // after the hire, serverHired with the list that a new sign-in gets.
  const std::size_t hiredBefore = KvDataMgr::getInstance()->getTotalEmployers().size();
  std::size_t serverHired = 0;
  onServer([&](sandbox::Role& server) { serverHired = server.hired.size(); });
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(count(msg::HireOffers), 1);
  EXPECT_EQ(lastBody(msg::HireOffers), "{}");
  // A copy, so that the checks at the end still have the hero's data after the refresh has
  // replaced the offers.
  sandbox::HiredHero first;
  onServer([&](sandbox::Role& server) { first = server.hireOffer.at(0).hero; });
  ASSERT_EQ(body()->getList()->getItemCount(), 4);
  // The tutorial's spotlight falls on the first offer.
  EXPECT_NEAR(Driver::centreOf(*rowButton(0)).x, 320, 1);
  // The tour test below taps this same point, 320 by 578, blindly; a layout that moves the button
  // fails here first.
  EXPECT_NEAR(Driver::centreOf(*rowButton(0)).y, 578, 1);
  EXPECT_EQ(body()->getRefreshFace()->getPictureName(), "arena_font_btn_unlock_refresh.png");
  shot("hire_offer");

  const std::int64_t price = priceOf(first);
  tapRow(0);
  EXPECT_EQ(question(), "今日剩余雇佣次数3,雇佣需要花费" + std::to_string(price) + "金币");
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::Hire));
  // Offer ids stand above 2^32 and come back whole.
  EXPECT_GT(first.id, std::uint64_t{1} << 32);
  EXPECT_EQ(lastBody(msg::Hire), R"({"hireId":)" + std::to_string(first.id) + "}");
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(toastText(), "雇佣成功!");
  // Only the hired row is locked; the others can still be hired.
  EXPECT_FALSE(rowButton(0)->isTouchEnabled());
  EXPECT_TRUE(rowButton(1)->isTouchEnabled());
  EXPECT_EQ(role().getMyMoney(), coin_ - static_cast<std::uint64_t>(price));
  EXPECT_EQ(daily().getMyEmployFreeTimes(), 2);
  ASSERT_EQ(KvDataMgr::getInstance()->getTotalEmployers().size(), hiredBefore + 1);
  // Read again after the refresh and the reopening for its server id, so the client's list has to
  // keep this entry alive.
  const KvServerBaseItemInfo* hired = KvDataMgr::getInstance()->getTotalEmployers().back();
  EXPECT_EQ(hired->getItemServerNickName(), first.nickname);
  EXPECT_EQ(hired->getItemServerType(), ItemType::HiredHero);
  driver_.step(30);
  shot("hire_hired");

  // At once, the refresh is frozen and costs gems.
  tapRefresh();
  EXPECT_EQ(question(), "刷新冻结中，花费10宝石解冻?");
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::HireOffers, 5s, 2));
  // pay is 1 when gems lift the freeze and 0 when the refresh is free.
  EXPECT_EQ(lastBody(msg::HireOffers), R"({"pay":1})");
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(role().getMyGem(), gem_ - 10);
  driver_.step(60);
  // Row 0 was locked by the hire; the new offer in its place can be tapped.
  EXPECT_TRUE(rowButton(0)->isTouchEnabled());

  // Back in the hub and in again: the offer is known, nothing is asked.
  driver_.tap("Main_Bottom_Home_Btn");
  ASSERT_TRUE(driver_.stepUntil([] { return body() == nullptr; }));
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(count(msg::HireOffers), 2);
  EXPECT_EQ(body()->getList()->getItemCount(), 4);

  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
  EXPECT_EQ(again["gem"].asInt(), role().getMyGem());
  const Json::Value heroes = hiredOnNewSignIn();
  // The server adds the new hero at the end, so the last entry is the one compared.
  ASSERT_EQ(heroes.size(), serverHired + 1);
  const Json::Value& last = heroes[heroes.size() - 1];
  EXPECT_EQ(last["id"].asUInt64(), hired->getItemServerID());
  EXPECT_EQ(last["nickname"].asString(), first.nickname);
  EXPECT_EQ(last["color"].asInt(), first.color);
  EXPECT_EQ(last["level"].asInt(), first.level);
}

// The global timer counts the freeze down on the open screen; at 0 the refresh is free and asks nothing.
TEST_F(HireTour, TheFreezeCountsDownOnTheScreenAndThenTheRefreshIsFree) {
  enter([](sandbox::Role&) {});
  ASSERT_NE(open(), nullptr);
  // 120 frames stand for two seconds. The check is an upper bound, as time may also pass while the
  // screen opens.
  driver_.step(60 * 2);
  EXPECT_LE(employ().getMyFrozeTime(), 178);
  const int left = employ().getMyFrozeTime();
  // With 178 seconds left this gives 178 / 60 = 2 and 178 % 60 = 58, shown as 02:58.
  EXPECT_EQ(body()->getTimeHint()->getString(), fmt::sprintf("%02d:%02d", left / 60, left % 60));

  // Shortening the client's freeze spares the test the full wait. The sandbox's time has to move
  // on too, or the two sides would disagree on whether the refresh is free.
  employ().setMyFrozeTime(2);
  sandbox_.advance(180);
  ASSERT_TRUE(driver_.stepUntil([] { return employ().getMyFrozeTime() <= 0; }, 60 * 4));
  driver_.step();
  // The finished countdown shows a single space, not an empty string.
  EXPECT_EQ(body()->getTimeHint()->getString(), " ");
  EXPECT_EQ(body()->getRefreshFace()->getPictureName(), "arena_font_btn_refresh.png");
  const int gems = role().getMyGem();
  tapRefresh();
  EXPECT_EQ(confirmation(), nullptr);
  ASSERT_TRUE(sandbox_.waitFor(msg::HireOffers, 5s, 2));
  EXPECT_EQ(lastBody(msg::HireOffers), R"({"pay":0})");
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(role().getMyGem(), gems);
  // A free refresh starts the whole freeze again.
  EXPECT_EQ(employ().getMyFrozeTime(), KvEmployController::kFreezeSeconds);
  EXPECT_EQ(body()->getRefreshFace()->getPictureName(), "arena_font_btn_unlock_refresh.png");

  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["gem"].asInt(), role().getMyGem());
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
}

// A VIP rise refills the day's hires on the client; the server counts them afresh too, so each one is taken.
TEST_F(HireTour, AVipRiseRefillsTheHiresOnBothSides) {
  // Seconds divided by 86400 give the day's number. With hireDay set to it, the four used hires
  // count for today and the client starts with none left.
  const std::int64_t today = sandbox_.world().now() / 86400;
  enter([today](sandbox::Role& role) {
    role.vipLevel = 2;
    role.hireVipLevel = 2;
    role.hireDay = today;
    role.hiresUsed = 4;
    role.coin = 10'000'000;
  });
  ASSERT_NE(open(), nullptr);
  ASSERT_EQ(daily().getMyEmployFreeTimes(), 0);
  // Only vipLevel is raised; hireVipLevel stays at 2 and hiresUsed at 4, so the checks at the end
  // show that the server did the recount itself.
  onServer([](sandbox::Role& server) { server.vipLevel = 4; });
  const std::optional<engine::JsonView> rise = engine::JsonView::parse(R"({"vipLevel":4,"vipCurExp":0,"gem":0})");
  ASSERT_TRUE(rise);
  KvDataMgr::getInstance()->updateVipDetail(*rise, body());
  // The rise puts up a question, which is declined before the rows are tapped.
  ASSERT_TRUE(answer(false));
  ASSERT_EQ(daily().getMyEmployFreeTimes(), 5);

  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    tapRow(index);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(sandbox_.waitFor(msg::Hire, 5s, index + 1));
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(toastText(), "雇佣成功!");
    // Both hires show the same toast text, so three seconds of frames separate them.
    driver_.step(60 * 3);
  }
  // Two of the five refilled hires are gone. The server likewise counts 2, not 4 + 2 = 6.
  EXPECT_EQ(daily().getMyEmployFreeTimes(), 3);
  onServer([](sandbox::Role& server) {
    EXPECT_EQ(server.hiresUsed, 2);
    EXPECT_EQ(server.hireVipLevel, 4);
  });
  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
}

// A new player's tour steps through the hire by its spotlights: the hub's button, the first offer, OK.
TEST_F(HireTour, TheTourHiresTheFirstOfferThroughItsSpotlights) {
  enter([](sandbox::Role& role) { role.vipLevel = 0; });
  KvRookieGuideHelper& guide = *KvRookieGuideHelper::getInstance();
  int hireStep = -1;
  // The step is found by its text, so steps added before it do no harm. If the text is absent,
  // hireStep stays -1 and the test stops before the loop that advances the tour.
  for (int i = 0; i < guide.getStepCount(); ++i) {
    if (guide.getStep(i)->getText() == "请点击［雇佣］按钮进入雇佣系统!") hireStep = i;
  }
  ASSERT_GE(hireStep, 0);
  guide.startTour();
  while (guide.getIndex() < hireStep) guide.checkGroup();
  ASSERT_TRUE(gRookieGuideEnabled);

  driver_.tap({556, 522});
  ASSERT_TRUE(driver_.stepUntil([] { return body() != nullptr && body()->getList() != nullptr; }));
  ASSERT_TRUE(waitForIdle());
  // Each of the three taps must move the tour on by exactly one step.
  EXPECT_EQ(guide.getIndex(), hireStep + 1);
  driver_.step(60);
  driver_.tap({320, 578});
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(guide.getIndex(), hireStep + 2);
  driver_.step();
  driver_.tap({230, 382});
  ASSERT_TRUE(sandbox_.waitFor(msg::Hire));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(guide.getIndex(), hireStep + 3);
  EXPECT_FALSE(rowButton(0)->isTouchEnabled());
  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["coin"].asUInt64(), role().getMyMoney());
  EXPECT_EQ(again["gem"].asInt(), role().getMyGem());
}

}  // namespace
}  // namespace korve::test
