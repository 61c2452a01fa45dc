#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records/base_item.h"
#include "ui/controller/controller_interface.h"

class KvServerBaseItemInfo;

/// Checks and sends the two actions of the enhance and advance screen: raising an equipment item's strengthen rank
/// by one with two enhance stones and coins (461), and turning it into its evolve goal with evolve stones (462). The
/// client applies its own price and formulas to an accepted reply; the reply's data is not read.
class KvQiangHuaController : public KvControllerInterface {
 public:
  /// Stones an enhance spends.
  static constexpr int EnhanceStones = 2;

  static KvQiangHuaController* create();

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  std::uint64_t getItemServerId() const { return itemServerId_; }
  std::int64_t getStoneColor() const { return stoneColor_; }
  int getPrice() const { return price_; }
  /// The stones sent with the pending request.
  const std::vector<std::uint64_t>& getPendingStones() const { return pendingStones_; }

  /// The idle stones among `stones`: a stone that is evolving or compounding may not be spent.
  static std::vector<std::uint64_t> idleStoneIds(const ItemList& stones);

 protected:
  /// Events 461 and 462 take the item's server id and the enhance stone colour.
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void enhance();
  void advance();
  void sendEnhance();
  void sendAdvance(int stoneId, int needed);
  void enhanceCB();
  void advanceCB();

  std::uint64_t itemServerId_ = 0;
  std::int64_t stoneColor_ = 0;
  std::int32_t price_ = 0;
  std::vector<std::uint64_t> pendingStones_;
};
