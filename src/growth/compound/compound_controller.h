#pragma once

#include <cstdint>
#include <string>

#include "data/message_ids.h"
#include "ui/controller/controller_interface.h"

/// Carries out the compound screen's requests: the running compound (280), starting one for coins (282) and finishing
/// it at once for gems (283). A good reply changes the player's records and is handed to the screen by its id; the
/// running compound itself is the data manager's compound record, replaced at every 280.
///
/// `handEvent(id, screen, ...)`: 18 asks 280 again at the end of a countdown and reports 18; 280 asks it on opening;
/// 282 and 283 take the fragment's package id and card id as 64-bit unsigned arguments.
class KvCompoundController : public KvControllerInterface {
 public:
  /// The local event of the re-ask at the end of a countdown.
  static constexpr int kReAsk = 18;
  /// Every reply this controller waits for.
  static constexpr int kReplies[] = {msg::CompoundList, msg::Compound, msg::CompoundSpeedUp};

  static KvCompoundController* create();
  ~KvCompoundController() override;

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  bool getReAsk() const { return reAsk_; }
  int getGoalId() const { return goalId_; }
  int getCoinCost() const { return coinCost_; }
  int getGemCost() const { return gemCost_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void ask(bool reAsk);
  void start(std::uint64_t packageId, int cardId);
  void finishNow(std::uint64_t packageId, int cardId);
  void listCB(const engine::JsonView& reply);
  void startCB(const engine::JsonView& reply);
  void finishCB();

  bool reAsk_ = false;
  std::uint64_t packageId_ = 0;
  int goalId_ = 0;
  int coinCost_ = 0;
  int gemCost_ = 0;
};
