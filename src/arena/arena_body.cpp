/*
 * Shows the arena screen from the data its controller keeps in the shared arena record, and turns
 * touches into controller events. Opening the screen creates the controller, which finds or
 * requests the data and answers through updateUI with a message id; showList then builds the
 * layout on first use and fills the list of the current tab. A row's buttons carry the row index
 * as their tag, and a touch stores it in selectedRow_, which both the request and the later answer
 * use to find the rival. The tab therefore has to stay the same while a rival view is open.
 */
#include "arena/arena_body.h"

#include <string_view>

#include "app/controller_factory.h"
#include "app/scene_mgr.h"
#include "arena/arena_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/arena_info.h"
#include "data/records/daily_reset_info.h"
#include "data/records/item_detail_info.h"
#include "data/records/skill_info.h"
#include "data/tables/config_records.h"
#include "growth/detail/detail_fill.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/colors.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kLayout = "zel_arena_1.json";
constexpr std::string_view kRowLayout = "zel_arena_list_item_1.json";
/// The local id that shows the top ten without a request.
constexpr int kShowTopTen = 365;
// Applied twice in a row: a rival list laid out at x 10 ends at 30, and the top-ten list, placed
// from there, at 50.
constexpr float kListShift = 20;
constexpr float kHeadFlyIn = 0.15f;
constexpr float kRowFlyIn = 0.13f;
// The two lists overlap, so the shown one is ordered above the hidden one. The rival views are
// children of the screen itself, and 100 is their order among its other children.
constexpr int kZShownList = 10, kZHiddenList = 9, kZRivalView = 100;
constexpr float kSkillFontSize = 14;
/// Free places a fight needs in the card and the equipment package.
constexpr int kFightRoom = 3;

/// Every reply of the arena's requests; none may reach the controller once the screen has gone.
constexpr int kReplies[] = {msg::ArenaEnter,     msg::ArenaFight,  msg::ArenaReward,
                            msg::RivalFormation, msg::RivalEquips, msg::WornEquips};

// Can be null, so each caller tests the result before reading from it.
KvArenaInfo* arena() { return KvDataMgr::getInstance()->getMyArenaInfo(); }

void setTab(engine::Button* tab, bool shown) {
  if (tab) tab->setBrightStyle(shown ? engine::Button::BrightStyle::Highlight : engine::Button::BrightStyle::Normal);
}

// Touch is switched together with visibility, so that the hidden list does not take touches meant
// for the one above it.
void setListShown(engine::ListView* list, bool shown) {
  if (!list) return;
  list->setVisible(shown);
  list->setTouchEnabled(shown);
  list->setLocalZOrder(shown ? kZShownList : kZHiddenList);
}

/// The first skill in the skill text, and the second, after a slash, in a copy placed just behind it. Without a
/// first skill the text stays empty.
void fillSkills(engine::Widget* item, const KvItemDetailInfo& detail, const engine::JsonView& row) {
  auto* first = item->findWidget<engine::Text>("Hero_List_Item_Skill_Value");
  if (!first) return;
  // Set before the clone is made, so that the copy for the second skill starts with the same
  // letter size.
  first->setFontSize(kSkillFontSize);
  const KvSkillInfo* skill = detail.getItemLocalSkillInfo01();
  if (!skill) {
    first->setString("");
    return;
  }
  first->setString(detail_fill::skillWithTec(skill->getSkillLocalName(), row["skill"][0]["tec"].asInt()));
  first->setTextColor(getColorById(skill->getSkillColor()));
  const KvSkillInfo* second = detail.getItemLocalSkillInfo02();
  auto* copy = second ? dynamic_cast<engine::Text*>(first->clone()) : nullptr;
  if (!copy || !first->getParent()) return;
  copy->setString("/" + detail_fill::skillWithTec(second->getSkillLocalName(), row["skill"][1]["tec"].asInt()));
  copy->setTextColor(getColorById(second->getSkillColor()));
  const engine::Vec2 at = first->getPosition();
  // The width is read after setString and so belongs to the text just set: a first skill at x 100
  // that is 60 wide puts the copy at x 160.
  copy->setPosition({at.x + first->getContentSize().width, at.y});
  first->getParent()->addChild(copy);
}

// Centres the hero picture in the head widget: a widget of 80 by 80 puts it at 40, 40. Without the
// widget or a picture the row is left as it is.
void fillHead(engine::Widget* item, KvServerBaseItemInfo* hero) {
  engine::Widget* head = item->findWidget("Hero_List_Item_Head");
  engine::Sprite* picture = head ? KvDataMgr::getInstance()->constructHeadWihtFrame(hero) : nullptr;
  if (!picture) return;
  const engine::Size room = head->getContentSize();
  picture->setPosition({room.width / 2, room.height / 2});
  head->addNode(picture);
}

}  // namespace

KvArenaBody* KvArenaBody::create() { return engine::makeWith<KvArenaBody>(&KvBodyLayer::initDefault); }

KvArenaBody::KvArenaBody() { engine::spriteFrames().addSheet("ui_buzhen.plist"); }

KvArenaBody::~KvArenaBody() {
  // Only the controller's own registrations go; without a controller there are none, and another's stay.
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  if (controller_)
    for (const int id : kReplies) network->unRegisterHandler(id, controller_);
  // Stored fight and reward replies are dropped too, whether or not a controller was made.
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const int id : {msg::ArenaFight, msg::ArenaReward}) data->removeMessageDataByID(id);
}

// The member has a more general type, hence the cast. The result is null before initTitle has run
// or when no controller could be made, so callers test it.
KvArenaController* KvArenaBody::getController() const { return dynamic_cast<KvArenaController*>(controller_.get()); }

// Prepares both tabs and the back button, which share one touch handler that tells them apart by
// tag, and then makes the controller.
void KvArenaBody::initTitle() {
  const auto listen = [this](engine::Button* button) {
    if (!button) return;
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  };
  if (firstButton_) {
    firstButton_->setVisible(true);
    firstButton_->setTitleText("");
    firstButton_->loadTextures("btn_table_arena_1.png", "btn_table_arena_2.png", {});
    setTab(firstButton_, true);
  }
  if (secondButton_) {
    secondButton_->setVisible(true);
    secondButton_->setTitleText("");
    secondButton_->loadTextures("table_btn_rank_1.png", "table_btn_rank_2.png", {});
  }
  listen(firstButton_);
  listen(secondButton_);
  // listen() turns touch on, so the line that turns it off for the back button has to come after
  // this call.
  listen(backButton_);
  // The back button serves the rival views only; it shows while the formation view is open.
  if (backButton_) backButton_->setTouchEnabled(false);
  // As a child of the screen the controller goes when the screen goes. It has to exist before
  // initContent runs, because enterArena does nothing without it.
  controller_ = KvControllerFactory::createController(KvControllerFactory::ARENA, this);
  if (controller_) addChild(controller_);
}

// Resets the state before asking for data. The controller may notify from within enterArena when
// the data is already stored, and the answer reads tab_ to choose the list.
void KvArenaBody::initContent() {
  tab_ = 0;
  matrixLayer_ = nullptr;
  equipLayer_ = nullptr;
  formationOpen_ = equipmentOpen_ = false;
  if (timeHint_) timeHint_->setString("");
  enterArena();
}

void KvArenaBody::enterArena() {
  if (KvArenaController* controller = getController()) controller->handEvent(msg::ArenaEnter, this);
}

void KvArenaBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::ArenaEnter:
      if (tab_ == 0) {
        // A refresh brings the same message as the first opening and can be asked for from either
        // tab, so the list to redraw follows tab_ and the player stays on the tab in use.
        enterArenaCB();
      } else {
        getTenRankCB();
      }
      break;
    case kShowTopTen:
      getTenRankCB();
      break;
    case msg::ArenaReward:
      // The controller stores the new value before it notifies, so reading the record here is
      // enough to close the button.
      if (const KvArenaInfo* info = arena()) received_ = info->getMyReceive();
      changeRewardButtonState();
      break;
    case msg::RivalFormation:
    case msg::RivalEquips:
      showRivalView(messageId);
      break;
    default:
      break;
  }
}

void KvArenaBody::enterArenaCB() { showList(0); }

void KvArenaBody::getTenRankCB() { showList(1); }

// Copies the figures and the rows of one tab out of the arena record, then redraws header, list
// and buttons. Callers pass the value tab_ already has; addOneListItem and the touch handlers go
// by tab_ itself.
void KvArenaBody::showList(int tab) {
  setTab(firstButton_, tab == 0);
  setTab(secondButton_, tab == 1);
  const KvArenaInfo* info = arena();
  const KvDailyResetInfo* daily = KvDataMgr::getInstance()->getMyDailyResetInfo();
  if (!info) return;
  ranking_ = info->getMyRanking();
  freeTimes_ = daily ? daily->getMyArenaFreeTimes() : 0;
  received_ = info->getMyReceive();
  // The other tab keeps its older rows until it is shown, when it is read afresh in the same way.
  if (tab == 0) {
    rivalRows_ = info->getMyEnemyData();
  } else {
    topTenRows_ = info->getTopTenData();
  }
  // The layout is built when the first data arrives and kept afterwards. If building fails, root_
  // stays null and the next call tries again.
  if (!root_ && !buildLayout()) return;

  if (rankValue_) rankValue_->setString(formatText("%ld", long{ranking_}));
  // The layout names the two reward texts the wrong way round; its pictures stand beside what each shows.
  if (gemValue_) gemValue_->setString(formatText("%d", info->getMyRewardCoin()));
  if (coinValue_) coinValue_->setString(formatText("%d", info->getMyRewardGem()));

  engine::ListView* shown = tab == 0 ? rivalList_.get() : topTenList_.get();
  engine::ListView* hidden = tab == 0 ? topTenList_.get() : rivalList_.get();
  setListShown(hidden, false);
  if (shown) {
    // The rows are rebuilt from nothing, so that the tags given below match the array just stored.
    shown->removeAllItems();
    setListShown(shown, true);
    const std::vector<engine::JsonView> rows = (tab == 0 ? rivalRows_ : topTenRows_).elements();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) addOneListItem(shown, rows[i], i);
  }
  changeRewardButtonState();
  changeRefrshButtonState();
}

// Loads the layout, looks up its widgets and wires the two header buttons. Returns false, with
// nothing stored, when the layout or the content panel is absent; a widget that is not found stays
// null and is tested wherever it is used.
bool KvArenaBody::buildLayout() {
  engine::Widget* layout = engine::LayoutReader::load(kLayout);
  if (!layout || !content_) return false;
  root_ = layout;
  subWidget_ = layout;
  content_->addChild(layout);
  headBg_ = layout->findWidget("Arena_Head_Bg");
  rankValue_ = layout->findWidget<engine::Text>("Arena_rank_value");
  timeHint_ = layout->findWidget<engine::Text>("Arena_Time_Hint");
  gemValue_ = layout->findWidget<engine::Text>("Arena_gem_value");
  coinValue_ = layout->findWidget<engine::Text>("Arena_coins_value");
  refreshButton_ = layout->findWidget<engine::Button>("Arena_Refresh_btn");
  refreshLabel_ = layout->findWidget<engine::ImageView>("Arena_get_refresh_iv");
  rewardButton_ = layout->findWidget<engine::Button>("Arena_get_reward_btn");
  rewardLabel_ = layout->findWidget<engine::ImageView>("Arena_get_reward_iv");
  if (headBg_) headBg_->requestAnimation(true, kHeadFlyIn, engine::AnimationDirection::Right);
  for (engine::Button* button : {refreshButton_.get(), rewardButton_.get()}) {
    if (!button) continue;
    // The touch handler knows these two by pointer. The tag of -1 keeps them from being read as a
    // row, since row tags start at 0.
    button->setTag(-1);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  rivalList_ = layout->findWidget<engine::ListView>("Arena_list");
  // Still a success: the header works without a list, and showList accepts null lists.
  if (!rivalList_) return true;
  rivalList_->setDirection(engine::ScrollDirection::Vertical);
  rivalList_->setPosition(rivalList_->getPosition() + engine::Vec2{kListShift, 0});
  // Cloned after the shift and while still empty, so the top-ten list starts with the same look
  // and no rows.
  topTenList_ = dynamic_cast<engine::ListView*>(rivalList_->clone());
  if (topTenList_) {
    topTenList_->setDirection(engine::ScrollDirection::Vertical);
    topTenList_->setPosition(rivalList_->getPosition() + engine::Vec2{kListShift, 0});
    layout->addChild(topTenList_);
  }
  return true;
}

// The row layout is loaded once and cloned for each row. After a failed load the next row tries
// again.
engine::Widget* KvArenaBody::rowModel() {
  if (!rowModel_) rowModel_ = engine::LayoutReader::load(kRowLayout);
  return rowModel_;
}

// Fills one clone of the row model and appends it to the list. The index is the row's place in the
// stored array, not in the list: if row 1 has no detail and is skipped, the next row is second on
// the screen but still has tag 2, so a touch finds the right rival.
void KvArenaBody::addOneListItem(engine::ListView* list, const engine::JsonView& row, int index) {
  engine::Widget* model = rowModel();
  if (!list || !model) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  // Held in a reference for the whole function, because fillHead needs the hero again further
  // down.
  const engine::Ref<KvServerBaseItemInfo> hero = detail_fill::heroOfRow(row);
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(hero);
  if (!detail) return;
  engine::Widget* item = model->clone();
  // The time repeats in threes: rows 0, 1 and 2 get 0.13, 0.26 and 0.39, and row 3 gets 0.13
  // again.
  item->requestAnimation(true, static_cast<float>(index % 3 + 1) * kRowFlyIn, engine::AnimationDirection::Right);

  const long colour = detail->getItemLocalColor();
  const engine::Color quality = getColorById(colour);
  // Name, current colour and level share the colour of the hero's quality; the highest reachable
  // colour is written in its own.
  detail_fill::setText(item, "Hero_list_Item_Name", detail_fill::nameWithTalent(*detail, row["soul"].asInt()), quality);
  detail_fill::setText(item, "Hero_List_Item_CurColor_Value", detail_fill::colorName(colour), quality);
  const long maxColour = detail->getItemLocalMaxColor();
  detail_fill::setText(item, "Hero_List_Item_MaxColor_Value", detail_fill::colorName(maxColour),
                       getColorById(maxColour));
  detail_fill::setText(item, "Hero_List_Item_Atk_Value", formatText("%ld", long{detail->getItemLocalAtk()}));
  detail_fill::setText(item, "Hero_List_Item_Def_Value", formatText("%ld", long{detail->getItemLocalDef()}));
  detail_fill::setText(item, "Hero_List_Item_Life_Value", formatText("%ld", long{detail->getItemLocalHp()}));
  detail_fill::setText(item, "Hero_List_Item_Atk_Label", text("str_atk_basic", "基础攻击:"));
  detail_fill::setText(item, "Hero_List_Item_Def_Label", text("str_def_basic", "基础防御:"));
  detail_fill::setText(item, "Hero_List_Item_Life_Label", text("str_hp_basic", "基础生命:"));
  detail_fill::setText(item, "Hero_List_Item_Level_Value", formatText("%ld", long{detail->getItemLocalLevel()}),
                       quality);
  if (auto* caption = item->findWidget<engine::Text>("Hero_List_Item_Life_Skill")) caption->setFontSize(kSkillFontSize);
  fillSkills(item, *detail, row);
  fillHead(item, hero);
  detail_fill::setText(item, "Hero_List_Item_Rank_Value", formatText("%d", row["ranking"].asInt()));

  if (auto* fight = item->findWidget<engine::Button>("Hero_List_Item_Button")) {
    fight->setVisible(true);
    fight->setTag(index);
    // In the top-ten tab the button stays visible but takes no touch, so fights start from the
    // rival tab.
    fight->setTouchEnabled(tab_ == 0);
    fight->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  if (auto* formation = item->findWidget<engine::Button>("Button_128")) {
    formation->setVisible(true);
    formation->setTouchEnabled(true);
    formation->setTag(index);
    // Both buttons of a row have the same tag, so the formation button needs a handler of its own
    // to be told from the fight button.
    formation->addTouchEventListener(this, [this](engine::Widget* sender, engine::TouchEventType type) {
      specialMatrixButtonTouchHandler(sender, type);
    });
  }
  list->pushBackCustomItem(item);
}

// The value 1, which the controller stores after a reward reply, closes the button and changes its
// caption.
void KvArenaBody::changeRewardButtonState() {
  const bool open = received_ != 1;
  if (rewardButton_) {
    rewardButton_->setTouchEnabled(open);
    rewardButton_->setEnabled(open);
  }
  if (rewardLabel_) rewardLabel_->loadTexture(open ? "arena_font_btn_get.png" : "arena_font_btn_already_get.png");
}

void KvArenaBody::changeRefrshButtonState() {
  const KvArenaInfo* info = arena();
  // Agrees with the controller's own test, which sends an unpaid refresh when there is no record
  // or no freeze time left.
  const bool free = !info || info->getMyFrozeTime() < 1;
  if (refreshLabel_)
    refreshLabel_->loadTexture(free ? "arena_font_btn_refresh.png" : "arena_font_btn_unlock_refresh.png");
}

// The timer can call before the first data has built the layout; such calls are ignored. During
// the countdown the caption set by showList still holds, so it is checked again once the time has
// reached 0.
void KvArenaBody::updateFrozeTimeHint(int seconds) {
  if (!root_) return;
  if (timeHint_) timeHint_->setString(formatTime(seconds));
  if (seconds <= 0) changeRefrshButtonState();
}

// selectedRow_ is an index into this array, so the two have a meaning together and the tab must
// not change between a request and its answer.
const engine::JsonView& KvArenaBody::rowsOfTab() const { return tab_ == 0 ? rivalRows_ : topTenRows_; }

void KvArenaBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  KvArenaController* controller = getController();
  // The header buttons are compared by pointer before any tag is read. Below, the tab and back
  // tags are tried before row indexes, so a row index equal to one of those tags would be taken
  // for that button.
  if (sender == refreshButton_.get()) {
    if (controller) controller->handEvent(KvArenaController::EventRefresh, this);
    return;
  }
  if (sender == rewardButton_.get()) {
    rewardArena();
    return;
  }
  const int tag = sender->getTag();
  switch (tag) {
    case TAG_BODY_BACK:
      // The equipment view lies over the formation, so it closes first. With both open, one touch
      // returns to the formation and a second to the lists, where the back button hides and the
      // tabs work again.
      if (equipmentOpen_) {
        if (equipLayer_) equipLayer_->removeFromParent();
        equipLayer_ = nullptr;
        equipmentOpen_ = false;
      } else if (formationOpen_) {
        if (matrixLayer_) matrixLayer_->removeFromParent();
        matrixLayer_ = nullptr;
        formationOpen_ = false;
        if (backButton_) {
          backButton_->setVisible(false);
          backButton_->setTouchEnabled(false);
        }
        setTabsTouchable(true);
      }
      break;
    case TAG_BODY_FIRST:
      // A touch on the tab already shown does nothing. Otherwise tab_ changes first, because
      // updateUI chooses the list by it; the rows come from the record without a request.
      if (tab_ == 1) {
        tab_ = 0;
        updateUI(msg::ArenaEnter, "");
      }
      break;
    case TAG_BODY_SECOND:
      if (tab_ == 0) {
        tab_ = 1;
        updateUI(kShowTopTen, "");
      }
      break;
    default:
      if (tag >= 0) {
        selectedRow_ = tag;
        fightArena();
      }
      break;
  }
}

void KvArenaBody::specialMatrixButtonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (sender->getTag() < 0) return;
  // Kept beyond this call: showRivalView reads the same row again when the answer arrives.
  selectedRow_ = sender->getTag();
  if (KvArenaController* controller = getController())
    controller->handEvent(msg::RivalFormation, this, rowsOfTab()[selectedRow_]["rivalId"].asInt());
}

void KvArenaBody::rewardArena() {
  if (KvArenaController* controller = getController()) controller->handEvent(msg::ArenaReward, this);
}

// If the popup cannot be made, nothing is asked and onOk does not run.
void KvArenaBody::confirm(const std::string& message, std::function<void()> onOk) {
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create())
    popup->setMessage(message)->setOnOkListener(std::move(onOk), this)->setOnCancleListener([] {}, this)->show();
}

// Checks for room in the card package, then in the equipment package, and stops at the first that
// lacks it, so one question shows at a time. Both calls return true when there are enough free
// places, despite their names. After that the controller does its own check of the fights left.
void KvArenaBody::fightArena() {
  KvDataMgr* data = KvDataMgr::getInstance();
  if (!data->isCardPackageEmpty(kFightRoom)) {
    confirm(text("str_card_package_full", "卡包快满了,请先去清理!"), [this] {
      // Taking the screen off its parent may release the last other reference to it, so this one
      // keeps it alive until the callback ends.
      const engine::Ref<KvArenaBody> self = this;
      // The arena closes when the other screen reports that it opened; otherwise it stays where it
      // is.
      if (KvSceneMgr::showShenJi(nullptr) && getParent()) removeFromParent();
    });
    return;
  }
  if (!data->isEquipPackageEmpty(kFightRoom)) {
    confirm(text("str_equip_package_full", "装备包裹快满了，请先去清理!"), [this] {
      const engine::Ref<KvArenaBody> self = this;
      if (getParent()) removeFromParent();
      KvSceneMgr::showEquip(nullptr);
    });
    return;
  }
  if (KvArenaController* controller = getController())
    controller->handEvent(msg::ArenaFight, this, rowsOfTab()[selectedRow_]["rivalId"].asInt());
}

// Switched off while a rival view is open: a change of tab would make selectedRow_ point into the
// other list.
void KvArenaBody::setTabsTouchable(bool touchable) {
  for (engine::Button* tab : {firstButton_.get(), secondButton_.get()})
    if (tab) tab->setTouchEnabled(touchable);
}

void KvArenaBody::placeRivalView(engine::Node* view) {
  if (!view) return;
  // With the anchor in the lower left corner, the panel's position can be used as it is.
  view->setAnchorPoint({0, 0});
  if (content_) view->setPosition(content_->getPosition());
  addChild(view, kZRivalView);
}

// Shows the formation or the equipment of the selected rival from the arena record. An open view
// is kept and given the new data, so repeated answers do not stack views.
void KvArenaBody::showRivalView(int messageId) {
  const KvArenaInfo* info = arena();
  if (!info) return;
  const engine::JsonView row = rowsOfTab()[selectedRow_];
  const int rivalId = row["rivalId"].asInt();
  // The size used when there is no content panel to measure.
  const engine::Size size = content_ ? content_->getContentSize() : engine::Size{640, 640};
  if (messageId == msg::RivalFormation) {
    const ItemList items = info->getEnemyMatix(rivalId);
    if (!matrixLayer_) {
      matrixLayer_ = KvEnemyMatrixLayer::createWithContentSize(size);
      placeRivalView(matrixLayer_);
    }
    if (matrixLayer_) matrixLayer_->setBodyContentData(items, row);
    formationOpen_ = true;
    if (backButton_) {
      backButton_->setVisible(true);
      backButton_->setTouchEnabled(true);
    }
    setTabsTouchable(false);
    return;
  }
  // A rival without stored equipment gets an empty list. The back button needs no change here, as
  // opening the formation beforehand has already shown it.
  const auto stored = info->enemyEquips.find(rivalId);
  const ItemList items = stored == info->enemyEquips.end() ? ItemList{} : stored->second;
  if (!equipLayer_) {
    equipLayer_ = KvEnemyEquipLayer::createWithContentSize(size);
    placeRivalView(equipLayer_);
  }
  if (equipLayer_) equipLayer_->setBodyContentData(items, row);
  equipmentOpen_ = true;
}
