#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/node.h"

class KvBattleLayer;
class KvCard;
class KvCardMatrix;

/// Plays a server-computed fight back on the two card grids: preloads the skill armatures, shows the stage's story
/// before the first step, sets up each step's actor and targets and waits until every target has reported, then
/// goes on; after the last step it hands over to the fight scene's result, or in the prologue opens the main scene.
class KvCardActionController : public engine::Node {
 public:
  enum ActionControllerType { Prologue = 0, NormalFight = 1 };

  /// A controller with empty steps and result.
  static KvCardActionController* create();
  KvCardActionController();
  ~KvCardActionController() override;

  virtual float getSpeed() const { return speed_; }
  virtual void setSpeed(float speed) { speed_ = speed; }

  KvCardActionController* setMartrix(KvCardMatrix* own, KvCardMatrix* enemy);
  /// Also starts over at step 0, listens for "story_line_done" and sets the speed to 1.
  KvCardActionController* setStep(const engine::JsonView& steps);
  KvCardActionController* setResult(const engine::JsonView& result);
  KvCardActionController* setContext(KvBattleLayer* layer);
  KvCardActionController* setControllerType(ActionControllerType type);

  /// Entry point: loads every armature the steps use, then starts the fight after the last load has answered.
  void preloadArmture();
  /// Begins the current step: the story or the prologue's entrances first where due.
  void start();
  /// Plays the current step; the handler of "story_line_done".
  void storyDone();
  /// One target of the current step has finished.
  void normalHurtCB();
  /// One prologue entrance has ended.
  void appearCB(engine::Node* card);
  /// Hands over to the fight scene's result.
  void showResult();

 protected:
  /// A removed step player hears no more story ends.
  void onRemoved() override;

 public:
  /// One preload request has answered, loaded or not.
  void preloadArmtureCB(bool loaded);

  std::uint32_t getStepIndex() const { return stepIndex_; }
  int getTargetsOfStep() const { return targetsOfStep_; }
  int getTargetsReported() const { return targetsReported_; }
  int getPendingRequests() const { return pendingRequests_; }
  const engine::JsonView& getSteps() const { return steps_; }
  const engine::JsonView& getResult() const { return result_; }
  ActionControllerType getControllerType() const { return type_; }
  KvBattleLayer* getContext() const { return context_.get(); }
  KvCardMatrix* getOwnMatrix() const { return own_.get(); }
  KvCardMatrix* getEnemyMatrix() const { return enemy_.get(); }

 private:
  /// The card of a position code; null when the code names no filled card.
  KvCard* cardOf(int code) const;
  void finishStep();
  void afterLastStep();
  void prologueEntrance(int slot, float delay);
  /// The armature files of a step's skill, as the preload asks for them.
  static std::vector<std::string> filesOf(int skillId);

  float speed_ = 1;
  engine::WeakRef<KvCardMatrix> own_;
  engine::WeakRef<KvCardMatrix> enemy_;
  std::uint32_t stepIndex_ = 0;
  int targetsOfStep_ = 0;
  int targetsReported_ = 0;
  int pendingRequests_ = 0;
  engine::JsonView steps_;
  engine::JsonView result_;
  engine::WeakRef<KvBattleLayer> context_;
  ActionControllerType type_ = NormalFight;
  int entrancesDone_ = 0;
  /// Set once the preload has started the fight, so that it starts once.
  bool preloaded_ = false;
  /// Set once the final step has been handed over, so that the result comes once.
  bool finished_ = false;
};
