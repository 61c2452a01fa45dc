#pragma once

#include "framework/mediator.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"

class KvBodyLayer;
class KvArmyStoreItemObject;
class ValueBundle;

/// Drives the guild store: the special and the normal goods for personal contribution, the store level, the guild's
/// contribution, the cost of the next store level and the countdown to the daily refresh of the special goods.
class KvArmyStoreMediator : public KORVE::Mediator {
 public:
  static constexpr char NAME[] = "KvArmyStoreMediator";
  /// Seconds from midnight to the refresh after the next one: a day and one minute (the next 00:01:00).
  static constexpr int RefreshOffset = 86460;

  KvArmyStoreMediator();
  static KvArmyStoreMediator* create();

  void onRegister() override;
  void onRemove() override;
  void handleNotification(const KORVE::INotification& notification) override;

  void parseUI();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void switchTitle(bool special);
  void updateList(bool flag, ValueBundle* bundle);
  /// Shows the new purchases left of the row holding the item; a sold-out refusal shows nothing else.
  void updateListOneItem(KvArmyStoreItemObject* item, bool soldOut = false);

  /// Seconds from the clock time h:m:s to the next refresh.
  static int secondsToRefresh(int hour, int minute, int second);

  int getKind() const { return kind_; }

 private:
  engine::WeakRef<KvBodyLayer> body_;
  engine::WeakRef<engine::Widget> root_;
  engine::WeakRef<engine::Button> back_;
  engine::WeakRef<engine::Button> title1_;
  engine::WeakRef<engine::Button> title2_;
  engine::WeakRef<engine::Text> rank_;
  engine::WeakRef<engine::Text> total_;
  engine::WeakRef<engine::Text> need_;
  engine::WeakRef<engine::Text> time_;
  engine::WeakRef<engine::ListView> list_;

  /// The store kind shown: 0 the special goods, 1 the normal ones. Also the body of the store request.
  int kind_ = 0;
  /// Set by back, which stops the countdown itself in its own order.
  bool leaving_ = false;
};
