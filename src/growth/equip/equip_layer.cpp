/*
 * Shows the six body slots next to the package grid and passes the player's gestures on to the
 * screen's current state. Drags, drops and sales become events with a `ValueBundle`, and the state
 * decides what they mean for the hero or a card. Values come back the other way: `showHintByValue`
 * fills the screen's hint labels, and a role notification refreshes the hero's numbers. The screen
 * is reached through `getContext`, which gives null once it is gone, so each use checks it first.
 */
#include "growth/equip/equip_layer.h"

#include <cstdlib>

#include "data/data_mgr.h"
#include "data/refresh_names.h"
#include "growth/equip/equip_body.h"
#include "growth/equip/equip_controller.h"
#include "platform/engine/core/notification_center.h"
#include "ui/text.h"
#include "ui/value_bundle.h"

namespace {

constexpr int kSlotZ = 99999;
constexpr engine::Color kGain{24, 245, 123};
constexpr engine::Color kLoss{239, 25, 25};

/// The slots in body order, with their pictures and their offsets from the layer's centre.
struct SlotPlace {
  const char* frame;
  engine::Vec2 offset;
};
// The order is the slot number: entry 0 is slot 1, and an item's record position picks its cell
// through `getSlotCell`. Moving a row changes which items the picture stands for.
constexpr SlotPlace kSlots[KvEquipLayer::SlotCount] = {
    {"equip_bkg_cloth.png", {-220, 250}}, {"equip_bkg_trousers.png", {-220, 146}}, {"equip_bkg_header.png", {-220, 45}},
    {"equip_bkg_shoes.png", {220, 250}},  {"equip_bkg_bracer.png", {220, 146}},    {"equip_bkg_weapon.png", {220, 45}},
};

// A zero leaves the label untouched, so a value that doesn't change gets no hint. The sign comes
// from the format and the digits from the absolute value: -12 shows as "-12" in the loss colour.
void showHint(engine::Text* hint, int value) {
  if (!hint || value == 0) return;
  hint->setVisible(true);
  hint->setTextColor(value > 0 ? kGain : kLoss);
  hint->setString(formatText(value > 0 ? "+%d" : "-%d", std::abs(value)));
}

}  // namespace

KvEquipLayer* KvEquipLayer::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvEquipLayer>(&KvEquipLayer::initWithSize, size);
}

// The callback captures `this`, so the destructor has to remove the observer, or a later
// notification would reach a deleted layer.
KvEquipLayer::KvEquipLayer() {
  engine::notifications().addObserver(this, refresh::RoleInfo,
                                      [this](engine::Object* object) { refreshRoleInfo(object); });
}

KvEquipLayer::~KvEquipLayer() { engine::notifications().removeObserver(this, refresh::RoleInfo); }

void KvEquipLayer::setContext(KvEquipBody* screen) {
  // `screen_` is the pointer handed out, and `screenLife_` tells `getContext` whether it may still
  // be used.
  screen_ = screen;
  screenLife_ = screen;
}

KvEquipBody* KvEquipLayer::getContext() const { return screenLife_ ? screen_ : nullptr; }

void KvEquipLayer::createBodyContent() {
  const engine::Size size = getContentSize();
  for (int i = 0; i < SlotCount; ++i) {
    KvPackageCell* cell = KvPackageCell::createWithFrameName(kSlots[i].frame);
    if (!cell) continue;
    cell->setPosInBody(i + 1);
    cell->setCellExtraShowType(KvPackageCell::NoEquippedBadge);
    // Offsets count from the centre: on a layer of 640 by 800 the first slot lies at 320 - 220 =
    // 100 and 400 + 250 = 650.
    cell->setPosition(engine::Vec2{size.width / 2, size.height / 2} + kSlots[i].offset);
    addChild(cell, kSlotZ);
    addBodyCell(cell);
  }
  if (engine::Text* title = getPackageText()) title->setString(text("str_title_equippackage", "package"));
}

// Takes slot numbers from 1 up and gives null for others, so a record with an odd position is
// skipped by the caller.
KvPackageCell* KvEquipLayer::getSlotCell(int slot) const {
  return slot >= 1 && slot <= static_cast<int>(bodyCells_.size()) ? bodyCells_[slot - 1].get() : nullptr;
}

void KvEquipLayer::setBodyContentData(const ItemList& items, int job) {
  // All slots are emptied first, or items of the previous wearer would stay in slots the new list
  // doesn't fill.
  for (const auto& cell : bodyCells_) {
    cell->clearItem();
    cell->setCharacterJob(0);
    cell->setCellExtraShowType(KvPackageCell::NoEquippedBadge);
  }
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const auto& item : items) {
    const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item);
    // Items without a record or a matching slot are left out. If two items share a slot, the later
    // one is set over the earlier.
    KvPackageCell* cell = detail ? getSlotCell(static_cast<int>(detail->getItemLocalPos())) : nullptr;
    if (!cell) continue;
    cell->setCharacterJob(job);
    cell->setItem(item, false);
  }
}

void KvEquipLayer::showHintByValue(int hp, int atk, int def) {
  KvEquipBody* screen = getContext();
  if (!screen) return;
  showHint(screen->getLifeHint(), hp);
  showHint(screen->getAtkHint(), atk);
  showHint(screen->getDefHint(), def);
}

void KvEquipLayer::refreshRoleInfo(engine::Object* /*object*/) {
  KvEquipBody* screen = getContext();
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  // A card's values stay on show while a card is shown.
  if (!screen || !role || !dynamic_cast<HeroEquipState*>(screen->getState())) return;
  if (engine::Text* life = screen->getLifeText()) life->setString(formatText("%ld", long{role->getMyHP()}));
  if (engine::Text* atk = screen->getAtkText()) atk->setString(formatText("%ld", long{role->getMyAtk()}));
  if (engine::Text* def = screen->getDefText()) def->setString(formatText("%ld", long{role->getMyDef()}));
}

// Without a screen or a state the gesture is dropped. The cell travels as a plain pointer, which
// the controller casts back under the same key.
void KvEquipLayer::raise(int event, KvPackageCell* cell) {
  KvEquipBody* screen = getContext();
  EquipState* state = screen ? screen->getState() : nullptr;
  if (!state) return;
  const engine::Ref<ValueBundle> args = ValueBundle::create();
  args->putParam(KvEquipController::KEY_SOURCELL, cell);
  state->execute(static_cast<EquipState::EquipUIEvent>(event), args);
}

void KvEquipLayer::sell(KvPackageCell* cell) { raise(EquipState::SellOne, cell); }

void KvEquipLayer::msell(const KvPackageCellMgr::Colors& colours) {
  KvEquipBody* screen = getContext();
  EquipState* state = screen ? screen->getState() : nullptr;
  if (!state) return;
  // The bundle stores a plain pointer to this local copy, so the colours must be read before
  // `execute` returns.
  KvPackageCellMgr::Colors chosen = colours;
  const engine::Ref<ValueBundle> args = ValueBundle::create();
  args->putParam(KvEquipController::KEY_MSELL, &chosen);
  state->execute(EquipState::SellByColours, args);
}

void KvEquipLayer::showHintFromBody(KvPackageCell* cell) { raise(EquipState::HintTakeOff, cell); }

void KvEquipLayer::showHintFromPackage(KvPackageCell* cell) { raise(EquipState::HintPutOn, cell); }

// The target is ignored because the item's record decides its slot, wherever it is dropped.
void KvEquipLayer::equip(KvPackageCell* source, KvPackageCell* /*target*/) { raise(EquipState::Equip, source); }

void KvEquipLayer::unEquip(KvPackageCell* cell) { raise(EquipState::UnEquip, cell); }

void KvEquipLayer::hideHint() {
  KvEquipBody* screen = getContext();
  if (EquipState* state = screen ? screen->getState() : nullptr) state->execute(EquipState::HideHints, nullptr);
}

bool KvEquipLayer::beginDrag(const engine::Touch& touch) {
  if (KvEquipBody* screen = getContext()) {
    // The card picker covers the layer while it is open.
    if (screen->getCardList()) return false;
    // A touch on a visible portrait or tab is refused as a drag, so that the press is left to the
    // button.
    for (const engine::Widget* button :
         {static_cast<engine::Widget*>(screen->getPortrait()), static_cast<engine::Widget*>(screen->getHeroTab()),
          static_cast<engine::Widget*>(screen->getCardTab())}) {
      if (button && button->isVisible() && button->hitTest(touch.location)) return false;
    }
  }
  return KvPackageLayer::beginDrag(touch);
}
