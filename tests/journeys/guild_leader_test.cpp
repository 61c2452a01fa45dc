#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/application_facade.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "data/records/army_info_object.h"
#include "data/records/role_info.h"
#include "guild/lists/army_list_layer.h"
#include "guild/lists/member_adapters.h"
#include "guild/popups/army_new_pop.h"
#include "guild/popups/manager_notice_pop.h"
#include "guild/popups/manager_pop.h"
#include "guild_rules.h"
#include "journeys/guild_fixture.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/list_view.h"

namespace korve::test {
namespace {

/// The guild that the veteran leads in the leader's journeys, its password, and the members it keeps beside him.
constexpr std::uint64_t kGuild = 50;
constexpr char kPassword[] = "p";
constexpr std::size_t kOthers = 4;

/// The veteran in the hub with 500 gems, without a guild or, with `leading_`, as the leader of guild 50 (level 3,
/// five members with him, the sandbox's two applicants waiting, password "p").
class GuildLeaderJourney : public GuildHubJourney {
 protected:
  void SetUp() override {
    GuildHubJourney::SetUp();
    KvApplicationFacade::getInstance();
    ASSERT_NE(enterHub([this](sandbox::Role& role) {
                role.gem = 500;
                if (!leading_) return;
                sandbox::Guild& guild = *sandbox_.world().guildById(kGuild);
                guild.level = 3;
                guild.password = kPassword;
                guild.members.resize(std::min(guild.members.size(), kOthers));
                ASSERT_EQ(guild.applicants.size(), 2U);
                sandbox::joinGuild(sandbox_.world(), guild, role);
                guild.ownerChrId = role.chrId;
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  static KvArmyInfoObject* army() {
    return dynamic_cast<KvArmyInfoObject*>(KvCacheMgr::getInstance()->getObject(KvDataFormatScheme::CacheKey_ArmyInfo));
  }
  template <class T>
  T* onScene() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
  void tapOn(engine::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    driver_.tap(Driver::centreOf(*widget));
  }
  /// Types the text into the box, as the player does, first erasing what it holds.
  void typeInto(engine::EditBox* box, const char* text) {
    ASSERT_NE(box, nullptr);
    driver_.tap(Driver::centreOf(*box));
    for (int key = 0; key < 64 && !box->getText().empty(); ++key) engine::textInput().deleteBackward();
    ASSERT_EQ(box->getText(), "");
    driver_.type(text);
  }
  static KvLayerArmyList* listLayer() { return guild() ? guildMediator().getArmyListLayer() : nullptr; }
  static int rows() {
    KvLayerArmyList* layer = listLayer();
    return layer && layer->getListView() ? static_cast<int>(layer->getListView()->getItemCount()) : -1;
  }
  static engine::Node* badge() { return guildWidget("bt_member")->getChildByTag(KvArmyMediator::TAG_BADGE); }
  /// Waits for the request of the id to be sent `times` times in all and answered.
  void waitAnswered(int id, int times = 1) {
    ASSERT_TRUE(sandbox_.waitFor(id, 5s, times));
    ASSERT_TRUE(driver_.stepUntil([this] { return idle(); }));
    driver_.step(5);
  }
  /// The leader's management menu, from the guild's button, and its dismiss popup with the password typed and sent.
  void dismissWith(const char* password) {
    tapGuild("bt_manager");
    KvArmyManagerPop* menu = nullptr;
    ASSERT_TRUE(driver_.stepUntil([&] { return (menu = onScene<KvArmyManagerPop>()) != nullptr; }));
    driver_.step(20);
    if (std::string(password) != kPassword) shot("guild_manager_menu");
    tapOn(menu->getButton(KvArmyManagerPop::TAG_DISMISS));
    KvArmyManagerNoticePop* pop = nullptr;
    ASSERT_TRUE(driver_.stepUntil([&] { return (pop = onScene<KvArmyManagerNoticePop>()) != nullptr; }));
    typeInto(pop->getFirstBox(), password);
    if (std::string(password) != kPassword) shot("guild_dismiss");
    tapOn(pop->getOkButton());
  }

  bool leading_ = false;
};

TEST_F(GuildLeaderJourney, FoundingAGuildSpendsTheGemsAndShowsTheNewGuild) {
  ASSERT_NO_FATAL_FAILURE(openGuild());
  EXPECT_EQ(bodyOf(msg::ArmyInfo), "{}");
  ASSERT_NE(guildWidget("Panel_new"), nullptr);
  EXPECT_TRUE(guildWidget("Panel_new")->isVisible());

  tapGuild("bt_new");
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  ASSERT_TRUE(answer(true));
  KvArmyNewPop* pop = nullptr;
  ASSERT_TRUE(driver_.stepUntil([&] { return (pop = onScene<KvArmyNewPop>()) != nullptr; }));
  typeInto(pop->getNameBox(), "A");
  typeInto(pop->getPasswordBox(), kPassword);
  typeInto(pop->getRepeatBox(), kPassword);
  typeInto(pop->getDeclarationBox(), "m");
  driver_.step(20);
  shot("guild_found_popup");
  tapOn(pop->getOkButton());

  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyNew));
  EXPECT_EQ(bodyOf(msg::ArmyNew), R"({"manifesto":"m","name":"A","password":"p"})");
  const int price = KvDataMgr::getInstance()->getMyRoleInfo()->getMyBuildArmyGemCondtion();
  EXPECT_EQ(price, sandbox::kGuildCreatePrice);
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyGem(), 500 - price);
  ASSERT_TRUE(driver_.stepUntil([] { return guildMediator().getNewPanel() == nullptr; }));
  EXPECT_EQ(guildWidget("Panel_new"), nullptr);
  EXPECT_EQ(guildText("tv_name"), "A Lv.1");
  EXPECT_EQ(guildText("tv_member"), "1/10");
  // The sandbox's newcomers apply at once: the badge is lit.
  EXPECT_NE(badge(), nullptr);
  driver_.step(40);
  shot("guild_main_founded");
}

class GuildLeadingJourney : public GuildLeaderJourney {
 protected:
  GuildLeadingJourney() { leading_ = true; }
};

TEST_F(GuildLeadingJourney, TheLeaderTakesInRejectsAndDismisses) {
  ASSERT_NO_FATAL_FAILURE(openGuild());
  ASSERT_NE(army(), nullptr);
  const std::uint32_t members = army()->getArmyMemberNumbers();
  EXPECT_EQ(members, kOthers + 1);
  EXPECT_EQ(guildText("tv_member"), "5/14");
  ASSERT_NE(badge(), nullptr);
  shot("guild_main_leader");

  tapGuild("bt_member");
  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyMemberList));
  ASSERT_TRUE(driver_.stepUntil([] { return rows() == static_cast<int>(kOthers + 1); }));
  driver_.step(30);
  shot("guild_members");

  // The applicants tab asks for the applicants.
  tapOn(listLayer()->getSecondButton());
  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyApplyingList));
  ASSERT_TRUE(driver_.stepUntil([] { return rows() == 2; }));
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  {
    const std::lock_guard lock(sandbox_.world().mutex());
    const sandbox::Guild& g = *sandbox_.world().guildById(kGuild);
    first = g.applicants.at(0).chrId;
    second = g.applicants.at(1).chrId;
  }
  driver_.step(30);
  shot("guild_applicants");

  // Accept the first: one row is left and the guild counts one member more.
  engine::Widget* row = listLayer()->getListView()->getItem(0);
  tapOn(row->findWidget("bt_pass"));
  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyPassMember));
  EXPECT_EQ(bodyOf(msg::ArmyPassMember), R"({"pkgIdLst":[)" + std::to_string(first) + "]}");
  ASSERT_TRUE(driver_.stepUntil([] { return rows() == 1; }));
  EXPECT_EQ(army()->getArmyMemberNumbers(), members + 1);
  EXPECT_EQ(guildText("tv_member"), std::to_string(members + 1) + "/14");
  EXPECT_NE(badge(), nullptr);

  // Reject all: the list empties and the badge goes out.
  engine::Node* holder = listLayer()->getListView()->getParent();
  ASSERT_NE(holder, nullptr);
  tapOn(holder->getChildByTag<engine::Widget>(TAG_ARMY_APPLY_REJECT_ALL));
  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyRejectMember));
  EXPECT_EQ(bodyOf(msg::ArmyRejectMember), R"({"pkgIdLst":[)" + std::to_string(second) + "]}");
  ASSERT_TRUE(driver_.stepUntil([] { return rows() == 0; }));
  EXPECT_EQ(badge(), nullptr);
  {
    const std::lock_guard lock(sandbox_.world().mutex());
    sandbox::Guild& g = *sandbox_.world().guildById(kGuild);
    EXPECT_TRUE(g.applicants.empty());
    EXPECT_NE(sandbox::findMember(g, first), nullptr);
  }

  // The members tab asks for the members again: the accepted one is among them.
  tapOn(listLayer()->getFirstButton());
  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyMemberList, 2));
  ASSERT_TRUE(driver_.stepUntil([&] { return rows() == static_cast<int>(members + 1); }));
  tapOn(listLayer()->getBackButton());
  ASSERT_TRUE(driver_.stepUntil([] { return listLayer() == nullptr; }));

  // The guild log.
  tapGuild("bt_action");
  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyLogList));
  ASSERT_TRUE(driver_.stepUntil([] { return rows() > 0; }));
  driver_.step(30);
  shot("guild_log");
  tapOn(listLayer()->getBackButton());
  ASSERT_TRUE(driver_.stepUntil([] { return listLayer() == nullptr; }));

  // A wrong password is refused at home.
  ASSERT_NO_FATAL_FAILURE(dismissWith("x"));
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "密码错误"; }));
  driver_.step(10);
  EXPECT_EQ(count(msg::ArmyDismiss), 0);
  EXPECT_NE(guild(), nullptr);
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText().empty(); }, 600));

  // The right one dismisses the guild and closes the screen.
  ASSERT_NO_FATAL_FAILURE(dismissWith(kPassword));
  ASSERT_NO_FATAL_FAILURE(waitAnswered(msg::ArmyDismiss));
  EXPECT_EQ(bodyOf(msg::ArmyDismiss), R"({"pwd":"p"})");
  ASSERT_TRUE(driver_.stepUntil([] { return guild() == nullptr; }));

  const int asked = count(msg::ArmyInfo);
  ASSERT_NO_FATAL_FAILURE(openGuild());
  EXPECT_EQ(count(msg::ArmyInfo), asked + 1);
  ASSERT_NE(guildWidget("Panel_new"), nullptr);
  EXPECT_TRUE(guildWidget("Panel_new")->isVisible());
}

}  // namespace
}  // namespace korve::test
