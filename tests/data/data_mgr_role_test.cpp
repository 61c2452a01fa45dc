/*
 * Checks how the store applies changes to the role's values and whom it tells about them. One
 * fixture listens on the engine's notification centre and records the names posted; the fixture
 * derived from it also listens on the facade's view and records the lottery counts announced
 * there. Tests set the starting values straight on the role, run one store update after another,
 * then compare both the fields and the records. Both fixtures register callbacks that point back
 * at themselves and take them off again in their destructors.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/table_fixture.h"
#include "framework/facade.h"
#include "framework/notification.h"
#include "framework/observer.h"
#include "framework/view.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/scene/node.h"

namespace {

// Records the listed notifications in the order they are posted. A name that is not in the list
// goes unnoticed, so an empty record means that none of these names was posted.
class RoleUpdateTest : public TableFixture {
 protected:
  RoleUpdateTest() {
    owner = engine::makeRef<engine::Node>();
    for (const char* name :
         {"refresh_main_ui_gem", "refresh_main_ui_gold", "refresh_main_ui_atk", "refresh_main_ui_def",
          "refresh_main_ui_hp", "refresh_main_ui_tili", "refresh_main_ui_level", "refresh_main_ui_hero_exp",
          "refresh_main_ui_skill", "refresh_main_ui_vip", "UnReadMail"}) {
      // The name is captured as a pointer, which is sound because it points at a string literal.
      // The fixture itself is captured too, which ties the observer to its lifetime.
      engine::notifications().addObserver(owner, name, [this, name](engine::Object*) { posted.emplace_back(name); });
    }
    role = data().getMyRoleInfo();
  }
  // Without this a later post would write into the record of a fixture that is gone.
  ~RoleUpdateTest() override { engine::notifications().removeAllObservers(owner); }

  engine::Ref<engine::Node> owner;
  std::vector<std::string> posted;
  // Belongs to the store it was fetched from, so a test that rebuilds the store has to fetch it
  // again.
  KvRoleInfo* role = nullptr;
};

// The cases run in order on one role and build on each other: attack goes from 100 to 80 and is
// still 80 after a change of 0, which posts all the same. The absolute flag sets gems to 5, but
// energy adds regardless, 10 + 5 = 15, and so does the package size, 100 + 10 = 110. The VIP level
// is replaced even without the flag: 1 becomes 4, not 5.
TEST_F(RoleUpdateTest, EachValueChangesItsFieldAndPostsItsNotification) {
  role->setMyAtk(100);
  role->setMyCurEnergy(10);
  role->setMyMaxEnergy(60);
  role->setMyCardTotalPackageSize(100);
  role->setMyVipLevel(1);
  const struct {
    ValueType type;
    std::int64_t amount;
    bool absolute;
    // A function and not a value, because the field has to be read after the update has run.
    std::function<std::int64_t()> field;
    std::int64_t expected;
    const char* notification;
  } cases[] = {
      {ValueType::Gem, 30, false, [&] { return role->getMyGem(); }, 30, "refresh_main_ui_gem"},
      {ValueType::Gem, 5, true, [&] { return role->getMyGem(); }, 5, "refresh_main_ui_gem"},
      {ValueType::Atk, -20, false, [&] { return role->getMyAtk(); }, 80, "refresh_main_ui_atk"},
      {ValueType::Atk, 0, false, [&] { return role->getMyAtk(); }, 80, "refresh_main_ui_atk"},
      {ValueType::Def, 40, true, [&] { return role->getMyDef(); }, 40, "refresh_main_ui_def"},
      {ValueType::HP, 900, false, [&] { return role->getMyHP(); }, 900, "refresh_main_ui_hp"},
      {ValueType::CurEnergy, 5, true, [&] { return role->getMyCurEnergy(); }, 15, "refresh_main_ui_tili"},
      {ValueType::MaxEnergy, 2, false, [&] { return role->getMyMaxEnergy(); }, 62, "refresh_main_ui_tili"},
      {ValueType::CardTotalPackageSize, 10, true, [&] { return role->getMyCardTotalPackageSize(); }, 110, nullptr},
      {ValueType::VipLevel, 4, false, [&] { return role->getMyVipLevel(); }, 4, "refresh_main_ui_vip"},
      {ValueType::VipExp, 300, false, [&] { return role->getMyVipExp(); }, 300, "refresh_main_ui_vip"},
      {ValueType::CurExp, 77, false, [&] { return role->getMyCurExp(); }, 77, "refresh_main_ui_hero_exp"},
      {ValueType::Skill02, 146, false, [&] { return role->getMySkill02(); }, 146, "refresh_main_ui_skill"},
      {ValueType::UnReadMailNum, 2, false, [&] { return role->getUnReadMailNum(); }, 2, "UnReadMail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " amount " << c.amount);
    // Leaves just the current case's posts to compare; a case without a notification expects an
    // empty record.
    posted.clear();
    data().updateRoleInfoByType(c.type, c.amount, c.absolute);
    EXPECT_EQ(c.field(), c.expected);
    EXPECT_EQ(posted, c.notification ? std::vector<std::string>{c.notification} : std::vector<std::string>{});
  }
}

TEST_F(RoleUpdateTest, AZeroChangeOfGemsOrGoldAndAnUnknownTypeDoNothingAtAll) {
  data().updateRoleInfoByType(ValueType::Gem, 0, false);
  // Leaves out the flag, which makes the amount a change to add and not a value to set.
  data().updateRoleInfoByType(ValueType::Money, 0);
  EXPECT_TRUE(posted.empty());
  data().updateRoleInfoByType(static_cast<ValueType>(17), 5);
  EXPECT_TRUE(posted.empty());
  // With the flag set, 0 is a value to store and not an empty change, so it is carried out and
  // posted.
  data().updateRoleInfoByType(ValueType::Gem, 0, true);
  EXPECT_EQ(posted, std::vector<std::string>{"refresh_main_ui_gem"});
}

// The first amount is already beyond 32 bits, whose unsigned limit is 4,294,967,295. A loss larger
// than the balance must give 0 and not wrap round to a huge unsigned number.
TEST_F(RoleUpdateTest, GoldIsSixtyFourBitAndStopsAtZero) {
  const std::uint64_t large = 5'000'000'000ull;
  data().updateRoleInfoByType(ValueType::Money, static_cast<std::int64_t>(large), true);
  EXPECT_EQ(role->getMyMoney(), large);
  data().updateRoleInfoByType(ValueType::Money, 3'000'000'000ll);
  EXPECT_EQ(role->getMyMoney(), 8'000'000'000ull);
  data().updateRoleInfoByType(ValueType::Money, -350);
  EXPECT_EQ(role->getMyMoney(), 7'999'999'650ull);
  data().updateRoleInfoByType(ValueType::Money, -9'000'000'000ll);
  EXPECT_EQ(role->getMyMoney(), 0u);
  // The smallest 64-bit value has no positive counterpart in its own type, so simply negating it
  // before subtracting would overflow.
  data().updateRoleInfoByType(ValueType::Money, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(role->getMyMoney(), 0u);
  // Each of the five updates posts, even the last one, which finds the gold at 0 and leaves it
  // there.
  EXPECT_EQ(posted.size(), 5u);
}

TEST_F(RoleUpdateTest, BroadcastsCountFromZeroWhileUnknown) {
  ASSERT_EQ(role->getMyBroadNumber(), -9999);
  data().updateRoleInfoByType(ValueType::BroadNumber, 3);
  // The unknown mark is not counted with: the result is 3 and not -9996.
  EXPECT_EQ(role->getMyBroadNumber(), 3);
  role->setMyBroadNumber(2);
  data().updateRoleInfoByType(ValueType::BroadNumber, 3, true);
  // The absolute flag makes no difference here, as 2 + 3 gives 5.
  EXPECT_EQ(role->getMyBroadNumber(), 5);
  EXPECT_TRUE(posted.empty());
}

TEST_F(RoleUpdateTest, TheTopLevelOfTheColourClearsTheExperience) {
  role->setMycolor(2);
  role->setMyCurExp(500);
  data().updateRoleInfoByType(ValueType::HeroLevel, 59, true);
  EXPECT_EQ(role->getMyHeroLevel(), 59);
  EXPECT_EQ(role->getMyCurExp(), 500);
  // For colour 2 the top level is 60: level 59 keeps the 500 experience, level 60 sets it to 0.
  data().updateRoleInfoByType(ValueType::HeroLevel, 60, true);
  EXPECT_EQ(role->getMyHeroLevel(), 60);
  EXPECT_EQ(role->getMyCurExp(), 0);
  // Clearing the experience posts nothing of its own; there is no refresh_main_ui_hero_exp in the
  // record.
  EXPECT_EQ(posted, (std::vector<std::string>{"refresh_main_ui_level", "refresh_main_ui_level"}));
}

// Adds a listener on the facade's side. The view is a shared instance, so the observer stays
// registered until it is removed by the same name and the same context, this.
class VipDetailTest : public RoleUpdateTest {
 protected:
  VipDetailTest() {
    facade.initializeFacade();
    KORVE::View::getInstance()->registerObserver(
        "V2M_ServerMessage_24_Expired", KORVE::Observer::create(
                                            [this](const KORVE::INotification& notification) {
                                              // The content arrives as an untyped pointer and is
                                              // read as an int, so the sender has to pass the
                                              // address of an int. The number is copied at once,
                                              // and the pointer is not kept.
                                              announced.push_back(*static_cast<int*>(notification.getContent()));
                                            },
                                            this));
  }
  // This body runs before the members and the base are destroyed, so the list and the facade still
  // exist while the observer is taken off.
  ~VipDetailTest() override { KORVE::View::getInstance()->removeObserver("V2M_ServerMessage_24_Expired", this); }

  KORVE::Facade facade;
  std::vector<int> announced;
};

TEST_F(VipDetailTest, APurchaseAtTheSameLevelAddsTheGemsOnly) {
  role->setMyVipLevel(2);
  role->setMyGem(10);
  data().getMyDailyResetInfo()->setDailyBuyTiliTimes(1);
  data().updateVipDetail(engine::JsonView::parse(R"({"vipLevel": 2, "vipCurExp": 120, "gem": 60})").value());
  // The purchase is added, 10 + 60 = 70, whereas the VIP experience is replaced by the 120 sent
  // along. The daily counter set to 1 above stays as it was.
  EXPECT_EQ(role->getMyGem(), 70);
  EXPECT_EQ(role->getMyVipLevel(), 2);
  EXPECT_EQ(role->getMyVipExp(), 120);
  EXPECT_EQ(data().getMyPurchaseInfo()->getFirstTable(), 0);
  EXPECT_EQ(data().getMyDailyResetInfo()->getDailyBuyTiliTimes(), 1);
}

TEST_F(VipDetailTest, AVipRiseRefillsTheDailyCounters) {
  std::string limits;
  for (const char* key :
       {"dailyBuyEnergyTimes", "dailyBuyCard740Times", "dailyBuyCard741Times", "dailyBuyCard745Times",
        "dailyBuyCard746Times", "dailyBuyCard769Times", "dailyBuyCard770Times", "dailyBuyCard779Times",
        "dailyBuyCard780Times", "dailyBuyCard781Times", "dailyBuyCard782Times", "dailyBuyCardTimes",
        "dailyRandomSkillTimes", "dailyOpenGoldTimes", "dailyHireTimes", "dailyAthleticsTimes"}) {
    // Derives varied limits from 10 to 16 from the length of the text so far: the first is 10 + 0
    // = 10, and the second is 10 + 25 % 7 = 14.
    limits += fmt::format(R"({}"{}": {})", limits.empty() ? "" : ", ", key, 10 + limits.size() % 7);
  }
  // The rows do not name their level and are found by position, so three empty rows put the limits
  // at level 3.
  writeTable("tb_vip_config.json", R"([{}, {}, {}, {)" + limits + "}]");
  // The new table needs a store built after it was written. The role is fetched from that store,
  // because the update below works on it.
  KvDataMgr& store = rebuilt();
  role = store.getMyRoleInfo();
  role->setMyVipLevel(1);
  const KvVipInfo* row = store.getVipInfo(3);
  ASSERT_NE(row, nullptr);

  // Goes from level 1 straight to 3, and the counters are taken from the row of the level reached.
  store.updateVipDetail(engine::JsonView::parse(R"({"vipLevel": 3, "vipCurExp": 15, "gem": 300})").value());

  const KvDailyResetInfo* daily = store.getMyDailyResetInfo();
  const std::vector<int>& l = row->DailyLimits;
  EXPECT_EQ(daily->getDailyBuyTiliTimes(), l[0]);
  EXPECT_EQ(daily->getDailyBuyCard740(), l[1]);
  EXPECT_EQ(daily->getDailyBuyCard741(), l[2]);
  EXPECT_EQ(daily->getDailyBuyCard745(), l[3]);
  EXPECT_EQ(daily->getDailyBuyCard746(), l[4]);
  EXPECT_EQ(daily->getDailyBuyCard782(), l[10]);
  EXPECT_EQ(daily->getDailyRandomCardTimes(), l[11]);
  EXPECT_EQ(daily->getskillPayTimes(), l[12]);
  EXPECT_EQ(daily->getlotteryPayTimes(), l[13]);
  // The proxy's daily reset hears of the new lottery count.
  EXPECT_EQ(announced, std::vector<int>{l[13]});
  EXPECT_EQ(daily->getMyEmployFreeTimes(), l[14]);
  EXPECT_EQ(daily->getMyArenaFreeTimes(), l[15]);
  EXPECT_EQ(role->getMyVipLevel(), 3);
  EXPECT_EQ(role->getMyGem(), 300);
}

TEST_F(VipDetailTest, AVipRiseWithoutAVipTableStillCreditsThePurchase) {
  role->setMyVipLevel(1);
  data().updateVipDetail(engine::JsonView::parse(R"({"vipLevel": 2, "vipCurExp": 15, "gem": 300})").value());
  // The counter keeps its unset mark, as there is no row to refill it from. The level and the gems
  // do not depend on that row.
  EXPECT_EQ(data().getMyDailyResetInfo()->getDailyBuyTiliTimes(), -9999);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(role->getMyVipLevel(), 2);
  EXPECT_EQ(role->getMyGem(), 300);
  EXPECT_EQ(data().getMyPurchaseInfo()->getFirstTable(), 0);
}

}  // namespace
