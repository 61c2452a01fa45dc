/*
 * Builds a popup panel that lists a stage's drops and closes itself. `setBgLayoutSize` makes the
 * panel that the title, OK button and list are attached to, so it has to run first; the title
 * comes before the list because its height decides the list's size. Item and OK buttons report to
 * `buttonTouchHandler`, which tells them apart by tag and opens the detail or slides the popup
 * out. Touches that reach the catcher node behind the panel are swallowed, and a release outside
 * the panel removes the popup.
 */
#include "battle/map/drop_pop.h"

#include <utility>
#include <vector>

#include "battle/map/campaign_lists.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "growth/detail/card_detail.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/package/package_cell.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kDefaultPicture = "popup_detail_info_bkg.png";
constexpr std::string_view kRowTemplate = "zel_drop_item_1.json";
constexpr int kTopZ = 0x7fffffff;
// One below the panel's z-order, so the panel and its buttons lie above the touch catcher.
constexpr int kCatcherZ = 0x7ffffffe;
constexpr float kOkY = 60;
constexpr float kListMargin = 60;

struct RateWord {
  long from, to;
  const char* word;
};
// Both bounds belong to a row and the rows adjoin: 4999 gets the first word, 5000 the second. A
// gap between rows would leave its rates without a word.
constexpr RateWord kRateWords[] = {
    {1, 4999, "爆率极低"},
    {5000, 9999, "爆率低"},
    {10000, 19999, "爆率普通"},
    {20000, 1000000, "爆率高"},
};

void click() { KvSound::getInstance()->playSfx(KvSound::SfxButton06); }

}  // namespace

KvDropPop* KvDropPop::create() { return engine::makeWith<KvDropPop>(&KvDropPop::init); }

KvDropPop::~KvDropPop() = default;

std::string KvDropPop::getString(long rate) {
  for (const RateWord& row : kRateWords) {
    if (rate >= row.from && rate <= row.to) return row.word;
  }
  return {};
}

KvDropPop* KvDropPop::setBgLayoutSize(engine::Size size, std::string_view picture) {
  const engine::Size visible = engine::visibleSize();
  setContentSize(size);
  // Centres the popup: on a visible area 640 wide, a panel 600 wide starts at x 20.
  setPosition({(visible.width - size.width) / 2, (visible.height - size.height) / 2});
  if (background_) background_->removeFromParent();
  background_ = engine::NineSlice::create(picture.empty() ? kDefaultPicture : picture);
  // Without a background, `setTitle` and `setStageID` do nothing apart from keeping the stage id,
  // and the OK button and catcher are not made.
  if (!background_) return this;
  background_->setContentSize(size);
  background_->setPosition({size.width / 2, size.height / 2});
  addChild(background_, kTopZ);

  okButton_ = engine::Button::create("ui_popup_button_ok_1.png", "ui_popup_button_ok_2.png");
  okButton_->setTag(TAG_OK);
  okButton_->setTouchEnabled(true);
  okButton_->setPosition({size.width / 2, kOkY});
  okButton_->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  // As a child of the background the OK button is placed in panel coordinates and moves with the
  // panel.
  background_->addChild(okButton_);
  closeOnOutsideTouch();
  return this;
}

void KvDropPop::closeOnOutsideTouch() {
  engine::Node* catcher = engine::Node::create();
  addChild(catcher, kCatcherZ);
  engine::TouchListener listener;
  listener.swallows = true;
  // Accepting every touch at its start is what brings the later release to this listener.
  listener.began = [](const engine::Touch&) { return true; };
  listener.moved = [](const engine::Touch&) {};
  // A weak reference neither keeps the popup alive nor dangles: if the popup is gone by the time
  // of the release, nothing happens.
  const engine::WeakRef<KvDropPop> self = this;
  const auto release = [self](const engine::Touch& touch) {
    KvDropPop* popup = self.get();
    if (!popup || !popup->background_) return;
    // The panel's bounding box is in the popup's coordinates, so the touch is converted to them
    // before the test. A release on the panel itself leaves the popup open.
    if (popup->background_->getBoundingBox().contains(popup->convertToNodeSpace(touch.location))) return;
    click();
    popup->removeFromParent();
  };
  listener.ended = release;
  // A touch that the system cancels is treated like a release, so it too closes the popup when it
  // lies outside the panel.
  listener.cancelled = release;
  catcher->setTouchListener(std::move(listener));
}

KvDropPop* KvDropPop::setTitle(std::string_view text, int fontSize, engine::Color color) {
  if (!background_) return this;
  if (title_) title_->removeFromParent();
  title_ = engine::Text::create(text, static_cast<float>(fontSize));
  title_->setTextColor(color);
  title_->setAnchorPoint({0.5f, 0.5f});
  const engine::Size size = background_->getContentSize();
  // The title's centre lies 1.5 title heights below the top edge: in a panel 500 high a title of
  // height 30 is centred at 455 and reaches from 440 to 470.
  title_->setPosition({size.width / 2, size.height - 1.5f * title_->getHeight()});
  background_->addChild(title_);
  return this;
}

KvDropPop* KvDropPop::setStageID(int stageId) {
  stageId_ = stageId;
  if (!background_ || !okButton_) return this;
  const engine::Size size = background_->getContentSize();
  const float titleHeight = title_ ? title_->getHeight() : 0;
  const float okHeight = okButton_->getHeight();
  list_ = engine::ListView::create();
  list_->setDirection(engine::ScrollDirection::Vertical);
  list_->setTouchEnabled(true);
  list_->setBounceEnabled(true);
  list_->setGravity(engine::ListGravity::CenterVertical);
  // The list fills the space between title and OK button. With a 600 by 500 panel, a title 30 high
  // and a button 50 high it is 580 by 330 at y 110, so its top at 440 meets the title's lower
  // edge.
  list_->setContentSize({size.width - 20, size.height - (2 * titleHeight + okHeight + kListMargin)});
  list_->setPosition({10, okHeight + kListMargin});
  background_->addChild(list_);
  engine::Widget* model = engine::LayoutReader::load(kRowTemplate);
  // From here on a missing template, stage or drop set leaves the list empty, but the popup can
  // still be shown and closed.
  if (!model) return this;

  KvDataMgr* data = KvDataMgr::getInstance();
  const KvStageInfo* stage = campaign_lists::stageRow(stageId);
  if (!stage) return this;
  const KvDropInfo* drops = data->getDropInfo(stage->getDropID());
  if (!drops) return this;
  // Cards first, then equipment, each by ascending item id.
  std::vector<std::pair<ItemType, std::pair<int, int>>> entries;
  // Each entry is a pair of item id and drop rate.
  for (const auto& entry : drops->CardRates) entries.push_back({ItemType::Card, entry});
  for (const auto& entry : drops->EquipRates) entries.push_back({ItemType::Equipment, entry});

  // `next` is advanced by the inner loop alone, four entries per row: nine drops make rows of 4, 4
  // and 1.
  for (std::size_t next = 0; next < entries.size();) {
    engine::Widget* row = model->clone();
    for (int slot = 1; slot <= ItemsPerRow && next < entries.size(); ++slot, ++next) {
      auto* button = row->findWidget<engine::Button>(formatText("bt_%d", slot));
      if (!button) continue;
      const auto& [type, entry] = entries[next];
      // All item buttons share this tag; which drop was touched is known from the cell inside the
      // button.
      button->setTag(TAG_ITEM);
      button->setTouchEnabled(true);
      button->addTouchEventListener(
          this, [this](engine::Widget* sender, engine::TouchEventType touch) { buttonTouchHandler(sender, touch); });
      // The cell shows a server item, so a record with just the id and type is made for the drop.
      // `showDetail` later hands the same record to the card detail.
      KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
      item->setItemLocalID(entry.first);
      item->setItemServerType(type);
      KvPackageCell* cell = KvPackageCell::create();
      cell->hideBg();
      cell->setTag(TAG_CELL);
      cell->setCellExtraShowType(KvPackageCell::Normal);
      cell->setItem(item, false);
      cell->setPosition({button->getWidth() / 2, button->getHeight() / 2});
      // `showDetail` finds the cell by this tag, so both places must use the same one.
      button->addNode(cell, 0, TAG_CELL);
      engine::Text* word = engine::Text::create(getString(entry.second), 16);
      word->setPosition({cell->getWidth() / 2, word->getHeight() / 2});
      cell->addChild(word, kTopZ);
    }
    list_->pushBackCustomItem(row);
  }
  return this;
}

void KvDropPop::show() {
  // Does nothing without a running scene or when the popup already has a parent, so a repeated
  // call does not add it twice.
  if (engine::Scene* scene = engine::runningScene(); scene && !getParent()) scene->addChild(this);
}

void KvDropPop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (!sender) return;
  // The sound comes at touch-down, the action only at release on the button; a cancelled touch
  // clicks but does nothing more.
  if (type == engine::TouchEventType::Began) click();
  if (type != engine::TouchEventType::Ended) return;
  if (sender->getTag() == TAG_ITEM) showDetail(*sender);
  if (sender->getTag() == TAG_OK) slideOut();
}

void KvDropPop::showDetail(engine::Widget& button) {
  auto* cell = dynamic_cast<KvPackageCell*>(button.getNodeByTag(TAG_CELL));
  // The cast gives null both when no node has the tag and when that node is no package cell.
  if (!cell || !cell->getServerItem()) return;
  KvCardDetail* detail = KvCardDetail::create();
  if (!detail) return;
  detail->setItemServerInfo(cell->getServerItem())
      ->setItemJob(0)
      ->setShenJiCB({})
      ->setJinHuaCB({})
      ->setZhuangBeiCB({})
      ->show({});
}

void KvDropPop::slideOut() {
  // The OK press has already clicked once at touch-down; the slide-out clicks again.
  click();
  // Stops a slide that is already running, so a second press on OK starts it anew from the current
  // position instead of running two at once.
  stopAllActions();
  const engine::Vec2 position = getPosition();
  engine::ActionRef dip = engine::act::moveBy(0.2f, {0, -20});
  // The popup dips by 20 and comes back, then rises to 960 above the position read before the dip,
  // and is removed only after that.
  runAction(
      engine::act::sequence({engine::act::thereAndBack(dip), engine::act::moveTo(0.2f, position + engine::Vec2{0, 960}),
                             engine::act::removeSelf()}));
}
