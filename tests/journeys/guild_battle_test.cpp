#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "app/application_facade.h"
#include "battle/fight/battle_layer.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/base_item.h"
#include "data/records/role_info.h"
#include "guild/battle/army_matrix.h"
#include "guild/battle/battle_mediator.h"
#include "guild/lists/army_list_layer.h"
#include "guild_rules.h"
#include "journeys/guild_fixture.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

namespace korve::test {
namespace {

/// A guild of level 1 (guild-battle level 1) on the veteran's server, and the first guild-battle stage, whose
/// attempts are 3 a day plus one per guild-battle level.
constexpr std::uint64_t kGuild = 46;
constexpr int kStage = 346;
constexpr std::uint64_t kAlly = 55;
constexpr char kAllyName[] = "赵云";

/// The veteran as a member of that guild with contribution to spend and one attempt used on the stage today; beside
/// him the ally 55 and the guild's invented members, all with assists left.
class GuildBattleJourney : public GuildHubJourney {
 protected:
  void SetUp() override {
    GuildHubJourney::SetUp();
    KvApplicationFacade::getInstance();
    ASSERT_NE(enterHub([this](sandbox::Role& role) {
                sandbox::World& world = sandbox_.world();
                sandbox::Guild& guild = *world.guildById(kGuild);
                ASSERT_EQ(guild.level, 1);
                ASSERT_EQ(guild.fbLevel, 1);
                sandbox::GuildMember ally = guild.members.front();
                ally.chrId = kAlly;
                ally.nickname = kAllyName;
                guild.members.push_back(ally);
                sandbox::GuildMember& me = sandbox::joinGuild(world, guild, role);
                me.contriLeft = me.contriTotal = 500;
                sandbox::rollMemberDay(me, sandbox_.now());
                me.stageAttempts[kStage] = 1;
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  /// Opens the guild from the hub and taps its battle building, whose body asks for the stages.
  void openBattle() {
    body_ = openBuilding("bt_battle");
    ASSERT_NE(body_, nullptr);
  }

  /// The last body of the request as JSON, to compare whatever its spacing.
  Json::Value sent(int id) const { return parsed(lastBody(id)); }
  static Json::Value json(const std::string& text) { return parsed(text); }

  bool loading() const { return scene()->getChildByTag(tag::Loading) != nullptr; }
  /// The grid or the chooser of the type, which stand in the guild view beside the battle body.
  template <class T>
  static T* onHub() {
    if (guild() == nullptr) return nullptr;
    for (engine::Node* child : guild()->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
  engine::ListView* stages() const { return body_->getSubWidget()->findWidget<engine::ListView>("list_battle"); }
  static std::string textIn(engine::Widget* root, const char* name) {
    auto* label = root != nullptr ? root->findWidget<engine::Text>(name) : nullptr;
    return label ? label->getString() : "<none>";
  }
  static std::string timesShown() {
    KvLayerArmyMatrix* grid = onHub<KvLayerArmyMatrix>();
    return grid != nullptr ? grid->getTimesText()->getString() : "<no grid>";
  }
  /// The chooser's row whose name starts with `name`, or null.
  static engine::Widget* chooserRow(const std::string& name) {
    KvLayerArmyList* chooser = onHub<KvLayerArmyList>();
    if (chooser == nullptr || chooser->getListView() == nullptr) return nullptr;
    for (engine::Widget* row : chooser->getListView()->getItems()) {
      if (textIn(row, "tv_name").rfind(name, 0) == 0) return row;
    }
    return nullptr;
  }
  static engine::Vec2 cellAt(int slot) { return Driver::centreOf(*onHub<KvLayerArmyMatrix>()->getCell(slot)); }
  static KvServerBaseItemInfo* itemAt(int slot) { return onHub<KvLayerArmyMatrix>()->getCell(slot)->getServerItem(); }
  static KvBattleLayer* fightLayer() {
    for (engine::Node* child : engine::runningScene()->getChildren()) {
      if (auto* layer = dynamic_cast<KvBattleLayer*>(child)) return layer;
    }
    return nullptr;
  }

  engine::Ref<KvBodyLayer> body_;
};

TEST_F(GuildBattleJourney, AStageIsFoughtWithOneInvitedMemberAtLevelOne) {
  ASSERT_NO_FATAL_FAILURE(openBattle());
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyBattleEnter));
  ASSERT_TRUE(driver_.stepUntil([this] { return stages()->getItemCount() == 20; }));
  EXPECT_EQ(sent(msg::ArmyBattleEnter), json("{}"));
  engine::Widget* first = stages()->getItem(0);
  EXPECT_EQ(textIn(first, "ZEL_Stage_Item_Tili"), "贡献:50");
  EXPECT_EQ(textIn(stages()->getItem(1), "ZEL_Stage_Item_Tili"), "需要军团远征等级达到Lv5");
  EXPECT_EQ(textIn(body_->getSubWidget(), "tv_level"), "1");
  driver_.step(30);
  shot("guild_battle_stages");

  driver_.tap(Driver::centreOf(*first->findWidget("ZEL_Stage_Button")));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyBattleFBInfo));
  ASSERT_TRUE(driver_.stepUntil([] { return timesShown() == "今日剩余次数3"; }));
  EXPECT_EQ(sent(msg::ArmyBattleFBInfo), json(R"({"stageId":346})"));
  ASSERT_NE(itemAt(0), nullptr);
  EXPECT_EQ(itemAt(0)->getItemServerType(), ItemType::OwnHero);
  driver_.step(30);
  shot("guild_battle_grid");

  driver_.tap(cellAt(0));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyBattleMembers));
  ASSERT_TRUE(driver_.stepUntil([] { return chooserRow(kAllyName) != nullptr; }));
  driver_.step(30);
  shot("guild_battle_chooser");
  engine::Widget* ally = chooserRow(kAllyName);
  driver_.tap(Driver::centreOf(*ally->findWidget("bt_apply")));
  ASSERT_TRUE(driver_.stepUntil([ally] { return ally->findWidget("bt_apply")->getTag() == 1008; }));

  // The guild of level 1 takes one member beside the player: the next invitation is refused.
  engine::Widget* other = nullptr;
  for (engine::Widget* row : onHub<KvLayerArmyList>()->getListView()->getItems()) {
    if (row != ally) other = row;
  }
  ASSERT_NE(other, nullptr);
  driver_.tap(Driver::centreOf(*other->findWidget("bt_apply")));
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "已经达到最大的上阵人数!请提升军团大厅等级!"; }));
  EXPECT_EQ(other->findWidget("bt_apply")->getTag(), 1007);

  driver_.tap(Driver::centreOf(*onHub<KvLayerArmyList>()->getBackButton()));
  ASSERT_TRUE(driver_.stepUntil([] { return onHub<KvLayerArmyList>() == nullptr && itemAt(1) != nullptr; }));
  EXPECT_EQ(itemAt(1)->getItemServerType(), ItemType::HiredHero);
  driver_.drag(cellAt(1), cellAt(7));
  ASSERT_TRUE(driver_.stepUntil([] { return itemAt(1) == nullptr && itemAt(7) != nullptr; }));
  // The refusal's toast has gone before the squad is shown.
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText().empty(); }, 600));
  shot("guild_battle_squad");

  // The fight plays at top speed.
  KvDataMgr::getInstance()->getMyRoleInfo()->setMySpeedUp(4);
  driver_.tap(Driver::centreOf(*onHub<KvLayerArmyMatrix>()->getFightButton()));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyBattleFight));
  EXPECT_EQ(sent(msg::ArmyBattleFight), json(R"({"matrix":[0,-1,-1,-1,-1,-1,-1,55,-1],"stageId":346})"));

  ASSERT_TRUE(driver_.stepUntil(
      [] {
        KvBattleLayer* layer = fightLayer();
        return layer != nullptr && layer->getResultWidget() != nullptr &&
               layer->getResultWidget()->findWidget("Result_Confirm") != nullptr;
      },
      3000));
  driver_.step(240);
  driver_.tap(Driver::centreOf(*fightLayer()->getResultWidget()->findWidget("Result_Confirm")));
  ASSERT_TRUE(driver_.stepUntil([] { return fightLayer() == nullptr && timesShown() == "今日剩余次数2"; }));
  EXPECT_NE(itemAt(0), nullptr);
  for (int slot = 1; slot < KvLayerArmyMatrix::Slots; ++slot) EXPECT_EQ(itemAt(slot), nullptr) << slot;
}

}  // namespace
}  // namespace korve::test
