#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/application_facade.h"
#include "battle/fight/battle_layer.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/records/role_info.h"
#include "framework/mediator.h"
#include "framework/notification.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "support/driver.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/toast.h"
#include "ui/popups_shots.h"

namespace korve::test {

/// Records the integer body of every notification of one name that the facade delivers.
class IntRecorder : public KORVE::Mediator {
 public:
  IntRecorder(std::string name, std::string interest) : Mediator(std::move(name), {std::move(interest)}) {}
  static IntRecorder* create(std::string name, std::string interest) {
    return engine::make<IntRecorder>(std::move(name), std::move(interest));
  }
  void handleNotification(const KORVE::INotification& notification) override {
    values.push_back(notification.getContent() ? *static_cast<int*>(notification.getContent()) : -1);
  }
  std::vector<int> values;
};

/// A running empty scene, a fresh data manager with a level-10 green warrior, and the tutorial off. Frames are not
/// drawn but for `shot`.
class BattleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvDataMgr::destroyInstance();
    KvRookieGuideHelper::destroyInstance();
    gRookieGuideEnabled = false;
    role().setMyJob(1);
    role().setMycolor(2);
    role().setMyHeroLevel(10);
    role().setMyCurExp(0);
    role().setMyVipLevel(0);
    role().setMySpeedUp(1);
    role().setMyGem(100);
    driver_.show(engine::Scene::create());
    // The turning lights of the result screen are slow to draw in software; only the screenshots need pixels.
    driver_.setDrawing(false);
  }
  void TearDown() override {
    KvNetworkMgr::getInstance()->unRegisterHandler(366);
    KvRookieGuideHelper::destroyInstance();
    gRookieGuideEnabled = false;
    KvDataMgr::destroyInstance();
  }

  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  engine::Scene* scene() const { return driver_.scene(); }

  static engine::JsonView json(std::string_view text) {
    auto parsed = engine::JsonView::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(engine::JsonView());
  }

  /// The text of the toast on screen, or "" when there is none.
  std::string toastText() const {
    engine::Node* toast = scene()->getChildByTag(TAG_TOAST);
    return toast != nullptr ? firstLabel(*toast) : std::string();
  }

  /// The message of the confirmation on screen, or "" when there is none.
  std::string confirmationText() const {
    auto* popup = scene()->getChildByTag<KvConfirmPopUp>(KvConfirmPopUp::TAG_POPUP);
    return popup ? popup->getMessage() : std::string();
  }

  /// Taps OK or Cancel of the confirmation on screen.
  void answer(bool ok) {
    auto* popup = scene()->getChildByTag<KvConfirmPopUp>(KvConfirmPopUp::TAG_POPUP);
    ASSERT_NE(popup, nullptr);
    engine::Button* button = ok ? popup->getOkButton() : popup->getCancelButton();
    ASSERT_NE(button, nullptr);
    driver_.step();
    driver_.tap(Driver::centreOf(*button));
    driver_.step();
  }

  static std::string firstLabel(engine::Node& node) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) return label->getText();
    for (engine::Node* child : node.getChildren()) {
      if (std::string text = firstLabel(*child); !text.empty()) return text;
    }
    return {};
  }

  /// The string of a text widget of the result screen, or "(none)".
  static std::string textOf(engine::Widget* root, std::string_view name) {
    auto* label = root ? root->findWidget<engine::Text>(name) : nullptr;
    return label ? label->getString() : "(none)";
  }

  static bool shows(engine::Widget* root, std::string_view name) {
    engine::Widget* widget = root ? root->findWidget(name) : nullptr;
    return widget != nullptr && widget->isVisible();
  }

  /// A stage fight's result screen, put straight on the scene without playback.
  KvBattleLayer* resultLayer(int result, const char* star, const char* dropout,
                             KvBattleLayer::KvBattleLayerType type = KvBattleLayer::BATTLE_STAGE) {
    KvBattleLayer* layer = KvBattleLayer::create();
    layer->setResultData(json(std::to_string(result)))->setStarData(json(star))->setDropData(json(dropout));
    layer->setStage(7);
    layer->setCity(1);
    layer->setBattleType(type);
    if (type != KvBattleLayer::BATTLE_STAGE) layer->setShouldUpdateStar(false);
    scene()->addChild(layer);
    layer->showResult();
    waitFor([layer] { return layer->getResultWidget() != nullptr; });
    return layer;
  }

  /// Steps until the condition holds. Armatures load on a worker thread, which frames that are not drawn can outrun,
  /// so the wait is bounded in time rather than in frames; fails the test and returns false after `seconds`.
  bool waitFor(const std::function<bool()>& condition, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the condition did not hold within " << seconds << " s";
        return false;
      }
      driver_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  /// Draws the next frame and saves it as `name`.png.
  void shot(const std::string& name) {
    driver_.setDrawing(true);
    driver_.step();
    driver_.setDrawing(false);
    saveShot(driver_, name);
  }

  /// Taps a button of the layer's result screen through the hit test.
  void tapResult(KvBattleLayer* layer, std::string_view name) {
    engine::Widget* button = layer->getResultWidget()->findWidget(name);
    ASSERT_NE(button, nullptr) << name;
    driver_.tap(Driver::centreOf(*button));
    driver_.step();
  }

  Driver driver_;
};

}  // namespace korve::test
