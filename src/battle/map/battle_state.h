#pragma once

#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"

class KvBattleBody;
class KvBattleController;

/// One state of the campaign map: which list it shows and what each event does there. The body owns the current
/// state; a state asks the body to change to another.
class BattleState {
 public:
  /// What the body tells the current state.
  enum BattleUIEvent : int {
    NormalTab = 0,
    EliteTab = 1,
    ActivityTab = 2,
    Back = 3,
    /// A city, activity or stage touched; the id is its tag.
    ItemTouched = 4,
    Tick = 5,
    ProgressKnown = 6,
    ActivitiesAllowed = 7,
    Unused = 8,
    /// The stars are known, or an earlier stage was fought again.
    StarsKnown = 9,
    FightNow = 10,
    CityCompleted = 11,
    NextStageOpened = 12,
    SweepNow = 13,
  };

  explicit BattleState(KvBattleBody* body);
  virtual int getCityID() const { return cityId_; }
  virtual void setCityID(int id) { cityId_ = id; }
  virtual int getStageID() const { return stageId_; }
  virtual void setStageID(int id) { stageId_ = id; }
  virtual ~BattleState() = default;
  BattleState(const BattleState&) = delete;
  BattleState& operator=(const BattleState&) = delete;

  virtual void enter() = 0;
  virtual void execute(BattleUIEvent event, int id) = 0;
  virtual void exit() = 0;

  /// The tab at `index` stands out and cannot be touched; the others can.
  void hilightButton(int index);

 protected:
  /// Shows or hides the back button of a stage list.
  void showBack(bool shown);
  template <class Next, class... Args>
  void changeTo(Args... args);
  /// The touches of a stage list that every stage list answers alike: a stage asks for its free fights, after which
  /// the fight (`fightEvent`) or the sweep is asked for. False for any other event.
  bool stageEvent(BattleUIEvent event, int id, int fightEvent);

  KvBattleBody* body_;
  engine::Ref<engine::ListView> list_;
  engine::Ref<engine::Button> firstButton_;
  engine::Ref<engine::Button> secondButton_;
  engine::Ref<engine::Button> thirdButton_;
  std::vector<engine::Ref<engine::Button>> tabs_;
  engine::Ref<engine::Button> backButton_;
  engine::WeakRef<KvBattleController> controller_;
  int cityId_ = 0;
  int stageId_ = 0;
};

/// The cities of the normal campaign.
class NormalCityState : public BattleState {
 public:
  using BattleState::BattleState;
  void enter() override;
  void execute(BattleUIEvent event, int id) override;
  void exit() override {}
};

/// The cities of the elite campaign.
class EliteCityState : public BattleState {
 public:
  using BattleState::BattleState;
  void enter() override;
  void execute(BattleUIEvent event, int id) override;
  void exit() override {}
};

/// The activities with their opening times, refreshed every minute.
class ActivityCityState : public BattleState {
 public:
  using BattleState::BattleState;
  void enter() override;
  void execute(BattleUIEvent event, int id) override;
  void exit() override;
};

/// The stages of one normal city.
class NormalCitySubState : public BattleState {
 public:
  NormalCitySubState(KvBattleBody* body, int cityId);
  void enter() override;
  void execute(BattleUIEvent event, int id) override;
  void exit() override;
};

/// The stages of one elite city.
class EliteCitySubState : public BattleState {
 public:
  EliteCitySubState(KvBattleBody* body, int cityId);
  void enter() override;
  void execute(BattleUIEvent event, int id) override;
  void exit() override;
};

/// The stages of one activity.
class ActivityCitySubState : public BattleState {
 public:
  ActivityCitySubState(KvBattleBody* body, int activityId);
  void enter() override;
  void execute(BattleUIEvent event, int id) override;
  void exit() override;
};
