/*
 * Builds the map's widgets and its controller, then turns touches, controller results and the
 * timer into events for one current state object. A touch goes through `buttonTouchHandler` to
 * `dispatch`; the state asks the controller, whose answer comes back through `updateUI` and is
 * dispatched again, often within the same call. `initTitle` has to run before `initContent`,
 * because a state picks up the controller and the list when it is constructed. State changes can
 * therefore nest inside a running `execute`, which is why left states are parked in `retired_` and
 * counted by `executing_`.
 */
#include "battle/map/battle_body.h"

#include <array>

#include "app/controller_factory.h"
#include "battle/map/battle_controller.h"
#include "battle/map/drop_pop.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/layout_reader.h"
#include "quests/guide_helper.h"
#include "ui/global_timer.h"
#include "ui/sound.h"

namespace {

constexpr std::string_view kLayout = "zel_battle.json";
constexpr std::string_view kTick = "battle_body_update";
// The activity list starts this timer once it may be shown and stops it on leaving; the other
// lists run without it.
constexpr float kTickSeconds = 60.0f;

struct TabPictures {
  std::string_view normal, pressed;
};
// The order is that of the tab buttons in `initTitle` and of the index given to `hilightButton`: 0
// normal, 1 elite, 2 activity.
constexpr std::array<TabPictures, 3> kTabs = {{
    {"btn_title_battle_1.png", "btn_title_battle_2.png"},
    {"btn_title_jingying_1.png", "btn_title_jingying_2.png"},
    {"btn_title_activity_1.png", "btn_title_activity_2.png"},
}};

constexpr engine::Size kDropSize{452, 400};
constexpr engine::Color kDropTitleColor{247, 234, 29, 255};

/// Every reply the controller may wait for; none may reach it once the map has gone.
constexpr std::array<int, 6> kControllerReplies = {msg::CampaignProgress, msg::CityStages, msg::StageTimes,
                                                   msg::StageFight,       msg::Sweep,      msg::ActivityFight};

}  // namespace

KvBattleBody* KvBattleBody::create() { return engine::makeWith<KvBattleBody>(&KvBattleBody::initDefault); }

// The members still exist while this body runs, so `controller_` can still name the handler to
// remove. The message data stored under the three ids below is dropped as well.
KvBattleBody::~KvBattleBody() {
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  for (const int id : kControllerReplies) network->unRegisterHandler(id, controller_);
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const int id : {msg::StageFight, msg::CityStages, msg::StageTimes}) data->removeMessageDataByID(id);
}

void KvBattleBody::initTitle() {
  const std::array<engine::Button*, 3> tabs = {firstButton_, secondButton_, thirdButton_};
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    engine::Button* tab = tabs[i];
    if (!tab) continue;
    tab->setVisible(true);
    tab->setTitleText("");
    tab->loadTextures(kTabs[i].normal, kTabs[i].pressed, {});
    // The first tab starts bright because `initContent` enters `NormalCityState`, which highlights
    // index 0 too.
    setTabBright(tab, i == 0);
    tab->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  if (backButton_) {
    backButton_->setTitleFontSize(30);
    backButton_->setTouchEnabled(true);
    backButton_->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // Every state keeps a weak reference taken from `getBattleController` at its construction. A
  // state built before this line would hold none and its requests would silently do nothing.
  controller_ = KvControllerFactory::createController(KvControllerFactory::BATTLE, this);
  if (controller_) addChild(controller_);
}

void KvBattleBody::setTabBright(engine::Button* tab, bool bright) {
  if (!tab) return;
  tab->setBrightStyle(bright ? engine::Button::BrightStyle::Highlight : engine::Button::BrightStyle::Normal);
  tab->setTouchEnabled(!bright);
}

void KvBattleBody::initContent() {
  // The layout comes first: the state copies `list_` in its constructor and would keep a null list
  // for its whole life otherwise.
  initUIFromJsonFile();
  sweep_ = false;
  state_ = std::make_unique<NormalCityState>(this);
  // `enter` is called after `state_` is set, since the progress may already be known and its
  // answer is dispatched to `state_`.
  state_->enter();
}

void KvBattleBody::initUIFromJsonFile() {
  engine::Widget* layout = engine::LayoutReader::load(kLayout);
  // Without a layout or content area `list_` stays null, which the users of the list have to allow
  // for.
  if (!layout || !content_) return;
  content_->addChild(layout);
  subWidget_ = layout;
  list_ = layout->findWidget<engine::ListView>("Item_List_1");
  if (!list_) return;
  list_->setDirection(engine::ScrollDirection::Vertical);
  list_->setTouchEnabled(true);
  // The shift is relative to the place given in the layout: a list at x = 20 ends up at x = 50.
  list_->setPosition(list_->getPosition() + engine::Vec2{30, 0});
}

KvBattleController* KvBattleBody::getBattleController() const {
  return dynamic_cast<KvBattleController*>(controller_.get());
}

void KvBattleBody::changeState(std::unique_ptr<BattleState> next) {
  // Before `initContent` there is no state to leave, so a change asked for that early is dropped,
  // as is a null `next`.
  if (!state_ || !next) return;
  state_->exit();
  // The old state is moved aside, not destroyed, because its `execute` is usually on the call
  // stack. Example: an elite tab touch raises `executing_` to 1, `NormalCityState` lands in
  // `retired_`, and it is freed when `dispatch` brings the count back to 0. An event nested in the
  // new state's `enter` counts 2 and back to 1, so it frees nothing.
  retired_.push_back(std::move(state_));
  state_ = std::move(next);
  state_->enter();
  if (executing_ == 0) retired_.clear();
}

void KvBattleBody::dispatch(BattleState::BattleUIEvent event, int id) {
  if (!state_) return;
  // The state may replace itself from within `execute`; it stays alive until the outermost call has returned.
  ++executing_;
  state_->execute(event, id);
  if (--executing_ == 0) retired_.clear();
}

void KvBattleBody::update(float /*elapsed*/) { dispatch(BattleState::Tick); }

void KvBattleBody::startUpdate() {
  schedule(kTick, kTickSeconds, [this](float elapsed) { update(elapsed); });
}

void KvBattleBody::stopUpdate() { unschedule(kTick); }

bool KvBattleBody::isUpdating() const { return isScheduled(kTick); }

void KvBattleBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::CampaignProgress:
      dispatch(BattleState::ProgressKnown);
      KvRookieGuideHelper::getInstance()->checkGroup();
      break;
    case msg::CityStages:
    // A replayed stage takes the same path as freshly loaded stars, so the open stage list is
    // rebuilt with its current stars.
    case KvBattleController::StageReplayed:
      dispatch(BattleState::StarsKnown);
      KvRookieGuideHelper::getInstance()->checkGroup();
      break;
    case msg::StageTimes:
      // Fights and sweeps ask the same question about free fights first; `sweep_`, set by the
      // touch, tells which of them the answer belongs to.
      dispatch(sweep_ ? BattleState::SweepNow : BattleState::FightNow);
      break;
    case KvBattleController::ActivityListEvent:
      dispatch(BattleState::ActivitiesAllowed);
      break;
    case KvBattleController::CityCompleted:
      dispatch(BattleState::CityCompleted);
      break;
    case KvBattleController::NextStageOpened:
      dispatch(BattleState::NextStageOpened);
      break;
    default:
      break;
  }
}

void KvBattleBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const int tag = sender->getTag();
  // The drop and sweep buttons carry fixed tags of their own; the stage id is the tag of the row
  // that holds them. Without a parent the id is -1.
  const auto parentTag = [sender] { return sender->getParent() ? sender->getParent()->getTag() : -1; };
  switch (tag) {
    case TAG_BODY_FIRST:
      dispatch(BattleState::NormalTab);
      break;
    case TAG_BODY_SECOND:
      dispatch(BattleState::EliteTab);
      break;
    case TAG_BODY_THIRD:
      dispatch(BattleState::ActivityTab);
      break;
    case TAG_BODY_BACK:
      dispatch(BattleState::Back);
      break;
    case TAG_DROP:
      if (!gRookieGuideEnabled) showDrops(parentTag());
      break;
    case TAG_SWEEP:
      if (gRookieGuideEnabled) break;
      // Set before the dispatch: a stage without a daily limit is answered at once, and `updateUI`
      // reads the flag during that call.
      sweep_ = true;
      dispatch(BattleState::ItemTouched, parentTag());
      break;
    default:
      // Any other tag is the id of a city, activity or stage. The flag is cleared here so that an
      // earlier sweep does not turn this touch into another one.
      sweep_ = false;
      KvRookieGuideHelper::getInstance()->clean();
      dispatch(BattleState::ItemTouched, tag);
      break;
  }
}

void KvBattleBody::showDrops(int stageId) {
  KvDropPop* popup = KvDropPop::create();
  if (!popup) return;
  popup->setBgLayoutSize(kDropSize, "")->setTitle("本关可能掉落", 26, kDropTitleColor)->setStageID(stageId)->show();
}

void KvBattleBody::_handleRateResult(bool accepted) {
  if (!accepted) return;
  KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  // A role already marked as rated only gets its local flag set; otherwise the request goes out
  // through the global timer.
  if (role->getRated()) {
    role->setLocalRated(true);
  } else {
    KvGlobalTimer::getInstance()->sendTimerEvent(KvGlobalTimer::RateMeRequest, 0);
  }
}
