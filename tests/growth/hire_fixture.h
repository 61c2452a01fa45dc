#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "growth/hire/employ_body.h"
#include "growth/hire/employ_controller.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"

namespace korve::test {

/// The veteran in the hub, with the hire screen one tap away.
class HireJourney : public VeteranJourney {
 protected:
  void enter(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_NE(enterHub(change), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }
  static KvEmployBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvEmployBody*>(hub->getChildByTag(tag::HubHire)) : nullptr;
  }
  static KvEmployController* controller() { return body() ? body()->getEmployController() : nullptr; }
  /// Opens the screen from the hub and waits until the rows have flown in.
  KvEmployBody* open() {
    driver_.tap("Main_Body_guyong_Btn");
    EXPECT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
    EXPECT_TRUE(waitForIdle());
    EXPECT_TRUE(driver_.stepUntil([] { return body() && body()->getList(); }));
    driver_.step(60);
    return body();
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  static engine::Widget* row(int index) { return body()->getList()->getItem(index); }
  static engine::Button* rowButton(int index) {
    engine::Widget* item = row(index);
    return item ? item->findWidget<engine::Button>("Hero_List_Item_Button") : nullptr;
  }
  void tapRow(int index) { driver_.tap(Driver::centreOf(*rowButton(index))); }
  void tapRefresh() { driver_.tap(Driver::centreOf(*body()->getRefreshButton())); }
  static std::string rowText(int index, std::string_view name) {
    auto* text = row(index)->findWidget<engine::Text>(name);
    return text ? text->getString() : "<none>";
  }
  std::string question() const { return confirmation() ? confirmation()->getMessage() : "<none>"; }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvEmployInfo& employ() { return *KvDataMgr::getInstance()->getMyEmployInfo(); }
  static KvDailyResetInfo& daily() { return *KvDataMgr::getInstance()->getMyDailyResetInfo(); }
  /// Runs `read` on the sandbox's copy of the role.
  void onServer(const std::function<void(sandbox::Role&)>& read) {
    const std::lock_guard lock(sandbox_.world().mutex());
    read(*sandbox_.world().role("demo01", 7));
  }
  /// The hire price of the sample hero table for an offer row, worked out here by the table's recipe.
  static std::int64_t priceOf(const sandbox::HiredHero& hero) {
    return static_cast<std::int32_t>(2000.0 * hero.color + 50.5 * hero.color * hero.level);
  }
};

}  // namespace korve::test
