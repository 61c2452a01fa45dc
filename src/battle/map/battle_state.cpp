/*
 * Decides for each list of the map what an event leads to: a change of state, a question to the
 * controller or a rebuilt list. City lists ask on `enter` and are filled when the answer arrives
 * as an event; touching an item opens the matching stage list with the item's id. Stage lists
 * first pass every event to the shared `stageEvent` and handle tabs, back and progress themselves.
 * Events a state does not name are ignored, so an answer that arrives after the player has moved
 * on does no harm to the new list.
 */
#include "battle/map/battle_state.h"

#include <memory>

#include "battle/map/battle_body.h"
#include "battle/map/battle_controller.h"
#include "battle/map/campaign_lists.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"

// The widgets and the controller are read once, here, so the body must have created them before
// its first state. The controller is held weakly and checked again at each request.
BattleState::BattleState(KvBattleBody* body)
    : body_(body),
      list_(body->getListview()),
      firstButton_(body->getFirstButton()),
      secondButton_(body->getSecondButton()),
      thirdButton_(body->getThirdButton()),
      tabs_{firstButton_, secondButton_, thirdButton_},
      backButton_(body->getBackButton()),
      controller_(body->getBattleController()) {}

// Goes through all tabs, so the one that was bright before becomes touchable again in the same
// pass.
void BattleState::hilightButton(int index) {
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    if (engine::Button* tab = tabs_[i]) body_->setTabBright(tab, i == index);
  }
}

void BattleState::showBack(bool shown) {
  if (!backButton_) return;
  backButton_->setVisible(shown);
  backButton_->setTouchEnabled(shown);
}

template <class Next, class... Args>
void BattleState::changeTo(Args... args) {
  // The calling state has already been left when this returns, though the body keeps it alive
  // until its `execute` ends. Callers should do nothing more after it than return.
  body_->changeState(std::make_unique<Next>(body_, args...));
}

namespace {

/// Asks the controller, when it is still there.
template <class... Args>
void ask(const engine::WeakRef<KvBattleController>& controller, KvBattleBody* body, int event, Args... args) {
  if (KvBattleController* c = controller.get()) c->handEvent(event, body, args...);
}

}  // namespace

bool BattleState::stageEvent(BattleUIEvent event, int id, int fightEvent) {
  switch (event) {
    case ItemTouched:
      // In a stage list the touched id is a stage, while the same event in a city list carries a
      // city or activity.
      setStageID(id);
      ask(controller_, body_, msg::StageTimes, id);
      return true;
    case FightNow:
      // No id is passed: the controller still holds the stage from the `StageTimes` question. The
      // fight event differs by list, as an activity fight also sends its activity.
      ask(controller_, body_, fightEvent);
      return true;
    case SweepNow:
      ask(controller_, body_, msg::Sweep);
      return true;
    default:
      return false;
  }
}

// The city lists.

void NormalCityState::enter() {
  hilightButton(0);
  // The list is not filled here but on `ProgressKnown`, which comes during this call if the client
  // already has the progress.
  ask(controller_, body_, msg::CampaignProgress);
}

void NormalCityState::execute(BattleUIEvent event, int id) {
  switch (event) {
    case EliteTab:
      changeTo<EliteCityState>();
      break;
    case ActivityTab:
      changeTo<ActivityCityState>();
      break;
    case ItemTouched:
      // The tag of the touched city becomes the city id of the stage list.
      changeTo<NormalCitySubState>(id);
      break;
    case ProgressKnown:
      campaign_lists::fillCities(*body_, false);
      break;
    default:
      break;
  }
}

void EliteCityState::enter() {
  hilightButton(1);
  // The same question as for the normal list, since one reply holds the progress of both
  // campaigns.
  ask(controller_, body_, msg::CampaignProgress);
}

void EliteCityState::execute(BattleUIEvent event, int id) {
  switch (event) {
    case NormalTab:
      changeTo<NormalCityState>();
      break;
    case ActivityTab:
      changeTo<ActivityCityState>();
      break;
    case ItemTouched:
      changeTo<EliteCitySubState>(id);
      break;
    case ProgressKnown:
      campaign_lists::fillCities(*body_, true);
      break;
    default:
      break;
  }
}

void ActivityCityState::enter() {
  hilightButton(2);
  ask(controller_, body_, KvBattleController::ActivityListEvent);
}

void ActivityCityState::execute(BattleUIEvent event, int id) {
  switch (event) {
    case NormalTab:
      changeTo<NormalCityState>();
      break;
    case EliteTab:
      changeTo<EliteCityState>();
      break;
    case ItemTouched:
      changeTo<ActivityCitySubState>(id);
      break;
    case ActivitiesAllowed:
      // Items left by the previous list are cleared once, before the first fill. Each later `Tick`
      // calls the same fill without clearing.
      if (list_) list_->removeAllItems();
      body_->startUpdate();
      campaign_lists::fillActivities(*body_);
      break;
    case Tick:
      campaign_lists::fillActivities(*body_);
      break;
    default:
      break;
  }
}

// Runs before the next state's `enter`, so no tick goes on to a list that has no use for it.
void ActivityCityState::exit() { body_->stopUpdate(); }

// The stage lists. A city or activity without its row shows an empty list and asks nothing.

NormalCitySubState::NormalCitySubState(KvBattleBody* body, int cityId) : BattleState(body) { setCityID(cityId); }

void NormalCitySubState::enter() {
  // The back button belongs to the stage lists; `exit` hides it again on every way out, be it a
  // tab, back or a completed city.
  showBack(true);
  if (campaign_lists::cityRow(cityId_, false)) {
    ask(controller_, body_, msg::CityStages, cityId_);
  } else {
    campaign_lists::fillStages(*body_, cityId_, false);
  }
}

void NormalCitySubState::execute(BattleUIEvent event, int id) {
  // Must come first: it takes the stage touch and the fight or sweep that follows, and returns
  // true so that the switch below is skipped.
  if (stageEvent(event, id, msg::StageFight)) return;
  switch (event) {
    case EliteTab:
      changeTo<EliteCityState>();
      break;
    case ActivityTab:
      changeTo<ActivityCityState>();
      break;
    case Back:
    // A completed city leads back to the city list, which asks for the progress again on entry and
    // so shows the city that has just opened.
    case CityCompleted:
      changeTo<NormalCityState>();
      break;
    case StarsKnown:
    // The player stays in the city; the list is rebuilt from the progress that the controller
    // moved on just before.
    case NextStageOpened:
      campaign_lists::fillStages(*body_, cityId_, false);
      break;
    default:
      break;
  }
}

void NormalCitySubState::exit() { showBack(false); }

EliteCitySubState::EliteCitySubState(KvBattleBody* body, int cityId) : BattleState(body) { setCityID(cityId); }

void EliteCitySubState::enter() {
  showBack(true);
  // The row is looked up among the elite cities, and the flag has to match the one given to
  // `fillStages`.
  if (campaign_lists::cityRow(cityId_, true)) {
    ask(controller_, body_, msg::CityStages, cityId_);
  } else {
    campaign_lists::fillStages(*body_, cityId_, true);
  }
}

void EliteCitySubState::execute(BattleUIEvent event, int id) {
  if (stageEvent(event, id, msg::StageFight)) return;
  switch (event) {
    case NormalTab:
      changeTo<NormalCityState>();
      break;
    case ActivityTab:
      changeTo<ActivityCityState>();
      break;
    case Back:
    // Returns to the elite cities, so completing a city keeps the player in the same campaign.
    case CityCompleted:
      changeTo<EliteCityState>();
      break;
    case StarsKnown:
    case NextStageOpened:
      campaign_lists::fillStages(*body_, cityId_, true);
      break;
    default:
      break;
  }
}

void EliteCitySubState::exit() { showBack(false); }

ActivityCitySubState::ActivityCitySubState(KvBattleBody* body, int activityId) : BattleState(body) {
  // The activity id takes the place of a city id, so `getCityID` returns the activity here.
  setCityID(activityId);
}

void ActivityCitySubState::enter() {
  showBack(true);
  if (KvDataMgr::getInstance()->getActivityInfo(cityId_)) {
    // Besides asking for the stars, this leaves the activity id with the controller, which needs
    // it when the fight is sent.
    ask(controller_, body_, msg::CityStages, cityId_);
  } else {
    campaign_lists::fillActivityStages(*body_, cityId_);
  }
}

void ActivityCitySubState::execute(BattleUIEvent event, int id) {
  // Same steps as for a campaign stage, but the fight goes out as `ActivityFight`, which does not
  // update stars afterwards.
  if (stageEvent(event, id, msg::ActivityFight)) return;
  switch (event) {
    case NormalTab:
      changeTo<NormalCityState>();
      break;
    case EliteTab:
      changeTo<EliteCityState>();
      break;
    case Back:
      // Entering the activity list again restarts the minute timer that was stopped when this
      // activity was opened.
      changeTo<ActivityCityState>();
      break;
    case StarsKnown:
      campaign_lists::fillActivityStages(*body_, cityId_);
      break;
    default:
      break;
  }
}

void ActivityCitySubState::exit() { showBack(false); }
