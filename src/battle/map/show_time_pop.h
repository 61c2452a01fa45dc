#pragma once

#include <functional>
#include <string>

#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "ui/layers/pop_base.h"

/// The sweep cool-down: consulted before every sweep, it shows the time left while the cool-down runs, counts it
/// down once a second and offers to end it at once for gems (344). When the cool-down is over it shows nothing.
class KvShowTimePop : public KvPopBase {
 public:
  using Action = std::function<void()>;
  static constexpr int TAG_REMOVE_FREEZE = 99999;
  static constexpr int TAG_CANCEL = 100000;
  /// Its tag and z-order on the running scene.
  static constexpr int TAG_POPUP = 0x7fff;
  /// Sent by the server when the sweep was not frozen; it closes the popup like a success.
  static constexpr int CodeNotFrozen = 553;

  /// Also asks the server for its clock (100).
  static KvShowTimePop* create();
  ~KvShowTimePop() override;

  /// 0 without showing anything when the cool-down is over; otherwise puts the popup on screen and returns 1.
  int show();
  /// Seconds of cool-down left by the last known server clock; may be 0 or negative.
  int getElapsTime() const;
  /// Gems of the next unfreeze.
  int getUnFreeGem() const;

  void updateTime(float elapsed);
  void unFreeze();
  void unFreezeCB(int messageId, std::string text);
  void ok(engine::Object* sender);
  void cancle(engine::Object* sender);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void setOnOkListener(Action action);
  void setOnCancleListener(Action action);

  int getSecondsLeft() const { return secondsLeft_; }
  engine::Button* getRemoveFreezeButton() const { return removeFreezeButton_; }
  engine::Button* getCancelButton() const { return cancelButton_; }
  engine::Label* getMessageLabel() const { return messageLabel_; }
  engine::Label* getCountdownLabel() const { return countdownLabel_; }
  /// Whether an unfreeze request awaits its reply.
  bool isUnfreezing() const { return pendingSelf_ != nullptr; }

 protected:
  bool init();

 private:
  engine::Button* makeButton(std::string_view normal, std::string_view pressed, int tag);
  void startCountdown();
  void close();

  Action okAction_;
  Action cancelAction_;
  engine::Ref<engine::Button> removeFreezeButton_;
  engine::Ref<engine::Button> cancelButton_;
  engine::Ref<engine::Label> messageLabel_;
  engine::Ref<engine::Label> countdownLabel_;
  engine::Ref<engine::Sprite> background_;
  int secondsLeft_ = 0;
  /// Keeps the popup, and so its 344 handler, alive until the reply has been applied, even when the countdown has
  /// closed it meanwhile.
  engine::Ref<KvShowTimePop> pendingSelf_;
};
