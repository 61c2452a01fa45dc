#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/arena_info.h"
#include "data/records/base_item.h"
#include "data/records/role_info.h"
#include "platform/engine/files/json.h"
#include "ui/controller/controller_interface.h"
#include "ui/layers/body_layer.h"

namespace korve::test {

/// Writes down each event it is given, with its first extra argument as a number.
class RecordingController : public KvControllerInterface {
 public:
  static RecordingController* create() { return engine::make<RecordingController>(); }

  struct Event {
    int id;
    std::uint64_t argument;
    KvMessageCB* sender;
  };
  std::vector<Event> events;

  void updateUI(int /*messageId*/, const std::string& /*text*/) override {}

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override {
    events.push_back({event, args.at<std::uint64_t>(0).value_or(0), sender});
  }
};

/// Stands for the arena screen: a body with a controller, over whose content the views are laid.
class ArenaScreen : public KvBodyLayer {
 public:
  static ArenaScreen* create() {
    ArenaScreen* screen = engine::make<ArenaScreen>();
    screen->initWithMediator(nullptr);
    screen->controller_ = RecordingController::create();
    return screen;
  }
  RecordingController& recorder() const { return static_cast<RecordingController&>(*controller_); }
};

/// A scene with the arena screen on it, the player's role and an arena record.
class RivalViewTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvDataMgr::getInstance()->setMyRoleInfo(KvRoleInfo::create());
    KvDataMgr::getInstance()->setMyArenaInfo(KvArenaInfo::create());
    screen_ = ArenaScreen::create();
    scene()->addChild(screen_);
  }

  static KvServerBaseItemInfo* item(ItemType type, int localId, std::uint64_t serverId = 0) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(type);
    made->setItemLocalID(localId);
    made->setItemServerID(serverId);
    return made;
  }
  static engine::JsonView row(std::string_view text) { return engine::JsonView::parse(text).value(); }

  engine::Ref<ArenaScreen> screen_;
};

}  // namespace korve::test
