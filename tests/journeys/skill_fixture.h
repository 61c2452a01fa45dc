#pragma once

#include <functional>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "growth/skill/skill_body.h"
#include "growth/skill/study_skill_controller.h"
#include "journeys/veteran_fixture.h"

namespace korve::test {

/// The veteran in the hub, with the skill study screen one tap away.
class SkillJourney : public VeteranJourney {
 protected:
  void enter(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_NE(enterHub(change), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }
  static KvSkillBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvSkillBody*>(hub->getChildByTag(tag::HubSkill)) : nullptr;
  }
  static KvStudySkillController* controller() { return body() ? body()->getSkillController() : nullptr; }
  /// Opens the screen from the hub's bottom bar and waits for the skill state and the panels' fly-in.
  KvSkillBody* open() {
    driver_.tap("Main_Bottom_Skill_Btn");
    EXPECT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
    EXPECT_TRUE(sandbox_.waitFor(msg::SkillState));
    EXPECT_TRUE(waitForIdle());
    driver_.step(40);
    return body();
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  void tapButton(int tag) { driver_.tap(Driver::centreOf(*body()->getButton(tag))); }
  /// Taps the draw button and waits until its animation has ended.
  bool drawSkill(int requests) {
    tapButton(KvSkillBody::TagDraw);
    return sandbox_.waitFor(msg::SkillDraw, 5s, requests) &&
           driver_.stepUntil([] { return controller() && !controller()->getWorkingState(); }, 400);
  }
  std::string textOf(std::string_view name) const { return body()->getText(name)->getString(); }
  static KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvDailyResetInfo* daily() { return KvDataMgr::getInstance()->getMyDailyResetInfo(); }
  /// Runs `read` on the sandbox's copy of the role.
  void onServer(const std::function<void(sandbox::Role&)>& read) {
    const std::lock_guard lock(sandbox_.world().mutex());
    read(*sandbox_.world().role("demo01", 7));
  }
};

}  // namespace korve::test
