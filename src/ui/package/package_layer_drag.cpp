// The package layer's gestures: pressing a cell, dragging its copy and dropping it on a cell or the sell button.
#include "ui/package/package_layer.h"

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "growth/detail/card_detail.h"
#include "quests/guide_helper.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

// `point` is in layer coordinates while a bounding box is in those of the cell's parent. For a
// cell nested deeper the point therefore goes through world space; for a direct child it is used
// as it is. Hidden or detached cells contain nothing.
bool KvPackageLayer::cellContains(const KvPackageCell* cell, engine::Vec2 point) const {
  if (!cell || !cell->isVisible()) return false;
  const engine::Node* parent = cell->getParent();
  if (!parent) return false;
  const engine::Vec2 local = parent == this ? point : parent->convertToNodeSpace(convertToWorldSpace(point));
  return cell->getBoundingBox().contains(local);
}

// Searches only the ten places of the current page, so cells waiting on other pages can never be
// hit.
KvPackageCell* KvPackageLayer::gridCellAt(engine::Vec2 point) const {
  KvPackageCellMgr* grid = activeGrid_.get();
  if (!grid) return nullptr;
  for (int i = 0; i < grid->getNumberPerPage(); ++i) {
    KvPackageCell* cell = grid->getCellByIndexInCurPage(i);
    if (cellContains(cell, point)) return cell;
  }
  return nullptr;
}

KvPackageCell* KvPackageLayer::bodyCellAt(engine::Vec2 point, int* index) const {
  for (int i = 0; i < int(bodyCells_.size()); ++i) {
    if (!cellContains(bodyCells_[i], point)) continue;
    if (index) *index = i;
    return bodyCells_[i];
  }
  return nullptr;
}

// Returns the index plus 1, as slots count from 1: the third body cell gives 3, and a cell of the
// grid gives -1.
int KvPackageLayer::bodySlotOf(const KvPackageCell* cell) const {
  for (int i = 0; i < int(bodyCells_.size()); ++i) {
    if (bodyCells_[i] == cell) return i + 1;
  }
  return -1;
}

// Prepares the copy but leaves it hidden. `dragPending_` tells `moveDrag` to reveal it on the
// first movement, so a still press shows no copy.
void KvPackageLayer::makeDragCopy(KvPackageCell* source, int tag) {
  dragPending_ = true;
  if (dragCopy_) dragCopy_->removeFromParent();
  dragCopy_ = KvPackageCell::create();
  dragCopy_->setCellExtraShowType(KvPackageCell::NoFormationBadge);
  dragCopy_->hideBg();
  dragCopy_->setItem(source->getServerItem(), false);
  const engine::Node* parent = source->getParent();
  // The copy is a child of the layer, so the position of a source with another parent is converted
  // through world space to start exactly over it.
  dragCopy_->setPosition(parent == this ? source->getPosition()
                                        : convertToNodeSpace(parent->convertToWorldSpace(source->getPosition())));
  dragCopy_->setVisible(false);
  dragCopy_->setTag(tag);
  addChild(dragCopy_, source->getLocalZOrder() + 1);
}

// Claims the touch and picks the source cell, looking in the grid first and then in the body.
// Heights from 16 to 780 are accepted; a touch outside them is refused before any state changes.
bool KvPackageLayer::beginDrag(const engine::Touch& touch) {
  // One gesture at a time: a second finger is claimed and ignored, so that the source cannot change under the copy.
  if (gestureTouch_ >= 0) return true;
  const engine::Vec2 point = convertToNodeSpace(touch.location);
  if (point.y < BottomLimit || point.y > TopLimit) return false;
  touchDown_ = point;
  // Set before the early returns below, each of which claims the touch, so that the matching end
  // or cancel is recognised and resets the gesture.
  gestureTouch_ = touch.id;
  KvPackageCellMgr* grid = activeGrid_.get();
  if (!grid) return true;
  if (ownGrid_ && ownGrid_->isFull()) {
    KvPopUp::show(text("str_package_full", "包裹满了,请先去清理!"));
  }

  if (KvPackageCell* cell = gridCellAt(point)) {
    source_ = cell;
    KvSound::getInstance()->playSfx(KvSound::SfxButton06);
    fromPackage_ = true;
    tap_ = true;
    // `tap_` is already set here, but `endDrag` tests the cell for an item again, so tapping an
    // empty cell opens nothing.
    if (cell->isEmpty()) return true;
    if (!dragging_) {
      // The search must end, because `gridCellAt` has just found the cell on this same page. The
      // fourth place gives index 3 and tag 4.
      int index = 0;
      while (grid->getCellByIndexInCurPage(index) != cell) ++index;
      makeDragCopy(cell, index + 1);
      showHintFromPackage(source_);
    }
    return true;
  }

  int index = 0;
  if (KvPackageCell* cell = bodyCellAt(point, &index)) {
    source_ = cell;
    KvSound::getInstance()->playSfx(KvSound::SfxButton06);
    // Returns with `tap_` still false and no copy made, so releasing over a locked cell neither
    // opens a card nor drops anything.
    if (cell->isLock()) {
      lockedCellTouched(cell);
      return true;
    }
    fromPackage_ = false;
    tap_ = true;
    if (!dragging_ && !cell->isEmpty()) {
      // For a body cell the tag is its slot number, which `dropFromBody` later passes to
      // `unEquip`.
      makeDragCopy(cell, index + 1);
      showHintFromBody(source_);
    }
  }
  return true;
}

void KvPackageLayer::moveDrag(const engine::Touch& touch) {
  if (touch.id != gestureTouch_) return;
  const engine::Vec2 point = convertToNodeSpace(touch.location);
  // Once lost, the tap does not come back when the finger returns. Moving by (12, 16) is a
  // distance of exactly 20 and still counts; (15, 20) is 25 and does not.
  if ((point - touchDown_).length() > TapDistance) tap_ = false;
  if (dragPending_ && dragCopy_) {
    dragging_ = true;
    dragCopy_->setVisible(true);
    dragPending_ = false;
  }
  if (dragging_ && dragCopy_) dragCopy_->setPosition(point);
}

// A drop and a tap are judged separately: a finger that moved 5 units has `dragging_` and `tap_`
// both set, so the drop is tried and the card detail may open as well.
void KvPackageLayer::endDrag(const engine::Touch& touch) {
  if (touch.id != gestureTouch_) return;
  const engine::Vec2 point = convertToNodeSpace(touch.location);
  hideHint();
  if (dragging_) {
    dragging_ = false;
    // A source emptied during the drag (a hired hero whose time ran out) has nothing to drop.
    if (source_ && !source_->isEmpty()) {
      if (fromPackage_) {
        dropFromPackage(touch, point);
      } else {
        dropFromBody(point);
      }
    }
  }
  if (source_ && !source_->isEmpty() && tap_) openCardDetail();
  endGesture();
}

// The sell button is tested before the body cells and ends the drop. Each result is reported
// twice, by item and by cell, so a subclass can override the form it needs; the items move only
// later, in the done functions.
void KvPackageLayer::dropFromPackage(const engine::Touch& touch, engine::Vec2 point) {
  KvServerBaseItemInfo* item = source_->getServerItem();
  // `hitTest` gets the raw touch location, unlike the cell searches, which take the layer's
  // coordinates.
  if (sellButton_ && sellButton_->hitTest(touch.location)) {
    KvSound::getInstance()->playSfx(KvSound::SfxButton06);
    sell(item);
    sell(source_.get());
    return;
  }
  int index = 0;
  KvPackageCell* target = bodyCellAt(point, &index);
  if (!target) return;
  target_ = target;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The target is already recorded and the sound played, but a locked slot sends no equip request.
  if (target->isLock()) return;
  equip(item, target->getServerItem(), index + 1);
  equip(source_.get(), target);
  KvRookieGuideHelper::getInstance()->checkGroup();
}

// A drop on the grid takes the item off, and a drop on another body cell exchanges the two.
// Dropping it on its own cell or a locked one changes nothing.
void KvPackageLayer::dropFromBody(engine::Vec2 point) {
  KvServerBaseItemInfo* item = source_->getServerItem();
  if (KvPackageCell* target = gridCellAt(point)) {
    target_ = target;
    KvSound::getInstance()->playSfx(KvSound::SfxButton06);
    unEquip(item, dragCopy_ ? dragCopy_->getTag() : bodySlotOf(source_));
    unEquip(source_.get());
  }
  int index = 0;
  KvPackageCell* target = bodyCellAt(point, &index);
  if (!target) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (target == source_ || target->isLock()) return;
  // The switch's reply needs the target as much as an equip's does.
  target_ = target;
  switchCellInMartrix(item, target->getServerItem(), bodySlotOf(source_), index + 1);
}

void KvPackageLayer::openCardDetail() {
  // Each button leaves the package: the layer's parent goes first, then the chosen body opens over the hub.
  const engine::WeakRef<KvPackageLayer> layer = this;
  // Wraps an opening function so that the package closes first. The weak reference covers a layer
  // that is already gone when the button is pressed: the removal is skipped and the screen still
  // opens.
  const auto leaveThen = [layer](auto open) {
    return [layer, open](KvServerBaseItemInfo* item) {
      if (KvPackageLayer* shown = layer.get()) {
        if (engine::Node* parent = shown->getParent()) parent->removeFromParent();
      }
      open(item);
    };
  };
  KvCardDetail::create()
      ->setItemServerInfo(source_->getServerItem())
      ->setItemJob(source_->getCharacterJob())
      ->setShenJiCB(leaveThen([](KvServerBaseItemInfo*) { KvSceneMgr::showShenJi(nullptr); }))
      ->setJinHuaCB(leaveThen([](KvServerBaseItemInfo*) { KvSceneMgr::showJinHua(nullptr); }))
      ->setZhuangBeiCB(leaveThen([](KvServerBaseItemInfo* item) { KvSceneMgr::showEquip(item); }))
      ->show(KvDataMgr::getInstance()->getMatrixInfo());
}

// Leaves `source_` and `target_` alone, because the reply to a request arrives after the gesture
// and the done functions still need them. Clearing `gestureTouch_` lets the next finger start.
void KvPackageLayer::endGesture() {
  dragPending_ = false;
  dragging_ = false;
  if (dragCopy_) dragCopy_->removeFromParent();
  dragCopy_ = nullptr;
  tap_ = false;
  gestureTouch_ = -1;
}

// Unlike `endDrag`, a cancelled gesture drops nothing and opens no card.
void KvPackageLayer::cancelDrag(const engine::Touch& touch) {
  if (touch.id != gestureTouch_) return;
  endGesture();
}

void KvPackageLayer::exitStage() {
  endGesture();
  KvLayerBase::exitStage();
}
