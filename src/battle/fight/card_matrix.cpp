/*
 * Holds the nine cards of one side and works out where each stands in the two layouts. Slots count
 * from 1 while the vector counts from 0, and getCardFromMatrix converts between them for the other
 * methods. The cards are handed to the grid's parent, not to the grid, so the grid must have its
 * parent and its side before setCardPositionInMatrix runs.
 */
#include "battle/fight/card_matrix.h"

#include "battle/fight/card_action_controller.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"

namespace {

constexpr int CardZ = 50;
constexpr int SixSlots = 6;

// The fronts are the y of slots 1 to 3 for each side; stepY leads from there away from the
// opposing side.
struct Layout {
  float left, stepX, ownFront, enemyFront, stepY;
};
constexpr Layout SixSlotLayout{136, 190, 320, 618, 200};
constexpr Layout NineSlotLayout{146, 170, 392, 586, 150};

}  // namespace

KvCardMatrix* KvCardMatrix::create() { return engine::make<KvCardMatrix>(); }

KvCardMatrix::KvCardMatrix() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    KvCard* card = KvCard::create();
    card->setVisible(false);
    cards_.emplace_back(card);
  }
}

KvCardMatrix::~KvCardMatrix() { cards_.clear(); }

KvCard* KvCardMatrix::getCardFromMatrix(int slot) const {
  if (slot < 1 || slot > static_cast<int>(cards_.size())) return nullptr;
  return cards_[static_cast<std::size_t>(slot - 1)];
}

void KvCardMatrix::fillCardIntoMatrix(int slot, int hp, KvServerBaseItemInfo* item, KvCardActionController* controller,
                                      bool visible, float scale) {
  KvCard* card = getCardFromMatrix(slot);
  if (!card) return;
  card->setVisible(visible);
  card->setHp(hp);
  // Without an item the card keeps its previous attack colour, but its content is still set, to
  // null.
  if (item) {
    card->setAttackColor(item->getItemServerType() == ItemType::Card ? KvDataMgr::getInstance()->getCardColorByID(item)
                                                                     : item->getItemServerColor());
  }
  card->setContent(item);
  card->setScale(scale);
  card->setController(controller);
}

engine::Vec2 KvCardMatrix::slotPosition(int side, bool sixSlots, int slot) {
  const Layout& layout = sixSlots ? SixSlotLayout : NineSlotLayout;
  // Slot 5 of nine gives index 4, so column 1 and row 1: x is 146 + 170 = 316, and y is 392 - 150
  // = 242 for the own side or 586 + 150 = 736 for the enemy.
  const int index = slot - 1;
  const int column = index % 3;
  const int rowIndex = index / 3;
  const float x = layout.left + layout.stepX * static_cast<float>(column);
  const float row = static_cast<float>(rowIndex);
  const float y = side == OwnSide ? layout.ownFront - layout.stepY * row : layout.enemyFront + layout.stepY * row;
  return {x, y};
}

void KvCardMatrix::setCardPositionInMatrix(bool sixSlots) {
  engine::Node* field = getParent();
  if (!field) return;
  const int placed = sixSlots ? SixSlots : kSlots;
  for (int slot = 1; slot <= placed; ++slot) {
    KvCard* card = getCardFromMatrix(slot);
    card->setPosition(slotPosition(side_, sixSlots, slot));
    if (!sixSlots) card->setScale(kNineSlotScale);
    field->addChild(card, CardZ);
  }
}
