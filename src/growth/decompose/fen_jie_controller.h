#pragma once

#include <map>
#include <string>

#include "data/records/base_item.h"
#include "ui/controller/controller_interface.h"

/// The decompose screen's controller: sends the chosen equipment and cards in one request (460) and applies the
/// reply: the decomposed items leave the holdings, the stones join the cards and the coins the role.
class KvFenJieController : public KvControllerInterface {
 public:
  /// Also gives the data manager an empty choice, so that each opening of the screen starts with nothing chosen.
  static KvFenJieController* create();
  ~KvFenJieController() override;

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  /// The records sent with the pending request: the equipment first, then the cards.
  const ItemList& getPendingList() const { return pending_; }
  /// How many of the records of the last accepted reply were decomposed.
  int getDecomposedCount() const { return decomposed_; }

 protected:
  /// Event 460 takes no arguments: it sends what the data manager's decompose record holds.
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool init();
  void decompose();
  void decomposeCB();
  /// Removes the pending records that the reply does not name as failed; returns how many went.
  int removeDecomposed(const engine::JsonView& failed);
  /// Adds the stones to the owned cards; their counts by card id.
  static std::map<int, int> addStones(const engine::JsonView& stones);

  ItemList pending_;
  int decomposed_ = 0;
  bool waiting_ = false;
};
