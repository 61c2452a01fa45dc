/*
 * Checks what the star-soul screen shows for a given number of lit souls and how it behaves when
 * the next one is lit. A test caches a state, opens the screen on it, taps the middle star and
 * sends the reply through the network manager itself. The reply carries no figures, so the new
 * texts must come from the cached state and the soul table. The animation is followed by counting
 * the nodes it adds to the background, the sounds by position in the driver's record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/records/soul_star_object.h"
#include "growth/starsoul/star_soul_mediator.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"
#include "ui/sound.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;

/// The star-soul screen on a running scene, over the facade's proxy with a star-soul state already cached, so that
/// entering answers at once. A light goes out to no server; the test answers it. The sample table's soul n is named
/// "星魂<n>重" in Chinese numerals up to ten, costs n stars and 1000 × n gold, and totals atk 5n(n+1)/2, def
/// 3n(n+1)/2 and hp 10n(n+1); it has 30 souls.
class StarSoulScreen : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    // The cache is emptied before and after each test, so a screen cannot open on the state of an
    // earlier one.
    proxy_->cleanCache();
    KvRoleInfo* role = KvRoleInfo::create();
    // Enough gold for the lights the tests make; the dearest pair, souls 29 and 30, comes to
    // 59000.
    role->setMyMoney(100000);
    role->setMyJob(2);
    role->setMycolor(3);
    role->setMyHeroLevel(42);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
  }
  void TearDown() override {
    // A test that stopped before open() has no screen to remove. Otherwise the screen leaves
    // first, then the handler a tap may have left, then the cached state.
    if (body_) body_->removeFromParent();
    body_ = nullptr;
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::SoulLight);
    proxy_->cleanCache();
    driver_.step();
    AppTest::TearDown();
  }

  /// Caches the state: `lit` souls, 100 stars, the thresholds 5, 10 and 20, and for job 2 the talent values given.
  static KvSoulStarObject* state(std::uint32_t lit, std::vector<unsigned> attack = {30, 60, 90}) {
    KvSoulStarObject* soul = KvSoulStarObject::create();
    soul->setLightedSouls(lit);
    soul->setTotalStars(100);
    soul->LevelThresholds = {5, 10, 20};
    soul->SkillValues = {{1, {20, 40, 60}}, {2, std::move(attack)}, {3, {100, 200, 300}}};
    KvCacheMgr::getInstance()->putObject(Keys::CacheKey_SoulStar, soul);
    return soul;
  }
  /// Opens the screen on the cached state.
  void open() {
    body_ = KvBodyLayer::create("zel_starsoul_1.json", KvStarSoulMediator::create(), true);
    ASSERT_NE(body_, nullptr);
    body_->setPosition({0, 100});
    scene()->addChild(body_);
    driver_.step();
  }
  // The cast holds because open() builds the body with this very mediator; call it only after
  // open().
  KvStarSoulMediator* mediator() const { return static_cast<KvStarSoulMediator*>(body_->getMediator()); }
  template <class T = engine::Widget>
  T* find(const char* name) const {
    return body_->getSubWidget()->findWidget<T>(name);
  }
  // A missing label gives a text of its own, so it cannot be mistaken for one that is empty or
  // holds a single space.
  std::string textOf(const char* name) const {
    const engine::Text* label = find<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  // Only for names the layout has, and only after open().
  bool shown(const char* name) const { return find(name)->isVisible(); }
  // The handler must be there before the reply is sent, or the reply would reach nobody and the
  // test would check an unchanged screen.
  void lightAndAnswer() {
    driver_.tap(Driver::centreOf(*find("bt_star02")));
    ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::SoulLight));
    KvNetworkMgr::getInstance()->send(msg::SoulLight, R"({"code":200,"data":{}})");
    driver_.step();
  }
  /// Runs the light's animation to its end: the particle, the moving stars and the flying texts.
  void finishAnimation() {
    driver_.setDrawing(false);
    // Waits for the moving stars to appear first. Right after the tap there are neither copies nor
    // texts, so the end condition alone would be met before the animation had begun.
    ASSERT_TRUE(driver_.stepUntil([this] { return copies() == 2; }));
    ASSERT_TRUE(driver_.stepUntil([this] { return flyingTexts().empty() && copies() == 0; }));
    driver_.setDrawing(true);
  }
  // Looks only at the direct children of the background. finishAnimation() waits for this list to
  // become empty, so the layout must keep no fixed text directly under that node.
  std::vector<std::string> flyingTexts() const {
    std::vector<std::string> texts;
    for (engine::Node* child : find("iv_bg")->getChildren()) {
      if (auto* text = dynamic_cast<engine::Text*>(child)) texts.push_back(text->getString());
    }
    return texts;
  }
  /// The moving copies of the star buttons.
  int copies() const {
    const auto children = find("iv_bg")->getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [this](engine::Node* child) {
      return dynamic_cast<engine::Button*>(child) && child != find("bt_star01") && child != find("bt_star02") &&
             child != find("bt_star03");
    }));
  }
  // `since` is the length of the sound record taken before an action, so sounds from opening the
  // screen or from an earlier light are left out.
  int played(KvSound::SFX sfx, std::size_t since = 0) const {
    const std::string file = KvSound::getInstance()->sfxFile(sfx);
    return static_cast<int>(std::count(driver_.sounds().begin() + std::ptrdiff_t(since), driver_.sounds().end(), file));
  }

  KvRemoteProxy* proxy_ = nullptr;
  engine::Ref<KvBodyLayer> body_;
};

TEST_F(StarSoulScreen, ShowsTheLastTheNextAndTheFollowingSoulWithTheTalentTheyLeadTo) {
  struct Case {
    const char* name;
    std::uint32_t lit;
    std::vector<unsigned> attack;
    bool last, next, third;
    std::string name1, name2, name3, atk, coin, stars, hint, gift;
  };
  const std::string fresh = "尚未领悟天赋技能";
  // With 7 lit the stars show souls 7, 8 and 9, attack is 5 × 7 × 8 / 2 = 140, the next costs 8
  // stars and 8000 gold, and the threshold 10 is 3 away. Names start over after each ten, so soul
  // 12 reads like soul 2. Visibility has its own columns because it can differ from the names:
  // with 20 lit the third star is hidden although its label is filled.
  const Case cases[] = {
      {"none lit: the stats keep the layout's",
       0,
       {30},
       false,
       true,
       true,
       " ",
       "星魂一重",
       "星魂二重",
       "+0",
       "1000",
       "1",
       "再点亮5个星魂可领悟1级天赋技能!",
       fresh},
      {"between thresholds",
       7,
       {30, 60},
       true,
       true,
       true,
       "星魂七重",
       "星魂八重",
       "星魂九重",
       "+140",
       "8000",
       "8",
       "再点亮3个星魂可领悟2级天赋技能!",
       "星魂爆发,增加全体成员30点攻击!"},
      {"no talent value for the level: the gift text stays",
       12,
       {30},
       true,
       true,
       true,
       "星魂二重",
       "星魂三重",
       "星魂四重",
       "+390",
       "13000",
       "13",
       "再点亮8个星魂可领悟3级天赋技能!",
       fresh},
      {"every threshold passed",
       20,
       {30, 60, 90},
       true,
       true,
       false,
       "星魂十重",
       "星魂一重",
       "星魂二重",
       "+1050",
       "21000",
       "21",
       "已经领悟出最强天赋技能!",
       "星魂爆发,增加全体成员90点攻击!"},
      {"the next soul is the last",
       29,
       {30, 60, 90},
       true,
       true,
       false,
       "星魂九重",
       "星魂十重",
       " ",
       "+2175",
       "30000",
       "30",
       "已经领悟出最强天赋技能!",
       "星魂爆发,增加全体成员90点攻击!"},
      {"all lit",
       30,
       {30, 60, 90},
       true,
       false,
       false,
       "星魂十重",
       " ",
       " ",
       "+2325",
       "0",
       "0",
       "已经领悟出最强天赋技能!",
       "星魂爆发,增加全体成员90点攻击!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen of the previous case goes before the new state is cached, so each case is read
    // from a newly opened one.
    if (body_) body_->removeFromParent();
    state(c.lit, c.attack);
    open();
    EXPECT_EQ(shown("bt_star01"), c.last);
    EXPECT_EQ(shown("bt_star02"), c.next);
    EXPECT_EQ(find("bt_star02")->isTouchEnabled(), c.next);
    EXPECT_EQ(shown("bt_star03"), c.third);
    // The screen counts as all lit exactly when there is no next star to tap.
    EXPECT_EQ(mediator()->isAllLit(), !c.next);
    EXPECT_EQ(textOf("tv_name_1"), c.name1);
    EXPECT_EQ(textOf("tv_name_2"), c.name2);
    EXPECT_EQ(textOf("tv_name_3"), c.name3);
    EXPECT_EQ(textOf("tv_atk"), c.atk);
    EXPECT_EQ(textOf("tv_coin_cost"), c.coin);
    EXPECT_EQ(textOf("tv_starnum_cost"), c.stars);
    EXPECT_EQ(textOf("tv_starnum_total"), "100");
    EXPECT_EQ(textOf("tv_hint"), c.hint);
    EXPECT_EQ(textOf("tv_gift"), c.gift);
    EXPECT_EQ(textOf("tv_level"), "42");
  }
  EXPECT_TRUE(body_->getFirstButton()->isVisible());
}

TEST_F(StarSoulScreen, ALightFliesThePowerUpAndMovesTheSoulsOn) {
  state(4);
  open();
  const std::size_t before = driver_.sounds().size();
  lightAndAnswer();
  EXPECT_EQ(played(KvSound::SfxUpgrade, before), 1);
  // The stars themselves are hidden while their copies move, yet the labels already show the new
  // state: the change comes with the reply, not with the end of the animation.
  EXPECT_FALSE(shown("bt_star01"));
  EXPECT_FALSE(shown("bt_star02"));
  EXPECT_FALSE(shown("bt_star03"));
  EXPECT_EQ(textOf("tv_name_1"), "星魂五重");
  // Five souls give 5 × 5 × 6 / 2 = 75 attack.
  EXPECT_EQ(textOf("tv_atk"), "+75");
  EXPECT_TRUE(mediator()->isGiftOpened()) << "five reaches the first threshold";
  EXPECT_EQ(textOf("tv_hint"), "再点亮5个星魂可领悟2级天赋技能!");

  ASSERT_TRUE(driver_.stepUntil([this] { return copies() == 2; }));
  EXPECT_EQ(played(KvSound::SfxGetThing, before), 1);
  // The texts show the gain, not the totals: attack rises from 50 to 75, defence from 30 to 45 and
  // health from 200 to 300.
  EXPECT_EQ(flyingTexts(), (std::vector<std::string>{"ATK +25", "DEF +15", "HP +100"}));
  finishAnimation();
  EXPECT_TRUE(shown("bt_star01"));
  EXPECT_TRUE(shown("bt_star02"));
  EXPECT_TRUE(shown("bt_star03"));
  EXPECT_EQ(played(KvSound::SfxVictory, before), 2) << "the gift sounds as each moving star arrives";

  // The next light opens no talent.
  const std::size_t second = driver_.sounds().size();
  lightAndAnswer();
  // Six lit souls lie between the thresholds 5 and 10, so the flag from the light before must be
  // cleared and the gift stay silent.
  EXPECT_FALSE(mediator()->isGiftOpened());
  finishAnimation();
  EXPECT_EQ(played(KvSound::SfxVictory, second), 0);
}

TEST_F(StarSoulScreen, PlacesWithoutASoulStayEmptyAfterTheLight) {
  state(28);
  open();
  // From 28 to 29 lit: soul 30 becomes the next one and nothing follows it.
  lightAndAnswer();
  finishAnimation();
  EXPECT_TRUE(shown("bt_star02"));
  EXPECT_FALSE(shown("bt_star03")) << "no thirty-first soul";

  // The last light starts with the third place already empty, and two copies must still fly.
  lightAndAnswer();
  finishAnimation();
  EXPECT_TRUE(shown("bt_star01"));
  EXPECT_FALSE(shown("bt_star02"));
  // Hidden is not enough: a star with no soul behind it must not take a tap either.
  EXPECT_FALSE(find("bt_star02")->isTouchEnabled());
  EXPECT_FALSE(shown("bt_star03"));
}

TEST_F(StarSoulScreen, ALightAnsweredAfterTheStateWasDroppedChangesNothing) {
  state(4);
  open();
  const std::size_t before = driver_.sounds().size();
  driver_.tap(Driver::centreOf(*find("bt_star02")));
  ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::SoulLight));
  // Dropped between the tap and the reply, so the handler is still called but finds no state to
  // raise.
  proxy_->cleanCache();
  KvNetworkMgr::getInstance()->send(msg::SoulLight, R"({"code":200,"data":{}})");
  driver_.step();
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  EXPECT_EQ(role->getMyMoney(), 100000u);
  EXPECT_EQ(role->getMyAtk(), 0);
  EXPECT_EQ(played(KvSound::SfxUpgrade, before), 0);
  // A few more frames, in which an animation started by mistake would have had time to add its
  // copies.
  driver_.step(5);
  EXPECT_EQ(copies(), 0);
  EXPECT_TRUE(shown("bt_star01"));
  EXPECT_TRUE(shown("bt_star02"));
  EXPECT_TRUE(shown("bt_star03"));
  EXPECT_EQ(textOf("tv_name_1"), "星魂四重");
}

TEST_F(StarSoulScreen, ALightThatCannotBePaidOnlyTellsWhy) {
  state(4);
  // The fifth soul costs 5000 gold, one more than this, while the 100 stars are plenty, so gold
  // alone decides.
  KvDataMgr::getInstance()->getMyRoleInfo()->setMyMoney(4999);
  open();
  driver_.tap(Driver::centreOf(*find("bt_star02")));
  EXPECT_EQ(toastText(), "金币不够!");
  // The price is checked before anything is sent, so no request is open and the star stays ready
  // for another tap.
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::SoulLight));
  EXPECT_TRUE(shown("bt_star02"));
  EXPECT_EQ(textOf("tv_name_1"), "星魂四重");
  EXPECT_EQ(copies(), 0);
}

}  // namespace
}  // namespace korve::test
