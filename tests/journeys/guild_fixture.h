#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/application_facade.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "guild/army_layer.h"
#include "guild/army_mediator.h"
#include "guild/lists/army_list_layer.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

namespace korve::test {

/// The veteran in the hub, who reaches the guild and its buildings the way a player does: the hub's guild button,
/// then a building of the guild's main view.
class GuildHubJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    // The proxy lives as long as the process: nothing cached by an earlier test.
    KvApplicationFacade::getInstance()->sendNotification(note::V2M_Clean_Cache, nullptr);
  }

  /// Taps the hub's guild button and waits until the guild screen has asked for the guild (470) and stands still.
  void openGuild() {
    const int asked = count(msg::ArmyInfo);
    driver_.tap("Main_Body_juntuan_Btn");
    ASSERT_TRUE(sandbox_.waitFor(msg::ArmyInfo, 5s, asked + 1));
    ASSERT_TRUE(driver_.stepUntil([this] { return guild() != nullptr && idle(); }));
    driver_.step(40);
  }
  /// Opens the guild, then taps the building's button ("bt_hall", "bt_temp", "bt_shop", "bt_battle") and returns
  /// the body that it opened in the guild view, or null.
  KvBodyLayer* openBuilding(const char* button) {
    openGuild();
    if (guild() == nullptr) return nullptr;
    tapGuild(button);
    KvBodyLayer* body = nullptr;
    EXPECT_TRUE(driver_.stepUntil([&body] { return (body = buildingBody()) != nullptr; }));
    return body;
  }
  /// The body of the building open in the guild view, or null.
  static KvBodyLayer* buildingBody() {
    KvLayerArmy* view = guild();
    if (view == nullptr) return nullptr;
    for (engine::Node* child : view->getChildren()) {
      auto* body = dynamic_cast<KvBodyLayer*>(child);
      if (body != nullptr && dynamic_cast<KvLayerArmyList*>(child) == nullptr) return body;
    }
    return nullptr;
  }

  bool idle() const { return scene()->getChildByTag(tag::Loading) == nullptr; }
  static KvLayerArmy* guild() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvLayerArmy*>(hub->getChildByTag(tag::HubArmy)) : nullptr;
  }
  static KvArmyMediator& guildMediator() { return *static_cast<KvArmyMediator*>(guild()->getMediator()); }
  /// A widget of the guild's main view, or null.
  static engine::Widget* guildWidget(const char* name) { return guild()->getSubWidget()->findWidget(name); }
  static std::string guildText(const char* name) {
    auto* label = dynamic_cast<engine::Text*>(guildWidget(name));
    return label ? label->getString() : "<none>";
  }
  void tapGuild(const char* name) {
    engine::Widget* button = guildWidget(name);
    ASSERT_NE(button, nullptr) << name;
    driver_.tap(Driver::centreOf(*button));
  }
  /// The body of the last request of the id, without the line end that the client sends after a body with fields.
  std::string bodyOf(int id) const {
    std::string body = lastBody(id);
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    return body;
  }
};

}  // namespace korve::test
