#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/controller/controller_interface.h"

class KvDailyResetInfo;

/// Carries out what the store screen asks: the recharge table (380), the purchases left today (382), and buying goods
/// and card draws (383) after the checks of gems, daily purchases and card bag room, applying an accepted purchase to
/// the role, the cards and the daily counters. A gem top-up (event 11) goes to the payment. The screen hears back
/// through `updateUI` with the message id.
class KvStoreController : public KvControllerInterface {
 public:
  /// The local event of a gem top-up; its argument is the recharge position.
  static constexpr int EventPay = 11;
  /// Store indices of the card draws, the energy, the horn, the two bags and the first and last daily-limited goods.
  enum StoreIndex : int {
    DrawWhite = 0,
    DrawGold = 1,
    DrawDaily = 2,
    Energy = 3,
    Horn = 4,
    EquipBag = 5,
    CardBag = 6,
    FirstGood = 7,
    CoinPack745 = 8,
    CoinPack746 = 10,
    LastGood = 16,
  };
  static constexpr int TenDraws = 10;
  static constexpr int EnergyBought = 100;
  static constexpr int BagRoomBought = 10;

  static KvStoreController* create();

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  /// The purchases of a store index left today, when the index has a daily limit.
  static std::optional<int> dailyLeft(const KvDailyResetInfo& daily, int index);

  // What the draw popup and the count slider hand back.
  void drawTen();
  void drawOne();
  /// A count of cards from the slider (daily-limited goods other than the coin packs).
  void buyCards(int count);
  /// A count of coin packs from the slider (indices 8 and 10): the cost becomes the total, and no bag room is needed.
  void buyCoins(int count);

  int getStoreIndex() const { return storeIndex_; }
  int getUnitCost() const { return unitCost_; }
  int getCount() const { return count_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void loadRechargeTable();
  void loadDailyCounters();
  void purchase(int index);
  void askCount(int left, bool coins);
  void drawCards(int count);
  /// Sends 383 for the store row under way, with a count when `count` is above 0.
  void sendPurchase(int count);
  /// True when the player holds `cost` gems; else the gem toast.
  bool gemsCover(std::int64_t cost);
  bool bagHolds(int cards);
  void offerVip(const std::string& message);
  void offerBag();

  void rechargeTableCB();
  void dailyCountersCB();
  void purchaseCB();
  void drawCB();
  void cardsCB();
  void coinsCB();
  void changeDaily(int index, int change);
  void spendGems(std::int64_t gems);

  int storeIndex_ = -1;
  int goodsId_ = 0;
  int unitCost_ = 0;
  int count_ = 0;
};
