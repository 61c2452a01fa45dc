// The stages of a card's action: wind-up, release, attack and hurt effects, chained by armature events.
#include <algorithm>
#include <cmath>

#include "battle/fight/card.h"
#include "battle/fight/card_action_controller.h"
#include "battle/fight/card_matrix.h"
#include "data/records/skill_info.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/scene/stage.h"
#include "ui/action_util.h"
#include "ui/colors.h"
#include "ui/sound.h"

using engine::Armature;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr char Hurt1[] = "hurt1";
constexpr char Attack[] = "attack";
constexpr char Shake[] = "shake";
constexpr char FileExtension[] = ".ExportJson";
constexpr char HealFont[] = "font_add_blood.fnt";
constexpr float HealRise = 50;

constexpr int ActorZ = 51;
constexpr float WindUpDegrees = 30;
constexpr float WindUpSeconds = 0.2f;
constexpr float PulseSeconds = 0.1f;
constexpr float PlateOffset = 200;
constexpr float JoltDistance = 4;
constexpr float JoltSeconds = 0.1f;
constexpr int JoltTag = 5101;
constexpr float ProjectileSpeed = 600;
constexpr float ScreenHeight = 960;
constexpr int Columns = 3;

const engine::MovementData* firstMovement(const Armature* armature) {
  if (!armature) return nullptr;
  const engine::ArmatureDefinition& definition = armature->getArmatureData();
  // A movement without frame rate or speed counts as missing, so callers settle the targets
  // instead of waiting for events that would not come.
  if (definition.movements.empty() || definition.frameRate <= 0 || definition.movements[0].speed <= 0) return nullptr;
  return &definition.movements[0];
}

/// Whether the armature's first movement runs at all at `speed`.
bool plays(const Armature* armature, float speed) { return speed > 0 && firstMovement(armature); }

/// Whether it also ends, which is what moves a hurt effect on.
bool completes(const Armature* armature, float speed) {
  return plays(armature, speed) && !firstMovement(armature)->loop;
}

/// The frame events of that name that one pass of the first movement raises.
int eventsInOnePass(const Armature* armature, std::string_view event) {
  const engine::MovementData* movement = firstMovement(armature);
  if (!movement) return 0;
  // In a loop the key on the closing frame is left out: with a duration of 10, keys 0 to 9 count,
  // against 0 to 10 for a movement that ends.
  const int last = movement->loop ? movement->duration - 1 : movement->duration;
  int count = 0;
  for (const engine::BoneTrack& track : movement->tracks) {
    for (const engine::KeyFrame& key : track.frames) {
      if (key.event == event && key.frame <= last) ++count;
    }
  }
  return count;
}

Armature* loadArmature(const std::string& name) {
  if (name.empty() || !engine::armatureStore().addArmatureFile(name + FileExtension)) return nullptr;
  return Armature::create(name);
}

void playSound(int effect) { KvSound::getInstance()->playSfx(static_cast<KvSound::SFX>(effect)); }

}  // namespace

// Hands out the card's cached armature of that name, loading it on first use. The movement handler
// is bound once at loading, and a failed load is not cached, so the next call tries again. Callers
// must still set parent, position, scale and visibility, because a reused armature keeps those of
// its last use.
Armature* KvCard::stageArmature(const std::string& name, bool frameEvents) {
  Armature* armature = nullptr;
  if (const auto cached = armatures_.find(name); cached != armatures_.end()) {
    armature = cached->second;
  } else {
    armature = loadArmature(name);
    if (!armature) return nullptr;
    armature->getAnimation()->setMovementEventCallFunc(
        this, [this](Armature* a, engine::MovementEventType type, const std::string& movement) {
          ActionMovementCB(a, type, movement);
        });
    armatures_[name] = armature;
  }
  // Bound on every use: skills of other types share attack armatures, and the three columns leave one in the cache
  // that has no frame handler.
  if (frameEvents) {
    armature->getAnimation()->setFrameEventCallFunc(
        this, [this](Armature* a, const std::string& bone, const std::string& event, int frame) {
          ActionFrameEvent(a, bone, event, frame);
        });
  }
  return armature;
}

void KvCard::play(Armature* armature, float speed) {
  engine::ArmatureAnimation* animation = armature->getAnimation();
  animation->setSpeedScale(speed);
  animation->stop();
  animation->playByIndex(0);
}

Vec2 KvCard::offsetPosition(Node* holder, int offsetX, int offsetY) const {
  const float halfWidth = holder->getWidth() * 0.5f;
  const float halfHeight = holder->getHeight() * 0.5f;
  // An offset of -1 stands for the exact centre and is not truncated. For a holder 101 wide, -1
  // gives 50.5, while 10 gives 60.5 cut to 60.
  const float x = offsetX == -1 ? halfWidth : std::trunc(halfWidth + static_cast<float>(offsetX));
  const float y = offsetY == -1 ? halfHeight : std::trunc(halfHeight + static_cast<float>(offsetY));
  return {x, y};
}

bool KvCard::attackFlipped() const { return side_ == OwnMatrix && skill_ && skill_->getAttackFlipY() == 1; }

// Tells the controller that this card has finished its part. Each path through the stages has to
// end in one such report per target, which is why every stage that cannot play falls back to
// settling.
void KvCard::report() {
  if (KvCardActionController* controller = controller_.get()) controller->normalHurtCB();
}

void KvCard::settleAtOnce() {
  if (settled_) return;
  // Set before the report, because the controller may start the next step from inside it. With
  // hitCount_ at 0, a hurt effect still running raises hurtsPlayed_ to 1 or more and so can no
  // longer match the count and report a second time.
  settled_ = true;
  hitCount_ = 0;
  showLabel();
  report();
}

void KvCard::settleTargets() {
  // A copy: the last report may start the next step, which sets the targets anew.
  for (KvCard* target : getEnemyCards()) target->settleAtOnce();
}

// Entry of the attacker's action. Without targets the card reports for itself, since no target is
// there to do it.
void KvCard::attackStart(bool noTargets) {
  if (noTargets) {
    removeStunMark();
    report();
    return;
  }
  // Nothing would move at speed 0: the release settles the targets at once, and a plain attack still heals.
  if (speed() <= 0) {
    StartReleasing();
    return;
  }
  readyToRelease();
}

void KvCard::readyToRelease() {
  // The grid places its cards at z-order 50, so 51 lifts the acting card above its neighbours.
  if (getParent()) setLocalZOrder(ActorZ);
  if (getActionByTag(JoltTag)) {
    // A hit still jolting the card ends here, without losing its label or shifting the card.
    stopActionByTag(JoltTag);
    setPosition(joltHome_);
    for (; labelsPending_ > 0; --labelsPending_) showLabel();
  }
  stopAllActions();
  // The callback holds the card weakly, so a card that is gone by then releases nothing.
  const engine::WeakRef<KvCard> card(this);
  const engine::ActionRef release = act::call([card] {
    if (KvCard* self = card.get()) self->StartReleasing();
  });
  if (skillType_ == PlainAttack) {
    // The two sides lean in opposite directions, and the second turn undoes the first. At speed 1
    // the release follows after 0.4 seconds.
    const float degrees = side_ == EnemyMatrix ? WindUpDegrees : -WindUpDegrees;
    runAction(act::speed(
        act::sequence({act::rotateBy(WindUpSeconds, degrees), act::rotateBy(WindUpSeconds, -degrees), release}),
        speed()));
    return;
  }
  // The pulse works from the card's current scale, which is 0.7 in the nine-slot layout: it goes
  // to 0.56, then 0.84, and ends on 0.7 again.
  const float scale = getScale();
  runAction(
      act::speed(act::sequence({act::scaleTo(PulseSeconds, scale * 0.8f), act::scaleTo(PulseSeconds, scale * 1.2f),
                                act::scaleTo(PulseSeconds, scale), release}),
                 speed()));
  if (skill_ && namePlate_ && nameText_) {
    nameText_->setString(skill_->getSkillLocalName());
    nameText_->setTextColor(getColorById(skill_->getSkillColor()));
    const Vec2 home = namePlate_->getPosition();
    KvActionUtil::showSkillAction(namePlate_, home + Vec2{PlateOffset, 0}, home, speed());
  }
}

void KvCard::StartReleasing() {
  if (skillType_ == PlainAttack) {
    // The heal comes first: targets that settle at once may start the next step, which sets the sucked HP anew.
    if (suckedHp_ > 0) {
      rise(addLabel(HealFont, "+" + std::to_string(suckedHp_), false), 0, HealRise, true);
      // The bar is capped while the label shows the full amount: 90 HP of 100 with 25 sucked shows
      // +25 and ends at 100.
      hp_ = std::min(maxHp_, hp_ + suckedHp_);
      updateBar();
    }
    Armature* armature = stageArmature(releaseName_, true);
    // The hurt1 event of the release is what starts the targets. An armature that cannot play or
    // lacks that event would leave them waiting, so they are settled here.
    if (!plays(armature, speed()) || eventsInOnePass(armature, Hurt1) == 0) {
      settleTargets();
      return;
    }
    armature->setPosition({getWidth() * 0.5f, getHeight() * 0.5f});
    if (armature->getParent() != this) addChild(armature, getLocalZOrder() + 1);
    armature->setVisible(true);
    armature->setScaleY(side_ == EnemyMatrix ? -1.0f : 1.0f);
    play(armature, speed());
    return;
  }
  if (skillType_ < Projectile || skillType_ > ThreeColumns || !skill_) return;
  Armature* armature = stageArmature(releaseName_, true);
  // The skill's factor multiplies the fight speed, so a factor of 0 also counts as not playing and
  // settles the targets.
  const float releaseSpeed = speed() * static_cast<float>(skill_->getreleaseSpeed());
  // For skills the next stage hangs on the attack event instead of hurt1.
  if (!plays(armature, releaseSpeed) || eventsInOnePass(armature, Attack) == 0) {
    settleTargets();
    return;
  }
  if (armature->getParent() != this) addChild(armature, getLocalZOrder() + 1);
  armature->setVisible(true);
  armature->setPosition(offsetPosition(this, skill_->getreleasePosX(), skill_->getreleasePosY()));
  play(armature, releaseSpeed);
}

// Runs on each target for PlainAttack, Projectile and OnTarget, but once on the attacker for
// ScreenEffect and ThreeColumns, as ActionFrameEvent decides. The card's own skillType_ and skill_
// steer the stage, so a target must hold those of the skill that hits it.
void KvCard::StartAttacking() {
  // A release with several attack events calls a target again, and one that has settled must not
  // start over. The test stops at OnTarget because in the later types this card is the attacker,
  // whose own flag says nothing about its targets.
  if (settled_ && skillType_ <= OnTarget) return;
  switch (skillType_) {
    case PlainAttack:
      StartHurting();
      return;
    case Projectile: {
      KvCard* attacker = attacker_.get();
      Node* field = attacker ? attacker->getParent() : nullptr;
      Armature* armature = field && skill_ ? stageArmature(attackName_, true) : nullptr;
      // The hit comes from the end of the flight and not from an animation event, so only a
      // missing armature or field matters here, not whether the movement plays.
      if (!armature) {
        settleAtOnce();
        return;
      }
      // Hidden until the first step of the flight shows it, by which time it has been turned and
      // moved to the attacker.
      armature->setVisible(false);
      float angle = std::trunc(getAngle(attacker->getPosition(), getPosition()));
      armature->setScaleY(attackFlipped() ? -1.0f : 1.0f);
      // The mirror reverses a picture drawn along the y axis, and the extra half turn points it
      // back at the target: 30 degrees becomes 210.
      if (attackFlipped()) angle += 180;
      armature->setRotation(angle);
      if (armature->getParent() != field) {
        armature->removeFromParent();
        field->addChild(armature, getLocalZOrder() + 1);
      }
      const Vec2 from{std::trunc(attacker->getPosition().x), std::trunc(attacker->getPosition().y)};
      armature->setPosition(from);
      play(armature, speed() * static_cast<float>(skill_->getAttackSpeed()));
      const Vec2 delta = getPosition() - from;
      // The flight covers 600 units a second. From (100, 100) to (460, 580) the distance is 600,
      // so it takes 1 second, or half a second at fight speed 2. The skill's attack speed changes
      // only the animation, not the flight.
      const float seconds = std::trunc(std::sqrt(delta.x * delta.x + delta.y * delta.y)) / ProjectileSpeed;
      const engine::WeakRef<KvCard> card(this);
      armature->runAction(act::speed(
          act::sequence({act::show(), act::moveTo(seconds, getPosition()), act::callWithNode([card](Node* projectile) {
                           if (KvCard* self = card.get()) {
                             self->skillShotCB(projectile);
                           } else {
                             // With the target gone nobody takes the hit, but the projectile still
                             // has to leave the field.
                             projectile->removeFromParent();
                           }
                         })}),
          speed()));
      return;
    }
    case OnTarget: {
      Armature* armature = skill_ ? stageArmature(attackName_, true) : nullptr;
      const float attackSpeed = skill_ ? speed() * static_cast<float>(skill_->getAttackSpeed()) : 0;
      // Each hurt1 event starts one hurt effect, and the target reports when as many have ended as
      // it has hits. With 3 hits and only 2 events the count would stop at 2 and the report would
      // never come, so such an armature is not played.
      if (!plays(armature, attackSpeed) || eventsInOnePass(armature, Hurt1) < std::max(hitCount_, 1)) {
        settleAtOnce();
        return;
      }
      if (armature->getParent() != this) addChild(armature, getLocalZOrder() + 1);
      armature->setVisible(true);
      int offsetY = skill_->getAttackPosY();
      armature->setScaleY(attackFlipped() ? -1.0f : 1.0f);
      if (attackFlipped()) offsetY = -offsetY;
      armature->setPosition(offsetPosition(this, skill_->getAttackPosX(), offsetY));
      play(armature, attackSpeed);
      return;
    }
    case ScreenEffect: {
      Armature* armature = skill_ && getParent() ? stageArmature(attackName_, true) : nullptr;
      const float attackSpeed = skill_ ? speed() * static_cast<float>(skill_->getAttackSpeed()) : 0;
      if (!plays(armature, attackSpeed) || eventsInOnePass(armature, Hurt1) < std::max(hitCount_, 1)) {
        // One armature serves all targets here, so when it cannot play they are all settled, not
        // just one card.
        settleTargets();
        return;
      }
      if (armature->getParent() != getParent()) {
        armature->removeFromParent();
        getParent()->addChild(armature, getLocalZOrder() + 1);
      }
      armature->setVisible(true);
      int offsetY = skill_->getAttackPosY();
      armature->setScaleY(attackFlipped() ? -1.0f : 1.0f);
      // For an attacker of the own side the height is measured from the other end of the screen:
      // 300 becomes 660. Half the card's height is added to that by offsetPosition.
      if (side_ == OwnMatrix) offsetY = static_cast<int>(ScreenHeight - static_cast<float>(skill_->getAttackPosY()));
      armature->setPosition(offsetPosition(this, skill_->getAttackPosX(), offsetY));
      play(armature, attackSpeed);
      return;
    }
    case ThreeColumns:
      placeThreeColumns(skill_ ? speed() * static_cast<float>(skill_->getAttackSpeed()) : 0);
      return;
    default:
      return;
  }
}

// Plays one copy of the attack over each column of the opposing side. The first copy drives the
// hits, so only its failure settles the targets; if a later one cannot be loaded, the effect just
// has fewer columns.
void KvCard::placeThreeColumns(float attackSpeed) {
  Node* field = getParent();
  const KvCardActionController* controller = controller_.get();
  KvCardMatrix* opposite =
      controller ? (side_ == EnemyMatrix ? controller->getOwnMatrix() : controller->getEnemyMatrix()) : nullptr;
  for (int column = 0; column < Columns; ++column) {
    // Each column has an armature of its own; the cache keeps the last.
    Armature* armature = field && skill_ ? loadArmature(attackName_) : nullptr;
    if (!armature) {
      if (column == 0) settleTargets();
      return;
    }
    if (column == 0) {
      if (!plays(armature, attackSpeed) || eventsInOnePass(armature, Hurt1) < std::max(hitCount_, 1)) {
        settleTargets();
        return;
      }
      // Only the first column gets a frame handler. The three copies raise the same events, so
      // with a handler on each, 2 hits would start 6 hurt effects per target.
      armature->getAnimation()->setFrameEventCallFunc(
          this, [this](Armature* a, const std::string& bone, const std::string& event, int frame) {
            ActionFrameEvent(a, bone, event, frame);
          });
    }
    armature->getAnimation()->setMovementEventCallFunc(
        this, [this](Armature* a, engine::MovementEventType type, const std::string& movement) {
          ActionMovementCB(a, type, movement);
        });
    armatures_[attackName_] = armature;
    field->addChild(armature, getLocalZOrder() + 1);
    armature->setVisible(true);
    // Slots 1 to 3 are the front row, one per column, and lend their x to the copies. Without a
    // controller x is 0.
    const KvCard* below = opposite ? opposite->getCardFromMatrix(column + 1) : nullptr;
    const float x = below ? std::trunc(below->getPosition().x) : 0;
    float y = static_cast<float>(skill_->getAttackPosY());
    // This card is the attacker, so the enemy side is tested. Projectile and OnTarget run on the
    // target and therefore test the own side, through attackFlipped. A y of 300 becomes 660.
    if (side_ == EnemyMatrix && skill_->getAttackFlipY() == 1) {
      armature->setScaleY(-1);
      y = std::trunc(ScreenHeight - y);
    }
    armature->setPosition({x, y});
    play(armature, attackSpeed);
  }
}

// Plays the hurt effect on a target. Plain attacks chain their hits: the end of one effect calls
// this again until all hits are played, and the call after the last one reports. With 2 hits that
// makes three calls, and with none the first call reports at once.
void KvCard::StartHurting() {
  if (settled_) return;
  if (skillType_ == PlainAttack) {
    if (hurtsPlayed_ >= hitCount_) {
      report();
      return;
    }
    ++hurtsPlayed_;
    Armature* armature = stageArmature(hurtName_, false);
    if (!completes(armature, speed())) {
      settleAtOnce();
      return;
    }
    armature->setPosition({getWidth() * 0.5f, getHeight() * 0.5f});
    if (armature->getParent() != this) addChild(armature, getLocalZOrder() + 1);
    armature->setVisible(true);
    play(armature, speed());
    return;
  }
  if (skillType_ > ThreeColumns || !skill_) return;
  Armature* armature = nullptr;
  if (skillType_ == Projectile) {
    // A projectile lands once, so a single effect stands for all hits and its end reports without
    // counting.
    hurtsPlayed_ = hitCount_;
    armature = stageArmature(hurtName_, false);
  } else {
    // Each hit loads an armature of its own, because the next hurt1 event can come while the last
    // effect still runs. Restarting a shared one would lose its end, and the count would fall
    // short.
    armature = loadArmature(hurtName_);
    if (armature) {
      armature->getAnimation()->setMovementEventCallFunc(
          this, [this](Armature* a, engine::MovementEventType type, const std::string& movement) {
            ActionMovementCB(a, type, movement);
          });
    }
  }
  const float hurtSpeed = speed() * static_cast<float>(skill_->getHurtSpeed());
  // A looping hurt effect never ends and so would never report, hence the stricter test than for
  // release and attack.
  if (!completes(armature, hurtSpeed)) {
    settleAtOnce();
    return;
  }
  if (armature->getParent() != this) addChild(armature, getLocalZOrder() + 1);
  armature->setVisible(true);
  int offsetY = skill_->getHurtPosY();
  if (attackFlipped()) offsetY = -offsetY;
  armature->setPosition(offsetPosition(this, skill_->getHurtPosX(), offsetY));
  play(armature, hurtSpeed);
}

void KvCard::shake() {
  engine::Scene* scene = engine::runningScene();
  if (scene) KvActionUtil::shakeAction(scene, false, hitCount_, scene->getPosition());
}

// Turns the events of the release and attack armatures into the next stage. One handler serves
// both, so they are told apart by armature name, and the same event name means different things in
// each.
void KvCard::ActionFrameEvent(Armature* armature, const std::string& /*bone*/, const std::string& event,
                              int /*frame*/) {
  const std::string& name = armature->getArmatureName();
  const bool release = name == releaseName_;
  const bool attack = name == attackName_;
  switch (skillType_) {
    case PlainAttack:
      // Only the first hurt1 starts the targets, since StartHurting chains the further hits by
      // itself. A second one would start another chain on the same counters.
      if (release && event == Hurt1 && firstHurtPending_) {
        firstHurtPending_ = false;
        for (KvCard* target : getEnemyCards()) target->StartAttacking();
      }
      return;
    case Projectile:
      if (!release) return;
      if (event == Attack) {
        for (KvCard* target : getEnemyCards()) target->StartAttacking();
      } else if (event == Shake) {
        shake();
      }
      return;
    case OnTarget:
      if (release && event == Attack) {
        for (KvCard* target : getEnemyCards()) target->StartAttacking();
      } else if (attack && event == Hurt1) {
        StartHurting();
      } else if (attack && event == Shake) {
        shake();
      }
      return;
    case ScreenEffect:
    case ThreeColumns:
      if (release && event == Attack) {
        StartAttacking();
      } else if (attack && event == Hurt1) {
        // Every hurt1 of the shared attack armature counts as one hit on each target.
        for (KvCard* target : getEnemyCards()) target->StartHurting();
      } else if (attack && event == Shake) {
        shake();
      }
      return;
    default:
      return;
  }
}

void KvCard::ActionMovementCB(Armature* armature, engine::MovementEventType type, const std::string& /*movement*/) {
  const std::string& name = armature->getArmatureName();
  const bool plain = skillType_ == PlainAttack;
  if (type == engine::MovementEventType::Start) {
    if (name == releaseName_) {
      playSound(plain ? KvSound::SfxAttackNormal : (skill_ ? skill_->getReleaseSFX() : -1));
    } else if (name == hurtName_) {
      playSound(plain ? KvSound::SfxSkillHurt1 : (skill_ ? skill_->getHurtSFX() : -1));
      // The jolt and label are tied to the start of the effect, so each hurt effect that plays
      // brings one of each.
      hurt();
    }
    // Not part of the chain above: an attack armature that shares its name with the release or
    // hurt one plays both sounds.
    if (name == attackName_ && !plain && skill_) playSound(skill_->getAttackSFX());
    return;
  }
  if (type != engine::MovementEventType::Complete || skillType_ < PlainAttack || skillType_ > ThreeColumns) return;
  // Hidden rather than removed, because cached armatures are shown again on their next use.
  armature->setVisible(false);
  const bool hurtDone = name == hurtName_;
  switch (skillType_) {
    case PlainAttack:
      if (hurtDone) StartHurting();
      return;
    case Projectile:
      if (hurtDone) report();
      return;
    case OnTarget:
      // The comparison is for equality, so only the effect that completes the count reports: with
      // 3 hits, the third.
      if (hurtDone && ++hurtsPlayed_ == hitCount_) report();
      return;
    default:
      if (hurtDone) {
        // These hurt armatures were loaded for one hit and are not in the cache, so they leave the
        // card when done. The attack armatures below hang on the field and leave it likewise, each
        // column on its own.
        armature->removeFromParent();
        if (++hurtsPlayed_ == hitCount_) report();
      } else if (name == attackName_) {
        armature->removeFromParent();
      }
      return;
  }
}

void KvCard::skillShotCB(Node* projectile) {
  if (projectile) projectile->removeFromParent();
  StartHurting();
}

// Pushes the card 4 units away from the opposing side and back, showing the damage label at the
// turning point, 0.1 seconds in at speed 1.
void KvCard::hurt() {
  const Vec2 jolt{0, side_ == OwnMatrix ? -JoltDistance : JoltDistance};
  const engine::WeakRef<KvCard> card(this);
  // Hits can overlap, so home is noted only when no jolt is running; otherwise a shifted position
  // would be kept, and readyToRelease would put the card back in the wrong place.
  if (!getActionByTag(JoltTag)) joltHome_ = getPosition();
  ++labelsPending_;
  runAction(act::tagged(JoltTag, act::speed(act::sequence({act::moveBy(JoltSeconds, jolt), act::call([card] {
                                                             KvCard* self = card.get();
                                                             // A count of 0 means readyToRelease has already
                                                             // shown the outstanding labels, and another one here
                                                             // would be a double.
                                                             if (!self || self->labelsPending_ == 0) return;
                                                             --self->labelsPending_;
                                                             self->showLabel();
                                                           }),
                                                           act::moveBy(JoltSeconds, jolt * -1.0f)}),
                                            speed())));
}
