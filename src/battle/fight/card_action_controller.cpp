/*
 * Drives a fight as a loop of callbacks, one step at a time. Once the preload has answered, start
 * runs a story or entrance where one is due, and storyDone then reads the step, fills in its cards
 * and starts the actor. Each target reports through normalHurtCB, and the last report lets
 * finishStep advance the index and call start again. setStep must come before preloadArmture,
 * since it supplies the steps, clears the counters and registers for the end of a story.
 */
#include "battle/fight/card_action_controller.h"

#include <fmt/format.h>

#include "app/scene_mgr.h"
#include "battle/fight/battle_layer.h"
#include "battle/fight/card.h"
#include "battle/fight/card_matrix.h"
#include "battle/story/story_line.h"
#include "data/data_mgr.h"
#include "data/records/skill_info.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/core/notification_center.h"

namespace {

// Position codes below 21 belong to the own grid and the rest to the enemy's. The slot is the
// remainder by the side's base: 13 is own slot 3, 23 is enemy slot 3.
constexpr int FirstEnemyCode = 21;
constexpr int OwnSlotBase = 10;
constexpr int EnemySlotBase = 20;
constexpr int EntrancesBeforeAllies = 3;
constexpr int WakeStep = 0;
constexpr int AlliesStep = 3;
constexpr int FeignStep = 6;

}  // namespace

KvCardActionController* KvCardActionController::create() { return engine::make<KvCardActionController>(); }

KvCardActionController::KvCardActionController() = default;

// The observer captures a bare pointer to this object, so it must be gone before the object is.
KvCardActionController::~KvCardActionController() { engine::notifications().removeAllObservers(this); }

void KvCardActionController::onRemoved() { engine::notifications().removeAllObservers(this); }

KvCardActionController* KvCardActionController::setMartrix(KvCardMatrix* own, KvCardMatrix* enemy) {
  own_ = own;
  enemy_ = enemy;
  return this;
}

KvCardActionController* KvCardActionController::setStep(const engine::JsonView& steps) {
  steps_ = steps;
  stepIndex_ = 0;
  targetsOfStep_ = 0;
  targetsReported_ = 0;
  pendingRequests_ = 0;
  entrancesDone_ = 0;
  preloaded_ = false;
  finished_ = false;
  engine::notifications().addObserver(this, story::LineDone, [this](engine::Object*) { storyDone(); });
  speed_ = 1.0f;
  return this;
}

KvCardActionController* KvCardActionController::setResult(const engine::JsonView& result) {
  result_ = result;
  return this;
}

KvCardActionController* KvCardActionController::setContext(KvBattleLayer* layer) {
  context_ = layer;
  return this;
}

KvCardActionController* KvCardActionController::setControllerType(ActionControllerType type) {
  type_ = type;
  return this;
}

// An unknown id asks for nothing here; KvCard::setSkillID loads the attack armature it needs when
// the step is set up.
std::vector<std::string> KvCardActionController::filesOf(int skillId) {
  if (skillId == 0) return {fmt::format("effect_knife_{}.ExportJson", 1), fmt::format("effect_hurt_{}.ExportJson", 1)};
  std::vector<std::string> files;
  const KvSkillInfo* skill = KvDataMgr::getInstance()->getSkillInfo(skillId);
  if (!skill) return files;
  for (const std::string& name : {skill->getReleaseName(), skill->getAttackName(), skill->getHurtName()}) {
    if (!name.empty()) files.push_back(name + ".ExportJson");
  }
  return files;
}

void KvCardActionController::preloadArmture() {
  std::vector<std::string> requests;
  for (const engine::JsonView& step : steps_.elements()) {
    for (std::string& file : filesOf(step["b"].asInt())) requests.push_back(std::move(file));
  }
  // The full count is set before the first request goes out, so an early answer cannot bring it to
  // zero too soon. Repeated files are counted each time: two plain attacks make four requests and
  // expect four answers.
  pendingRequests_ = static_cast<int>(requests.size());
  if (requests.empty()) {
    preloaded_ = true;
    start();
    return;
  }
  // A failed load answers too, and no answer reaches a step player that has gone.
  for (const std::string& file : requests) {
    engine::armatureStore().addArmatureFileAsync(file, this, [this](bool loaded) { preloadArmtureCB(loaded); });
  }
}

void KvCardActionController::preloadArmtureCB(bool /*loaded*/) {
  // Holds the count before this answer: four requests see 4, 3, 2 and 1, and only the last one
  // starts the fight.
  const int before = pendingRequests_--;
  if (before > 1 || preloaded_) return;
  preloaded_ = true;
  start();
}

void KvCardActionController::start() {
  if (type_ == NormalFight) {
    // The stage story belongs before the first step only; later steps of a normal fight go
    // straight on to be played.
    if (stepIndex_ != 0) {
      storyDone();
      return;
    }
    if (KvBattleLayer* layer = context_.get()) KvStoryLine::show(layer->getStage());
    return;
  }
  KvCardMatrix* enemy = enemy_.get();
  if (stepIndex_ == WakeStep) {
    for (int slot : {1, 3, 5}) {
      if (KvCard* card = enemy ? enemy->getCardFromMatrix(slot) : nullptr) card->setVisible(true);
    }
    prologueEntrance(2, 1.0f);
  } else if (stepIndex_ == AlliesStep) {
    // Three staggered entrances; appearCB waits for all of them before the story goes on.
    prologueEntrance(1, 0.2f);
    prologueEntrance(3, 0.5f);
    prologueEntrance(5, 0.8f);
  } else {
    // No entrance is due at this step, so appearCB is called directly and picks either a story
    // line or the step itself.
    appearCB(nullptr);
  }
}

void KvCardActionController::prologueEntrance(int slot, float delay) {
  KvCardMatrix* own = own_.get();
  KvCard* card = own ? own->getCardFromMatrix(slot) : nullptr;
  // A card that cannot enter still counts, so that the prologue goes on.
  if (!card) {
    appearCB(nullptr);
    return;
  }
  // The card may outlive this step player: an entrance that ends after it has gone reaches nothing.
  const engine::WeakRef<KvCardActionController> player(this);
  card->appearEffect(
      [player](engine::Node* entered) {
        if (KvCardActionController* self = player.get()) self->appearCB(entered);
      },
      delay);
}

void KvCardActionController::appearCB(engine::Node* /*card*/) {
  if (stepIndex_ == AlliesStep) {
    // Entrances 1 and 2 return here and the third shows the line. The step index cannot move
    // meanwhile, because the step is played only after that line ends.
    if (++entrancesDone_ < EntrancesBeforeAllies) return;
    KvStoryLine::show(KvStoryLine::PrologueAllies);
  } else if (stepIndex_ == FeignStep) {
    KvStoryLine::show(KvStoryLine::PrologueFeign);
  } else if (stepIndex_ == WakeStep) {
    KvStoryLine::show(KvStoryLine::PrologueWake);
  } else {
    storyDone();
  }
}

KvCard* KvCardActionController::cardOf(int code) const {
  KvCardMatrix* grid = code < FirstEnemyCode ? own_.get() : enemy_.get();
  const int slot = code < FirstEnemyCode ? code % OwnSlotBase : code % EnemySlotBase;
  KvCard* card = grid ? grid->getCardFromMatrix(slot) : nullptr;
  // Only a card that this fight has filled takes part.
  return card && card->getController() == this ? card : nullptr;
}

// Sets up everything the cards need before the actor starts. In a step, "a" is the actor's code,
// "b" the skill, "c" the target codes, "d" one set of changes per target, and "e" the effects
// shared by all targets.
void KvCardActionController::storyDone() {
  if (finished_) return;
  const int steps = steps_.size();
  // Reached with index 0 when the fight has no steps at all; it then ends at once.
  if (stepIndex_ >= static_cast<std::uint32_t>(steps)) {
    afterLastStep();
    return;
  }
  const bool normal = type_ == NormalFight;
  if (normal) {
    if (KvBattleLayer* layer = context_.get()) layer->showRound(static_cast<int>(stepIndex_) + 1);
  }
  const engine::JsonView step = steps_[stepIndex_];
  const int actorCode = step["a"].asInt();
  KvCard* actor = cardOf(actorCode);
  if (!actor) {
    // A step without its actor is passed over. In a normal fight the next step starts within this
    // same call.
    finishStep();
    return;
  }
  actor->setCardMatrixType(actorCode < FirstEnemyCode ? KvCard::OwnMatrix : KvCard::EnemyMatrix);
  // Cleared before the targets are filled in, so an actor that is also its own target keeps itself
  // as attacker.
  actor->setAttacker(nullptr);

  const int skillId = step["b"].asInt();
  const engine::JsonView effects = step["e"];
  const bool hasEffects = !effects.isNull();
  std::vector<KvCard*> targets;
  const std::vector<engine::JsonView> codes = step["c"].elements();
  // The index runs over the codes, not the cards found, so that "d" stays aligned: if the first of
  // two targets is absent, the second still takes the second change.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i].asInt();
    KvCard* target = cardOf(code);
    if (!target) continue;
    const engine::JsonView change = step["d"][i];
    target->setCardMatrixType(code < FirstEnemyCode ? KvCard::OwnMatrix : KvCard::EnemyMatrix);
    target->setHurtedHp(change[0].asInt());
    target->setAddedDef(change[1].asInt());
    target->setAddedAtk(change[2].asInt());
    if (normal) {
      // Written in every step of a normal fight, also when "e" is null, because the card would
      // otherwise keep the effects of an earlier step.
      target->setIsBreakDef(hasEffects && effects[2].asInt() != 0);
      target->setSuckeddHp(hasEffects ? effects[1].asInt() : 0);
      target->setIsSwim(hasEffects && effects[0].asInt() != 0);
    }
    target->setSkillID(skillId);
    target->setAttacker(actor);
    targets.push_back(target);
  }
  actor->setSkillID(skillId);
  actor->setEnemyCards(targets);
  if (normal) actor->setSuckeddHp(hasEffects ? effects[1].asInt() : 0);

  // Counts only the cards found, since an absent one can never report. It must be set before
  // attackStart, which may lead to reports.
  targetsOfStep_ = static_cast<int>(targets.size());
  targetsReported_ = 0;
  if (targets.empty()) {
    // The actor drops its stun mark and reports once, which ends the step.
    actor->attackStart(true);
    return;
  }
  // A skill type outside 0 to 4 ends the step without starting the actor, so the prepared changes
  // are not played.
  if (actor->getSkillType() < KvCard::PlainAttack || actor->getSkillType() > KvCard::ThreeColumns) {
    finishStep();
    return;
  }
  actor->attackStart(false);
}

void KvCardActionController::normalHurtCB() {
  if (finished_) return;
  // With three targets the first two reports return here. Each target must report exactly once, or
  // the step would end early or not at all. A step without targets expects 0, so the actor's
  // single report ends it.
  if (++targetsReported_ < targetsOfStep_) return;
  finishStep();
}

void KvCardActionController::finishStep() {
  // Advanced before start, which chooses the story, the entrance or the next step by this index.
  ++stepIndex_;
  targetsReported_ = 0;
  if (stepIndex_ < static_cast<std::uint32_t>(steps_.size())) {
    start();
  } else {
    afterLastStep();
  }
}

void KvCardActionController::afterLastStep() {
  // Both storyDone and finishStep can lead here; the flag lets the result or the main scene open
  // once, and makes later story ends and reports do nothing.
  if (finished_) return;
  finished_ = true;
  if (type_ == Prologue) {
    KvSceneMgr::launchMain();
  } else {
    showResult();
  }
}

void KvCardActionController::showResult() {
  if (KvBattleLayer* layer = context_.get()) layer->showResult();
}
