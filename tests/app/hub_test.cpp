/*
 * Runs the hub screen by handing it server replies and reading back its labels, bars, marks, the
 * role record and the handlers it waits with. The start-up chain goes from role to evolve state,
 * server values, unread mail, notice board and equipments, and the handler of one answer registers
 * the wait for the next. Replies therefore have to be given in that order, and awaits() shows how
 * far the chain has come. Outside the chain, tests change the shared role record and post a
 * refresh name, upon which the hub redraws from the record. That record is a singleton, so values
 * set directly and values from replies meet in the same place.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "app/hub/main_scene.h"
#include "app/hub/main_scene_controller.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "data/refresh_names.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/text.h"
#include "ui/global_timer.h"
#include "ui/popups/multi_text_pop.h"

namespace korve::test {
namespace {

/// A hub on the test scene with no server behind it: requests are dropped, and the tests hand the replies to the
/// network manager as the receive thread would.
class Hub : public AppTest {
 protected:
  // The base fixture comes first because it provides the scene. The frame stepped at the end lets
  // the hub enter the scene, and by then it already waits for the role, where the test bodies
  // begin.
  void SetUp() override {
    AppTest::SetUp();
    hub_ = KvMainScene::create();
    ASSERT_NE(hub_, nullptr);
    scene()->addChild(hub_, 0, tag::HubView);
    driver_.step();
  }
  void TearDown() override {
    // hub_ is null when creation failed in SetUp, since TearDown still runs then, and also when a
    // test has dropped the hub itself.
    if (hub_) hub_->removeFromParent();
    hub_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  // Here send takes in an answer from the server. The handlers run inside
  // dispatchResponseCallbacks, so when this returns the hub has drawn the answer and has
  // registered its next wait, and a test can check both without stepping a frame.
  static void reply(int id, const std::string& text) {
    KvNetworkMgr* network = KvNetworkMgr::getInstance();
    network->send(id, text);
    network->dispatchResponseCallbacks();
  }
  // The data is pasted in as raw JSON, not as a quoted string: ok("[]") gives
  // {"code":200,"data":[]}.
  static std::string ok(const std::string& data) { return R"({"code":200,"data":)" + data + "}"; }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  // A handler is registered when the hub asks, even though the request itself is dropped, and it
  // is gone once its answer has been handled. This makes it a usable sign that a request is open.
  static bool awaits(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }

  // The marker text tells a widget that is absent from a label that is empty, which some tests
  // expect.
  std::string textOf(const char* name) const {
    auto* label = hub_->getMainLayout()->findWidget<engine::Text>(name);
    return label != nullptr ? label->getString() : "<missing>";
  }
  // A missing bar gives -1, which cannot be mistaken for an empty bar at 0.
  float percentOf(const char* name) const {
    auto* bar = hub_->getMainLayout()->findWidget<engine::LoadingBar>(name);
    return bar != nullptr ? bar->getPercent() : -1;
  }
  engine::Button* button(const char* name) const { return hub_->getMainLayout()->findWidget<engine::Button>(name); }

  engine::Ref<KvMainScene> hub_;
};

// The values sit at edges: the coins exceed 32 bits, chrId is the largest unsigned 64-bit number,
// and the third skill has rank -1. The line breaks within the raw string are plain JSON
// whitespace.
constexpr char kRole[] = R"({"nickname":"Ann","job":2,"color":3,"coin":5000000000,"gem":77,"vipLevel":1,
  "vipCurExp":30,"atk":120,"hp":900,"def":45,"level":12,"curExp":300,"nxtExp":900,"curEnergy":50,"maxEnergy":60,
  "rated":5,"chrId":18446744073709551615,"skill":[{"skillId":1,"pkgId":11,"tec":2,"exp":7},
  {"skillId":2,"pkgId":12,"tec":0,"exp":0},{"skillId":3,"pkgId":13,"tec":-1,"exp":9}],
  "dress":[{"pkgId":21},{"pkgId":22}],"gallery":[4,5]})";

// Plays the whole chain once with good answers and checks before each reply that the hub has come
// to wait for it.
TEST_F(Hub, StartsTheChainWithTheRoleAndAsksEachNextStepOnlyAfterTheAnswer) {
  EXPECT_EQ(role().getIsInEvolve(), 1);
  EXPECT_EQ(KvGlobalTimer::getInstance()->getHub(), hub_.get());
  EXPECT_TRUE(awaits(msg::RoleInfo));
  EXPECT_FALSE(awaits(msg::HeroEvolveState));

  reply(msg::RoleInfo, ok(kRole));
  EXPECT_EQ(textOf("Main_Title_Name"), "Ann");
  EXPECT_EQ(textOf("Main_Title_Gold_Value"), "5000000000");
  EXPECT_EQ(textOf("Main_Title_Gem_Value"), "77");
  EXPECT_EQ(textOf("Main_Title_Tili_Value"), "50/60");
  // 50 of 60 is 83.33 percent, and the bar is set to the whole number 83.
  EXPECT_FLOAT_EQ(percentOf("Main_Title_Tili_Bar"), 83);
  EXPECT_EQ(textOf("Main_Body_Attack_Value"), "120");
  EXPECT_EQ(textOf("Main_Body_Life_Value"), "900");
  EXPECT_EQ(textOf("Main_Body_Defence_Value"), "45");
  EXPECT_EQ(textOf("Main_Body_Level_Value"), "12");
  // The picture name is built from the role's job 2 and colour 3.
  EXPECT_EQ(hub_->getMainLayout()->findWidget<engine::ImageView>("Main_Body_Character_Image")->getPictureName(),
            "hero_2_3.png");
  // Skill 1 from the first element, skill 2 from the last; rank -1 shows no " +".
  EXPECT_EQ(role().getMySkill01(), 1);
  EXPECT_EQ(role().getMySkill02(), 3);
  EXPECT_EQ(role().getMySkill02PkgID(), 13u);
  // Rank 2 of the first skill is appended to its label as " +2".
  EXPECT_EQ(textOf("Main_Body_Skill01_Value").find(" +2") != std::string::npos, true);
  EXPECT_EQ(textOf("Main_Body_Skill01_Value_Copy0").find('+'), std::string::npos);
  EXPECT_TRUE(role().getRated());
  EXPECT_FALSE(role().getLocalRated());
  EXPECT_EQ(role().getUserServerID(), 18446744073709551615ull);
  EXPECT_EQ(role().getEquipments(), (std::vector<std::uint64_t>{21, 22}));
  EXPECT_TRUE(role().getEquipCached());
  EXPECT_TRUE(awaits(msg::HeroEvolveState));

  reply(msg::HeroEvolveState, ok(R"({"state":2})"));
  // State 2 leaves the flag at 1, the value it has had since setup. A refused answer brings it to
  // 0, as the next test shows.
  EXPECT_EQ(role().getIsInEvolve(), 1);
  EXPECT_TRUE(awaits(msg::ServerValues));
  reply(msg::ServerValues, ok(R"({"randomSkill":15,"swepCD":600,"unlockMatrixEye":{"3":{"price":50}}})"));
  EXPECT_EQ(role().get_MyBaseStudySkillPrice(), 15);
  EXPECT_EQ(role().getMySweepCDTime(), 600);
  EXPECT_EQ(role().getMatrixUnLock()["3"]["price"].asInt(), 50);
  EXPECT_TRUE(awaits(msg::UnreadMailCount));
  reply(msg::UnreadMailCount, ok(R"({"unread":2})"));
  // Two unread mails put the mark on the friend button.
  EXPECT_NE(button("Main_Bottom_Friend_Btn")->getChildByTag(KvMainScene::MarkTag), nullptr);
  EXPECT_TRUE(awaits(msg::NoticeBoard));
  reply(msg::NoticeBoard, ok(R"([{"title":"开服","content":"欢迎"},{"title":"维护","content":"周二"}])"));
  KvMultiTextPop* board = nullptr;
  // The board is added to the scene and not to the hub, so it is looked for among the scene's
  // children by type.
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* found = dynamic_cast<KvMultiTextPop*>(child)) board = found;
  }
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getTitle()->getString(), "公告栏");
  // The open board does not hold up the chain; the next request is already out.
  EXPECT_TRUE(awaits(msg::Equipments));
}

TEST_F(Hub, ASilentRefusalAppliesNothingYetTheChainGoesOn) {
  reply(msg::RoleInfo, ok(kRole));
  struct Step {
    int id;
    int next;
  };
  // Each pair names the refused request and the one that has to follow it, so a refusal that broke
  // the chain would show at the step where it happened.
  for (const Step step : {Step{msg::HeroEvolveState, msg::ServerValues}, Step{msg::ServerValues, msg::UnreadMailCount},
                          Step{msg::UnreadMailCount, msg::NoticeBoard}, Step{msg::NoticeBoard, msg::Equipments}}) {
    SCOPED_TRACE(step.id);
    reply(step.id, R"({"code":452})");
    EXPECT_TRUE(awaits(step.next));
  }
  EXPECT_EQ(role().getIsInEvolve(), 0);
  // Code 452 is refused without a message, four times in a row here.
  EXPECT_EQ(toastText(), "");

  // A refused role leaves the role as the last good answer made it, and asks 220 again.
  hub_->refreshRoleInfo();
  reply(msg::RoleInfo, R"({"code":452})");
  EXPECT_EQ(role().getMyHeroName(), "Ann");
  EXPECT_EQ(role().getMyGem(), 77);
  EXPECT_TRUE(awaits(msg::HeroEvolveState));

  // A refused energy request changes nothing and asks nothing more.
  KvDataMgr::getInstance()->getMyMainSceneUIData()->setEnergyRecoverLeftTime(9);
  // Energy is 50 of 60, so this sends a request. At full energy nothing would be awaited and the
  // refusal below would have no handler to reach.
  hub_->getTiLi();
  reply(msg::Energy, R"({"code":452})");
  EXPECT_EQ(role().getMyCurEnergy(), 50);
  EXPECT_EQ(KvDataMgr::getInstance()->getMyMainSceneUIData()->getEnergyRecoverLeftTime(), 9);
}

// Unlike 452, code 500 is an error for the player to see: a toast appears, no next request goes
// out and the name label stays empty.
TEST_F(Hub, AnErrorStopsTheChainWithAToast) {
  reply(msg::RoleInfo, R"({"code":500})");
  EXPECT_FALSE(awaits(msg::HeroEvolveState));
  EXPECT_NE(toastText(), "");
  EXPECT_EQ(textOf("Main_Title_Name"), "");
}

// The record starts with 5. The first reply brings 4 and 5 and adds 4; the second brings 4 and 6
// and adds 6. New ids go to the end, which gives 5, 4, 6.
TEST_F(Hub, ASecondRoleReplyAddsOnlyTheGalleryIdsItLacks) {
  role().setMyGallery({5});
  reply(msg::RoleInfo, ok(kRole));
  hub_->refreshRoleInfo();
  reply(msg::RoleInfo, ok(R"({"job":1,"color":1,"gallery":[4,6]})"));
  EXPECT_EQ(role().getMyGallery(), (std::vector<std::int32_t>{5, 4, 6}));
}

TEST_F(Hub, EnergyCountsDownKeepsTheRecordInStepAndAsksAgainAtZero) {
  reply(msg::RoleInfo, ok(kRole));
  hub_->getTiLi();
  reply(msg::Energy, ok(R"({"curEnergy":50,"maxEnergy":60,"left":-125})"));
  // The sign of the time left is dropped: -125 becomes 125 seconds, which is 2 times 60 plus 5.
  EXPECT_EQ(textOf("Main_Title_Tili_Time"), "02:05");
  EXPECT_TRUE(hub_->isEnergyTickScheduled());
  // Sixty-one frames cover one tick of the countdown, so 125 becomes 124.
  driver_.step(61);
  EXPECT_EQ(textOf("Main_Title_Tili_Time"), "02:04");
  // A change of energy redraws from the record, which the tick keeps: the countdown does not go back to 02:05.
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::CurEnergy, 1, false);
  EXPECT_EQ(textOf("Main_Title_Tili_Value"), "51/60");
  EXPECT_EQ(textOf("Main_Title_Tili_Time"), "02:04");

  KvDataMgr::getInstance()->getMyMainSceneUIData()->setEnergyRecoverLeftTime(1);
  engine::notifications().post(refresh::Energy);
  // The first energy answer used up its handler, so a true value further down can only come from a
  // new request.
  EXPECT_FALSE(awaits(msg::Energy));
  driver_.step(61);
  // The tick that reaches zero just shows it. The request goes out with the tick after it, so
  // 00:00 stays visible for about a second.
  EXPECT_EQ(textOf("Main_Title_Tili_Time"), "00:00");
  driver_.step(61);
  EXPECT_TRUE(awaits(msg::Energy));
  // The tick stops as soon as it has asked, so it cannot send a second request while the first is
  // open.
  EXPECT_FALSE(hub_->isEnergyTickScheduled());

  reply(msg::Energy, ok(R"({"curEnergy":60,"maxEnergy":60,"left":0})"));
  EXPECT_EQ(textOf("Main_Title_Tili_Time"), "00:00");
  EXPECT_FLOAT_EQ(percentOf("Main_Title_Tili_Bar"), 100);
  EXPECT_FALSE(hub_->isEnergyTickScheduled());
  // At full energy the controller answers at once, without a request.
  hub_->getTiLi();
  EXPECT_FALSE(awaits(msg::Energy));
}

TEST_F(Hub, BarsOfAZeroDivisorAreEmptyAndTheTopVipLevelIsFull) {
  // 5 energy of a maximum of 0 must not be divided; the bar is empty instead.
  role().setMyMaxEnergy(0);
  role().setMyCurEnergy(5);
  engine::notifications().post(refresh::Energy);
  EXPECT_FLOAT_EQ(percentOf("Main_Title_Tili_Bar"), 0);

  // Level 31 of colour 1 is above the cap, where the next level needs nothing.
  role().setMycolor(1);
  role().setMyHeroLevel(31);
  role().setMyCurExp(40);
  engine::notifications().post(refresh::HeroExp);
  EXPECT_FLOAT_EQ(percentOf("Main_Body_Exp_Loading"), 0);
  // At the cap itself the bar is shown empty too.
  role().setMyHeroLevel(30);
  engine::notifications().post(refresh::HeroExp);
  EXPECT_FLOAT_EQ(percentOf("Main_Body_Exp_Loading"), 0);

  role().setMyVipLevel(12);
  role().setMyVipExp(150);
  engine::notifications().post(refresh::Vip);
  // The top level has no next threshold, so the experience stands on both sides of the slash and
  // the bar is full.
  EXPECT_EQ(textOf("Main_Title_Vip_Exp_Value"), "150/150");
  EXPECT_FLOAT_EQ(percentOf("Main_Title_Exp_Bar"), 100);
  EXPECT_EQ(hub_->getMainLayout()->findWidget<engine::ImageView>("Main_Vip_Icon")->getPictureName(), "icon_VIP12.png");
}

TEST_F(Hub, MarksAreAddedOnceAndRemoved) {
  engine::Button* task = button("Main_Body_task_Btn");
  engine::notifications().post("NewTaskComplete");
  engine::notifications().post("NewTaskComplete");
  int marks = 0;
  // Each comparison adds 1 or 0, so two marks on the button would give 2, which getChildByTag
  // could not tell from one.
  for (engine::Node* child : task->getChildren()) marks += child->getTag() == KvMainScene::MarkTag;
  EXPECT_EQ(marks, 1);
  engine::notifications().post("NoTaskComplete");
  EXPECT_EQ(task->getChildByTag(KvMainScene::MarkTag), nullptr);

  engine::Button* mail = button("Main_Bottom_Friend_Btn");
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::UnReadMailNum, 3, false);
  ASSERT_NE(mail->getChildByTag(KvMainScene::MarkTag), nullptr);
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::UnReadMailNum, 0, false);
  EXPECT_EQ(mail->getChildByTag(KvMainScene::MarkTag), nullptr);
}

// Runs two cases: an empty list outside the tutorial, and a filled list during it. Neither may
// open a board, and in both the chain goes on to the equipments.
TEST_F(Hub, NoNoticeBoardForAnEmptyListOrDuringTheTutorial) {
  for (const bool tutorial : {false, true}) {
    gRookieGuideEnabled = tutorial;
    const std::string notices = tutorial ? R"([{"title":"a","content":"b"}])" : "[]";
    auto* controller = hub_->getController();
    // Registers the wait for the notice board directly, which spares the test the four replies
    // that come before it in the chain.
    controller->handEvent(msg::NoticeBoard, static_cast<KvMessageCB*>(hub_.get()));
    reply(msg::NoticeBoard, ok(notices));
    for (engine::Node* child : scene()->getChildren()) EXPECT_EQ(dynamic_cast<KvMultiTextPop*>(child), nullptr);
    EXPECT_TRUE(awaits(msg::Equipments));
  }
  // The flag is a global and the last pass leaves it true, so it is put back by hand.
  gRookieGuideEnabled = false;
}

TEST_F(Hub, AGoneHubLeavesNoHandlerToRunAndNoPointerInTheTimer) {
  reply(msg::RoleInfo, ok(kRole));
  ASSERT_TRUE(awaits(msg::HeroEvolveState));
  hub_->removeFromParent();
  // The fixture's reference would keep the hub alive after its removal from the scene, so it has
  // to be dropped as well before the checks.
  hub_ = nullptr;
  driver_.step();
  EXPECT_FALSE(awaits(msg::HeroEvolveState));
  // The timer holds the hub's address, so the hub has to take itself out when it goes, or the
  // timer would keep a dangling pointer.
  EXPECT_EQ(KvGlobalTimer::getInstance()->getHub(), nullptr);
  // A late answer is stored and reaches nobody.
  reply(msg::HeroEvolveState, ok(R"({"state":2})"));
  EXPECT_EQ(role().getIsInEvolve(), 1);
  engine::notifications().post(refresh::MainUi);
  EXPECT_FALSE(awaits(msg::RoleInfo));
}

}  // namespace
}  // namespace korve::test
