#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/controller/controller_interface.h"
#include "ui/package/package_cell_mgr.h"

/// The feeding screen's controller: it has the owned cards loaded (through the scene controller) before the screen
/// builds its view, and sells every idle level-1 card of the chosen colours in one request (2611). Feeding and the
/// sale of one card are the view's own requests.
class KvShenJiController : public KvControllerInterface {
 public:
  static KvShenJiController* create();
  ~KvShenJiController() override;

  using KvControllerInterface::handEvent;
  /// The sale by colour: event 2611 with the view as the sender (kept only when none is set yet).
  void handEvent(int event, KvMessageCB* sender, std::set<int> colours);
  /// 1032 tells the screen that the cards are known; 2611 applies a sale by colour.
  void updateUI(int messageId, const std::string& text) override;

  /// The feeding view's package grid, known once the view is built.
  void setPackageMgr(KvPackageCellMgr* grid) { grid_ = grid; }
  /// The package ids of the last sale by colour.
  const std::vector<std::uint64_t>& getSaleList() const { return saleList_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void takeSender(KvMessageCB* sender, bool replace);
  void sellByColour(const std::set<int>& colours);
  void sellCB();
  /// Hands a result to the sender while it lives.
  void tellSender(int messageId);

  engine::WeakRef<KvPackageCellMgr> grid_;
  engine::WeakRef<engine::Object> senderLife_;
  bool senderIsObject_ = false;
  std::vector<std::uint64_t> saleList_;
};
