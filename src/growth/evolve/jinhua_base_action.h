#pragma once

#include <string>

#include "data/records/base_item.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/layer_base.h"

/// One tab of the evolve screen: asks the server for the running evolve, starts it, finishes it for gems and shows
/// its state through the screen. The flags are 1 while evolving, else 0; the previous flag tells a finish from a start.
class KvJinHuaBaseAction : public KvLayerBase {
 public:
  void updateUI(int /*messageId*/, const std::string& /*text*/) override {}

  virtual void getEvolveState() = 0;
  virtual void getEvolveStateCB(int messageId, std::string text) = 0;
  virtual void startEvolve() = 0;
  virtual void startEvolveCB(int messageId, std::string text) = 0;
  virtual void speedUpEvolve() = 0;
  virtual void speedUpEvolveCB(int messageId, std::string text) = 0;
  virtual void getCardList() {}
  virtual void getCardListCB(int /*messageId*/, std::string /*text*/) {}
  virtual void updateUiFromListIndex(KvServerBaseItemInfo* /*record*/) {}

  int getCurrentState() const { return currentState_; }
  int getPreviousState() const { return previousState_; }
  float getSecondsLeft() const { return secondsLeft_; }

  /// One second of the running evolve: the timer shows what is left; at 0 the server is asked again.
  void startCountDown(float elapsed);

 protected:
  /// Counts the seconds left down once a second, from now on.
  void runCountDown();
  void stopCountDown();
  /// The label of this tab's timer, or null.
  virtual engine::Text* timerText() const = 0;

  /// Server states 0 to 3 move the flags (2 is evolving); any other value leaves them.
  bool moveFlags(int serverState) {
    if (serverState < 0 || serverState > 3) return false;
    previousState_ = currentState_;
    currentState_ = serverState == 2 ? 1 : 0;
    return true;
  }

  int currentState_ = 0;
  int previousState_ = 0;
  float secondsLeft_ = 0;
};
