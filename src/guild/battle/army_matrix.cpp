/*
 * Shows a squad in a three-column grid of cells above a fight button, and turns touches on the
 * cells into clicks or swaps. The squad data lives in the adapter: changeData stores it and
 * redraws the cells through the grid. On release the grid reports to its adapter, which hands the
 * event to the callbacks stored in it. setAdapter links the two; an adapter without a grid still
 * keeps its data but draws nothing. One touch is followed at a time, held in pressed_ from
 * beginDrag until endDrag or cancelDrag.
 */
#include "guild/battle/army_matrix.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "data/records/base_item.h"
#include "data/records/role_info.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"

namespace {

constexpr std::string_view kSheet = "ui_buzhen.plist";
constexpr std::string_view kCircle = "fazhen_effect.png";
constexpr engine::Vec2 kCircleCentre{320, 320};
constexpr float kCircleStepSeconds = 0.1f;
constexpr float kTitleY = 580;
constexpr engine::Vec2 kBookPosition{520, 580};
constexpr engine::Vec2 kHelpInBook{-2, 16};
constexpr float kFightY = 100;
constexpr engine::Color kTimesColour{201, 20, 234, 255};
constexpr float kTimesFontSize = 26;
constexpr float kTimesGap = 20;
constexpr int kColumns = 3;
constexpr float kFirstX = 200, kFirstY = 450, kStepX = 115, kStepY = 100;
/// A touch that moves less than this from where it began is still a tap.
constexpr float kDragThreshold = 20;
// The largest 32-bit int. It puts the grid above its siblings in the parent, and the touch node
// above the grid's other children.
constexpr int kOnTop = 0x7fffffff;
// Lifts the dragged copy over the cells, which are added to the same panel without a z order.
constexpr int kDragZ = 100;

constexpr engine::Size kRulesSize{400, 500};
constexpr engine::Color kRulesColour{247, 234, 29, 255};
constexpr float kRulesTitleSize = 26, kRulesLineSize = 22;

}  // namespace

// The sheet is added here because initDefault, which runs later, already looks up a sprite frame
// by name.
KvLayerArmyMatrix::KvLayerArmyMatrix() { engine::spriteFrames().addSheet(kSheet); }

KvLayerArmyMatrix::~KvLayerArmyMatrix() = default;

KvLayerArmyMatrix* KvLayerArmyMatrix::create() {
  return engine::makeWith<KvLayerArmyMatrix>(&KvLayerArmyMatrix::initDefault);
}

// The base class goes first, since the layout goes into its content panel. A missing panel does
// not fail the init: the button, text and cells then stay null, which is why later methods check
// them.
bool KvLayerArmyMatrix::initDefault() {
  if (!KvBodyLayer::initDefault()) return false;
  initCellLayout();
  initTouch();
  return true;
}

// Fills rows from left to right and goes down by lowering y. Slot 4 is column 1, row 1, so it
// stands at (200 + 115, 450 - 100) = (315, 350).
engine::Vec2 KvLayerArmyMatrix::cellPosition(int slot) {
  const int column = slot % kColumns;
  const int row = slot / kColumns;
  return {kFirstX + kStepX * static_cast<float>(column), kFirstY - kStepY * static_cast<float>(row)};
}

// Null for a slot out of range and for a cell that could not be created, so callers must check the
// result.
KvPackageCell* KvLayerArmyMatrix::getCell(int slot) const {
  return slot >= 0 && slot < Slots ? cells_[static_cast<std::size_t>(slot)].get() : nullptr;
}

void KvLayerArmyMatrix::setTimesText(const std::string& value) {
  if (!times_ || !fight_) return;
  times_->setString(value);
  // Above the fight button by the height of the text it now holds; an empty text has none.
  const float textHeight = times_->getContentSize().height;
  // Half of both heights is needed because the distance runs from centre to centre. With a button
  // 60 high and a text 30 high, the text stands 30 + 15 + 20 = 65 above the button's position.
  times_->setPosition(fight_->getPosition() +
                      engine::Vec2{0, fight_->getContentSize().height / 2 + textHeight / 2 + kTimesGap});
}

void KvLayerArmyMatrix::initCellLayout() {
  listenToBack(*this, this);
  engine::Panel* content = getContentPanel();
  if (content == nullptr) return;
  const float width = content->getContentSize().width;

  if (engine::Sprite* circle = engine::Sprite::createWithFrameName(kCircle)) {
    circle->setPosition(kCircleCentre);
    // Turns by 1 every 0.1 s, so by 10 a second, repeated for as long as the sprite runs.
    circle->runAction(engine::act::forever(engine::act::rotateBy(kCircleStepSeconds, 1)));
    content->addChild(circle);
  }
  if (engine::ImageView* title = engine::ImageView::create("font_corps_instance_createteam.png")) {
    title->setPosition({width / 2, kTitleY});
    content->addChild(title);
  }
  if (engine::ImageView* book = engine::ImageView::create("icon_skill_book.png")) {
    book->setPosition(kBookPosition);
    content->addChild(book);
    help_ = engine::Button::create("skill_btn_explain_1.png", "skill_btn_explain_2.png");
    listenTo(help_, this, TAG_HELP);
    // Inside the book: its position counts from the book's centre.
    const engine::Size size = book->getContentSize();
    help_->setPosition(engine::Vec2{size.width / 2, size.height / 2} + kHelpInBook);
    book->addChild(help_);
  }
  fight_ = engine::Button::create("btn_corps_instance_fight_1.png", "btn_corps_instance_fight_2.png");
  listenTo(fight_, this, TAG_FIGHT);
  fight_->setPosition({width / 2, kFightY});
  content->addChild(fight_);

  times_ = engine::Text::create("", kTimesFontSize);
  times_->setTextColor(kTimesColour);
  content->addChild(times_);
  // Needs both fight_ and times_, so it comes after the two are made; it gives the still empty
  // text its place.
  setTimesText("");

  for (int slot = 0; slot < Slots; ++slot) {
    KvPackageCell* cell = KvPackageCell::create("equip_package_item.png");
    if (cell == nullptr) continue;
    cell->setCellExtraShowType(KvPackageCell::Normal);
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setPosition(cellPosition(slot));
    cell->setTag(slot);
    // The position in the body starts out as the slot number; endDrag passes it to the adapter as
    // the source or target of a swap.
    cell->setPosInBody(slot);
    cell->showAddMark(true);
    content->addChild(cell);
    cells_[static_cast<std::size_t>(slot)] = cell;
  }
}

void KvLayerArmyMatrix::initTouch() {
  engine::TouchListener listener;
  // A touch that beginDrag accepts is kept from the listeners below. One that hits no cell is
  // refused there, so the buttons under this node can still receive it.
  listener.swallows = true;
  listener.began = [this](const engine::Touch& touch) { return beginDrag(touch); };
  listener.moved = [this](const engine::Touch& touch) { moveDrag(touch); };
  listener.ended = [this](const engine::Touch& touch) { endDrag(touch); };
  listener.cancelled = [this](const engine::Touch& touch) { cancelDrag(touch); };
  touchNode_ = engine::Node::create();
  touchNode_->setTouchListener(std::move(listener));
  addChild(touchNode_, kOnTop);
}

// A null adapter is allowed: cells can still be dragged, but a release then reports nothing.
void KvLayerArmyMatrix::setAdapter(KvLayerArmyMatrixApater* adapter) {
  adapter_ = adapter;
  if (adapter_) adapter_->setContext(this);
}

void KvLayerArmyMatrix::show(engine::Node* parent, engine::Vec2 point) {
  if (parent == nullptr) return;
  setPosition(point);
  parent->addChild(this, kOnTop);
}

void KvLayerArmyMatrix::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TAG_FIGHT:
      if (KORVE::IFacade* facade = getFacade()) facade->sendNotification(note::V2M_Army_Battle_StartFight, nullptr, "");
      break;
    case TAG_BODY_BACK:
      // This may release the last reference to the grid, so no member is touched after it.
      removeFromParent();
      break;
    case TAG_HELP:
      showRules();
      break;
    default:
      break;
  }
}

void KvLayerArmyMatrix::showRules() {
  const std::map<int, std::string> lines = {
      {1, text("str_army_hint_1", "1: 点击“＋”进入队员选择界面，每个军团成员每天允许助战3次!")},
      {2, text("str_army_hint_2", "2: 助战的队友在战斗胜利以后将获得金币奖励!")},
      {3, text("str_army_hint_3", "3: 1级军团允许添加一名队友到队伍中，军团等级越高，队伍能够容纳队友数越多!")},
  };
  if (KvMultiTextPop* popup = KvMultiTextPop::create()) {
    popup->setBgLayoutSize(kRulesSize, "")
        ->setTitle(text("str_hint", "提示"), kRulesTitleSize, kRulesColour)
        ->setMsg(lines, kRulesLineSize, kRulesColour, false)
        ->show();
  }
}

// The point must be in the content panel's coordinates, as the cells' bounding boxes are. Locked
// cells are never found, so they can be neither picked up nor dropped on.
KvPackageCell* KvLayerArmyMatrix::cellAt(engine::Vec2 point, bool visibleOnly) const {
  for (const auto& cell : cells_) {
    if (!cell || cell->isLock() || (visibleOnly && !cell->isVisible())) continue;
    if (cell->getBoundingBox().contains(point)) return cell;
  }
  return nullptr;
}

bool KvLayerArmyMatrix::beginDrag(const engine::Touch& touch) {
  engine::Panel* content = getContentPanel();
  // A second finger is refused while a cell is held; otherwise it would replace pressed_ and leave
  // the first cell hidden.
  if (content == nullptr || pressed_) return false;
  touchStart_ = content->convertToNodeSpace(touch.location);
  KvPackageCell* cell = cellAt(touchStart_, true);
  if (cell == nullptr) return false;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  pressed_ = cell;
  // The copy is made on the first touch and reused afterwards, so its anchor, position and item
  // must be set again each time.
  if (!dragCell_) {
    dragCell_ = KvPackageCell::create();
    content->addChild(dragCell_, kDragZ);
  }
  dragCell_->setAnchorPoint(cell->getAnchorPoint());
  dragCell_->setPosition(cell->getPosition());
  dragCell_->setItem(cell->getServerItem(), false);
  dragCell_->setVisible(true);
  return true;
}

void KvLayerArmyMatrix::moveDrag(const engine::Touch& touch) {
  engine::Panel* content = getContentPanel();
  if (content == nullptr || !pressed_) return;
  const engine::Vec2 point = content->convertToNodeSpace(touch.location);
  // Measured from the starting point, not from the last move. Going from (200, 450) to (212, 466)
  // is exactly 20 and does not yet move the copy. Coming back inside the radius leaves the copy
  // where it was last put.
  if (std::hypot(point.x - touchStart_.x, point.y - touchStart_.y) <= kDragThreshold) return;
  pressed_->setVisible(false);
  if (dragCell_) dragCell_->setPosition(point);
}

void KvLayerArmyMatrix::endDrag(const engine::Touch& touch) {
  // Cleared before anything else, so that each way out of this method leaves the grid ready for
  // the next touch. The local reference keeps the cell alive through the callbacks.
  const engine::Ref<KvPackageCell> pressed = std::exchange(pressed_, nullptr);
  if (!pressed) return;
  pressed->setVisible(true);
  if (dragCell_) dragCell_->setVisible(false);
  engine::Panel* content = getContentPanel();
  if (content == nullptr) return;
  KvPackageCell* target = cellAt(content->convertToNodeSpace(touch.location), false);
  // The adapter's callbacks may close the grid: it is kept alive until they return.
  const engine::Ref<KvLayerArmyMatrix> self(this);
  // Held locally as well, since a callback may give the grid another adapter while this one is
  // still running.
  const engine::Ref<KvLayerArmyMatrixApater> adapter = adapter_;
  if (target == nullptr || !adapter) return;
  // The cell under the release decides, not the distance: a cell dragged away and brought back to
  // its own place counts as a click.
  if (target == pressed.get()) {
    adapter->cellClick(target);
  } else {
    // Nothing has moved in the grid at this point. The new order shows only when the adapter is
    // given a changed squad and redraws.
    adapter->cellTouch(pressed->getPosInBody(), target->getPosInBody(), TouchSwap);
  }
}

// Restores the cells as endDrag does, but tells the adapter nothing.
void KvLayerArmyMatrix::cancelDrag(const engine::Touch& /*touch*/) {
  const engine::Ref<KvPackageCell> pressed = std::exchange(pressed_, nullptr);
  if (pressed) pressed->setVisible(true);
  if (dragCell_) dragCell_->setVisible(false);
}

KvLayerArmyMatrixApater* KvLayerArmyMatrixApater::create() { return engine::make<KvLayerArmyMatrixApater>(); }

void KvLayerArmyMatrixApater::setContext(KvLayerArmyMatrix* grid) { grid_ = grid; }

// With `enable` false the passed callback is ignored and the stored one stays; setTouch works the
// same way.
void KvLayerArmyMatrixApater::setClick(bool enable, ClickCallback callback) {
  if (enable) click_ = std::move(callback);
}

void KvLayerArmyMatrixApater::setTouch(bool enable, TouchCallback callback) {
  if (enable) touch_ = std::move(callback);
}

void KvLayerArmyMatrixApater::cellClick(KvPackageCell* cell) {
  if (click_) click_(cell);
}

void KvLayerArmyMatrixApater::cellTouch(long from, long to, int event) {
  if (touch_) touch_(from, to, event);
}

void KvLayerArmyMatrixApater::changeTimes(unsigned times) {
  if (KvLayerArmyMatrix* grid = grid_.get()) grid->setTimesText(formatText("今日剩余次数%u", times));
}

void KvLayerArmyMatrixApater::changeData(const SquadMap& map) {
  // The caller may hand back the adapter's own map after editing it; then there is nothing to
  // copy, but the cells are still redrawn.
  if (&map != &squad_) squad_ = map;
  getView();
}

void KvLayerArmyMatrixApater::getView() {
  KvLayerArmyMatrix* grid = grid_.get();
  if (grid == nullptr) return;
  // All cells are emptied first, so a slot that has left the squad does not keep its old item.
  for (int slot = 0; slot < KvLayerArmyMatrix::Slots; ++slot) {
    if (KvPackageCell* cell = grid->getCell(slot)) cell->clearItem();
  }
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  // Falls back to 0 without role info; members with any other id are then shown as hired.
  const std::uint64_t player = role != nullptr ? role->getUserServerID() : 0;
  for (const auto& [slot, member] : squad_) {
    KvPackageCell* cell = grid->getCell(static_cast<int>(slot));
    // Entries whose slot has no cell, or that hold no member, are skipped without disturbing the
    // rest.
    if (cell == nullptr || !member) continue;
    // A fresh item record that carries just the member's colour, job and type, because a cell
    // displays items and not members.
    KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
    item->setItemServerColor(static_cast<std::int32_t>(member->getArmyMemberColor()));
    item->setItemServerJob(static_cast<std::int32_t>(member->getArmyMemberJob()));
    item->setItemServerType(member->getArmyMemberServerID() == player ? ItemType::OwnHero : ItemType::HiredHero);
    cell->setItem(item, false);
  }
}
