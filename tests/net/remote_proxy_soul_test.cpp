/*
 * Drives the remote proxy's lottery, star-soul and server-clock operations from notification to
 * notification. A test posts a request, checks it at a local frame server or by its waiting
 * handler, queues a reply through the network manager and then compares the copied notifications,
 * the cache and the role with worked-out numbers. The test queues the replies itself, so it
 * decides when one is handled. Facade, cache, role and manager are reached through shared
 * instances, so a test starts from an emptied cache and drains the queued replies at its end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "data/records/server_time_object.h"
#include "data/records/soul_star_object.h"
#include "framework/recorder.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "net/wait_for.h"
#include "support/frame_server.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;

/// What one notification of the proxy carried, copied while it was delivered.
struct Seen {
  std::string name;
  bool hasSoul = false;
  std::uint32_t drawsLeft = 0;
  std::uint32_t goldWon = 0;
  int code = 0;
  // A counted reference, so that the time record can still be read after the delivery is over.
  engine::Ref<KvServerTimeObject> time;
};

/// The facade's remote proxy linked to a game server of the test's own, a role with 10000 gold, 100 gems and the
/// draw price 15 at VIP 0, and a mediator that copies what the proxy posts. The sample star-soul table gives soul n
/// the cost of n stars and 1000 × n gold and the totals atk 5, 15, 30 ..., def 3, 9, 18 ..., hp 20, 60, 120 ...
class SoulProxy : public AppTest {
 protected:
  // The mediator is registered before the socket starts, and the wait for the connection comes
  // last, so a test body begins with a listener in place and a link its requests can use.
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    proxy_->cleanCache();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyMoney(10000);
    role->setMyGem(100);
    role->setMyAtk(100);
    role->setMyDef(50);
    role->setMyHP(1000);
    KvDataMgr::getInstance()->setMyRoleInfo(role);

    watch_ = Recorder::create("SoulProxyWatch", kWatched, std::make_shared<Log>());
    watch_->onNotification = [this](const KORVE::INotification& notification) {
      Seen seen{notification.getNotificationName()};
      void* content = notification.getContent();
      // The content is an untyped pointer, so the name has to decide how it is read: an int for an
      // error, a bundle for the other watched names.
      if (seen.name == note::V2M_ServerMessage_Error) {
        seen.code = *static_cast<int*>(content);
      } else if (auto* bundle = static_cast<ValueBundle*>(content)) {
        seen.hasSoul = bundle->hasKey(Keys::CacheKey_SoulStar);
        seen.drawsLeft = bundle->getUInt(Keys::CacheKey_LotteryCoinTime);
        seen.goldWon = bundle->getUInt(Keys::CacheKey_LotteryCoinGet);
        seen.time = dynamic_cast<KvServerTimeObject*>(bundle->getObject(Keys::CacheKey_ServerTime));
      }
      seen_.push_back(seen);
    };
    KvApplicationFacade::getInstance()->registerMediator(watch_);
    manager()->startSocket("127.0.0.1", server_.port());
    ASSERT_TRUE(waitFor([this] { return server_.connected(); }));
  }
  // The mediator goes first, because its callback captures this fixture and writes into seen_. The
  // loop then runs out the replies still queued in the shared manager, where one left over could
  // reach the next test.
  void TearDown() override {
    KvApplicationFacade::getInstance()->removeMediator("SoulProxyWatch");
    proxy_->cleanCache();
    manager()->stopSocket();
    while (manager()->pendingCount() > 0) manager()->dispatchResponseCallbacks();
    AppTest::TearDown();
  }

  static KvNetworkMgr* manager() { return KvNetworkMgr::getInstance(); }
  static KvCacheMgr* cache() { return KvCacheMgr::getInstance(); }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvSoulStarObject* soul() {
    return dynamic_cast<KvSoulStarObject*>(cache()->getObject(Keys::CacheKey_SoulStar));
  }
  static void post(const char* name, void* content = nullptr) {
    KvApplicationFacade::getInstance()->sendNotification(name, content, "");
  }
  /// Hands a reply over as the receive thread does, and dispatches it.
  static void reply(int messageId, const std::string& data) {
    manager()->send(messageId, R"({"code":200,"data":)" + data + "}");
    manager()->dispatchResponseCallbacks();
  }
  /// The body the server read for the id, once it has arrived.
  std::string sentBody(int id) {
    EXPECT_TRUE(waitFor([&] { return server_.count(id) > 0; })) << id;
    return server_.last(id);
  }
  /// Whether a request of the id waits for its reply.
  static bool waiting(int id) { return manager()->hasHandler(id); }

  /// A cached state of `lit` souls and `stars` stars, with the thresholds given.
  static KvSoulStarObject* cacheSoul(std::uint32_t lit, int stars, std::vector<unsigned> thresholds = {}) {
    KvSoulStarObject* state = KvSoulStarObject::create();
    state->setLightedSouls(lit);
    state->setTotalStars(stars);
    state->LevelThresholds = std::move(thresholds);
    cache()->putObject(Keys::CacheKey_SoulStar, state);
    return state;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const Seen& seen : seen_) result.push_back(seen.name);
    return result;
  }

  inline static const std::vector<std::string> kWatched = {
      note::V2M_ServerMessage_Error, note::V2M_LotterCoin_TimesCB, note::V2M_LotterCoin_StartCB,
      note::V2M_Soul_Enter_CB,       note::V2M_Soul_Light_CB,      note::V2M_Get_SERVERTIMER_CB,
  };

  FrameServer server_;
  KvRemoteProxy* proxy_ = nullptr;
  engine::Ref<Recorder> watch_;
  std::vector<Seen> seen_;
};

// Nothing is posted until the reply arrives, which also fills the cache; the second request finds
// the 5 there and is answered inside post().
TEST_F(SoulProxy, DrawsLeftComeOnceFromTheServerAndThenFromTheCache) {
  post(note::V2M_LotterCoin_Times);
  EXPECT_EQ(sentBody(msg::LotteryCoinTimes), "{}");
  EXPECT_TRUE(seen_.empty());
  reply(msg::LotteryCoinTimes, R"({"times":5})");
  ASSERT_EQ(names(), std::vector<std::string>{note::V2M_LotterCoin_TimesCB});
  EXPECT_EQ(seen_[0].drawsLeft, 5u);

  post(note::V2M_LotterCoin_Times);
  ASSERT_EQ(seen_.size(), 2u) << "answered at once";
  EXPECT_EQ(seen_[1].drawsLeft, 5u);
  // The server's count alone could miss a frame still on its way; that no handler waits shows the
  // second request was not sent.
  EXPECT_FALSE(waiting(msg::LotteryCoinTimes));
  EXPECT_EQ(server_.count(msg::LotteryCoinTimes), 1);
}

// In the first case 5 - 2 leaves 3 draws, 100 - 15 × 2 leaves 70 gems and 1000 + 90000 makes 91000
// gold. Drawing 3 with 1 cached has to stop at 0, since the count is unsigned and a plain
// subtraction would wrap round.
TEST_F(SoulProxy, ADrawCreditsTheGoldTakesTheGemsAndCountsTheDrawsDownToZero) {
  struct Case {
    const char* name;
    bool cached;
    std::uint32_t left;
    unsigned draws;
    std::uint32_t expectedLeft;
  };
  const Case cases[] = {
      {"some left", true, 5, 2, 3},
      {"all of them", true, 3, 3, 0},
      {"more than cached", true, 1, 3, 0},
      {"nothing cached", false, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    cache()->removeKey(Keys::CacheKey_LotteryCoinTime);
    if (c.cached) cache()->putUInt(Keys::CacheKey_LotteryCoinTime, c.left);
    role().setMyMoney(1000);
    role().setMyGem(100);
    unsigned draws = c.draws;
    post(note::V2M_LotterCoin_Start, &draws);
    ASSERT_TRUE(waiting(msg::LotteryCoinDraw));
    reply(msg::LotteryCoinDraw, R"({"coin":90000})");
    ASSERT_EQ(names(), std::vector<std::string>{note::V2M_LotterCoin_StartCB});
    EXPECT_EQ(seen_[0].drawsLeft, c.expectedLeft);
    EXPECT_EQ(seen_[0].goldWon, 90000u);
    EXPECT_EQ(cache()->getUInt(Keys::CacheKey_LotteryCoinTime), c.expectedLeft);
    EXPECT_EQ(role().getMyMoney(), 91000u);
    EXPECT_EQ(role().getMyGem(), 100 - 15 * static_cast<int>(c.draws));
  }
  // The last frame belongs to "nothing cached", whose 2 draws appear as times, so all four must
  // have arrived before it is read. This body ends in a newline, unlike the empty requests.
  ASSERT_TRUE(waitFor([this] { return server_.count(msg::LotteryCoinDraw) == 4; }));
  EXPECT_EQ(server_.last(msg::LotteryCoinDraw), R"({"pay":1,"times":2})"
                                                "\n");
}

// The state survives V2M_InvalidCache, so the second entry is answered from the cache, with the 3
// stars gained in between added to its total.
TEST_F(SoulProxy, EnteringReadsTheStateOnceAndKeepsItThroughInvalidation) {
  post(note::V2M_Soul_Enter);
  EXPECT_EQ(sentBody(msg::SoulStar), "{}");
  // Each list under skills shrinks to its numbers in order, whatever the attribute is called: the
  // two "def" entries under "1" become 1 → {20, 40}.
  reply(msg::SoulStar, R"({"star":-1,"soul":4,"lvls":[5,10,20],"skills":{
      "1":[{"def":20},{"def":40}],"2":[{"atk":30},{"atk":60},{"atk":90}],"3":[{"hp":100}]}})");
  ASSERT_EQ(names(), std::vector<std::string>{note::V2M_Soul_Enter_CB});
  EXPECT_TRUE(seen_[0].hasSoul);
  KvSoulStarObject* state = soul();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->getTotalStars(), 0) << "-1 stands for none";
  EXPECT_EQ(state->getLightedSouls(), 4u);
  EXPECT_EQ(state->LevelThresholds, (std::vector<unsigned>{5, 10, 20}));
  EXPECT_EQ(state->SkillValues, (std::map<int, std::vector<unsigned>>{{1, {20, 40}}, {2, {30, 60, 90}}, {3, {100}}}));

  post(note::V2M_InvalidCache);
  int gained = 3;
  post(note::V2M_Soul_StarChange, &gained);
  post(note::V2M_Soul_Enter);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(soul(), state);
  EXPECT_EQ(state->getTotalStars(), 3) << "stars won in a fight count";
  EXPECT_EQ(server_.count(msg::SoulStar), 1);
}

// A gain with no cached state is dropped and creates none. The total then comes from the reply
// alone: 12, not 15.
TEST_F(SoulProxy, StarsWonBeforeTheStateIsKnownAreLeftToTheServer) {
  int gained = 3;
  post(note::V2M_Soul_StarChange, &gained);
  EXPECT_EQ(soul(), nullptr);
  post(note::V2M_Soul_Enter);
  reply(msg::SoulStar, R"({"star":12,"soul":1})");
  EXPECT_EQ(soul()->getTotalStars(), 12);
}

// The price is checked before anything is sent, gold before stars. With 1999 gold and 1 star both
// are short and the gold is reported; exactly 2000 gold passes, so the stars are reported.
TEST_F(SoulProxy, ALightThatCannotBePaidSendsNothing) {
  struct Case {
    const char* name;
    std::uint64_t gold;
    int stars;
    int code;
  };
  // The second soul costs 2 stars and 2000 gold.
  const Case cases[] = {
      {"both short: the gold is told", 1999, 1, proxy_error::ERR_GOLD_SHORT},
      {"stars short", 2000, 1, proxy_error::ERR_STAGE_STARS_SHORT},
      {"plenty of gold, no stars", 5000000000, 0, proxy_error::ERR_STAGE_STARS_SHORT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    KvSoulStarObject* state = cacheSoul(1, c.stars);
    role().setMyMoney(c.gold);
    post(note::V2M_Soul_Light);
    ASSERT_EQ(names(), std::vector<std::string>{note::V2M_ServerMessage_Error});
    EXPECT_EQ(seen_[0].code, c.code);
    EXPECT_FALSE(waiting(msg::SoulLight));
    EXPECT_EQ(state->getLightedSouls(), 1u);
    EXPECT_EQ(role().getMyMoney(), c.gold);
  }
  // Without the state (the cache was emptied) there is nothing to light.
  proxy_->cleanCache();
  seen_.clear();
  post(note::V2M_Soul_Light);
  EXPECT_TRUE(seen_.empty());
  EXPECT_FALSE(waiting(msg::SoulLight));
  EXPECT_EQ(server_.count(msg::SoulLight), 0);
}

// The table holds running totals, so a soul adds its row minus the one before: the second brings
// 15 - 5 = 10 atk, 9 - 3 = 6 def and 60 - 20 = 40 hp.
TEST_F(SoulProxy, LightingPaysTheRowAndAddsWhatItGivesBeyondTheLastOne) {
  // The thresholds are counts of lit souls: 2 is among {1, 2, 5} and gives gift flag 1, 3 is not
  // and clears it to 0.
  KvSoulStarObject* state = cacheSoul(0, 10, {1, 2, 5});
  state->setOpenGift(1);
  struct Step {
    const char* name;
    std::uint32_t atk, def, hp;
    std::uint32_t gift;
  };
  const Step steps[] = {
      // The first soul brings its row's whole totals and leaves the gift flag as it was, threshold or not.
      {"first soul", 5, 3, 20, 1},
      // The second reaches a threshold.
      {"second soul", 10, 6, 40, 1},
      {"third soul", 15, 9, 60, 0},
  };
  std::uint64_t gold = 10000;
  std::int64_t atk = 100, def = 50, hp = 1000;
  int stars = 10;
  for (std::uint32_t n = 1; n <= 3; ++n) {
    const Step& step = steps[n - 1];
    SCOPED_TRACE(step.name);
    seen_.clear();
    post(note::V2M_Soul_Light);
    EXPECT_EQ(sentBody(msg::SoulLight), "{}");
    reply(msg::SoulLight, "{}");
    ASSERT_EQ(names(), std::vector<std::string>{note::V2M_Soul_Light_CB});
    EXPECT_TRUE(seen_[0].hasSoul);
    // After three steps 10000 - 1000 - 2000 - 3000 = 4000 gold and 10 - 1 - 2 - 3 = 4 stars are
    // left.
    gold -= 1000 * n;
    stars -= static_cast<int>(n);
    atk += step.atk, def += step.def, hp += step.hp;
    EXPECT_EQ(role().getMyMoney(), gold);
    EXPECT_EQ(role().getMyAtk(), atk);
    EXPECT_EQ(role().getMyDef(), def);
    EXPECT_EQ(role().getMyHP(), hp);
    EXPECT_EQ(state->getLightedSouls(), n);
    EXPECT_EQ(state->getTotalStars(), stars);
    EXPECT_EQ(state->getAddAtk(), step.atk);
    EXPECT_EQ(state->getAddDef(), step.def);
    EXPECT_EQ(state->getAddHp(), step.hp);
    EXPECT_EQ(state->getOpenGift(), step.gift);
  }

  // A refused light changes nothing.
  seen_.clear();
  // The fourth soul costs 4 stars and 4000 gold, exactly what is left, so the request passes the
  // price check. Payment happens on a successful reply, so the 500 leaves soul count and gold as
  // they were.
  post(note::V2M_Soul_Light);
  ASSERT_TRUE(waiting(msg::SoulLight));
  manager()->send(msg::SoulLight, R"({"code":500,"data":{}})");
  manager()->dispatchResponseCallbacks();
  EXPECT_EQ(names(), std::vector<std::string>{note::V2M_ServerMessage_Error});
  EXPECT_EQ(state->getLightedSouls(), 3u);
  EXPECT_EQ(role().getMyMoney(), gold);
}

// With 30 souls lit there is no further row and so no price: the request goes out with neither
// gold nor stars. The 200 still posts the callback, but no 31st soul is counted.
TEST_F(SoulProxy, PastTheLastSoulTheLightGoesOutUncheckedAndChangesNothing) {
  KvSoulStarObject* state = cacheSoul(30, 0);
  role().setMyMoney(0);
  post(note::V2M_Soul_Light);
  ASSERT_TRUE(waiting(msg::SoulLight));
  reply(msg::SoulLight, "{}");
  EXPECT_EQ(names(), std::vector<std::string>{note::V2M_Soul_Light_CB});
  EXPECT_EQ(state->getLightedSouls(), 30u);
  EXPECT_EQ(role().getMyMoney(), 0u);
  EXPECT_EQ(role().getMyAtk(), 100);
}

// 1700000000 is 14 November 2023, 22:13:20 UTC, which eight hours ahead reads 15 November,
// 06:13:20. Months count from 1 and weekdays from Sunday as 0, so that Wednesday is 3. The first
// second of the epoch reads 08:00 on a Thursday, 4.
TEST_F(SoulProxy, TheServerClockReadsInTheDevicesTimeZone) {
  const char* zone = getenv("TZ");
  // Copied, because setenv may invalidate what getenv returned; the pointer itself is later only
  // tested for null.
  const std::string saved = zone ? zone : "";
  // The sign is reversed in this notation: CST-8 lies eight hours ahead of UTC. tzset() makes the
  // C library take up the change.
  setenv("TZ", "CST-8", 1);
  tzset();
  struct Case {
    const char* data;
    int year, month, day, hour, min, sec, week;
  };
  const Case cases[] = {
      {R"("1700000000")", 2023, 11, 15, 6, 13, 20, 3},
      // Beyond what the clock can show, or no number at all: the first second of the epoch.
      {R"("99999999999999999999")", 1970, 1, 1, 8, 0, 0, 4},
      {R"("-99999999999999999")", 1970, 1, 1, 8, 0, 0, 4},
      {R"("soon")", 1970, 1, 1, 8, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    seen_.clear();
    post(note::V2M_Get_SERVERTIMER);
    ASSERT_TRUE(waiting(msg::ServerTime));
    reply(msg::ServerTime, c.data);
    ASSERT_EQ(names(), std::vector<std::string>{note::V2M_Get_SERVERTIMER_CB});
    const KvServerTimeObject* time = seen_[0].time.get();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getYear(), c.year);
    EXPECT_EQ(time->getMonth(), c.month);
    EXPECT_EQ(time->getDay(), c.day);
    EXPECT_EQ(time->getHour(), c.hour);
    EXPECT_EQ(time->getMin(), c.min);
    EXPECT_EQ(time->getSec(), c.sec);
    EXPECT_EQ(time->getWeek(), c.week);
  }
  EXPECT_FALSE(cache()->hasKey(Keys::CacheKey_ServerTime));
  EXPECT_TRUE(waitFor([this] { return server_.count(msg::ServerTime) == 4; })) << "never answered from the cache";
  // The variable belongs to the whole process, so it is put back. One that was not set is removed
  // again, since an empty TZ is not the same as none.
  if (zone) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace korve::test
