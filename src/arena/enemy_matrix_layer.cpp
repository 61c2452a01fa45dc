/*
 * Shows a rival's formation on a grid of nine cells and turns a press on an occupied cell into an
 * event for the screen's controller. The cells are created once, in slot order, and the fill
 * relies on that order to find them. When the fill meets the rival hero it also writes his job to
 * the arena record, which the equipment view reads later. The view sends no request itself: it
 * looks up through its parents for the screen, whose controller handles the event.
 */
#include "arena/enemy_matrix_layer.h"

#include <cstdint>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/arena_info.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "ui/controller/controller_interface.h"
#include "ui/layers/body_layer.h"
#include "ui/sound.h"

namespace {

constexpr std::string_view kSheet = "ui_buzhen.plist";
constexpr std::string_view kBackground = "buzhen_bkg.png";
constexpr std::string_view kCircle = "fazhen_effect.png";
constexpr engine::Vec2 kCentre{320, 320};
// The circle turns by 1 in this time and repeats without end, which makes 10 a second.
constexpr float kCircleStepSeconds = 0.1f;
constexpr int kColumns = 3;
constexpr float kFirstSlotX = 150, kFirstSlotY = 500, kSlotSpacingX = 115, kSlotSpacingY = 100;

/// The first showing cell that contains a point of the view.
KvPackageCell* cellAt(const KvPackageLayer::Cells& cells, engine::Vec2 point) {
  for (const auto& cell : cells) {
    if (cell->isVisible() && cell->getBoundingBox().contains(point)) return cell;
  }
  return nullptr;
}

/// The screen that shows the view: its parent, or the nearest body above it.
KvBodyLayer* screenOf(const engine::Node& view) {
  // The search starts at the parent and ends with null at the top of the tree, so a press while
  // the view is not under a screen sends nothing.
  for (engine::Node* node = view.getParent(); node; node = node->getParent()) {
    if (auto* screen = dynamic_cast<KvBodyLayer*>(node)) return screen;
  }
  return nullptr;
}

}  // namespace

KvEnemyMatrixLayer* KvEnemyMatrixLayer::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvEnemyMatrixLayer>(&KvEnemyMatrixLayer::initWithSize, size);
}

// Registers the sheet before createBodyContent() asks for the circle by its frame name.
KvEnemyMatrixLayer::KvEnemyMatrixLayer() { engine::spriteFrames().addSheet(kSheet); }

KvEnemyMatrixLayer::~KvEnemyMatrixLayer() = default;

bool KvEnemyMatrixLayer::initWithSize(engine::Size size) {
  // Not the package layer's own set-up: the view has no package grid, no paging and nothing to sell.
  if (!initWithMediator(nullptr)) return false;
  setContentSize(size);
  createBodyContent();
  initTouch();
  return true;
}

void KvEnemyMatrixLayer::createBodyContent() {
  background_ = engine::Sprite::create(kBackground);
  if (background_) {
    background_->setPosition(kCentre);
    addChild(background_);
  }
  if (engine::Sprite* circle = engine::Sprite::createWithFrameName(kCircle)) {
    circle->setPosition(kCentre);
    circle->runAction(engine::act::forever(engine::act::rotateBy(kCircleStepSeconds, 1)));
    addChild(circle);
  }
  for (int i = 0; i < SlotCount; ++i) {
    // Slots run left to right, then down. Slot 5 has index 4, so row 1 and column 1, and lands at
    // x 150 + 115 = 265 and y 500 - 100 = 400.
    const int row = i / kColumns, column = i % kColumns;
    KvPackageCell* cell = KvPackageCell::create();
    cell->setCellShowType(KvPackageCell::Head);
    // The anchor makes the position the cell's upper left corner.
    cell->setAnchorPoint({0, 1});
    cell->setPosition({kFirstSlotX + kSlotSpacingX * float(column), kFirstSlotY - kSlotSpacingY * float(row)});
    addChild(cell);
    addBodyCell(cell);
  }
}

KvPackageCell* KvEnemyMatrixLayer::getSlotCell(int slot) const {
  // Cells were added in slot order, so slot n sits at index n - 1. The range test matters because
  // the fill passes positions straight from the formation list.
  return slot >= 1 && slot <= int(bodyCells_.size()) ? bodyCells_[slot - 1].get() : nullptr;
}

void KvEnemyMatrixLayer::setBodyContentData(const ItemList& items, const engine::JsonView& row) {
  for (const auto& cell : bodyCells_) {
    cell->clearItem();
    // Locks are removed along with the items, or slots locked for the previous rival would stay
    // locked for this one.
    cell->setUnLock();
  }
  KvArenaInfo* arena = KvDataMgr::getInstance()->getMyArenaInfo();
  for (const auto& item : items) {
    KvPackageCell* cell = getSlotCell(item->getItemServerPos());
    // An open slot stays empty and unlocked, as the loop above left it. An element with a position
    // outside 1 to 9 is skipped.
    if (!cell || item->getItemServerState() == ItemState::OpenSlot) continue;
    if (item->getItemServerState() == ItemState::LockedSlot) {
      cell->setLock();
      continue;
    }
    // These values must be set before setItem() hands the item to the cell. They are written into
    // the list's own item, so whoever else holds that item sees them too.
    if (item->getItemServerType() == ItemType::OwnHero) {
      // The formation reply knows the rival hero only by his slot; the row has his looks.
      item->setItemServerJob(row["job"].asInt());
      // The equipment view works out the worn items' bonuses with this job.
      if (arena) arena->setEnemyJob(row["job"].asInt());
      item->setItemServerColor(row["color"].asInt());
      item->setItemServerRank(row["level"].asInt());
    }
    cell->setItem(item, false);
  }
}

bool KvEnemyMatrixLayer::beginDrag(const engine::Touch& touch) {
  const engine::Vec2 point = convertToNodeSpace(touch.location);
  // Assigned even when no cell is hit, so a press on the bare board clears the previously touched
  // cell.
  touched_ = cellAt(bodyCells_, point);
  if (!touched_) return background_ && background_->getBoundingBox().contains(point);
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  KvServerBaseItemInfo* item = touched_->getServerItem();
  KvBodyLayer* screen = screenOf(*this);
  KvControllerInterface* controller = screen ? screen->getController() : nullptr;
  // Without an item or a controller the press just plays the sound, and the touch is still
  // claimed.
  if (item && controller) {
    if (item->getItemServerType() == ItemType::OwnHero) {
      controller->handEvent(msg::RivalEquips, screen);
    } else {
      // The braces keep the id an unsigned 64-bit value, which is the argument type the arena
      // controller expects for this event.
      controller->handEvent(msg::WornEquips, screen, std::uint64_t{item->getItemServerID()});
    }
  }
  return true;
}

void KvEnemyMatrixLayer::moveDrag(const engine::Touch& /*touch*/) {}

// The request went out when the touch began, so moving, ending and cancelling have nothing left to
// do.
void KvEnemyMatrixLayer::endDrag(const engine::Touch& /*touch*/) {}

void KvEnemyMatrixLayer::cancelDrag(const engine::Touch& /*touch*/) {}
