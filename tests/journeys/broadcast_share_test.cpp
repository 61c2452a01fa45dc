#include <gtest/gtest.h>
#include <json/json.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hub/main_scene.h"
#include "battle/fight/battle_layer.h"
#include "battle/map/battle_body.h"
#include "battle/story/story_line.h"
#include "battle_model.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "game_replies.h"
#include "journeys/veteran_fixture.h"
#include "kits/share_kit.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/widgets/text.h"
#include "platform/share/share_kit.h"
#include "social/broadcast/broad_cast_pop.h"
#include "ui/colors.h"

namespace korve::test {
namespace {

/// The veteran in the hub of the in-process sandbox, with the stand-in share kit installed.
class BroadcastShareJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    kit_ = sandbox::installShareKitStandIn();
  }
  void TearDown() override {
    // Outstanding results are awaited while the base fixture still stands. The kit is withdrawn
    // only after the base has been taken down.
    kit_->waitForResults();
    VeteranJourney::TearDown();
    engine::setShareKit(nullptr);
  }
  // Returns nothing, unlike the base method it hides, because the fatal assertions of GoogleTest
  // can only be used in a void function. The role is unchanged by default, and the notice board is
  // closed only if it is up.
  void enterHub(const std::function<void(sandbox::Role&)>& change = [](sandbox::Role&) {}) {
    ASSERT_NE(VeteranJourney::enterHub(change), nullptr);
    ASSERT_TRUE(waitForChain());
    if (noticeBoard() != nullptr) closeNoticeBoard();
    driver_.step(30);
  }
  static KvBroadCastPop* strip() { return hub() ? hub()->getBroadcastStrip() : nullptr; }
  // Joins the pieces in order, so "A : " and "100%s" give "A : 100%s". The strip has to exist.
  static std::string stripText() {
    std::string all;
    for (const KvBroadPiece& piece : strip()->getPieces()) all += piece.text;
    return all;
  }
  static KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }

  // The fight after which the share is offered.

  static KvBattleLayer* fightLayer() {
    for (engine::Node* child : engine::runningScene()->getChildren()) {
      if (auto* layer = dynamic_cast<KvBattleLayer*>(child)) return layer;
    }
    return nullptr;
  }
  static engine::Widget* resultWidget(std::string_view name) {
    KvBattleLayer* layer = fightLayer();
    engine::Widget* result = layer ? layer->getResultWidget() : nullptr;
    return result ? result->findWidget(name) : nullptr;
  }
  static std::string resultText(std::string_view name) {
    auto* label = dynamic_cast<engine::Text*>(resultWidget(name));
    // The marker lets a failed comparison tell a missing label from an empty one.
    return label ? label->getString() : "<missing>";
  }
  /// A won fight of two steps on the first stage, from the sandbox's own model.
  std::string shortWin() {
    sandbox::World& world = sandbox_.world();
    // The world is shared with the sandbox's server, so its lock is held while the role is read
    // and random numbers are drawn.
    const std::lock_guard lock(world.mutex());
    sandbox::FightResult fight = sandbox::simulateFight(sandbox::ownSide(world, *world.role("demo01", 7)),
                                                        sandbox::stageDefenders(1), world.random());
    Json::Value& steps = fight.fightData["step"];
    // Editing through the reference shortens the fight itself, before it is copied into the reply.
    // Two steps keep the playback short.
    if (steps.isArray() && steps.size() > 2) steps.resize(2);
    Json::Value reply;
    reply["code"] = 200;
    reply["data"]["fightData"] = fight.fightData;
    // Written over the copy, so that the reply reports a three-star win whatever the simulated
    // fight came to.
    reply["data"]["fightData"]["result"] = 1;
    reply["data"]["fightData"]["star"] = 3;
    Json::Value drop;
    drop["exp"] = 0;
    drop["coin"] = 100;
    drop["gem"] = 0;
    drop["card"] = Json::arrayValue;
    drop["equip"] = Json::arrayValue;
    reply["data"]["dropout"] = drop;
    return sandbox::GameReplies::compact(reply);
  }
  static KvBattleBody* map() {
    return hub() ? dynamic_cast<KvBattleBody*>(hub()->getChildByTag(tag::HubBattle)) : nullptr;
  }
  // Opening the map is not enough: its list must hold items before a touch on the first city can
  // land.
  static bool mapListed() {
    return map() != nullptr && map()->getListview() && !map()->getListview()->getItems().empty();
  }
  static bool storyShown() {
    for (engine::Node* child : engine::runningScene()->getChildren()) {
      if (dynamic_cast<KvStoryLine*>(child)) return true;
    }
    return false;
  }
  /// From the hub by touch: the battle button, the first city and its first stage, played to the result screen
  /// (reading through the stage's story).
  void fightToResult() {
    driver_.tap({160, 48});
    ASSERT_TRUE(driver_.stepUntil(mapListed));
    driver_.step(60);
    driver_.tap({320, 635});
    driver_.step(60);
    role()->setMySpeedUp(4);
    // The reply has to be in place before the touch below sends the request, or the sandbox would
    // answer with a fight of its own.
    sandbox_.game().script(msg::StageFight, {sandbox::Scripted::Reply, shortWin()});
    driver_.tap({315, 644});
    ASSERT_TRUE(sandbox_.waitFor(msg::StageFight));
    // Up to 1500 frames pass here with nothing to look at, so drawing is off until the result
    // screen stands and a picture may be taken.
    driver_.setDrawing(false);
    int frame = 0;
    ASSERT_TRUE(driver_.stepUntil(
        [this, &frame] {
          // A story holds the fight up until it is touched through. One touch every 30 frames, and
          // only while a story is shown, keeps the taps from reaching the fight.
          if (++frame % 30 == 0 && storyShown()) driver_.tap({320, 480});
          return resultWidget("share_bt") != nullptr;
        },
        1500));
    driver_.step(240);
    driver_.setDrawing(true);
  }
  void tapShare() {
    engine::Widget* share = resultWidget("share_bt");
    ASSERT_NE(share, nullptr);
    driver_.tap(Driver::centreOf(*share));
    // The kit's result comes first, then two frames in which the game can act on it.
    kit_->waitForResults();
    driver_.step(2);
  }

  std::shared_ptr<sandbox::ShareKitStandIn> kit_;
};

TEST_F(BroadcastShareJourney, APushedBroadcastScrollsInItsColoursAndTheNextWaitsItsTurn) {
  enterHub();
  ASSERT_NE(strip(), nullptr);
  // A reference height 16 above where the strip starts. Raised, the strip stands at this plus 94,
  // which is 110 above its start; lowered again, it is at this minus 16, exactly where it began.
  const float systemY = strip()->getPosition().y + 16;
  EXPECT_FLOAT_EQ(strip()->getPosition().x, 320);
  EXPECT_FALSE(strip()->getCover()->isVisible());

  // The content holds a format mark on purpose: it must appear as written. The name takes the
  // colour sent with the message, 3, while the content takes colour 1.
  sandbox_.push(msg::PushPopMessage, R"({"type":8,"name":"A","color":3,"content":"100%s"})");
  ASSERT_TRUE(driver_.stepUntil([] { return strip()->isScrolling(); }, 300));
  const std::vector<KvBroadPiece>& pieces = strip()->getPieces();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, "A : ");
  EXPECT_EQ(pieces[0].color, getColorById(3));
  EXPECT_EQ(pieces[1].text, "100%s");
  EXPECT_EQ(pieces[1].color, getColorById(1));
  // Sent while the first is still scrolling, and without a name; when its turn comes it is shown
  // under the system's name.
  sandbox_.push(msg::PushPopMessage, R"({"type":9,"content":"服务器将于今晚维护。"})");
  driver_.step(150);
  EXPECT_TRUE(strip()->getRichText()->isVisible());
  EXPECT_LT(strip()->getRichText()->getPosition().x, 640);
  shot("broadcast_strip");

  // The second waits until the first has left the strip, then starts at a whole-second tick.
  driver_.setDrawing(false);
  ASSERT_TRUE(driver_.stepUntil([] { return !strip()->isScrolling(); }, 1500));
  // The strip still holds the first text after it has stopped, so the waiting message has not
  // replaced it early.
  EXPECT_EQ(stripText(), "A : 100%s");
  // At 60 frames a second a whole-second tick is at most 60 frames away, and the limit leaves one
  // to spare.
  ASSERT_TRUE(driver_.stepUntil([] { return strip()->isScrolling(); }, 61));
  EXPECT_EQ(stripText(), "系统 : 服务器将于今晚维护。");
  driver_.setDrawing(true);

  // Above a screen that covers the whole hub (the guild screen posts these), the strip stands higher, on top of
  // everything, under its cover.
  engine::notifications().post("Sub_Show_Broad_Message");
  EXPECT_FLOAT_EQ(strip()->getPosition().y, systemY + 94);
  // The raised band, 40 high about its centre, stays wholly on the 960-high screen.
  EXPECT_LE(strip()->getParent()->convertToWorldSpace(strip()->getPosition()).y + 20, 960.0F);
  EXPECT_EQ(strip()->getLocalZOrder(), INT_MAX);
  EXPECT_TRUE(strip()->getCover()->isVisible());
  driver_.step(60);
  shot("broadcast_strip_covered");
  // Undoes all three changes at once: the height, the drawing order and the cover.
  engine::notifications().post("Main_Show_Broad_Message");
  EXPECT_FLOAT_EQ(strip()->getPosition().y, systemY - 16);
  EXPECT_EQ(strip()->getLocalZOrder(), 1);
  EXPECT_FALSE(strip()->getCover()->isVisible());
}

TEST_F(BroadcastShareJourney, AShareAfterAFightEarnsTheDaysRewardAndAFailedOneAsksNothing) {
  // A role at the very first stage gives a map with one city and one stage, which the fixed touch
  // positions in fightToResult rely on. Three shares are left for the day.
  enterHub([](sandbox::Role& role) {
    role.city = 1;
    role.stage = 1;
    role.stars.clear();
    role.share = 3;
  });
  fightToResult();
  EXPECT_EQ(resultText("share_gem"), "10");
  EXPECT_EQ(resultText("share_coin_Copy0"), "100000");

  // A failed share: the toast and no request.
  kit_->queueStatus(0);
  // The queued status serves this share only; the later one queues nothing and succeeds.
  tapShare();
  EXPECT_EQ(toastText(), "分享失败");
  driver_.step(30);
  EXPECT_EQ(count(msg::ShareReward), 0);
  shot("share_failed");

  const int gems = role()->getMyGem();
  const std::uint64_t coins = role()->getMyMoney();
  driver_.step(200);
  tapShare();
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "分享成功"; }, 300));
  EXPECT_EQ(lastBody(msg::ShareReward), "{}");
  // Still one request after two shares, so the failed one has asked for nothing.
  EXPECT_EQ(count(msg::ShareReward), 1);
  EXPECT_EQ(role()->getMyGem(), gems + 10);
  EXPECT_EQ(role()->getMyMoney(), coins + 100000);
  EXPECT_EQ(role()->getShareTimes(), 2);
  // The result screen announces the next share's reward.
  EXPECT_EQ(resultText("share_gem"), "15");
  EXPECT_EQ(resultText("share_coin_Copy0"), "150000");
  const auto boards = kit_->boards();
  // The kit has seen both shares, the failed one included, so the successful one is the last.
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards.back().text, "灵卫者手游来袭!下载地址:" + KvDataMgr::getInstance()->getShareURL());
  shot("share_rewarded");
  const SignIn again = signInAgain();
  EXPECT_EQ(again.role["share"].asInt(), 2);
}

}  // namespace
}  // namespace korve::test
