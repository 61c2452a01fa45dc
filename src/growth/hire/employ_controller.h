#pragma once

#include <cstdint>
#include <string>

#include "data/message_ids.h"
#include "data/records/base_item.h"
#include "ui/controller/controller_interface.h"

/// Carries out the hire screen's requests: the offer of heroes (160) on opening and on a refresh, free when the
/// refresh is not frozen and for gems while it is, and hiring one offered hero for coins (161). Good replies change
/// the employ info, the daily free hires, the role's coins and gems and the hired heroes, and reach the screen by id.
///
/// `handEvent(id, screen, ...)`: 160 (open), `kRefresh`, 161 (the offer's row index).
class KvEmployController : public KvControllerInterface {
 public:
  /// The local event of the refresh button.
  static constexpr int kRefresh = 16;
  /// Seconds of the refresh freeze after every offer.
  static constexpr int kFreezeSeconds = 180;
  /// Every reply this controller waits for; the screen withdraws them all when it goes.
  static constexpr int kReplies[] = {msg::HireOffers, msg::Hire};

  static KvEmployController* create();
  ~KvEmployController() override;

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  int getRowIndex() const { return rowIndex_; }
  /// The hero of the pending hire, built from its offer row; null before the first hire.
  KvServerBaseItemInfo* getHero() const { return hero_; }
  std::int32_t getPrice() const { return price_; }
  /// The gems that the next offer changes the role by: 0, or minus the refresh price.
  int getGemChange() const { return gemChange_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void open();
  void refresh();
  void sendRefresh();
  void hire(std::uint64_t index);
  void sendHire(std::uint64_t hireId);
  void offersCB(const engine::JsonView& reply);
  void hireCB(const engine::JsonView& reply);

  int rowIndex_ = -1;
  engine::Ref<KvServerBaseItemInfo> hero_;
  std::int32_t price_ = 0;
  std::int32_t freeTimes_ = 0;
  int gemChange_ = 0;
};
