/*
 * Draws a package slot lazily: changes of item, lock or display type store state and mark the cell
 * dirty, and the next visit rebuilds the children of the background from that state before
 * drawing. A rebuild runs in a fixed order, lock, portrait, marks, badge placement, because later
 * steps read what earlier ones left in badge_ and portrait_. The detail panel hangs in another
 * parent, so a rebuild does not touch it and hideDetailInfo has to remove it. From its
 * initialisation to its destruction the cell also listens for the expiry of hired heroes.
 */
#include "ui/package/package_cell.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "growth/detail/detail.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/widget.h"
#include "ui/action_util.h"
#include "ui/popups/pop_up.h"

namespace {

constexpr std::string_view DefaultBackground = "equip_package_item.png";
// The panel that a long press shows; its node is a `KvDetail`.
constexpr std::string_view DetailLayout = "zel_equip_detail_1.json";
constexpr std::string_view EmployerExpired = "Invalid_All_Employer";
constexpr std::string_view JobGlowSheet = "eff_edge_effect00.plist";
constexpr int JobGlowFrames = 16;
constexpr int TopZ = INT_MAX;
constexpr float PopScale = 2.0f;
constexpr float PopSeconds = 0.1f;
constexpr int PopActionTag = 1140;
constexpr engine::Color EnhanceColor{24, 245, 123};

/// The badge of an item that is not equipment, by its state and then by its type; "" for none. The fragment badge
/// is used only when the cell has no badge yet (`hasBadge`: the lock of a locked cell counts).
std::string_view statusBadge(KvServerBaseItemInfo* item, KvPackageCell::CellExtraType extraType, bool hasBadge) {
  std::string_view badge;
  switch (item->getItemServerState()) {
    case ItemState::Compounding:
      badge = "font_card_status_hechengzhong.png";
      break;
    case ItemState::InFormation:
      if (extraType != KvPackageCell::NoFormationBadge) badge = "font_card_status_zhenfazhong.png";
      break;
    case ItemState::Evolving:
      badge = "font_card_status_jinghuazhong.png";
      break;
    default:
      break;
  }
  // The type is checked after the state and overrides it: a hired hero in a formation gets the
  // hired badge, not the formation one.
  if (item->getItemServerType() == ItemType::OwnHero) badge = "font_card_status_zhujiao.png";
  if (item->getItemServerType() == ItemType::HiredHero) badge = "font_card_status_yongbing.png";
  KvDataMgr* data = KvDataMgr::getInstance();
  // A fragment in formation can still get here with an empty badge when the cell leaves formation
  // badges out.
  if (badge.empty() && !hasBadge && data->isFragment(item) && !data->isStrenthenStone(item))
    badge = "font_card_status_suipian.png";
  return badge;
}

/// The larger of the two ratios that make `node` cover `area`.
float coverScale(engine::Size area, engine::Size node) {
  // A node without a size would cause a division by zero, so its scale stays 1.
  if (node.width <= 0 || node.height <= 0) return 1;
  // For an area of 100 x 100 and a node of 80 x 50 the ratios are 1.25 and 2; scale 2 gives 160 x
  // 100, which leaves no gap but overlaps the sides.
  return std::max(area.width / node.width, area.height / node.height);
}

}  // namespace

KvPackageCell* KvPackageCell::create() { return engine::makeWith<KvPackageCell>(&KvPackageCell::initDefault); }

KvPackageCell* KvPackageCell::create(std::string_view file) {
  return engine::makeWith<KvPackageCell>(&KvPackageCell::initWithFile, file);
}

KvPackageCell* KvPackageCell::create(bool detailOnTouch, engine::Node* detailParent) {
  KvPackageCell* cell = create();
  if (!cell) return nullptr;
  // Both values are first read when the cell enters the stage or is pressed, so they can be set
  // after initialisation.
  cell->detailOnTouch_ = detailOnTouch;
  cell->detailParent_ = detailParent;
  return cell;
}

KvPackageCell* KvPackageCell::createWithFrameName(std::string_view frameName) {
  return engine::makeWith<KvPackageCell>(&KvPackageCell::initWithFrameName, frameName);
}

// showBgAnimation finds its frames by name, so the sheet is registered before any rebuild can ask
// for them.
KvPackageCell::KvPackageCell() { engine::spriteFrames().addSheet(JobGlowSheet); }

// The observer captures `this`; if it outlived the cell, the next expiry notice would call into a
// destroyed object.
KvPackageCell::~KvPackageCell() { engine::notifications().removeAllObservers(this); }

bool KvPackageCell::initDefault() { return initWithFile(DefaultBackground); }

bool KvPackageCell::initWithFile(std::string_view file) { return initBackground(engine::Sprite::create(file)); }

bool KvPackageCell::initWithFrameName(std::string_view frameName) {
  return initBackground(engine::Sprite::createWithFrameName(frameName));
}

bool KvPackageCell::initBackground(engine::Sprite* background) {
  // Every init path ends here, and failing without a picture is what lets the other methods use
  // background_ without a null check.
  if (!background) return false;
  background_ = background;
  background->setAnchorPoint(engine::anchor::BottomLeft);
  background->setPosition({0, 0});
  addChild(background);
  setContentSize(background->getContentSize());
  engine::notifications().addObserver(this, EmployerExpired,
                                      [this](engine::Object* object) { handNotification(object); });
  return true;
}

void KvPackageCell::setCellShowType(CellType type) {
  showType_ = type;
  dirty_ = true;
}

void KvPackageCell::setCellExtraShowType(CellExtraType type) {
  extraType_ = type;
  dirty_ = true;
}

// The cell becomes dirty even when the same item is set again, so a repeated call refreshes the
// badge after the record's state has changed.
void KvPackageCell::setItem(KvServerBaseItemInfo* item, bool animate) {
  item_ = item;
  dirty_ = true;
  if (animate) showAnimationWithType(0);
}

void KvPackageCell::setLock() {
  locked_ = true;
  dirty_ = true;
}

void KvPackageCell::setUnLock() {
  locked_ = false;
  dirty_ = true;
}

void KvPackageCell::showAddMark(bool show) {
  addMark_ = show;
  dirty_ = true;
}

void KvPackageCell::showBg() { background_->setOpacity(255); }

void KvPackageCell::hideBg() { background_->setOpacity(0); }

void KvPackageCell::showBgAnimation() {
  engine::Sprite* glow = engine::Sprite::createWithFrameName("eff_edge_effect00_01.png");
  if (!glow) return;
  std::vector<engine::Ref<engine::SpriteFrame>> frames;
  for (int i = 1; i <= JobGlowFrames; ++i) {
    // Frame numbers have two digits, so 7 asks for "eff_edge_effect00_07.png"; a frame that is not
    // found is skipped.
    if (engine::SpriteFrame* frame = engine::spriteFrames().get(fmt::format("eff_edge_effect00_{:02d}.png", i))) {
      frames.emplace_back(frame);
    }
  }
  glow->setPosition(backgroundCentre());
  // One below the enhance label's order, so the glow does not cover the "+n" text. As a child of
  // the background it ends with the next rebuild.
  background_->addChild(glow, TopZ - 1);
  glow->runAction(engine::act::forever(engine::act::animate(std::move(frames), 0.1f)));
}

void KvPackageCell::showAnimationWithType(int /*type*/) {
  // A pop that interrupts another returns to the scale from before the first one.
  if (!getActionByTag(PopActionTag)) restingScale_ = getScale();
  // This must follow the tag check above: stopping first would make every pop look like the first,
  // and a half-grown scale such as 1.5 would be stored as the resting scale.
  stopAllActions();
  runAction(
      engine::act::tagged(PopActionTag, engine::act::sequence({engine::act::scaleTo(PopSeconds, PopScale),
                                                               engine::act::scaleTo(PopSeconds, restingScale_)})));
}

void KvPackageCell::showDetailInfo(engine::Node* parent) {
  if (!item_ || !parent) return;
  if (!detail_) {
    KvDetail* detail = KvDetail::create()->setJsonFile(DetailLayout);
    detail_ = detail;
    // A widget takes a plain node through addNode, and hideDetailInfo tests the parent's type in
    // the same way to pick the matching removal.
    if (auto* widget = dynamic_cast<engine::Widget*>(parent)) {
      widget->addNode(detail, TopZ);
    } else {
      parent->addChild(detail, TopZ);
    }
  }
  detail_->setVisible(true);
  static_cast<KvDetail*>(detail_.get())->show(item_, job_);
  placeDetail(parent, true);
}

void KvPackageCell::showDetailInfo(engine::Vec2 /*point*/) {
  if (!item_ || !getParent()) return;
  if (!detail_) {
    detail_ = KvDetail::create()->setJsonFile(DetailLayout);
    getParent()->addChild(detail_, TopZ);
  }
  detail_->setVisible(true);
  static_cast<KvDetail*>(detail_.get())->show(item_, job_);
  placeDetail(getParent(), false);
}

// With `convert` the window's centre is translated into the parent's space; without it the centre
// is used as it is, which fits a parent whose space coincides with the window's.
void KvPackageCell::placeDetail(engine::Node* parent, bool convert) {
  const engine::Size window = engine::visibleSize();
  const engine::Size size = detail_->getContentSize();
  const engine::Vec2 centre{window.width / 2, window.height / 2};
  // The panel stands by its corner, so its middle comes to the window's middle half its size further on.
  const engine::Vec2 middle = convert ? parent->convertToNodeSpace(centre) : centre;
  // In a window of 640 x 960 a panel of 400 x 600 is put at (120, 180) when the two spaces
  // coincide.
  detail_->setPosition({middle.x - size.width / 2, middle.y - size.height / 2});
}

void KvPackageCell::hideDetailInfo() {
  if (!detail_) return;
  if (auto* widget = dynamic_cast<engine::Widget*>(detail_->getParent())) {
    widget->removeNode(detail_);
  } else {
    detail_->removeFromParent();
  }
  // Dropping the reference makes the next show build a new panel instead of reusing the detached
  // one.
  detail_ = nullptr;
}

void KvPackageCell::handNotification(engine::Object* /*object*/) {
  // Every cell hears the notice, whatever it holds, so each checks its own item and only those
  // with a hired hero are emptied.
  if (!item_ || item_->getItemServerType() != ItemType::HiredHero) return;
  KvPopUp::show("雇佣时间到期!");
  clearItem();
}

void KvPackageCell::enterStage() {
  engine::Sprite::enterStage();
  if (!detailOnTouch_) return;
  engine::TouchListener listener;
  listener.swallows = true;
  listener.priority = -10;
  listener.began = [this](const engine::Touch& touch) {
    // The background's box is in the cell's coordinates, so the touch is converted first.
    // Returning false leaves a press outside the slot to other listeners.
    if (!background_->getBoundingBox().contains(convertToNodeSpace(touch.location))) return false;
    if (engine::Node* parent = detailParent_.get()) showDetailInfo(parent);
    // The press is claimed even if the cell is empty or the parent is gone; the release then finds
    // no panel and does nothing.
    return true;
  };
  listener.ended = [this](const engine::Touch&) { hideDetailInfo(); };
  // A cancelled touch gets no `ended` call, so without this the panel would stay on screen.
  listener.cancelled = [this](const engine::Touch&) { hideDetailInfo(); };
  setTouchListener(std::move(listener));
}

void KvPackageCell::exitStage() {
  if (detailOnTouch_) removeTouchListener();
  engine::Sprite::exitStage();
}

void KvPackageCell::visit(engine::Renderer& renderer, const engine::DrawState& parent) {
  // Rebuilding before the base class draws puts the new picture into this same frame, and several
  // changes between two draws cost one rebuild.
  if (dirty_) rebuild();
  engine::Sprite::visit(renderer, parent);
}

engine::Vec2 KvPackageCell::backgroundCentre() const {
  const engine::Size size = background_->getContentSize();
  return {size.width / 2, size.height / 2};
}

void KvPackageCell::rebuild() {
  background_->removeAllChildren();
  // Both references must forget the last picture: an old badge would count as a present one in
  // chooseStatusBadge and, being detached, would be added again by placeBadge.
  portrait_ = nullptr;
  badge_ = nullptr;
  if (locked_) {
    if (engine::Sprite* lock = engine::Sprite::create("btn_lock.png")) {
      lock->setScale(coverScale(background_->getContentSize(), lock->getContentSize()));
      lock->setPosition(backgroundCentre());
      background_->addChild(lock);
      // The lock counts as the badge. A status badge may take over this reference, but the lock
      // stays on the background as its child.
      badge_ = lock;
    }
  }
  if (item_) {
    addPortrait();
    if (item_->getItemServerType() == ItemType::Equipment) {
      addEquipmentMarks();
    } else {
      chooseStatusBadge();
    }
    placeBadge();
  } else {
    // An empty slot undoes an earlier hideBg; a filled one leaves the background's opacity alone.
    showBg();
    if (addMark_ && !locked_) addPulsingAddMark();
  }
  dirty_ = false;
}

void KvPackageCell::addPortrait() {
  KvDataMgr* data = KvDataMgr::getInstance();
  engine::Node* portrait =
      showType_ == Card ? data->constructCardWithFrame(item_) : data->constructHeadWihtFrame(item_);
  // portrait_ stays null here, and placeBadge then falls back to order 0.
  if (!portrait) return;
  portrait->setScale(coverScale(background_->getContentSize(), portrait->getContentSize()));
  portrait->setPosition(backgroundCentre());
  background_->addChild(portrait, 0);
  portrait_ = portrait;
}

void KvPackageCell::addEquipmentMarks() {
  KvDataMgr* data = KvDataMgr::getInstance();
  if (data->isEquiped(item_->getItemServerID()) && extraType_ != NoEquippedBadge) {
    badge_ = engine::Sprite::create("font_card_status.png");
  }
  // The job is 0 until one is set, and then no equipment glows.
  if (job_ > 0) {
    const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item_);
    if (detail && detail->getItemLocalJob() == job_) showBgAnimation();
  }
  engine::Label* enhance = engine::Label::create(fmt::format("+{}", item_->getStrengthenRank()), 24);
  enhance->setColor(EnhanceColor);
  enhance->enableShadow({2, -4}, 0.8f, 2);
  const engine::Size size = background_->getContentSize();
  // For a slot 100 high and a label 24 high y is 88, which brings the top edge of a
  // centre-anchored label to the top of the slot.
  enhance->setPosition({size.width / 2, size.height - enhance->getHeight() / 2});
  background_->addChild(enhance, TopZ);
}

void KvPackageCell::chooseStatusBadge() {
  const std::string_view badge = statusBadge(item_, extraType_, badge_ != nullptr);
  // An empty name means no status to show, so a lock already held as the badge is kept.
  if (!badge.empty()) badge_ = engine::Sprite::create(badge);
}

void KvPackageCell::placeBadge() {
  // A badge that has a parent is the lock, which rebuild has already placed.
  if (!badge_ || badge_->getParent()) return;
  badge_->setPosition(backgroundCentre());
  // Without a portrait the badge stands at the portrait's place.
  background_->addChild(badge_, portrait_ ? portrait_->getLocalZOrder() + 1 : 0);
}

void KvPackageCell::addPulsingAddMark() {
  engine::Sprite* mark = engine::Sprite::create("btn_compound_add.png");
  if (!mark) return;
  mark->setPosition(backgroundCentre());
  background_->addChild(mark);
  KvActionUtil::wrapFadeAction(mark);
}
