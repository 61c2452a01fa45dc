#pragma once

#include "framework/mediator.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvArmyBuildItemListObject;
class KvArmyHallLogListObject;
class KvArmyInfoObject;

/// Drives the guild hall: the guild's name, level and construction value, what the next hall level costs, the log of
/// recent builds and the build options, scrolled sideways by two arrows. The remote proxy checks each build.
class KvArmyHallMediator : public KORVE::Mediator {
 public:
  static constexpr char NAME[] = "KvArmyHallMediator";
  /// Tags of the screen's buttons.
  static constexpr int TagBuild = 10000;
  static constexpr int TagLeft = 10001;
  static constexpr int TagRight = 10002;
  static constexpr int TagBack = TAG_BODY_BACK;

  KvArmyHallMediator();
  static KvArmyHallMediator* create();

  void onRegister() override;
  void handleNotification(const KORVE::INotification& notification) override;

  void parseUI();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void updateHall(const KvArmyInfoObject& guild);
  /// Shows the log; without a list (an empty log comes without one) the log is empty.
  void updateBuildLogs(const KvArmyHallLogListObject* logs);
  void updateBuildItems(const KvArmyBuildItemListObject& options);

  /// Where the options list is scrolled to, 0 to 100.
  float getScrollPercent() const { return percent_; }

 private:
  void scrollTo(float percent);

  engine::WeakRef<KvBodyLayer> body_;
  engine::WeakRef<engine::Widget> layout_;
  engine::WeakRef<engine::Text> name_;
  engine::WeakRef<engine::Text> totalValue_;
  engine::WeakRef<engine::Text> needValue_;
  engine::WeakRef<engine::ListView> logs_;
  engine::WeakRef<engine::ListView> options_;
  float percent_ = 0;
};
