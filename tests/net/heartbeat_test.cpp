/*
 * Tests how heartbeat replies drive the game's clock and the daily sync. Two small tests cover the
 * parsing of seconds and the comparison of dates; the fixture then links the real network manager
 * to a FrameServer and feeds replies in by hand. A later date than the clock's drops the hired
 * heroes and sends a sync request, and the manager stays unsynced until a good reply is applied.
 * What was sent is read from the server's record, while the effects are read from KvDataMgr.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "framework/recorder.h"
#include "net/heartbeat.h"
#include "net/network_mgr.h"
#include "net/wait_for.h"
#include "platform/engine/core/scheduler.h"
#include "support/frame_server.h"

namespace korve::test {
namespace {

TEST(HeartbeatSeconds, ReadsOnlyATextThatStartsWithADecimalNumber) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  // Leading white space and a plus sign are skipped and whatever follows the digits is ignored, so
  // "123abc" gives 123. A negative number, a sign without digits and a number too large for 64
  // bits give no value, the same as text without a number.
  const Case cases[] = {
      {"1798502395", 1798502395},   {" \n42", 42},         {"+7", 7},
      {"1798502395\n", 1798502395}, {"123abc", 123},       {"", std::nullopt},
      {"   ", std::nullopt},        {"abc", std::nullopt}, {"{\"code\":500}", std::nullopt},
      {"-5", std::nullopt},         {"+", std::nullopt},   {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(heartbeatSeconds(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(HeartbeatDates, ALaterDateIsComparedByYearThenMonthThenDay) {
  EXPECT_TRUE(isLaterDate(2026, 12, 28, 2026, 12, 29));
  // The year decides before month and day are looked at: January 1 is later than December 31 here,
  // although both its month and its day are smaller.
  EXPECT_TRUE(isLaterDate(2026, 12, 31, 2027, 1, 1));
  EXPECT_TRUE(isLaterDate(2026, 11, 30, 2026, 12, 1));
  EXPECT_FALSE(isLaterDate(2026, 12, 29, 2026, 12, 29));
  EXPECT_FALSE(isLaterDate(2027, 1, 1, 2026, 12, 31));
  EXPECT_FALSE(isLaterDate(2026, 12, 1, 2026, 11, 30));
}

// 2026-12-28 23:59:55 and the two next days in UTC.
constexpr std::int64_t kLateEvening = 1798502395;
// Ten seconds after kLateEvening, at 00:00:05 on December 29; kNoon is 12:00:00 on that same day.
constexpr std::int64_t kAfterMidnight = 1798502405;
constexpr std::int64_t kNoon = 1798545600;
constexpr std::int64_t kYearBefore = 1748764800;  // 2025-06-01 08:00:00

/// The network manager with its built-in handlers, linked to a game server that records what it reads.
class DayChange : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The expected hours and days are in UTC, so the zone is fixed for the test. The optional
    // tells an unset TZ from an empty one, and TearDown restores either state.
    if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    manager()->registerExceptionHandler();
    // The manager outlives each test. Left unsynced by an earlier one, it would send a sync on a
    // heartbeat even without a new date.
    manager()->setSynced(true);
    manager()->startSocket("127.0.0.1", server_.port());
    // Requests are counted at the server, so the tests begin only once the link stands.
    ASSERT_TRUE(waitFor([this] { return server_.connected(); }));
  }
  void TearDown() override {
    manager()->stopSocket();
    // Tests with a failed sync end unsynced; this puts the singleton back for whatever runs next.
    manager()->setSynced(true);
    if (savedZone_) {
      ::setenv("TZ", savedZone_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    AppTest::TearDown();
  }

  static KvNetworkMgr* manager() { return KvNetworkMgr::getInstance(); }
  static KvDataMgr* data() { return KvDataMgr::getInstance(); }

  /// Hands a reply over as the receive thread does, and dispatches it.
  void reply(int messageId, const std::string& text) {
    manager()->send(messageId, text);
    manager()->dispatchResponseCallbacks();
  }
  void heartbeat(std::int64_t seconds) { reply(msg::Heartbeat, std::to_string(seconds)); }

  /// The ids the server has read so far, once a marker sent now has arrived behind them (without the marker).
  std::vector<int> sentSoFar() {
    // The stream keeps its order, so once the marker has been read, everything sent before it has
    // been read as well. That makes "nothing was sent" provable without a fixed delay. Each call
    // uses a new number (9000, 9001, ...), so an older marker cannot end the wait early, and the
    // filter below drops them all.
    const int marker = nextMarker_++;
    manager()->sendMessage("{}", marker);
    EXPECT_TRUE(waitFor([&] {
      const std::vector<int> ids = server_.ids();
      return !ids.empty() && ids.back() == marker;
    }));
    std::vector<int> ids;
    for (int id : server_.ids()) {
      if (id < 9000) ids.push_back(id);
    }
    return ids;
  }

  void hire() { data()->addEmployers(KvServerBaseItemInfo::create()); }
  std::size_t hired() { return data()->getTotalEmployers().size(); }

  FrameServer server_;
  int nextMarker_ = 9000;
  std::optional<std::string> savedZone_;
};

TEST_F(DayChange, TheFirstHeartbeatSetsTheClockAndSendsNothing) {
  // A hero is hired before the first heartbeat to show that setting the clock for the first time
  // does not count as a new day.
  hire();
  heartbeat(kNoon);

  KvServerTime* clock = data()->getMyServerTime();
  EXPECT_EQ(clock->getYear(), 2026);
  EXPECT_EQ(clock->getMonth(), 12);
  EXPECT_EQ(clock->getDay(), 29);
  EXPECT_EQ(clock->getHour(), 12);
  EXPECT_EQ(clock->getMin(), 0);
  EXPECT_EQ(clock->getSec(), 0);
  // 2026-12-29 is a Tuesday.
  EXPECT_EQ(clock->getWeek(), 2);
  EXPECT_EQ(clock->getserverTime(), kNoon);
  EXPECT_TRUE(sentSoFar().empty());
  EXPECT_EQ(hired(), 1u);
  EXPECT_TRUE(manager()->isSynced());
}

TEST_F(DayChange, MidnightSendsOneSyncDropsTheHiredHeroesAndAppliesTheReply) {
  auto log = std::make_shared<Log>();
  unsigned int expiredLotteryTimes = 0;
  Recorder* probe = Recorder::create("day change probe", {"V2M_ServerMessage_24_Expired"}, log);
  // The content arrives as a pointer, so the number is copied while the notification is being
  // delivered.
  probe->onNotification = [&](const KORVE::INotification& note) {
    expiredLotteryTimes = *static_cast<unsigned int*>(note.getContent());
  };
  KvApplicationFacade::getInstance()->registerMediator(probe);

  heartbeat(kLateEvening);
  hire();
  heartbeat(kAfterMidnight);
  EXPECT_EQ(sentSoFar(), std::vector<int>{msg::DailySync});
  // front() needs a request to be there, which sentSoFar() has ensured by waiting for the marker.
  EXPECT_EQ(server_.requests().front().second, "{}");
  EXPECT_EQ(hired(), 0u);
  // Sending the request is not enough; only a good reply sets the flag again.
  EXPECT_FALSE(manager()->isSynced());

  // The values all differ, so a number stored in the wrong field is noticed. The coins exceed 32
  // bits, and "card745" is left out on purpose: its counter is expected to be 0 below.
  reply(msg::DailySync,
        R"({"code":200,"data":{"gem":77,"coin":5000000000,"buyEnergy":3,"buyCard":4,"card740":1,"card782":2,)"
        R"("randomSkill":5,"openGold":6,"hire":7,"athletics":8,"share":9,"swep":10}})");
  KvApplicationFacade::getInstance()->removeMediator("day change probe");

  EXPECT_TRUE(manager()->isSynced());
  KvRoleInfo* role = data()->getMyRoleInfo();
  KvDailyResetInfo* daily = data()->getMyDailyResetInfo();
  EXPECT_EQ(role->getMyGem(), 77);
  EXPECT_EQ(role->getMyMoney(), 5000000000u);
  EXPECT_EQ(role->getShareTimes(), 9);
  EXPECT_EQ(role->getMySweepUnfrozenTimes(), 10);
  EXPECT_EQ(daily->getDailyBuyTiliTimes(), 3);
  EXPECT_EQ(daily->getDailyRandomCardTimes(), 4);
  EXPECT_EQ(daily->getDailyBuyCard740(), 1);
  EXPECT_EQ(daily->getDailyBuyCard745(), 0);
  EXPECT_EQ(daily->getDailyBuyCard782(), 2);
  EXPECT_EQ(daily->getskillPayTimes(), 5);
  EXPECT_EQ(daily->getlotteryPayTimes(), 6);
  EXPECT_EQ(daily->getMyEmployFreeTimes(), 7);
  EXPECT_EQ(daily->getMyArenaFreeTimes(), 8);
  EXPECT_EQ(expiredLotteryTimes, 6u);

  // The same date again, after the sync was applied: nothing more.
  hire();
  // 00:01:05 on the same day. The server's list is cumulative, so one entry still means that no
  // second sync was sent.
  heartbeat(kAfterMidnight + 60);
  EXPECT_EQ(sentSoFar(), std::vector<int>{msg::DailySync});
  EXPECT_EQ(hired(), 1u);
}

TEST_F(DayChange, AFailedSyncIsAskedAgainWithoutDroppingHeroesHiredSince) {
  heartbeat(kLateEvening);
  // The failed reply carries 0 for this counter, so a remaining 5 proves that its data was
  // ignored.
  data()->getMyDailyResetInfo()->setDailyBuyTiliTimes(5);
  heartbeat(kAfterMidnight);
  reply(msg::DailySync, R"({"code":500,"data":{"buyEnergy":0}})");
  EXPECT_EQ(data()->getMyDailyResetInfo()->getDailyBuyTiliTimes(), 5);
  EXPECT_FALSE(manager()->isSynced());

  hire();
  // The date is unchanged, so this request comes from the missing sync alone. Heroes are dropped
  // only when the date advances, which is why the two hired after midnight survive both retries.
  // The three requests are the one at midnight and one for each later heartbeat.
  heartbeat(kAfterMidnight + 100);
  reply(msg::DailySync, "not json");
  hire();
  heartbeat(kAfterMidnight + 200);
  EXPECT_EQ(sentSoFar(), (std::vector<int>{msg::DailySync, msg::DailySync, msg::DailySync}));
  EXPECT_EQ(hired(), 2u);
  EXPECT_FALSE(manager()->isSynced());
}

TEST_F(DayChange, AnEarlierDateIsTakenWithoutASync) {
  heartbeat(kNoon);
  // The clock follows the server backwards as well, but an earlier date starts no new day.
  heartbeat(kYearBefore);
  EXPECT_EQ(data()->getMyServerTime()->getYear(), 2025);
  EXPECT_EQ(data()->getMyServerTime()->getMonth(), 6);
  EXPECT_TRUE(sentSoFar().empty());
}

TEST_F(DayChange, AReplyThatIsNotANumberLeavesTheClockAlone) {
  heartbeat(kLateEvening);
  hire();
  // None of these starts with a number, so each must leave both the time and the date as they
  // were.
  for (const char* bad : {"", "null", "{\"code\":500}", "later"}) reply(msg::Heartbeat, bad);
  EXPECT_EQ(data()->getMyServerTime()->getserverTime(), kLateEvening);
  EXPECT_EQ(data()->getMyServerTime()->getDay(), 28);

  // Had the clock fallen to the epoch, the same evening would now count as a new day.
  heartbeat(kLateEvening + 2);
  EXPECT_TRUE(sentSoFar().empty());
  EXPECT_EQ(hired(), 1u);
}

}  // namespace
}  // namespace korve::test
