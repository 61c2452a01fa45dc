#pragma once

#include <string>

#include "ui/controller/controller_interface.h"

/// Loads which VIP rewards the player has taken (420) and takes the reward of one level (421) once both bags have
/// room, crediting the level's card, currencies and bag enlargements. The VIP screen hears back through `updateUI`.
class KvVipController : public KvControllerInterface {
 public:
  static KvVipController* create();

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  /// The level whose reward was asked for last.
  int getRequestedLevel() const { return level_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void loadRewards();
  void takeReward(int level);
  /// Offers the screen that frees the full bag; OK closes the VIP screen first.
  void offerRoom(const std::string& message, bool cards);

  void rewardsCB();
  void rewardCB();

  int level_ = 0;
};
