#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data_mgr.h"
#include "kits/chat_kit.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/scene/stage.h"
#include "quests/guide_helper.h"
#include "support/driver.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/toast.h"

namespace korve::test {

/// A running empty scene with the packed resources, a fresh data manager, a fresh stand-in chat kit (its players
/// answer, but say nothing of their own) and the tutorial off.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvDataMgr::destroyInstance();
    KvRookieGuideHelper::destroyInstance();
    gRookieGuideEnabled = false;
    chatKit_ = sandbox::installStandInChatKit({.idleTalkSeconds = 0});
    driver_.show(engine::Scene::create());
  }
  void TearDown() override {
    KvRookieGuideHelper::destroyInstance();
    gRookieGuideEnabled = false;
    KvDataMgr::destroyInstance();
    setGotyeAPI(nullptr);
  }

  engine::Scene* scene() const { return driver_.scene(); }

  /// The text of the toast on screen, or "" when there is none.
  std::string toastText() const {
    engine::Node* toast = scene()->getChildByTag(TAG_TOAST);
    return toast != nullptr ? firstLabel(*toast) : std::string();
  }

  /// The confirmation on screen, or null.
  KvConfirmPopUp* confirmation() const { return scene()->getChildByTag<KvConfirmPopUp>(KvConfirmPopUp::TAG_POPUP); }

  /// Taps OK or Cancel of the confirmation on screen; false when there is none.
  bool answer(bool ok) {
    KvConfirmPopUp* popup = confirmation();
    engine::Button* button = popup == nullptr ? nullptr : ok ? popup->getOkButton() : popup->getCancelButton();
    if (button == nullptr) return false;
    driver_.step();
    driver_.tap(Driver::centreOf(*button));
    driver_.step();
    return true;
  }

  static std::string firstLabel(engine::Node& node) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) return label->getText();
    for (engine::Node* child : node.getChildren()) {
      if (std::string text = firstLabel(*child); !text.empty()) return text;
    }
    return {};
  }

  Driver driver_;
  std::shared_ptr<sandbox::StandInChatKit> chatKit_;
};

}  // namespace korve::test
