#pragma once

#include <cstdint>
#include <string>

#include "ui/controller/controller_interface.h"

/// The arena's controller: turns the arena screen's events into requests (rivals and rank 360, fight 361, daily
/// reward 362, a rival's formation 363 and equipment 364, a rival card's equipment 107), keeps the answers in the
/// arena record, plays an arena fight and opens the detail popup of a rival's card. The screen reads the records when
/// it is told a message id.
class KvArenaController : public KvControllerInterface {
 public:
  /// Local event: refresh the rival list (free, or for gems while frozen).
  static constexpr int EventRefresh = 14;

  static KvArenaController* create();
  ~KvArenaController() override;

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;
  /// The fight layer's listener: a win (1) asks for the new ranking and rivals.
  void updateFightResult(int result);

  int getRivalId() const { return rivalId_; }
  std::uint64_t getRivalCardId() const { return rivalCardId_; }
  bool isPaidRefreshOutstanding() const { return paidRefresh_; }

 protected:
  /// Events 14, 360 and 362 take nothing; 361 and 363 the rival id (int); 364 nothing (the rival of the last 363);
  /// 107 the card's server id (unsigned 64-bit).
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void enter();
  void refresh();
  void fight();
  void takeReward();
  void askFormation();
  void askEquipment();
  void askCardEquipment();

  void enterCB();
  void fightCB();
  void rewardCB();
  void formationCB();
  void equipmentCB();
  void cardEquipmentCB();
  void showCardDetail();

  int rivalId_ = 0;
  std::uint64_t rivalCardId_ = 0;
  bool paidRefresh_ = false;
};
