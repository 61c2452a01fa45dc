#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/application_facade.h"
#include "app/scenes/login_mediator.h"
#include "app/scenes/login_ui.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "guild/army_layer.h"
#include "guild/army_mediator.h"
#include "guild/popups/manager_notice_pop.h"
#include "guild_rules.h"
#include "journeys/veteran_fixture.h"
#include "net/account_login.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"

namespace korve::test {
namespace {

/// The veteran opens the guild screen from the hub, without a guild, at the hero level the test gives; before that he
/// may have applied to some of the sandbox's guilds of server 7.
class GuildJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    KvApplicationFacade::getInstance();
    KvAccountServer::set("127.0.0.1", std::to_string(sandbox_.accountPort()));
  }
  void TearDown() override {
    KvAccountServer::set("127.0.0.1", "5005");
    VeteranJourney::TearDown();
  }

  /// Signs in with the hero at the level, applied already to the guilds of the ids, and waits in the hub.
  void signIn(int level, std::initializer_list<std::uint64_t> appliedTo = {}) {
    ASSERT_NE(enterHub([&](sandbox::Role& role) {
                role.level = level;
                for (const std::uint64_t id : appliedTo) {
                  if (sandbox::Guild* guild = sandbox_.world().guildById(id)) {
                    guild->applicants.push_back(sandbox::memberOfRole(role));
                  }
                }
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }
  /// Taps the hub's guild button and waits until the screen has asked for the guild and stands still.
  void openGuild() {
    const int asked = count(msg::ArmyInfo);
    driver_.tap("Main_Body_juntuan_Btn");
    ASSERT_TRUE(sandbox_.waitFor(msg::ArmyInfo, 5s, asked + 1));
    ASSERT_TRUE(driver_.stepUntil([this] { return guild() != nullptr && idle(); }));
    driver_.step(40);
  }
  bool idle() const { return scene()->getChildByTag(tag::Loading) == nullptr; }
  static KvLayerArmy* guild() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvLayerArmy*>(hub->getChildByTag(tag::HubArmy)) : nullptr;
  }
  static KvArmyMediator& mediator() { return *static_cast<KvArmyMediator*>(guild()->getMediator()); }
  static engine::Widget* widget(const char* name) { return guild()->getSubWidget()->findWidget(name); }
  void tapWidget(const char* name) {
    engine::Widget* button = widget(name);
    ASSERT_NE(button, nullptr) << name;
    driver_.tap(Driver::centreOf(*button));
  }
  /// The body of the last request of the id, without the line end that the client sends after it.
  std::string bodyOf(int id) const {
    std::string body = lastBody(id);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    return body;
  }
  static engine::ListView* directory() { return mediator().getArmyListView(); }
  static std::string rowText(int row, const char* name) {
    auto* label = directory()->getItem(row)->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  static engine::Widget* rowButton(int row, const char* name) {
    return directory()->getItem(row)->findWidget("iv_bg")->findWidget(name);
  }
  /// The id of the guild that the row shows, as the server knows it by name.
  std::uint64_t rowGuildId(int row) {
    const std::string name = rowText(row, "tv_armyname");
    const std::lock_guard lock(sandbox_.world().mutex());
    for (const sandbox::Guild& g : sandbox_.world().guilds()) {
      if (g.server == 7 && g.name == name) return g.id;
    }
    return 0;
  }
  /// Signs in again through the login screen, as the player would after a restart.
  void signInByTouch() {
    KvLoginMediator* login = nullptr;
    ASSERT_TRUE(driver_.stepUntil([&login] {
      KORVE::Facade* facade = KORVE::Facade::getInstance();
      login = facade ? dynamic_cast<KvLoginMediator*>(facade->retrieveMediator(KvLoginMediator::NAME)) : nullptr;
      return login != nullptr;
    }));
    for (auto [box, text] : {std::pair{login->getAccountBox(), "demo01"}, {login->getPasswordBox(), "demo01"}}) {
      if (box->getText() == text) continue;
      driver_.tap(Driver::centreOf(*box));
      driver_.type(text);
    }
    driver_.tap("ZEL_Login_Login");
    ASSERT_TRUE(waitInRealTime([login] { return login->getServerList()->isVisible(); }));
    driver_.tap("白虎");
    ASSERT_TRUE(waitInRealTime([] { return hub() != nullptr; }));
    ASSERT_TRUE(waitInRealTime([this] { return count(msg::Heartbeat) >= 2; }));
    closeNoticeBoard();
  }
  /// Steps in real time too, for what the account server answers on its own thread.
  bool waitInRealTime(const std::function<bool()>& done, int frames = 1500) {
    for (int frame = 0; frame < frames; ++frame) {
      if (done()) return true;
      driver_.step();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ADD_FAILURE() << "timed out";
    return false;
  }
};

TEST_F(GuildJourney, WithoutAGuildTheNewPanelStaysAndLevel44MayNotJoin) {
  signIn(44);
  openGuild();
  EXPECT_EQ(bodyOf(msg::ArmyInfo), "{}");
  ASSERT_NE(widget("Panel_new"), nullptr);
  EXPECT_TRUE(widget("Panel_new")->isVisible());
  EXPECT_FALSE(widget("bt_member")->isTouchEnabled());
  shot("guild_new_panel");

  // A second launch while the screen is open makes no second screen and asks nothing.
  const engine::Ref<KvLayerArmy> first = guild();
  hub()->launchJunTuan();
  driver_.step(5);
  EXPECT_EQ(guild(), first.get());
  int screens = 0;
  for (const engine::Node* child : hub()->getChildren()) screens += child->getTag() == tag::HubArmy;
  EXPECT_EQ(screens, 1);
  EXPECT_EQ(count(msg::ArmyInfo), 1);

  tapWidget("bt_apply");
  EXPECT_EQ(toastText(), "英雄达到45级才能申请!");
  driver_.step(10);
  EXPECT_EQ(count(msg::ArmyList), 0);
  EXPECT_EQ(directory(), nullptr);
}

TEST_F(GuildJourney, TheDirectoryPagesOnAndAThirdApplicationIsRefusedAtOnce) {
  signIn(45, {60, 61});
  openGuild();
  tapWidget("bt_apply");
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyList));
  ASSERT_TRUE(driver_.stepUntil([] { return directory() != nullptr && directory()->getItemCount() == 20; }));
  EXPECT_EQ(bodyOf(msg::ArmyList), R"({"page":1})");
  EXPECT_EQ(rowText(0, "tv_armyranklist"), "1");
  EXPECT_EQ(rowText(19, "tv_armyranklist"), "20");
  driver_.step(10);
  shot("guild_directory");

  // The first row's guild is one he has not applied to: the sandbox ranks its guilds by level, 60 and 61 are low.
  const std::uint64_t first = rowGuildId(0);
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(rowButton(0, "bt_apply")->isVisible());
  driver_.tap(Driver::centreOf(*rowButton(0, "bt_apply")));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyApply));
  ASSERT_TRUE(driver_.stepUntil([this] { return idle(); }));
  EXPECT_EQ(bodyOf(msg::ArmyApply), R"({"armyId":)" + std::to_string(first) + "}");
  EXPECT_FALSE(rowButton(0, "bt_apply")->isVisible());
  EXPECT_TRUE(rowButton(0, "bt_cancle")->isVisible());
  shot("guild_applied");

  // Three are waiting now: the next application is refused without a request.
  driver_.tap(Driver::centreOf(*rowButton(1, "bt_apply")));
  EXPECT_EQ(toastText(), "只能同时申请三个军团!");
  driver_.step(10);
  EXPECT_EQ(count(msg::ArmyApply), 1);
  EXPECT_TRUE(rowButton(1, "bt_apply")->isVisible());

  // Pulling past the bottom asks for the next page, whose first row is ranked 21.
  directory()->jumpToBottom();
  driver_.step();
  const engine::Vec2 middle = Driver::centreOf(*directory());
  driver_.drag(middle, middle + engine::Vec2{0, 260}, 12);
  driver_.step(60);
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyList, 5s, 2));
  ASSERT_TRUE(driver_.stepUntil([] { return directory()->getItemCount() > 20; }));
  EXPECT_EQ(bodyOf(msg::ArmyList), R"({"page":2})");
  EXPECT_EQ(rowText(20, "tv_armyranklist"), "21");

  // Cancelling the application brings its apply button back.
  directory()->jumpToTop();
  driver_.step(30);
  driver_.tap(Driver::centreOf(*rowButton(0, "bt_cancle")));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyUnApply));
  ASSERT_TRUE(driver_.stepUntil([] { return rowButton(0, "bt_apply")->isVisible(); }));
  EXPECT_EQ(bodyOf(msg::ArmyUnApply), R"({"armyId":)" + std::to_string(first) + "}");
  EXPECT_FALSE(rowButton(0, "bt_cancle")->isVisible());

  // Back closes the directory; the panel is there again.
  tapWidget("bt_back");
  EXPECT_EQ(directory(), nullptr);
  EXPECT_NE(guild(), nullptr);
  EXPECT_TRUE(widget("Panel_new")->isVisible());
}

TEST_F(GuildJourney, ASearchAppliesToTheGuildOfTheTypedId) {
  signIn(45);
  openGuild();
  tapWidget("bt_search");
  KvArmyManagerNoticePop* search = nullptr;
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* pop = dynamic_cast<KvArmyManagerNoticePop*>(child)) search = pop;
  }
  ASSERT_NE(search, nullptr);
  driver_.tap(Driver::centreOf(*search->getFirstBox()));
  driver_.type("50");
  driver_.tap(Driver::centreOf(*search->getOkButton()));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyApply));
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "申请成功等待审核!"; }));
  EXPECT_EQ(bodyOf(msg::ArmyApply), R"({"armyId":50})");
  const std::lock_guard lock(sandbox_.world().mutex());
  EXPECT_EQ(sandbox_.world().guildById(50)->applicants.back().nickname, nickname_);
}

TEST_F(GuildJourney, AfterARestartEveryOpeningAsksForTheGuildAgain) {
  signIn(45);
  openGuild();
  tapWidget("bt_back");
  ASSERT_TRUE(driver_.stepUntil([] { return guild() == nullptr; }));

  sandbox_.push(msg::PushKickOff);
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  ASSERT_TRUE(answer(true));
  signInByTouch();
  const int before = count(msg::ArmyInfo);
  openGuild();
  tapWidget("bt_back");
  ASSERT_TRUE(driver_.stepUntil([] { return guild() == nullptr; }));
  openGuild();
  EXPECT_EQ(count(msg::ArmyInfo), before + 2);
  EXPECT_NE(widget("Panel_new"), nullptr);
}

}  // namespace
}  // namespace korve::test
