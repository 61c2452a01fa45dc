/*
 * Drives the compound screen between an idle look, where a fragment is picked, and a running look
 * with a countdown. initTitle makes the controller, initContent builds the widgets and asks for
 * the running compound, and later replies arrive in updateUI, which chooses the look. The selected
 * package id and card id tie the steps together: the list sets them, the buttons send them, and a
 * running compound overwrites them. The countdown ends by asking the server again, and the answer
 * decides whether the success picture plays or the timer starts anew.
 */
#include "growth/compound/he_ceng_body.h"

#include "app/controller_factory.h"
#include "app/scenes/scene_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "data/tables/config_records.h"
#include "growth/compound/compound_controller.h"
#include "growth/compound/he_ceng_list_view.h"
#include "growth/evolve/jinhua_result.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/layout_reader.h"
#include "quests/guide_helper.h"
#include "ui/action_util.h"
#include "ui/colors.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kLayout = "zel_heceng_1.json";
constexpr const char* kRowTemplate = "zel_hero_list_item_1.json";
constexpr const char* kResultPicture = "compound_success.png";
constexpr char kCountDown[] = "heceng_count_down";
/// Replies the screen withdraws when it goes; 281 is asked by no screen, but its handler goes too.
constexpr int kOwnReplies[] = {msg::CompoundList, msg::Compound, msg::CompoundSpeedUp, msg::CompoundUnused281};
constexpr engine::Color kOwned{24, 245, 123, 255};
constexpr engine::Color kMissing{239, 25, 25, 255};
constexpr engine::Color kGrey{100, 100, 100, 255};
constexpr int kListZ = 100;
constexpr int kFirstRows = 20, kMoreRows = 10;
/// The list covers the screen's own panels, and its rows stand in the middle of it.
constexpr engine::Color kListBackdrop{24, 18, 44, 240};
constexpr float kListMargin = 30;
constexpr float kFlySeconds = 0.3f;
constexpr float kLevelRise = 10;
// The order matters: showGoalCharacterViewWithConditionView fills entries 0 to 3 with numbers and
// 4 and 5 with skills, and the layout code raises entry 0.
constexpr const char* kInfo[] = {"JinHua_Info_Level_Value", "JinHua_Info_Hp_Value",      "JinHua_Info_Atk_Value",
                                 "JinHua_Info_Def_Value",   "JinHua_Info_Skill01_Value", "JinHua_Info_Skill02_Value"};

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

// Serves for fragments and for their goals alike, as a key for table lookups and pictures. The
// card id is narrowed to 32 bits, the package id keeps its 64.
engine::Ref<KvServerBaseItemInfo> cardRecord(std::uint64_t packageId, std::int64_t cardId) {
  engine::Ref<KvServerBaseItemInfo> item = KvServerBaseItemInfo::create();
  item->setItemServerType(ItemType::Card);
  item->setItemLocalID(static_cast<std::int32_t>(cardId));
  item->setItemServerID(packageId);
  return item;
}

// A missing parent or label is skipped, so a layout without one of the names still shows the rest.
void setText(engine::Widget* parent, const char* name, const std::string& value) {
  if (auto* label = parent ? parent->findWidget<engine::Text>(name) : nullptr) label->setString(value);
}

void setSkill(engine::Widget* info, const char* name, const KvSkillInfo* skill) {
  auto* label = info ? info->findWidget<engine::Text>(name) : nullptr;
  if (!label) return;
  // An absent skill leaves no name of the goal shown before.
  label->setString(skill ? skill->getSkillLocalName() : "");
  if (skill) label->setTextColor(getColorById(skill->getSkillColor()));
}

// Touch follows visibility, so the hidden one of the start and speed-up buttons does not react.
void setShown(engine::Widget* widget, bool shown) {
  if (!widget) return;
  widget->setVisible(shown);
  widget->setTouchEnabled(shown);
}

void tintFirstChild(engine::Node* node) {
  if (!node) return;
  const std::vector<engine::Node*> children = node->getChildren();
  if (!children.empty()) children.front()->setColor(kGrey);
}

}  // namespace

KvHeCengBody* KvHeCengBody::create() { return engine::makeWith<KvHeCengBody>(&KvBodyLayer::initDefault); }

// Withdraws the handlers and drops stored replies, so that an answer still on its way is not
// delivered to a screen that is gone.
KvHeCengBody::~KvHeCengBody() {
  for (const int id : kOwnReplies) {
    KvNetworkMgr::getInstance()->unRegisterHandler(id);
    data().removeMessageDataByID(id);
  }
}

void KvHeCengBody::initTitle() {
  if (firstButton_) {
    firstButton_->loadTextures("btn_table_compound_1.png", "btn_table_compound_2.png", {});
    firstButton_->setTitleText("");
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
    firstButton_->setVisible(true);
  }
  // With the root cleared, initUIFromJsonFile builds the layout again; with the selection at 0,
  // the start button asks for a fragment first.
  root_ = nullptr;
  list_ = nullptr;
  selectedPackageId_ = 0;
  selectedCardId_ = 0;
  // Must come before initContent, which sends its first request through this controller.
  controller_ = KvControllerFactory::createController(KvControllerFactory::COMPOUND, this);
  if (controller_) addChild(controller_);
}

void KvHeCengBody::initContent() {
  initUIFromJsonFile();
  if (controller_) controller_->handEvent(msg::CompoundList, this);
}

void KvHeCengBody::initUIFromJsonFile() {
  // A root already present means the widgets are wired. A second pass would add the listeners
  // again and raise the level label by another 10.
  if (root_ || !content_) return;
  root_ = engine::LayoutReader::load(kLayout);
  if (!root_) return;
  root_->setAnchorPoint({0, 0});
  root_->setPosition({0, 0});
  root_->setVisible(true);
  content_->addChild(root_);
  const auto handler = [this](engine::Widget* w, engine::TouchEventType t) { buttonTouchHandler(w, t); };

  head_ = root_->findWidget("HeCeng_Head");
  info_ = root_->findWidget("ImageView_Hero_Info_Bg_Left");
  if (info_) {
    info_->requestAnimation(true, kFlySeconds, engine::AnimationDirection::Left);
    if (engine::Widget* level = info_->findWidget(kInfo[0])) level->setPositionY(level->getPosition().y + kLevelRise);
  }
  conditions_ = root_->findWidget("HeCeng_condition_Panel");
  if (conditions_) conditions_->requestAnimation(true, kFlySeconds, engine::AnimationDirection::Right);
  for (int i = 0; i < kSlots; ++i) {
    const std::string number = std::to_string(i + 1);
    // Layout names count from 1 and the arrays from 0: slot 0 is HeCeng_Button_1 with HeCeng_Tv1.
    slots_[i] = root_->findWidget<engine::Button>("HeCeng_Button_" + number);
    slotTexts_[i] = root_->findWidget<engine::Text>("HeCeng_Tv" + number);
    if (slots_[i]) {
      // No tag is set here for the slots; a tag other than 2001 or 2002 reaches the default branch
      // of buttonTouchHandler, which asks for the cards.
      slots_[i]->addTouchEventListener(this, handler);
      KvActionUtil::wrapFadeAction(slots_[i]->findWidget("Button_add_iv_" + number));
    }
  }
  timer_ = root_->findWidget("ImageView_Hero_Timer");
  timerText_ = root_->findWidget<engine::Text>("JinHua_Time_Hint_Hero");
  if (timer_) timer_->requestAnimation(true, kFlySeconds, engine::AnimationDirection::Right);
  speedUp_ = root_->findWidget<engine::Button>("HeCeng_SpeedUp");
  confirm_ = root_->findWidget<engine::Button>("HeCeng_Confirm");
  if (speedUp_) {
    speedUp_->setTag(TagSpeedUp);
    speedUp_->addTouchEventListener(this, handler);
  }
  if (confirm_) {
    confirm_->setTag(TagConfirm);
    confirm_->addTouchEventListener(this, handler);
  }
}

// Acts when the touch ends, so one tap sends one request and plays one sound.
void KvHeCengBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TagSpeedUp:
      // While a compound runs, showRunning has stored its ids as the selection, so these are the
      // ids of the running compound.
      if (controller_) controller_->handEvent(msg::CompoundSpeedUp, this, selectedPackageId_, selectedCardId_);
      break;
    case TagConfirm:
      if (selectedPackageId_ == 0 || selectedCardId_ == 0) {
        KvPopUp::show(text("str_hint_no_card", "请先选择要合成的碎片!"), true);
      } else if (controller_) {
        controller_->handEvent(msg::Compound, this, selectedPackageId_, selectedCardId_);
      }
      break;
    default:
      // The list does not open here but when updateUI receives msg::Cards.
      KvSceneController::getInstance()->getCards(this);
      break;
  }
}

void KvHeCengBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::CompoundList:
    case KvCompoundController::kReAsk: {
      const KvCompoundUIData* running = data().getMyCompoundData();
      // Nothing runs when there is no record or both ids are 0. After a countdown this means the
      // compound is done, so the success picture plays; on opening it means the idle look.
      if (!running || (running->getCompoundingCardID() == 0 && running->getCompoundingPkgID() == 0)) {
        if (messageId == KvCompoundController::kReAsk) {
          finished();
        } else {
          cleanUI();
          select(0, 0);
        }
        return;
      }
      // Set before showRunning, because the countdown it starts works on this value. A re-ask that
      // still finds a compound running therefore goes on with the server's remaining time.
      secondsLeft_ = static_cast<float>(running->getCompoundingLeftTime());
      showRunning(running->getCompoundingPkgID(), running->getCompoundingCardID());
      break;
    }
    case msg::Compound: {
      engine::Ref<KvServerBaseItemInfo> fragment = cardRecord(selectedPackageId_, selectedCardId_);
      const KvItemDetailInfo* detail = data().getItemDetailInfoByID(fragment);
      const KvVipInfo* vip = data().getVipInfo(-1);
      // The start reply is not used for the time, which comes from the table and the VIP factor:
      // 600 seconds at a factor of 0.8 give 480. Without VIP data the factor is 1, without a table
      // row the time is 0.
      secondsLeft_ =
          static_cast<float>(detail ? detail->getItemLocalCompoundTime() : 0) * (vip ? vip->getTimeDiscount() : 1.0f);
      showRunning(selectedPackageId_, selectedCardId_);
      break;
    }
    case msg::CompoundSpeedUp:
      finished();
      break;
    case msg::Cards: {
      const ItemList fragments = data().getFragmentsWithoutRedStone();
      if (fragments.empty()) {
        KvPopUp::show(text("str_hint_no_card_crap", "没有可用的卡牌!"), true);
        return;
      }
      openList(fragments);
      KvRookieGuideHelper::getInstance()->checkGroup();
      break;
    }
    default:
      break;
  }
}

// A 0 in either id counts as no selection for the start button.
void KvHeCengBody::select(std::uint64_t packageId, std::int64_t cardId) {
  selectedPackageId_ = packageId;
  selectedCardId_ = cardId;
}

void KvHeCengBody::showRunning(std::uint64_t packageId, std::int64_t cardId) {
  select(packageId, cardId);
  showCardHeChengView(cardRecord(packageId, cardId));
  runCountDown();
}

// Reached by a speed-up while the timer is still ticking as well as by a re-ask after it stopped.
// Stopping it here keeps a finished compound from asking the server again.
void KvHeCengBody::finished() {
  cleanUI();
  select(0, 0);
  stopCountDown();
  result_ = jinhua_result::play(this, kResultPicture, KvSound::SfxComb,
                                [this](engine::Node* node) { resultAnimationDone(node); });
}

void KvHeCengBody::openList(const ItemList& fragments) {
  const engine::Size size = content_ ? content_->getContentSize() : engine::Size{640, 640};
  KvHeCengListView* list = KvHeCengListView::createWithContentSize(size);
  if (!list) return;
  list->setBody(this);
  if (content_) list->setPosition(content_->getPosition());
  list->fill(kListBackdrop);
  if (engine::Widget* view = list->getListView()) {
    // The margin is taken off both sides: a width of 640 leaves 580 for the rows, starting at 30.
    view->setContentSize({size.width - 2 * kListMargin, view->getContentSize().height});
    view->setPosition({kListMargin, view->getPosition().y});
  }
  // A list still open from an earlier tap is taken off first, so that two lists never lie over
  // each other.
  if (list_) list_->removeFromParent();
  addChild(list, kListZ);
  list->setVisible(true);
  list->setDataSet(fragments, kFirstRows, kMoreRows, engine::LayoutReader::load(kRowTemplate));
  list_ = list;
}

// Does nothing without a table row for the fragment. The goal is looked up through the fragment's
// goal id, while the slots show the fragment itself and compare the number owned with the number
// needed.
void KvHeCengBody::showGoalCharacterViewWithConditionView(KvServerBaseItemInfo* fragment, bool withSlots) {
  if (!fragment) return;
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(fragment);
  if (!detail) return;
  engine::Ref<KvServerBaseItemInfo> goal =
      cardRecord(fragment->getItemServerID(), detail->getItemLocalCompoundGoalId());
  if (head_) {
    // A new goal replaces the picture of the one before.
    head_->removeAllNodes();
    if (engine::Sprite* picture = data().constructCardWithFrame(goal)) {
      const engine::Size size = head_->getContentSize();
      picture->setPosition({size.width / 2, size.height / 2});
      head_->addNode(picture);
    }
  }
  if (const KvItemDetailInfo* goalDetail = data().getItemDetailInfoByID(goal)) {
    setText(info_, kInfo[0], formatText("%ld", long(goalDetail->getItemLocalLevel())));
    setText(info_, kInfo[1], formatText("%ld", long(goalDetail->getItemLocalHp())));
    setText(info_, kInfo[2], formatText("%ld", long(goalDetail->getItemLocalAtk())));
    setText(info_, kInfo[3], formatText("%ld", long(goalDetail->getItemLocalDef())));
    setSkill(info_, kInfo[4], goalDetail->getItemLocalSkillInfo01());
    setSkill(info_, kInfo[5], goalDetail->getItemLocalSkillInfo02());
  }
  if (!withSlots) return;
  const int owned = data().getFragmentNumber(fragment);
  const int needed = detail->getItemLocalCompoundNum();
  for (int i = 0; i < kSlots; ++i) {
    // Each slot is emptied before it is decided whether it is needed, so nothing of an earlier,
    // larger recipe stays behind.
    if (slotTexts_[i]) slotTexts_[i]->setVisible(false);
    engine::Button* slot = slots_[i];
    if (!slot) continue;
    slot->setTouchEnabled(true);
    slot->removeAllNodes();
    // With 3 needed, slots 0 to 2 are filled and slot 3 stays empty; with 6 needed, all four are
    // filled.
    if (needed <= kSlots && i >= needed) continue;
    engine::Sprite* head = data().constructHeadWihtFrame(fragment);
    if (head) {
      const engine::Size size = slot->getContentSize();
      head->setPosition({size.width / 2, size.height / 2});
      slot->addNode(head);
    }
    engine::Text* count = slotTexts_[i];
    // With 2 owned and 4 needed, slots 0 and 1 show 1/1, while slots 2 and 3 show 0/1 with a grey
    // head.
    const bool have = i < owned;
    if (!have) tintFirstChild(head);
    if (count) {
      count->setVisible(true);
      count->setString(have ? "1/1" : "0/1");
      count->setTextColor(have ? kOwned : kMissing);
    }
  }
}

// The slots stop taking touches, so no other fragment can be picked from them while the speed-up
// button relies on the selection.
void KvHeCengBody::showCardHeChengView(KvServerBaseItemInfo* compounding) {
  showGoalCharacterViewWithConditionView(compounding, false);
  if (conditions_) conditions_->setVisible(false);
  for (const auto& slot : slots_) {
    if (slot) slot->setTouchEnabled(false);
  }
  if (timer_) timer_->setVisible(true);
  setShown(confirm_, false);
  setShown(speedUp_, true);
}

// Undoes what showCardHeChengView hides and locks, and empties the slots. The selection is left
// alone; callers that want none follow with select(0, 0).
void KvHeCengBody::cleanUI() {
  if (conditions_) conditions_->setVisible(true);
  for (int i = 0; i < kSlots; ++i) {
    if (slots_[i]) {
      slots_[i]->setTouchEnabled(true);
      slots_[i]->removeAllNodes();
    }
    if (slotTexts_[i]) slotTexts_[i]->setVisible(false);
  }
  if (timer_) timer_->setVisible(false);
  setShown(confirm_, true);
  setShown(speedUp_, false);
}

void KvHeCengBody::updateUiFromListIndex(KvServerBaseItemInfo* fragment) {
  if (!fragment) return;
  // Holds the record until the end of the method, even if removing the list lets go of the data it
  // came from.
  engine::Ref<KvServerBaseItemInfo> keep(fragment);
  select(fragment->getItemServerID(), fragment->getItemLocalID());
  showGoalCharacterViewWithConditionView(fragment, true);
  if (list_) list_->removeFromParent();
  list_ = nullptr;
}

void KvHeCengBody::runCountDown() {
  // Drops a countdown already running, so a second start does not take two seconds off per second.
  unschedule(kCountDown);
  schedule(kCountDown, 1.0f, [this](float elapsed) { startCountDown(elapsed); });
}

void KvHeCengBody::stopCountDown() { unschedule(kCountDown); }

void KvHeCengBody::startCountDown(float /*elapsed*/) {
  // Takes off a fixed second per tick, whatever time really passed. From 3 the text shows 2, then
  // 1, and the third tick reaches 0.
  secondsLeft_ -= 1.0f;
  if (secondsLeft_ <= 0) {
    // Stopped before asking, so that no further request goes out while the answer is awaited;
    // updateUI starts it again if the compound still runs.
    stopCountDown();
    if (controller_) controller_->handEvent(KvCompoundController::kReAsk, this);
    return;
  }
  if (timerText_) timerText_->setString(formatTime(int(secondsLeft_)));
}

// Runs when the success picture has finished; the guide is checked after the picture is off the
// screen.
void KvHeCengBody::resultAnimationDone(engine::Node* node) {
  if (node) node->removeFromParent();
  KvRookieGuideHelper::getInstance()->checkGroup();
}
