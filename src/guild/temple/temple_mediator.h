#pragma once

#include "framework/mediator.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class ValueBundle;

/// Drives the guild temple: the temple's level, the guild's contribution, the next level's cost, what a worship
/// costs and how many are left today, and on request the rewards of every temple level. The remote proxy checks
/// each worship.
class KvArmyTempleMediator : public KORVE::Mediator {
 public:
  static constexpr char NAME[] = "KvArmyTempleMediator";
  /// Tags of the screen's buttons.
  static constexpr int TagReward = 1202;
  static constexpr int TagStart = 1203;
  static constexpr int TagBack = TAG_BODY_BACK;

  KvArmyTempleMediator();
  static KvArmyTempleMediator* create();

  void onRegister() override;
  void handleNotification(const KORVE::INotification& notification) override;

  void parseUI();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void updateRewardListContent(engine::ListView* listView, ValueBundle* bundle);

  /// The list of the temple levels' rewards, or null while it is not shown.
  engine::ListView* getRewardList() const { return rewardList_.get(); }

 private:
  /// Shows the worship's cost and the worships left of the bundle's temple record, when it has one.
  void updateTemple(const ValueBundle& bundle);
  void showRewards(ValueBundle& bundle);
  void back();

  engine::WeakRef<KvBodyLayer> body_;
  engine::WeakRef<engine::Widget> layout_;
  engine::WeakRef<engine::Button> start_;
  engine::WeakRef<engine::Button> reward_;
  engine::WeakRef<engine::Text> rank_;
  engine::WeakRef<engine::Text> total_;
  engine::WeakRef<engine::Text> need_;
  engine::WeakRef<engine::Text> gem_;
  engine::WeakRef<engine::Text> times_;
  engine::WeakRef<engine::ListView> rewardList_;
};
