/*
 * Runs the decompose screen: it builds the widgets from a layout, lets the player tick items in a
 * pop-up list and shows what a reply brought. A choice comes from the list adapter through
 * updateUiFromList into applyChoice, which draws the grid and writes the equipment and cards to
 * the data manager's decompose record. The controller sends what that record holds, so chosen_ and
 * the record have to change together. After a reply, updateFromResult fills the result places and
 * empties the grid, and updateUI forgets the choice.
 */
#include "growth/decompose/fen_jie_body.h"

#include "app/controller_factory.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "growth/decompose/fen_jie_controller.h"
#include "growth/decompose/fen_jie_view_adapter.h"
#include "growth/detail/detail_fill.h"
#include "growth/equip/move_equips_pop.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/action_util.h"
#include "ui/appear_view_util.h"
#include "ui/package/package_cell.h"
#include "ui/popups/cb_list.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kLayout = "zel_fenjie_1.json";
constexpr const char* kRowTemplate = "zel_cb_list_item.json";
constexpr const char* kSheet = "ui_fenjie.plist";
constexpr const char* kSuccessPicture = "fenjie_success.png";
constexpr float kFlyInSeconds = 0.3f;
constexpr int kFirstRows = 20;
constexpr float kResultFontSize = 14;
constexpr engine::Size kPickListSize{640, 640};
constexpr engine::Size kRulesSize{400, 500};
constexpr engine::Color kYellow{247, 234, 29, 255};
constexpr engine::Vec2 kSuccessAt{320, 480};
constexpr int kSuccessZ = 100;

struct RuleLine {
  const char* key;
  const char* fallback;
};
// The position in this table becomes the line's key, 1 to 7, in showRules. The texts carry their
// own numbers as well, so a line that moves needs its text renumbered too.
constexpr RuleLine kRules[] = {
    {"str_fj_hint1", "1:点击<+>进入选择界面,每次可以选择多个卡牌或者装备进行分解!"},
    {"str_fj_hint2",
     "2:可分解20级以内的蓝色,紫色,橙色,红色卡牌,分解后返还所有升级消耗的金币!不能分解经验卷轴,财宝箱,强化石和碎片!"},
    {"str_fj_hint3", "3:可分解任意等级的蓝色,紫色,橙色,红色装备,分解后返还所有强化消耗的金币!不能分解已经穿上的装备!"},
    {"str_fj_hint4", "4:分解蓝色卡牌或装备有几率获得蓝色强化石!"},
    {"str_fj_hint5", "5:分解紫色卡牌或装备有几率获得蓝色,紫色强化石!"},
    {"str_fj_hint6", "6:分解橙色卡牌或装备有几率获得蓝色,紫色,橙色强化石!"},
    {"str_fj_hint7", "7:分解红色卡牌或装备有几率获得蓝色,紫色,橙色,红色强化石!"},
};

/// The same holding: a list rebuilt from the data manager may hold new records for the same items.
bool sameItem(const KvServerBaseItemInfo* a, const KvServerBaseItemInfo* b) {
  if (a == b) return true;
  // Two null pointers have already counted as equal above; a single null matches nothing.
  if (!a || !b) return false;
  // Ids are compared within one kind: a card with id 7 and a piece of equipment with id 7 are
  // different items. Whatever is not equipment counts as one kind here.
  const bool equipA = a->getItemServerType() == ItemType::Equipment;
  const bool equipB = b->getItemServerType() == ItemType::Equipment;
  return equipA == equipB && a->getItemServerID() == b->getItemServerID();
}

}  // namespace

KvFenJieBody* KvFenJieBody::create() { return engine::makeWith<KvFenJieBody>(&KvBodyLayer::initDefault); }

void KvFenJieBody::initTitle() {
  // The sheet is registered first because the button textures below are looked up as frames.
  engine::spriteFrames().addSheet(kSheet);
  if (firstButton_) {
    firstButton_->loadTextures("table_btn_fenjie_1.png", "table_btn_fenjie_2.png", {}, engine::TextureSource::Frame);
    firstButton_->setTitleText("");
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
    firstButton_->setVisible(true);
  }
  controller_ = KvControllerFactory::createController(KvControllerFactory::FENJIE, this);
  // As a child the controller leaves together with the screen, and its getParent() is this body,
  // which it uses to remove the screen when the package is full.
  if (controller_) addChild(controller_);
}

void KvFenJieBody::initContent() {
  // A repeated call builds nothing twice. When the layout could not be loaded, layout_ is still
  // null and a later call tries again.
  if (!layout_) initUIFromJsonFile();
}

void KvFenJieBody::initUIFromJsonFile() {
  engine::Widget* layout = engine::LayoutReader::load(kLayout);
  // Returning here leaves every widget member null, which is why the other methods test them
  // before use.
  if (!layout || !content_) return;
  layout->setAnchorPoint({0, 0});
  layout->setPosition({0, 0});
  content_->addChild(layout);
  layout_ = layout;
  // One handler serves the three widgets, and the tag set here is what it switches on. A name that
  // the layout lacks gives null.
  const auto button = [this, layout](const char* name, int tag) -> engine::Widget* {
    engine::Widget* widget = layout->findWidget(name);
    if (!widget) return nullptr;
    widget->setTag(tag);
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    return widget;
  };
  head_ = button("fj_head", TagPick);
  start_ = button("fj_start", TagStart);
  rules_ = button("fj_detail", TagRules);
  if (start_) start_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Left);
  addMark_ = layout->findWidget("fj_add");
  if (addMark_) {
    // The mark has no listener of its own and takes no touches; picking is bound to "fj_head".
    addMark_->setTouchEnabled(false);
    KvActionUtil::wrapFadeAction(addMark_);
  }
  panelUp_ = layout->findWidget("fj_panel_up");
  panelDone_ = layout->findWidget("fj_panel_done");
  if (panelUp_) panelUp_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Right);
  if (panelDone_) panelDone_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Left);
  for (int place = 1; place <= ResultPlaces; ++place) {
    // Places 1 to 4 are in the upper panel and 5 to 8 in the other. Widget names count from 1 and
    // the arrays from 0, so place 5 is "fj_iv5" of "fj_panel_done", kept in pictures_[4].
    engine::Widget* panel = place <= ResultPlaces / 2 ? panelUp_.get() : panelDone_.get();
    if (!panel) continue;
    pictures_[place - 1] = panel->findWidget(formatText("fj_iv%d", place));
    texts_[place - 1] = panel->findWidget<engine::Text>(formatText("fj_tv%d", place));
    if (texts_[place - 1]) texts_[place - 1]->setFontSize(kResultFontSize);
  }
}

engine::Widget* KvFenJieBody::getResultPicture(int place) const {
  // Places count from 1: 0 or 9 gives null instead of reading outside the array.
  return place >= 1 && place <= ResultPlaces ? pictures_[place - 1].get() : nullptr;
}

engine::Text* KvFenJieBody::getResultText(int place) const {
  return place >= 1 && place <= ResultPlaces ? texts_[place - 1].get() : nullptr;
}

void KvFenJieBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TagPick:
      showPickList();
      break;
    case TagStart:
      start();
      break;
    case TagRules:
      showRules();
      break;
    default:
      break;
  }
}

void KvFenJieBody::showPickList() {
  KvDataMgr* data = KvDataMgr::getInstance();
  ItemList records = data->getDecomposedCards();
  // Cards come first, then equipment, and row indexes refer to this joined list: after three
  // cards, index 3 is the first piece of equipment.
  for (const auto& item : data->getDecomposedEquips()) records.push_back(item);
  // The list is rebuilt at each opening: the choice is ticked again by its records, and what has left the list
  // (a card now evolving, placed or gone) leaves the choice, so that no other item takes its place.
  ItemList kept;
  // Runs parallel to kept, in the order of ticking. If A and B were chosen at rows 1 and 4 and A
  // has left the list, B is found at row 3: kept is {B} and indexes is {3}.
  std::vector<int> indexes;
  for (const auto& chosen : chosen_) {
    for (int i = 0; i < int(records.size()); ++i) {
      if (!sameItem(records[i], chosen)) continue;
      kept.push_back(records[i]);
      indexes.push_back(i);
      break;
    }
  }
  // Each chosen item adds at most one record to kept, so equal sizes mean that nothing was lost
  // and the grid can stay as it is.
  if (kept.size() != chosen_.size()) applyChoice(kept);
  selected_ = indexes;
  // Tested after the choice was brought up to date, so that vanished items leave it even when no
  // list opens.
  if (records.empty()) {
    KvPopUp::show(text("str_hint_no_decom", "没有可以分解的卡或者装备"));
    return;
  }
  KvFenJieViewAdapter* adapter = KvFenJieViewAdapter::create();
  adapter->setItemModel(kRowTemplate);
  adapter->setData(records, kFirstRows, KvListViewAdpater::BatchSize);
  adapter->setContext(this);
  // Ticking alters the adapter's own copy; selected_ follows when its onOkCB calls
  // updateUiFromList.
  adapter->setSelectedIndexs(selected_);
  KvCBList* list = KvCBList::create();
  list->setBgLayoutSize(kPickListSize, "")
      ->setTitle(text("str_hint_decom_title", "请选择要分解的卡或者装备"), 26, kYellow)
      ->setAdapter(adapter)
      ->show();
  pickList_ = list;
}

void KvFenJieBody::updateUiFromList(const ItemList& records, const std::vector<int>& selectedIndexes) {
  selected_ = selectedIndexes;
  ItemList chosen;
  // The choice follows the ticks, not the rows: indexes {5, 2} give records[5] and then
  // records[2]. Indexes out of range and null records add nothing.
  for (const int index : selected_) {
    if (index >= 0 && index < int(records.size()) && records[index]) chosen.push_back(records[index]);
  }
  applyChoice(chosen);
}

void KvFenJieBody::applyChoice(const ItemList& chosen) {
  chosen_ = chosen;
  ItemList equips;
  ItemList cards;
  std::vector<engine::Ref<engine::Node>> cells;
  // Split by kind because the controller counts the equipment alone when it checks for room, and
  // sends it ahead of the cards. A record for which no cell is made still belongs to the choice.
  for (const auto& record : chosen_) {
    (record->getItemServerType() == ItemType::Equipment ? equips : cards).push_back(record);
    if (KvPackageCell* cell = detail_fill::plainCell(record)) cells.emplace_back(cell);
  }
  if (head_) {
    // The old cells go first, or the new grid would be laid over them. Its 4 columns and 5 rows
    // hold 20 cells, as many as the adapter's MaxSelected, so the two limits have to change
    // together.
    head_->removeAllChildren();
    head_->removeAllNodes();
    KvAppearViewUtil::construcGridView(head_, cells, GridColumns, GridRows);
  }
  // Fetched at each change and not kept, because the controller puts a new record in its place
  // after a reply.
  if (KvDecomposedUIData* record = KvDataMgr::getInstance()->getMyDecomposedData()) {
    record->setequips(equips);
    record->setcards(cards);
  }
}

void KvFenJieBody::start() {
  KvDecomposedUIData* record = KvDataMgr::getInstance()->getMyDecomposedData();
  const ItemList cards = record ? record->getcards() : ItemList{};
  // Cards that wear equipment are stripped first; the player starts again once the items are in the package.
  KvMoveEquipsPop* strip = KvMoveEquipsPop::create();
  if (strip && strip->setRemoveCards(cards)->show() != 0) return;
  // The controller reads the decompose record, not chosen_. Passing this as the sender is what
  // lets it call updateFromResult later.
  if (controller_) controller_->handEvent(msg::Decompose, this);
}

void KvFenJieBody::showRules() {
  std::map<int, std::string> lines;
  int number = 1;
  for (const RuleLine& line : kRules) lines[number++] = text(line.key, line.fallback);
  if (KvMultiTextPop* popup = KvMultiTextPop::create()) {
    popup->setBgLayoutSize(kRulesSize, "")
        ->setTitle(text("str_hint", "提示"), 26, kYellow)
        ->setMsg(lines, 22, kYellow, false)
        ->show();
  }
}

void KvFenJieBody::updateFromResult(int coins, const std::map<int, int>& stoneCounts) {
  if (head_) {
    head_->removeAllChildren();
    head_->removeAllNodes();
  }
  for (const auto& picture : pictures_) {
    if (picture) picture->removeAllNodes();
  }
  int place = 0;
  // Does not test place itself: the caller has to make sure that it is below ResultPlaces. For
  // coins the second argument is the amount again, for stones it is the card id.
  const auto fill = [this, &place](int amount, int idOrAmount, KvAppearViewUtil::ViewItemType type) {
    if (engine::Widget* picture = pictures_[place].get()) {
      KvAppearViewUtil::construcView(picture, idOrAmount, type, "tv", 0, KvAppearViewUtil::SizeSmall);
    }
    if (engine::Text* label = texts_[place].get()) label->setString(formatText("%d", amount));
    ++place;
  };
  // With 500 coins and stones {31: 2, 40: 1} the places show 500, 2 and 1, and the other five are
  // blanked.
  if (coins != 0) fill(coins, coins, KvAppearViewUtil::Coin);
  for (const auto& [cardId, count] : stoneCounts) {
    // Seven kinds of stone fit beside coins, eight without. Further kinds are not drawn, though
    // the controller has already added them to the holdings.
    if (place >= ResultPlaces) break;
    fill(count, cardId, KvAppearViewUtil::Card);
  }
  // Unused labels are overwritten so that no number of an earlier result stays.
  for (; place < ResultPlaces; ++place) {
    if (engine::Text* label = texts_[place].get()) label->setString(" ");
  }
}

void KvFenJieBody::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::Decompose) return;
  selected_.clear();
  chosen_.clear();
  const auto* controller = dynamic_cast<KvFenJieController*>(controller_.get());
  // The count is that of the reply just applied; it is 0 when every item was refused, and then no
  // picture plays.
  if (controller && controller->getDecomposedCount() > 0) showSuccess();
}

void KvFenJieBody::showSuccess() {
  engine::Sprite* picture = engine::Sprite::create(kSuccessPicture);
  if (!picture) return;
  // The middle of the design screen, wherever the hub put the body.
  picture->setPosition(convertToNodeSpace(kSuccessAt));
  addChild(picture, kSuccessZ);
  picture->setVisible(false);
  // The last action takes the picture off the screen, so no member has to keep track of it.
  picture->runAction(
      engine::act::sequence({engine::act::show(), engine::act::scaleTo(1, 3), engine::act::scaleTo(0.3f, 1),
                             engine::act::delay(0.5f), engine::act::removeSelf()}));
}
