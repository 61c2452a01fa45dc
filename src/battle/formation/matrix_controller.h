#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/controller/controller_interface.h"

class KvBuZhenBody;
class KvBuZhenLayer;
class KvPackageCellMgr;

/// The formation screen's controller. It loads what the screen shows (the formation, the owned cards and the hired
/// heroes, in that order, through the scene controller) and then tells the body with 1033; and it sells every card of
/// the chosen colours in one request (2611). The screen's other requests are the formation layer's own.
class KvMatrixController : public KvControllerInterface {
 public:
  static KvMatrixController* create();
  ~KvMatrixController() override;

  using KvControllerInterface::handEvent;
  /// The mass sale: event 2611 with the formation body as the sender and the card colours to sell.
  void handEvent(int event, KvMessageCB* sender, std::set<int> colours);
  void updateUI(int messageId, const std::string& text) override;

  /// The package ids of the pending mass sale.
  const std::vector<std::uint64_t>& getSaleList() const { return saleList_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void takeSender(KvMessageCB* sender);
  void sellByColour(const std::set<int>& colours);
  void sellCB();
  /// Hands a result to the body while it lives.
  void tellBody(int messageId);

  engine::WeakRef<KvPackageCellMgr> grid_;
  engine::WeakRef<KvBuZhenLayer> layer_;
  engine::WeakRef<KvBuZhenBody> body_;
  engine::WeakRef<engine::Object> senderLife_;
  bool senderIsObject_ = false;
  bool lookedUp_ = false;
  std::vector<std::uint64_t> saleList_;
};
