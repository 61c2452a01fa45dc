/*
 * Builds the enhance and advance screen from a layout file and turns its taps and replies into
 * events for the current tab state. A tap goes through `buttonTouchHandler` and `dispatch` into
 * the state's `execute`; a reply the controller has accepted arrives in `updateUI` and takes the
 * same path as `Succeeded`. States draw through `placeForEnhance` or `placeForAdvance` for the
 * positions and `updateQiangHuaUI` or `updateJinJieUI` for the contents, and both updates start in
 * `beginRefresh`. Widgets missing from the layout stay null, so the drawing code tests them before
 * use.
 */
#include "growth/enhance/qiang_hua_body.h"

#include "app/controller_factory.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/enhance/equip_list_view.h"
#include "growth/enhance/qiang_hua_controller.h"
#include "growth/formulas.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/action_util.h"
#include "ui/appear_view_util.h"
#include "ui/colors.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kLayout = "zel_qianghua_1.json";
constexpr const char* kRowTemplate = "zel_hero_list_item_1.json";
constexpr const char* kSheet = "ui_qianghua.plist";
constexpr const char* kFlyEffect = "effect_levelup_fly.plist";
constexpr const char* kDoneEffect = "effect_levelup_done.plist";
constexpr float kFlyInSeconds = 0.3f;
constexpr float kStoneFlightSeconds = 0.5f;
// The pick list and the flying stones share this height; the closing effect stands one above it,
// at 101.
constexpr int kPickListZ = 100;
constexpr int kFirstRows = 20;
constexpr engine::Color kPickListBackdrop{24, 18, 44, 240};
constexpr float kPickListMargin = 30;
/// The lowest enhance stone colour: white, green and blue equipment use blue stones.
constexpr int kLowestStoneColour = 3;
/// Enhance stones are the cards 766 + colour.
constexpr int kStoneCardBase = 766;
constexpr engine::Color kOwnedColour{24, 245, 123, 255};
constexpr engine::Color kMissingColour{239, 25, 25, 255};
/// How far the item and the goal stand from the item's home in the advance tab.
constexpr float kItemShift = 100;
constexpr float kPanelShift = 120;
// The labels blanked in the goal panel while no goal is known. The three hint labels are not
// listed because the goal panel hides its copies when it is cloned.
constexpr const char* kStatTexts[] = {"qh_name", "qh_level", "qh_atk_value", "qh_def_value", "qh_life_value"};

// Moves a widget sideways only: the height from the layout is kept, so the tabs differ in x alone.
engine::Vec2 atX(engine::Widget* widget, float x) { return {x, widget->getPosition().y}; }

}  // namespace

KvQiangHuaBody* KvQiangHuaBody::create() { return engine::makeWith<KvQiangHuaBody>(&KvBodyLayer::initDefault); }

// The controller is a child: its reply handlers and confirmation go with the screen, and the state goes first.
KvQiangHuaBody::~KvQiangHuaBody() {
  state_.reset();
  retired_.clear();
}

// The order matters: the sheet comes before the widgets that name its frames, and the state comes
// last, so its `enter` finds the controller and the widgets in place. The screen starts in the
// enhance tab with no item chosen.
void KvQiangHuaBody::initContent() {
  engine::spriteFrames().addSheet(kSheet);
  controller_ = KvControllerFactory::createController(KvControllerFactory::QIANGHUA, this);
  if (controller_) addChild(controller_);
  initUIFromJsonFile();
  state_ = std::make_unique<QiangHuaState>(this, nullptr);
  state_->enter();
}

void KvQiangHuaBody::initUIFromJsonFile() {
  const auto wire = [this](engine::Widget* widget) {
    widget->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  };
  // The chosen tab is highlighted and takes no touches, so tapping it cannot enter the same tab
  // again. `placeForEnhance` and `placeForAdvance` keep the same pairing later.
  const auto tab = [&wire](engine::Button* button, const char* normal, const char* pressed, bool chosen) {
    if (!button) return;
    button->loadTextures(normal, pressed, {}, engine::TextureSource::Frame);
    button->setBrightStyle(chosen ? engine::Button::BrightStyle::Highlight : engine::Button::BrightStyle::Normal);
    button->setTitleText("");
    button->setVisible(true);
    button->setTouchEnabled(!chosen);
    wire(button);
  };
  tab(firstButton_, "table_btn_qianghua_1.png", "table_btn_qianghua_2.png", true);
  tab(secondButton_, "btn_jinjie_1.png", "btn_jinjie_2.png", false);

  engine::Widget* layout = engine::LayoutReader::load(kLayout);
  // Without a layout or a content area the widget members stay null, and the later methods then
  // skip them.
  if (!layout || !content_) return;
  layout->setAnchorPoint({0, 0});
  layout->setPosition({0, 0});
  content_->addChild(layout);
  layout_ = layout;

  itemButton_ = layout->findWidget("qh_head");
  startButton_ = layout->findWidget("qh_start");
  rulesButton_ = layout->findWidget("ah_explain");
  addMark_ = layout->findWidget("ah_add");
  detail_ = layout->findWidget("qh_detail");
  bottom_ = layout->findWidget("qh_panel_bottom");
  if (itemButton_) {
    itemButton_->setTag(TagItem);
    itemButton_->setTouchEnabled(true);
    wire(itemButton_);
    // The home position is read before any tab moves the button; both tabs compute their x from
    // it, so switching back and forth does not add up shifts.
    itemHome_ = itemButton_->getPosition();
    // The goal button is cloned before the icon holders are made. Each button then gets a holder
    // of its own below, and clearing one icon leaves the other alone.
    goalButton_ = itemButton_->clone();
    goalButton_->setVisible(false);
    goalButton_->setTouchEnabled(false);
    if (engine::Node* parent = itemButton_->getParent()) parent->addChild(goalButton_, itemButton_->getLocalZOrder());
  }
  itemIcon_ = iconHolder(itemButton_);
  goalIcon_ = iconHolder(goalButton_);
  if (startButton_) {
    startButton_->setTag(TagStart);
    wire(startButton_);
    startButton_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Left);
  }
  if (rulesButton_) {
    rulesButton_->setTag(TagRules);
    wire(rulesButton_);
  }
  if (addMark_) {
    addMark_->setTouchEnabled(false);
    addHome_ = addMark_->getPosition();
    KvActionUtil::wrapFadeAction(addMark_);
  }
  if (detail_) {
    detailHome_ = detail_->getPosition();
    detail_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Right);
    // The goal panel has the same label names as the item's panel. That is why `setText` and
    // `fillPanel` take a panel and search inside it, not in the whole layout.
    goalDetail_ = detail_->clone();
    goalDetail_->setVisible(false);
    for (const char* hint : {"qh_atk_hint", "qh_def_hint", "qh_life_hint"}) {
      if (engine::Widget* widget = goalDetail_->findWidget(hint)) widget->setVisible(false);
    }
    layout->addChild(goalDetail_);
  }
  if (bottom_) {
    bottom_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Left);
    // Places count from 1 as in the widget names, the arrays from 0: place 1 is "qh_iv1" and
    // "qh_tv1" at index 0, place 4 is at index 3.
    for (int place = 1; place <= StonePlaces; ++place) {
      stonePictures_[place - 1] = bottom_->findWidget(formatText("qh_iv%d", place));
      stoneCounts_[place - 1] = bottom_->findWidget<engine::Text>(formatText("qh_tv%d", place));
    }
  }
}

// Adds an empty widget at the button's centre and returns it, for example at (50, 50) in a button
// of 100 by 100. Clearing this holder removes the icon without touching the button's other
// children.
engine::Widget* KvQiangHuaBody::iconHolder(engine::Widget* button) {
  if (!button) return nullptr;
  engine::Widget* holder = engine::Widget::create();
  const engine::Size size = button->getContentSize();
  holder->setPosition({size.width / 2, size.height / 2});
  button->addChild(holder);
  return holder;
}

// Takes a place from 1 to 4; 0, 5 or a place the layout lacks gives null, which callers must test.
engine::Widget* KvQiangHuaBody::getStonePicture(int place) const {
  return place >= 1 && place <= StonePlaces ? stonePictures_[place - 1].get() : nullptr;
}

engine::Text* KvQiangHuaBody::getStoneCount(int place) const {
  return place >= 1 && place <= StonePlaces ? stoneCounts_[place - 1].get() : nullptr;
}

void KvQiangHuaBody::changeState(std::unique_ptr<BaseEquipState> state) {
  // Before `initContent` has made the first state there is nothing to swap, and a null state is
  // ignored, so once set `state_` is not emptied here.
  if (!state_ || !state) return;
  state_->exit();
  // The old state is parked, not deleted, because its `execute` may still be running further up
  // the stack. Called from `dispatch`, `executing_` is 1 here and the list is kept; called from
  // outside it is 0 and the list is emptied at once.
  retired_.push_back(std::move(state_));
  state_ = std::move(state);
  state_->enter();
  if (executing_ == 0) retired_.clear();
}

void KvQiangHuaBody::dispatch(BaseEquipState::EquipUIEvent event) {
  if (!state_) return;
  // A state may replace itself from within `execute`; it stays alive until the outermost call has returned.
  ++executing_;
  // This call may change `state_`. Nested dispatches raise the counter to 2 or more, and only the
  // return to 0 deletes the parked states.
  state_->execute(event, nullptr);
  if (--executing_ == 0) retired_.clear();
}

void KvQiangHuaBody::updateUI(int messageId, const std::string& /*text*/) {
  // The controller passes these ids on after it has booked the result, so a state that redraws on
  // `Succeeded` reads the new rank or the new item.
  if (messageId == msg::Enhance || messageId == msg::Advance) dispatch(BaseEquipState::Succeeded);
}

void KvQiangHuaBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  // A touch reports several phases; acting on the end alone gives one event for one tap.
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TAG_BODY_FIRST:
      dispatch(BaseEquipState::EnhanceTab);
      break;
    case TAG_BODY_SECOND:
      dispatch(BaseEquipState::AdvanceTab);
      break;
    case TagItem:
      dispatch(BaseEquipState::ItemButton);
      break;
    case TagStart:
      dispatch(BaseEquipState::Start);
      break;
    case TagRules:
      dispatch(BaseEquipState::Rules);
      break;
    default:
      break;
  }
}

// Puts the item, its panel and the add mark on the item's home x, hides the goal copies and shows
// the hints with the next rank's gain. The pick list is closed too, so it does not stay over the
// new tab.
void KvQiangHuaBody::placeForEnhance() {
  if (firstButton_) {
    firstButton_->setTouchEnabled(false);
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
  }
  if (secondButton_) {
    secondButton_->setTouchEnabled(true);
    secondButton_->setBrightStyle(engine::Button::BrightStyle::Normal);
  }
  closePickList();
  if (itemButton_) itemButton_->setPosition(atX(itemButton_, itemHome_.x));
  if (detail_) detail_->setPosition(atX(detail_, itemHome_.x));
  if (addMark_) addMark_->setPosition(atX(addMark_, itemHome_.x));
  if (goalButton_) goalButton_->setVisible(false);
  if (goalDetail_) goalDetail_->setVisible(false);
  if (detail_) {
    for (const char* hint : {"qh_atk_hint", "qh_def_hint", "qh_life_hint"}) {
      if (engine::Widget* widget = detail_->findWidget(hint)) widget->setVisible(true);
    }
  }
}

// Spreads the item and its goal around the home x. With a home of 320 the item button and add mark
// stand at 220, the item's panel at 200, the goal button at 420 and the goal panel at 440. The
// hints are hidden, as this tab compares two panels instead.
void KvQiangHuaBody::placeForAdvance() {
  if (secondButton_) {
    secondButton_->setTouchEnabled(false);
    secondButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
  }
  if (firstButton_) {
    firstButton_->setTouchEnabled(true);
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Normal);
  }
  closePickList();
  const float x0 = itemHome_.x;
  if (itemButton_) itemButton_->setPosition(atX(itemButton_, x0 - kItemShift));
  if (detail_) detail_->setPosition(atX(detail_, x0 - kPanelShift));
  if (addMark_) addMark_->setPosition(atX(addMark_, x0 - kItemShift));
  if (goalButton_) {
    goalButton_->setPosition(atX(goalButton_, x0 + kItemShift));
    goalButton_->setVisible(true);
  }
  if (goalDetail_) {
    goalDetail_->setPosition(atX(goalDetail_, x0 + kPanelShift));
    goalDetail_->setVisible(true);
  }
  if (detail_) {
    for (const char* hint : {"qh_atk_hint", "qh_def_hint", "qh_life_hint"}) {
      if (engine::Widget* widget = detail_->findWidget(hint)) widget->setVisible(false);
    }
  }
}

void KvQiangHuaBody::openPickList(std::function<void(KvServerBaseItemInfo*)> picked) {
  KvDataMgr* data = KvDataMgr::getInstance();
  // The worn pieces come first in the list, then those in the package.
  ItemList records = data->getEquipsOnBody();
  for (const auto& item : data->getequipsOnPackage()) records.push_back(item);
  if (records.empty()) {
    KvPopUp::show(text("str_hint_no_equip", "没有装备!"));
    return;
  }
  // One list at a time: an older one is removed before the member is overwritten, otherwise it
  // would stay on the screen with nothing left to close it.
  closePickList();
  const engine::Size size = content_ ? content_->getContentSize() : engine::Size{640, 640};
  KvEquipListView* list = KvEquipListView::createWithContentSize(size);
  if (!list) return;
  list->setPosition(content_ ? content_->getPosition() : engine::Vec2{});
  // The list covers the screen's own panels, and its rows stand in the middle of it.
  list->fill(kPickListBackdrop);
  if (engine::Widget* view = list->getListView()) {
    // Leaves the margin on both sides: with a width of 640 the rows get 640 - 2 * 30 = 580 and
    // start at x = 30. Height and y stay as the list set them.
    view->setContentSize({size.width - 2 * kPickListMargin, view->getContentSize().height});
    view->setPosition({kPickListMargin, view->getPosition().y});
  }
  // `picked` is moved away here, so it must not be used further down.
  list->setItemClickCB(std::move(picked));
  addChild(list, kPickListZ);
  pickList_ = list;
  list->setDataSet(records, kFirstRows, KvListLayer::BatchSize, engine::LayoutReader::load(kRowTemplate));
}

void KvQiangHuaBody::closePickList() {
  // May be called with no list open, which is why the refresh and placing methods call it without
  // asking.
  if (!pickList_) return;
  pickList_->removeFromParent();
  pickList_ = nullptr;
}

void KvQiangHuaBody::setText(engine::Widget* panel, const char* name, const std::string& value) {
  if (!panel) return;
  if (auto* label = panel->findWidget<engine::Text>(name)) label->setString(value);
}

// The common start of both updates. The stone places are cleared before the null test, so a tab
// without an item shows none. With an item it redraws the icon and records the item and its server
// id for the getters.
bool KvQiangHuaBody::beginRefresh(KvServerBaseItemInfo* item) {
  closePickList();
  for (int place = 1; place <= StonePlaces; ++place) {
    if (engine::Widget* picture = getStonePicture(place)) picture->removeAllNodes();
    if (engine::Text* count = getStoneCount(place)) count->setString("");
  }
  if (item == nullptr) return false;
  // The icon is only ever added to, so the previous item's goes first.
  if (itemIcon_) {
    itemIcon_->removeAllNodes();
    KvAppearViewUtil::construcView(itemIcon_, item->getItemLocalID(), KvAppearViewUtil::Equipment, nullptr,
                                   item->getStrengthenRank(), KvAppearViewUtil::SizeMiddle);
  }
  item_ = item;
  itemServerId_ = item->getItemServerID();
  return true;
}

// `rank` is only written to the level label; the stats come from the detail looked up for `item`.
// A null panel or an item without detail leaves the old texts standing.
void KvQiangHuaBody::fillPanel(engine::Widget* panel, KvServerBaseItemInfo* item, int rank) {
  const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(item);
  if (!panel || !detail) return;
  setText(panel, "qh_atk_value", formatText("%ld", long(detail->getItemLocalAtk())));
  setText(panel, "qh_def_value", formatText("%ld", long(detail->getItemLocalDef())));
  setText(panel, "qh_life_value", formatText("%ld", long(detail->getItemLocalHp())));
  if (auto* name = panel->findWidget<engine::Text>("qh_name")) {
    name->setString(detail->getItemLocalName());
    name->setTextColor(getColorById(detail->getItemLocalColor()));
  }
  setText(panel, "qh_level", formatText("%ld", long(rank)));
}

// Each place stands for a single stone, hence "1/1" or "0/1" and not a total. The picture is added
// to whatever is there, so `beginRefresh` must have emptied the place first.
void KvQiangHuaBody::showStone(int place, int cardId, bool owned) {
  if (engine::Widget* picture = getStonePicture(place)) {
    KvAppearViewUtil::construcView(picture, cardId, KvAppearViewUtil::Card, "tv", 0, KvAppearViewUtil::SizeSmall);
  }
  if (engine::Text* count = getStoneCount(place)) {
    count->setString(owned ? "1/1" : "0/1");
    count->setTextColor(owned ? kOwnedColour : kMissingColour);
  }
}

void KvQiangHuaBody::updateQiangHuaUI(KvServerBaseItemInfo* item) {
  if (!beginRefresh(item)) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item);
  if (!detail) return;
  const int rank = item->getStrengthenRank();
  fillPanel(detail_, item, rank);
  // The bonus is asked for the rank after the current one: an item at rank 4 shows what rank 5
  // adds. Without a bonus the hints keep their texts.
  const engine::Ref<AddedAttributes> bonus = KvServerAlgUtil::getEquipRankAdd(item, rank + 1);
  if (bonus) {
    setText(detail_, "qh_atk_hint", formatText(" +%ld", long(bonus->atk)));
    setText(detail_, "qh_def_hint", formatText(" +%ld", long(bonus->def)));
    setText(detail_, "qh_life_hint", formatText(" +%ld", long(bonus->hp)));
  }
  // Raises low colours to the lowest stone: colour 1 gives 3 and card 769, colour 5 stays 5 and
  // gives card 771. `getStoneColor` hands out this value, and the controller looks up enhance
  // stones by the colour it is given.
  stoneColor_ = std::max<std::int64_t>(detail->getItemLocalColor(), kLowestStoneColour);
  // Only idle stones may be spent, so only they count.
  const int owned = int(KvQiangHuaController::idleStoneIds(data->getStrenthenStoneByColorID(int(stoneColor_))).size());
  // An enhance spends two stones, so two places are filled. With one idle stone place 1 reads
  // "1/1" and place 2 "0/1".
  for (int place = 1; place <= 2; ++place) showStone(place, kStoneCardBase + int(stoneColor_), owned >= place);
}

// Fills the left side from the item and the right side from its goal, then the places with evolve
// stones. Each early return leaves the goal side blank, because it is cleared first.
void KvQiangHuaBody::updateJinJieUI(KvServerBaseItemInfo* item) {
  // The goal's button and panel belong to the previous goal until this item's goal is known.
  if (goalIcon_) goalIcon_->removeAllNodes();
  if (goalDetail_) {
    for (const char* name : kStatTexts) setText(goalDetail_, name, "");
  }
  if (!beginRefresh(item)) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item);
  if (!detail) return;
  const int rank = item->getStrengthenRank();
  fillPanel(detail_, item, rank);
  const engine::Ref<AddedAttributes> bonus = KvServerAlgUtil::getEquipRankAdd(item, rank + 1);
  if (bonus) {
    setText(detail_, "qh_atk_hint", formatText(" +%ld", long(bonus->atk)));
    setText(detail_, "qh_def_hint", formatText(" +%ld", long(bonus->def)));
    setText(detail_, "qh_life_hint", formatText(" +%ld", long(bonus->hp)));
  }
  stoneColor_ = std::max<std::int64_t>(detail->getItemLocalColor(), kLowestStoneColour);

  // A temporary record that stands for the goal, since details are looked up by record. It is not
  // put into the player's data.
  engine::Ref<KvServerBaseItemInfo> goal = KvServerBaseItemInfo::create();
  goal->setItemServerType(ItemType::Equipment);
  goal->setItemLocalID(detail->getItemLocalEvolveGoalId());
  // The goal is shown at the item's present rank, which matches `advanceCB`: that changes the
  // local id and leaves the rank.
  goal->setStrengthenRank(rank);
  if (data->getItemDetailInfoByID(goal) == nullptr) return;
  fillPanel(goalDetail_, goal, rank);
  if (goalIcon_) {
    KvAppearViewUtil::construcView(goalIcon_, goal->getItemLocalID(), KvAppearViewUtil::Equipment, nullptr, rank,
                                   KvAppearViewUtil::SizeMiddle);
  }
  const int stoneId = detail->getItemLocalEvolveStoneID();
  const int owned = int(KvQiangHuaController::idleStoneIds(data->getEvolveStoneByID(stoneId)).size());
  // The panel has four places, so an item that needs 6 stones shows 4. The controller still checks
  // and spends the full number.
  const int shown = std::min(detail->getItemLocalEvolveNum(), StonePlaces);
  for (int place = 1; place <= shown; ++place) showStone(place, stoneId, owned >= place);
}

void KvQiangHuaBody::showAnimation(int n) {
  if (!itemIcon_) return;
  // The holder's origin is the centre of the item button. It is converted to this screen's
  // coordinates because the particles are added to the screen and not to the button.
  const engine::Vec2 target = convertToNodeSpace(itemIcon_->convertToWorldSpace({0, 0}));
  // Values of `n` above 4 are cut to the four places, and zero or less starts nothing. A place
  // without a picture or an effect is skipped, and the others still fly.
  for (int i = 0; i < n && i < StonePlaces; ++i) {
    engine::Widget* picture = getStonePicture(i + 1);
    engine::ParticleSystem* fly = engine::ParticleSystem::create(kFlyEffect);
    if (!picture || !fly) continue;
    const engine::Size size = picture->getContentSize();
    fly->setAutoRemoveOnFinish(true);
    fly->setPosition(convertToNodeSpace(picture->convertToWorldSpace({size.width / 2, size.height / 2})));
    addChild(fly, kPickListZ, i);
    // The second stone alone starts the closing effect on arrival, so two or more stones flying
    // together show it once and not once per stone.
    const bool tagged1 = i == 1;
    fly->runAction(engine::act::sequence({engine::act::moveTo(kStoneFlightSeconds, target),
                                          engine::act::call([this, target, tagged1] {
                                            if (!tagged1) return;
                                            engine::ParticleSystem* done = engine::ParticleSystem::create(kDoneEffect);
                                            if (!done) return;
                                            done->setAutoRemoveOnFinish(true);
                                            done->setPosition(target);
                                            addChild(done, kPickListZ + 1);
                                          }),
                                          engine::act::removeSelf()}));
  }
}
