#pragma once

#include <set>
#include <string>

#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The process's timer service on the engine's scheduler: the once-a-second countdowns of the hire, arena and guild
/// store cool-downs, the repeated re-sending of stored purchase receipts until the server takes them, and the delayed
/// reward request after the player has rated the game. It is never put on a scene; the application and the hub pause
/// and resume it.
class KvGlobalTimer : public engine::Node {
 public:
  enum GlobalTimerEvent : int {
    ReceiptCheck = 0,
    EmployCountdown = 1,
    ArenaCountdown = 2,
    RateMeRequest = 3,
    NoTimerEvent = 4,
    ArmyStoreCountdown = 5,
  };

  /// Receipt numbers above this are never read.
  static constexpr int MaxReceiptNumber = 200;
  /// Checks after this many tries only tell the player that the server could not confirm the purchase.
  static constexpr int MaxReceiptAttempts = 100;

  static KvGlobalTimer* getInstance();

  void sendTimerEvent(GlobalTimerEvent event, unsigned int value);
  void cancleTimerEvent(GlobalTimerEvent event);
  /// Stops everything that is scheduled; recorded events and counters stay.
  void pause();
  void resume();

  /// The hub whose open hire and arena bodies show the countdowns; forgotten by itself when the hub goes.
  void setHub(engine::Node* hub) { hub_ = hub; }
  engine::Node* getHub() const { return hub_.get(); }

  /// The one-second tick.
  void update10(float elapsed);
  /// Sends the next stored receipt to the server.
  void revalidateReceipts(float elapsed);
  void validateReceiptTimerCB(int messageId, const std::string& text);
  /// Asks for the reward of rating the game.
  void handleDelayRateMe(float elapsed);
  void handleDelayRateMeCB(int messageId, const std::string& text);
  /// The connection was set up again, so no answer comes for a receipt in flight: the purchase overlay goes, and the
  /// receipt stays stored for the next check, which is scheduled.
  void connectionReset();

  bool isRecorded(GlobalTimerEvent event) const { return countdownEvents_.contains(event); }
  bool isDelayed(GlobalTimerEvent event) const { return delayedEvents_.contains(event); }
  bool isTickScheduled() const;
  bool isReceiptCheckScheduled() const;
  bool isRateMeScheduled() const;
  int getReceiptNumber() const { return receiptNumber_; }
  int getReceiptAttempts() const { return receiptAttempts_; }
  int getArmyStoreSeconds() const { return armyStoreSeconds_; }

 private:
  void scheduleTick();
  void scheduleReceiptCheck();
  void scheduleRateMe();
  /// Counts a cool-down down by a second and shows it on the hub's body of that tag; false once it is over.
  bool countDown(engine::Node* record, int hubTag);
  /// Ends a check that sends nothing.
  void endReceiptCheck();

  std::set<GlobalTimerEvent> countdownEvents_;
  std::set<GlobalTimerEvent> delayedEvents_;
  engine::WeakRef<engine::Node> hub_;
  int receiptNumber_ = 1;
  int receiptAttempts_ = 1;
  int armyStoreSeconds_ = 0;
};
