/*
 * Builds the package half of the layer, owns its two cell grids and moves items between cells once
 * a request has been answered. The init functions run the virtual content hooks and then install
 * the touch listener, whose drag handlers choose `source_` and `target_`; `equipDone`,
 * `unequipDone` and `sellDone` later act on those same two cells. Paging, the page label and drops
 * all go through `activeGrid_`, which refers to whichever of the two grids is on show. Any change
 * of grid or page must therefore be followed by `updateIndicator`, or the label keeps the old
 * numbers.
 */
#include "ui/package/package_layer.h"

#include <fmt/format.h>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "quests/guide_helper.h"
#include "ui/action_util.h"
#include "ui/popups/multi_sell_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr int FrameZ = 101;
constexpr int ControlZ = 102;
constexpr engine::Color PageLabelColor{24, 245, 123};
constexpr engine::Color PackageTextColor{247, 234, 29};
constexpr engine::Color DimmedTab{150, 150, 150};
constexpr engine::Color BrightTab{255, 255, 255};

/// A tab: a button whose pictures keep a tint, the bright or the dim style, across its press and release (a plain
/// button gives its normal picture back its own colours whenever it redraws its state).
class TabButton : public engine::Button {
 public:
  static TabButton* create(std::string_view normal, std::string_view pressed) {
    TabButton* tab = engine::make<TabButton>();
    tab->loadTextures(normal, pressed, {});
    return tab;
  }

  void setTint(engine::Color tint) {
    tint_ = tint;
    applyTint();
  }

  // A new size is passed to the base first and the tint laid over the result, the same order as in
  // the two state hooks below.
  void setContentSize(engine::Size size) override {
    engine::Button::setContentSize(size);
    applyTint();
  }

 protected:
  void onPressStateChanged() override {
    engine::Button::onPressStateChanged();
    applyTint();
  }
  void onEnabledChanged() override {
    engine::Button::onEnabledChanged();
    applyTint();
  }

 private:
  // Colours each sprite among the protected children, so the picture for the next state is already
  // tinted when it appears. Children of other types fail the cast and keep their colours.
  void applyTint() {
    for (engine::Node* child : getProtectedChildren()) {
      if (auto* picture = dynamic_cast<engine::Sprite*>(child)) picture->setColor(tint_);
    }
  }

  // White multiplies to no change, so a tab that was never tinted shows its pictures as drawn.
  engine::Color tint_ = BrightTab;
};

}  // namespace

KvPackageLayer* KvPackageLayer::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvPackageLayer>(&KvPackageLayer::initWithSize, size);
}

KvPackageLayer::KvPackageLayer() = default;

KvPackageLayer::~KvPackageLayer() = default;

// The size is set before `initCommon`, so that content hooks which read the layer's size get the
// real one. When the base refuses, nothing has been built.
bool KvPackageLayer::initWithSize(engine::Size size) {
  if (!initWithMediator(nullptr)) return false;
  setContentSize(size);
  initCommon();
  return true;
}

bool KvPackageLayer::initDefault() { return initWithSize({640, 700}); }

// Both content hooks are virtual and run from here, not from the constructor, where a call would
// reach only this class's versions and never a subclass's. The package comes before the body, so a
// subclass building its slots can already rely on the package widgets.
void KvPackageLayer::initCommon() {
  createPackageContent();
  createBodyContent();
  initTouch();
}

// The result of `beginDrag` decides whether a touch is claimed. With `swallows` set a claimed
// touch goes no further, while a refused one passes to what lies beneath.
void KvPackageLayer::initTouch() {
  engine::TouchListener listener;
  listener.swallows = true;
  listener.began = [this](const engine::Touch& touch) { return beginDrag(touch); };
  listener.moved = [this](const engine::Touch& touch) { moveDrag(touch); };
  listener.ended = [this](const engine::Touch& touch) { endDrag(touch); };
  listener.cancelled = [this](const engine::Touch& touch) { cancelDrag(touch); };
  setTouchListener(std::move(listener));
}

// Runs only through `createPackageContent`. A subclass that overrides that hook without calling
// this leaves the label and buttons null, which is why other code tests `pageLabel_` and
// `sellButton_` before use.
void KvPackageLayer::initPackageUI() {
  packageBackground_ = engine::ImageView::create("equip_package_bkg.png");
  packageBackground_->setTouchEnabled(false);
  packageBackground_->setAnchorPoint(engine::anchor::BottomLeft);
  packageBackground_->setPosition({4, 0});
  packageBackground_->setGlobalZOrder(1.0f);
  addChild(packageBackground_, FrameZ);
  const engine::Size background = packageBackground_->getContentSize();

  if (engine::Sprite* pageBack = engine::Sprite::create("page_num_bg.png")) {
    pageBack->setPosition({320, 252});
    addChild(pageBack, FrameZ);
  }
  if (engine::Sprite* bucket = engine::Sprite::create("package_bucket.png")) {
    bucket->setPosition({background.width / 2 + 4, background.height / 2 - 39});
    packageBackground_->addProtectedChild(bucket);
  }

  // The label is made once and kept; its text stays empty until a grid is active and
  // `updateIndicator` runs.
  if (!pageLabel_) {
    pageLabel_ = engine::Label::create("", 24, {450, 58}, engine::HAlign::Center);
    pageLabel_->setVerticalAlignment(engine::VAlign::Center);
    pageLabel_->setColor(PageLabelColor);
    pageLabel_->setScale(0.6f);
    pageLabel_->setPosition({320, 244});
    addChild(pageLabel_, ControlZ);
  }

  lastPageButton_ = addButton("package_left_1.png", "package_left_2.png", TagLastPage, {0, 160});
  // The width is known only once the pictures are loaded, so x is corrected after creation. Arrows
  // 60 wide stand at 30 and at 610, mirrored on the 640 layout.
  lastPageButton_->setPositionX(lastPageButton_->getWidth() / 2);
  nextPageButton_ = addButton("package_right_1.png", "package_right_2.png", TagNextPage, {640, 160});
  nextPageButton_->setPositionX(640 - nextPageButton_->getWidth() / 2);
  enlargeButton_ = addButton("package_enlarge_1.png", "package_enlarge_2.png", TagEnlarge, {450, 255});
  batchSellButton_ = addButton("btn_sale_batch_1.png", "btn_sale_batch_2.png", TagBatchSell,
                               enlargeButton_->getPosition() + engine::Vec2{0, enlargeButton_->getHeight() / 2 + 10});
  sellButton_ = addButton("btn_sale_1.png", "btn_sale_2.png", TagSell, {520, 230});
  // Changing the anchor after placing makes (520, 230) the button's lower left corner.
  sellButton_->setAnchorPoint(engine::anchor::BottomLeft);

  KvActionUtil::addShiningStarTo(sellButton_, "shining_star.png", 1.0f, 1.0f, 0.2f, PackageTextColor, {});

  packageText_ = engine::Text::create("", 24);
  packageText_->setTextColor(PackageTextColor);
  packageText_->setAnchorPoint(engine::anchor::Center);
  packageText_->setTextHorizontalAlignment(engine::HAlign::Center);
  packageText_->setPosition({background.width / 2, 294});
  // A child of the background, so its position counts from the background's corner and not, as the
  // page label's does, from the layer's.
  packageBackground_->addChild(packageText_, ControlZ);
}

// All the layer's buttons come from here and share one handler that tells them apart by tag, so a
// new button needs its own tag and a case in `buttonTouchHandler`.
engine::Button* KvPackageLayer::addButton(std::string_view normal, std::string_view pressed, int tag,
                                          engine::Vec2 position) {
  // The two tab tags must produce a `TabButton`, because `highlightTabs` casts them without a
  // check.
  const bool tab = tag == TagOwnTab || tag == TagHiredTab;
  engine::Button* button = tab ? TabButton::create(normal, pressed) : engine::Button::create(normal, pressed);
  button->setTag(tag);
  button->setPosition(position);
  button->setTouchEnabled(true);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  addChild(button, ControlZ);
  return button;
}

// Gives null for a button that has not been built, such as either tab before `setPackageNumber`
// has been called with 2 or more.
engine::Button* KvPackageLayer::getButton(ButtonTag tag) const {
  switch (tag) {
    case TagLastPage:
      return lastPageButton_;
    case TagNextPage:
      return nextPageButton_;
    case TagOwnTab:
      return ownTab_;
    case TagHiredTab:
      return hiredTab_;
    case TagEnlarge:
      return enlargeButton_;
    case TagSell:
      return sellButton_;
    case TagBatchSell:
      return batchSellButton_;
  }
  return nullptr;
}

// The tabs are built on the first number above 1 and then stay: going from 2 back to 1 changes the
// stored number but removes no tab.
void KvPackageLayer::setPackageNumber(int number) {
  packageNumber_ = number;
  if (number > 1 && !ownTab_) {
    ownTab_ = addButton("btn_package_kapai_1.png", "btn_package_kapai_2.png", TagOwnTab, {110, 260});
    hiredTab_ = addButton("btn_package_guyong_1.png", "btn_package_guyong_2.png", TagHiredTab,
                          ownTab_->getPosition() + engine::Vec2{ownTab_->getWidth(), 0});
    highlightTabs(true);
  }
  updateIndicator();
}

// Before the tabs exist both casts yield null and the call does nothing, so switching grids works
// without tabs too.
void KvPackageLayer::highlightTabs(bool own) {
  if (auto* tab = static_cast<TabButton*>(ownTab_.get())) tab->setTint(own ? BrightTab : DimmedTab);
  if (auto* tab = static_cast<TabButton*>(hiredTab_.get())) tab->setTint(own ? DimmedTab : BrightTab);
}

// `cells` counts only on the first call, which creates the grid; later calls refill the same
// cells. A grid made for 25 keeps its 30 cells even if 50 is passed next. Calling this also brings
// the own grid to the front.
void KvPackageLayer::setPackageData(int cells, const ItemList& records, const KvPackageCellMgr::Filter& filter,
                                    KvPackageCell::CellType type, KvPackageCell::CellExtraType extraType) {
  if (!ownGrid_) {
    ownGrid_ = KvPackageCellMgr::create(cells, this);
    addChild(ownGrid_);
  }
  ownGrid_->setCellType(type, extraType);
  ownGrid_->updateData(records, filter);
  // Both grids put their cells at the same places in the layer, so the one on show must be hidden
  // before this one appears, or the two would overlap.
  KvPackageCellMgr* previous = activeGrid_.get();
  if (previous && previous != ownGrid_) {
    previous->setCellVisible(false);
    ownGrid_->setCellVisible(true);
  }
  // Set before `updateIndicator`, which reads the page numbers from the active grid.
  activeGrid_ = ownGrid_.get();
  updateIndicator();
}

// Fills the second grid without bringing it forward. If the player is already looking at it, it is
// refreshed in place and stays on show.
void KvPackageLayer::setPackageExtraData(int cells, const ItemList& records, const KvPackageCellMgr::Filter& filter,
                                         KvPackageCell::CellType type, KvPackageCell::CellExtraType extraType) {
  if (!secondGrid_) {
    secondGrid_ = KvPackageCellMgr::create(cells, this);
    addChild(secondGrid_);
  }
  secondGrid_->setCellType(type, extraType);
  secondGrid_->updateData(records, filter);
  // The cells are children of the layer and not of the grid, so hiding the grid node alone would
  // leave them on screen; `setCellVisible` takes them away.
  if (activeGrid_.get() != secondGrid_) {
    secondGrid_->setVisible(false);
    secondGrid_->setCellVisible(false);
  }
}

// Pages count from 0 inside the grid and from 1 for the player: page 0 of 3 reads "1/3". Without
// an active grid the label keeps its last text.
void KvPackageLayer::updateIndicator() {
  KvPackageCellMgr* grid = activeGrid_.get();
  if (!pageLabel_ || !grid) return;
  pageLabel_->setText(fmt::format("{}/{}", grid->getCurrentPage() + 1, grid->getTotalPage()));
}

// Hides the outgoing grid before `activeGrid_` changes, since afterwards nothing here would lead
// to it. If there is no own grid, no grid is active and paging does nothing.
void KvPackageLayer::switchToMyPackage() {
  if (KvPackageCellMgr* grid = activeGrid_.get()) grid->setCellVisible(false);
  activeGrid_ = ownGrid_.get();
  if (ownGrid_) ownGrid_->setCellVisible(true);
  highlightTabs(true);
  updateIndicator();
}

void KvPackageLayer::switchToMyEmployPackage() {
  if (KvPackageCellMgr* grid = activeGrid_.get()) grid->setCellVisible(false);
  activeGrid_ = secondGrid_.get();
  if (secondGrid_) secondGrid_->setCellVisible(true);
  highlightTabs(false);
  updateIndicator();
}

// An empty `b` is allowed and turns the exchange into a move; an empty `a` stops it.
void KvPackageLayer::switchCell(KvPackageCell* a, KvPackageCell* b) {
  if (!a || a->isEmpty() || !b) return;
  // The counted reference keeps the item alive once `a` takes the other one and may have dropped
  // the last hold on it.
  const engine::Ref<KvServerBaseItemInfo> item = a->getServerItem();
  a->setItem(b->getServerItem(), true);
  b->setItem(item, true);
}

// Both cells are forgotten even when nothing could be exchanged, so a second call for the same
// gesture moves nothing.
void KvPackageLayer::equipDone() {
  if (source_ && !source_->isEmpty() && target_) {
    const engine::Ref<KvServerBaseItemInfo> item = source_->getServerItem();
    source_->setItem(target_->getServerItem(), false);
    target_->setItem(item, false);
  }
  source_ = nullptr;
  target_ = nullptr;
}

// The item goes to the first free cell of the active grid, whose page is turned to show it. When
// no cell is free the item stays on the body.
void KvPackageLayer::unequipDone() {
  KvPackageCellMgr* grid = activeGrid_.get();
  if (source_ && !source_->isEmpty() && grid) {
    if (KvPackageCell* free = grid->getEmptyCell(true)) {
      // The free cell takes the item before the source is cleared, as the source is where it is
      // read from.
      free->setItem(source_->getServerItem(), false);
      source_->clearItem();
    }
  }
  updateIndicator();
}

// The cell is emptied whatever the price; only an amount of 1 or more is added to the player's
// money.
void KvPackageLayer::sellDone(int coins) {
  if (source_ && !source_->isEmpty()) source_->clearItem();
  source_ = nullptr;
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  if (coins >= 1) KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::Money, coins, false);
}

// Acts on release only, so a press that is still held or cancelled does nothing and makes no
// sound.
void KvPackageLayer::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  KvPackageCellMgr* grid = activeGrid_.get();
  switch (sender->getTag()) {
    case TagLastPage:
      if (!grid) return;
      grid->lastPage();
      updateIndicator();
      break;
    case TagNextPage:
      if (!grid) return;
      grid->nextPage();
      updateIndicator();
      break;
    case TagOwnTab:
      // Comparing with the active grid makes a press on the tab already showing do nothing.
      if (ownGrid_ && grid != ownGrid_) switchToMyPackage();
      break;
    case TagHiredTab:
      if (secondGrid_ && grid != secondGrid_) {
        switchToMyEmployPackage();
        KvRookieGuideHelper::getInstance()->checkGroup();
      }
      break;
    case TagEnlarge:
      // Removing the parent takes this layer off the stage and may release it, so nothing after
      // this line uses a member.
      if (engine::Node* parent = getParent()) parent->removeFromParent();
      KvSceneMgr::showStore(1, false);
      break;
    case TagSell:
      KvPopUp::show(text("str_hint_shop_sell", "drag item here to sell"));
      break;
    case TagBatchSell:
      // Nothing is sold here: the popup hands the chosen colours to `msell`, which does nothing
      // unless a subclass overrides it.
      if (KvMultiSellPopUp* popup = KvMultiSellPopUp::create()) {
        popup->setOnOkListener([this](const std::set<int>& colours) { msell(colours); }, this)->show();
      }
      break;
    default:
      break;
  }
}
