#pragma once

#include <vector>

#include "battle/fight/card.h"
#include "platform/engine/scene/node.h"

class KvCardActionController;
class KvServerBaseItemInfo;

/// One side's grid of a fight: nine battle cards in slots 1 to 9, laid out on the fight scene in two rows of three
/// (six slots) or three rows of three at a smaller scale (nine slots).
class KvCardMatrix : public engine::Node {
 public:
  /// Which side the grid holds.
  enum MatrixSide { EnemySide = 0, OwnSide = 1 };
  static constexpr int kSlots = 9;
  /// The scale of every card in the nine-slot layout.
  static constexpr float kNineSlotScale = 0.7f;

  /// A grid with its nine hidden cards.
  static KvCardMatrix* create();
  KvCardMatrix();
  ~KvCardMatrix() override;

  void setSide(int side) { side_ = side; }
  int getSide() const { return side_; }

  /// Shows or hides the card of `slot` (1 to 9) and fills it for a fight; a slot without a card changes nothing.
  void fillCardIntoMatrix(int slot, int hp, KvServerBaseItemInfo* item, KvCardActionController* controller,
                          bool visible, float scale);
  /// Places the cards and adds them to the grid's parent (the fight scene layer) at z-order 50. With six slots only
  /// cards 1 to 6 go on the scene and keep their scale; with nine all go, at 0.7.
  void setCardPositionInMatrix(bool sixSlots);
  /// The card of slot 1 to 9; null outside.
  KvCard* getCardFromMatrix(int slot) const;

  /// Where a slot's card stands in a layout for a side (1 own, 0 enemy).
  static engine::Vec2 slotPosition(int side, bool sixSlots, int slot);

 private:
  std::vector<engine::Ref<KvCard>> cards_;
  int side_ = EnemySide;
};
