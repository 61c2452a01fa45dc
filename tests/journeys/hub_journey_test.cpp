/*
 * Checks the hub as the player meets it after signing in: the start-up requests, the energy
 * countdown, the switching between features and the saved music volume. Each test enters through
 * the veteran fixture and waits for the start-up chain; those that tap the hub's buttons close the
 * notice board first. Results are read from labels, from the sandbox's request record, from the
 * count of played sounds or from the settings file. Server answers that a test scripts are queued
 * before the hub is entered.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hub/layer_setting.h"
#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "app/scenes/scene_controller.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/safe_configure.h"
#include "journeys/veteran_fixture.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/text.h"
#include "social/chat/chat_room.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/sound.h"

namespace korve::test {
namespace {

/// The veteran stands in the hub, whose labels the test reads.
class HubJourney : public VeteranJourney {
 protected:
  // A missing label gives "<missing>", so a comparison fails with a readable value instead of
  // following a null pointer.
  std::string textOf(const char* name) const {
    auto* label = hub()->getMainLayout()->findWidget<engine::Text>(name);
    return label != nullptr ? label->getString() : "<missing>";
  }
};

TEST_F(HubJourney, WithFullEnergyTheServerSeesTheStartUpRequestsOnceEachInOrder) {
  ASSERT_NE(enterHub([](sandbox::Role& role) { role.energy = role.maxEnergy; }), nullptr);
  ASSERT_TRUE(waitForChain());
  // The extra frames give a late or repeated request time to arrive before the list is compared.
  driver_.step(150);
  // Comparing the whole list checks the order and also that nothing is missing, extra or sent
  // twice.
  EXPECT_EQ(idsAfterSignIn(), (std::vector<int>{103, 220, 262, 126, 1036, 104, 180, 1032, 100}));
  for (const auto& request : afterSignIn()) EXPECT_EQ(request.body, "{}") << request.id;

  EXPECT_EQ(textOf("Main_Title_Name"), nickname_);
  EXPECT_EQ(textOf("Main_Title_Gold_Value"), std::to_string(coin_));
  EXPECT_EQ(textOf("Main_Title_Gem_Value"), std::to_string(gem_));
  EXPECT_EQ(textOf("Main_Title_Tili_Time"), "00:00");
  engine::Button* mail = hub()->getMainLayout()->findWidget<engine::Button>("Main_Bottom_Friend_Btn");
  EXPECT_NE(mail->getChildByTag(KvMainScene::MarkTag), nullptr);
  ASSERT_NE(noticeBoard(), nullptr);
  EXPECT_NE(driver_.findByText("公告栏"), nullptr);
  EXPECT_EQ(engine::runningScene()->getChildByTag(tag::Loading), nullptr);
  shot("hub_notice_board");
  closeNoticeBoard();
  driver_.step(90);
  shot("hub");
}

TEST_F(HubJourney, BelowFullEnergyTheCountdownRunsToZeroAndAsksAgain) {
  // The two answers are used in the order they are queued: 47 with 3 seconds left, then 48 with
  // 300.
  sandbox_.game().script(
      msg::Energy, {sandbox::Scripted::Reply, R"({"code":200,"data":{"curEnergy":47,"maxEnergy":120,"left":3}})"});
  sandbox_.game().script(
      msg::Energy, {sandbox::Scripted::Reply, R"({"code":200,"data":{"curEnergy":48,"maxEnergy":120,"left":300}})"});
  ASSERT_NE(enterHub([](sandbox::Role& role) {
              role.maxEnergy = 120;
              role.energy = 47;
            }),
            nullptr);
  ASSERT_TRUE(waitForChain());
  EXPECT_EQ(textOf("Main_Title_Tili_Value"), "47/120");
  // The role carries no countdown: 00:00 until the energy request a second later answers.
  ASSERT_TRUE(driver_.stepUntil([this] { return textOf("Main_Title_Tili_Time") == "00:03"; }, 900));
  EXPECT_EQ(count(msg::Energy), 1);
  // 70 frames are a little more than one second, so each value has to follow the last at the pace
  // of a clock.
  for (const char* shown : {"00:02", "00:01", "00:00"}) {
    ASSERT_TRUE(driver_.stepUntil([&] { return textOf("Main_Title_Tili_Time") == shown; }, 70)) << shown;
  }
  // Only the second answer carries 48, so this text proves that the client asked again after
  // reaching zero.
  ASSERT_TRUE(driver_.stepUntil([this] { return textOf("Main_Title_Tili_Value") == "48/120"; }, 900));
  EXPECT_EQ(count(msg::Energy), 2);
  // The second answer's 300 seconds make 300 / 60 = 5 minutes.
  EXPECT_EQ(textOf("Main_Title_Tili_Time"), "05:00");
}

TEST_F(HubJourney, EachButtonClearsTheBodyBeforeAndChatShowsHomeAgain) {
  KvMainScene* shown = enterHub([](sandbox::Role& role) { role.energy = role.maxEnergy; });
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(waitForChain());
  closeNoticeBoard();
  engine::Widget* home = shown->getHomeBody();

  driver_.tap("Main_Bottom_Battle_Btn");
  driver_.step();
  EXPECT_FALSE(home->isVisible());
  EXPECT_EQ(shown->getCurrentTag(), tag::BtnBattle);
  // A second press of the open feature does nothing, not even the click.
  const std::size_t sounds = driver_.sounds().size();
  // The sound count was taken after the first press, so an equal count means that this press was
  // silent.
  driver_.tap("Main_Bottom_Battle_Btn");
  driver_.step();
  EXPECT_EQ(driver_.sounds().size(), sounds);

  // A body that stands on the hub (here one opened through the scene manager) goes at the next button.
  ASSERT_TRUE(KvSceneMgr::placeOnHub(engine::Node::create(), tag::HubBattle, 999, {0, 100}));
  driver_.tap("Main_Bottom_Friend_Btn");
  driver_.step();
  // The lookup by tag returns null once the button has removed the body. The home body stays
  // hidden, as the mail feature takes its place.
  EXPECT_EQ(shown->getChildByTag(tag::HubBattle), nullptr);
  EXPECT_FALSE(home->isVisible());

  ASSERT_TRUE(KvSceneMgr::placeOnHub(engine::Node::create(), tag::HubMail, 999, {0, 100}));
  driver_.tap("Main_Button_Talk");
  driver_.step();
  EXPECT_EQ(shown->getChildByTag(tag::HubMail), nullptr);
  // Chat differs from the buttons above: it clears the open body too but brings the home body back
  // behind its window.
  EXPECT_TRUE(home->isVisible());
  // The chat window stands in front of the hub until its close button hides it.
  auto* chat = shown->getChildByTag<KvLayerChatRoom>(tag::HubChat);
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(chat->isVisible());
  driver_.tap(Driver::centreOf(*chat->getCloseButton()));
  driver_.step();
  // Closing only hides the window; the node stays, so chat can still be read here.
  EXPECT_FALSE(chat->isVisible());

  // The store reacts every time.
  const std::size_t before = driver_.sounds().size();
  driver_.tap("Main_Bottom_Store_Btn");
  driver_.step();
  driver_.tap("Main_Bottom_Store_Btn");
  driver_.step();
  // One sound for each press, unlike the battle button, whose second press adds none.
  EXPECT_EQ(driver_.sounds().size(), before + 2);

  driver_.tap("Main_Bottom_Home_Btn");
  driver_.step(60);
  EXPECT_TRUE(home->isVisible());
}

TEST_F(HubJourney, TheMusicVolumeSetInSettingsIsThereAfterARelaunch) {
  // The path is kept so that a second configure object can open the same file at the end.
  const std::string settings = KvSafeConfigure::defaultConfigure()->getPath();
  // The start value differs from the expected 0.3, so the result can come only from the tap.
  KvSound::getInstance()->setBgmVolume(0.8f);
  ASSERT_NE(enterHub([](sandbox::Role& role) { role.energy = role.maxEnergy; }), nullptr);
  ASSERT_TRUE(waitForChain());
  closeNoticeBoard();
  driver_.step(60);
  driver_.tap("Main_Body_setting_Btn");
  driver_.step(2);
  KvLayerSetting* popup = nullptr;
  // The popup is searched by type among the children of the running scene, since it is not placed
  // on the hub itself.
  for (engine::Node* child : engine::runningScene()->getChildren()) {
    if (auto* found = dynamic_cast<KvLayerSetting*>(child)) popup = found;
  }
  ASSERT_NE(popup, nullptr);
  shot("hub_settings");
  const KvSeekbar& music = *popup->getBgmBar();
  const engine::Size size = music.getContentSize();
  // The tap lands at 2.5 tenths of the width, in the middle of the third tenth. The bar works in
  // steps of a tenth, so 0.3 is stored and not 0.25.
  driver_.tap(music.convertToWorldSpace({size.width / 10 * 2.5f, size.height / 2}));
  driver_.step();
  driver_.tap(Driver::centreOf(*popup->getOkButton()));
  driver_.step();
  // A fresh object reads the file as a new launch would, so the value must have been written by
  // now and not just held in memory.
  KvSafeConfigure relaunched(settings.c_str());
  EXPECT_FLOAT_EQ(relaunched.getFloatForKey("bgm_volume"), 0.3f);
}

}  // namespace
}  // namespace korve::test
