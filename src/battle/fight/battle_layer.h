#pragma once

#include <functional>
#include <string>

#include "battle/fight/card_action_controller.h"
#include "platform/engine/animation/armature_animation.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/widget.h"

class KvCardMatrix;
class KvUpgradeLevelData;
namespace engine {
class Armature;
class Button;
class ImageView;
class Text;
}  // namespace engine

/// The full-screen layer on which one fight is shown: background, round counter, speed-up button, the two card grids
/// and the step player, then the result screen (or, for a sweep, only the list of results).
///
/// Builders create it, hand it the parts of the server's reply, a stage, a city and a callback, and call `show`.
class KvBattleLayer : public engine::Layer {
 public:
  /// What was fought; it decides which parts of the reply are applied and shown.
  enum KvBattleLayerType : int { BATTLE_STAGE = 0, BATTLE_ARENA = 1, BATTLE_GUILD = 2, BATTLE_SWEEP = 3 };

  /// Tags of the layer's buttons.
  enum ButtonTag : int {
    TAG_SPEED_UP = 1401,
    TAG_CONFIRM = 1402,
    TAG_LOTTERY_FIRST = 1403,
    TAG_LOTTERY_LAST = 1405,
    TAG_SHARE = 1406,
  };
  /// The layer's tag on the running scene.
  static constexpr int kTag = -59005;
  /// The stage of a fight that has none.
  static constexpr int kNoStage = -1919;
  /// The engine notification posted after a successful share; the share texts follow it.
  static constexpr const char* kShareNotification = "ShareOK";

  KvBattleLayer();
  ~KvBattleLayer() override;

  /// Null on failure.
  static KvBattleLayer* create();
  bool init();

  // What the builder hands over. Each setter returns the layer, for chaining.

  /// The "init" array of the fight data.
  KvBattleLayer* setMatrixData(const engine::JsonView& data);
  /// The "step" array.
  KvBattleLayer* setStepData(const engine::JsonView& data);
  /// The "round" array: indices of the steps that open a round.
  KvBattleLayer* setRoundData(const engine::JsonView& data);
  /// The "result" integer; for a sweep the whole reply data.
  KvBattleLayer* setResultData(const engine::JsonView& data);
  /// The "star" value.
  KvBattleLayer* setStarData(const engine::JsonView& data);
  /// The "dropout" object.
  KvBattleLayer* setDropData(const engine::JsonView& data);
  void setStage(int stage) { stage_ = stage; }
  /// Also puts up the city's background.
  void setCity(int city);
  void setShouldUpdateStar(bool update) { shouldUpdateStar_ = update; }
  void setBattleType(KvBattleLayerType type) { battleType_ = type; }
  /// Called with the outcome when the result screen closes.
  void setOnResultDisappearListener(std::function<void(int)> listener) { onResultDisappear_ = std::move(listener); }

  int getStage() const { return stage_; }
  int getCity() const { return city_; }
  KvBattleLayerType getBattleType() const { return battleType_; }
  bool getShouldUpdateStar() const { return shouldUpdateStar_; }
  int getSpeed() const { return speed_; }
  int getRoundCounter() const { return roundCounter_; }
  KvCardMatrix* getOwnMatrix() const { return ownMatrix_; }
  KvCardMatrix* getEnemyMatrix() const { return enemyMatrix_; }
  /// Null before `show` and on a sweep layer.
  KvCardActionController* getActionController() const { return actionController_; }
  /// The experience calculation of `analyzeResult`; null when none was made.
  KvUpgradeLevelData* getLevelUpData() const { return levelUpData_; }
  /// The loaded result layout; null until the result screen is built.
  engine::Widget* getResultWidget() const { return resultWidget_; }
  engine::Text* getRoundLabel() const { return roundLabel_; }
  engine::Button* getSpeedUpButton() const { return speedUpButton_; }
  int getSweepResult() const { return sweepResult_; }
  int getSweepBestStars() const { return sweepBestStars_; }
  int getLotteryCount() const { return lotteryCount_; }

  /// Sets up and starts the fight; a sweep only shows its results.
  void show(KvCardActionController::ActionControllerType type);
  /// Before each step of a normal fight, with the step's number from 1: advances the round label at a round's start.
  void showRound(int stepNumber);
  /// After the last step: loads the victory or defeat armature, then builds the result screen.
  void showResult();
  /// Applies the fight's experience (and level-up) to the player; `show` calls it before the playback.
  void analyzeResult();

  /// The background picture index of a city: "battle_%d.jpg".
  static int backgroundIndex(int city);
  /// The fastest playback of the role's VIP level; 1 without a VIP row.
  static int maxSpeed();
  /// Adds a fight's experience to the hero, with the new level's attributes on a level-up. Null at the level cap.
  static KvUpgradeLevelData* applyExperience(int experience);

  void startFight(float delta);
  void startSweep(float delta);
  void preload() {}
  void parseUI() {}

  /// Every button of the layer and of its result screen.
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  // The result screen.

  void showSweepResult();
  void preloadCB(float delta);
  void preloadSweepCB(float delta);
  void movementCB(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
  /// Pops the next star, then the one after, and finally starts the coin count-up.
  void showStar();
  void playStarSound();
  /// One frame of the coin count-up.
  void countCoin(float delta);
  void showShareMsg();
  void shareCB();

 private:
  void onSpeedUp();
  void showNextSpeedHint(int maximum, int heroLevel);
  void onConfirm();
  void onLottery(engine::Widget* sender);
  void setUpFight(KvCardActionController::ActionControllerType type);
  void buildResultLayout();
  /// The turning light, the sound and the armature of a victory or a defeat; after a victory of a fight the armature's
  /// end pops the stars.
  void showOutcome(bool won, bool starsAfterWin);
  void showDefeatPanel(engine::Widget* panel);
  /// The level, the experience bar (filling up through the level-ups, or set at once) and the experience gained.
  void showLevel(engine::Widget* panel, KvUpgradeLevelData* levelUp, bool runBar);
  /// Credits the dropped cards and equipment and shows them in the panel's "iv%d" places.
  void showDrops(engine::Widget* panel, const engine::JsonView& drop);
  void showSweepWin(engine::Widget* row, const engine::JsonView& fight);
  /// Keeps the stage's stars when they beat the saved ones, and tells the star soul how many were gained.
  void saveStars(int stars);
  void addLotteryCards();
  /// The gems that the next reward card costs once `opened` cards were turned.
  static int lotteryPriceOf(int opened);

  engine::JsonView matrixData_;
  engine::JsonView stepData_;
  engine::JsonView resultData_;
  engine::JsonView starData_;
  engine::JsonView dropData_;
  engine::JsonView roundData_;
  engine::Ref<engine::Text> roundLabel_;
  engine::Ref<engine::Button> speedUpButton_;
  engine::Ref<engine::ImageView> background_;
  engine::Ref<engine::Text> coinLabel_;
  engine::Ref<engine::Text> shareText_;
  engine::Ref<engine::Text> shareCoinText_;
  engine::Ref<engine::Text> shareGemText_;
  int starsToShow_ = 0;
  int nextStar_ = 1;
  int speed_ = 1;
  int stage_ = kNoStage;
  int city_ = 0;
  int roundCounter_ = 0;
  int lotteryPrice_ = 0;
  int lotteryCount_ = 0;
  int sweepResult_ = -1;
  int sweepBestStars_ = 0;
  int result_ = 0;
  bool resultRequested_ = false;
  engine::Ref<KvUpgradeLevelData> levelUpData_;
  engine::Ref<engine::Widget> resultWidget_;
  bool shouldUpdateStar_ = true;
  KvBattleLayerType battleType_ = BATTLE_STAGE;
  engine::Ref<KvCardMatrix> enemyMatrix_;
  engine::Ref<KvCardMatrix> ownMatrix_;
  engine::Ref<KvCardActionController> actionController_;
  std::function<void(int)> onResultDisappear_;
};
