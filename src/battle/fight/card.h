#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/armature.h"
#include "platform/engine/core/geometry.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/text.h"

class KvCardActionController;
class KvServerBaseItemInfo;
class KvSkillInfo;

/// One unit standing on a battle grid while a fight plays back: its framed portrait with an HP bar, and its part of
/// a step, as the actor (wind-up, release, attack effects) or as a target (hit effects, labels, HP, death). The
/// stages are chained by the armatures' "hurt1", "attack" and "shake" frame events and their start and complete
/// events; a target that has finished its hits reports to the controller.
class KvCard : public engine::Sprite {
 public:
  /// The grid the card stands on: own at the bottom of the screen, enemy at the top.
  enum CardMatrixType { OwnMatrix = 0, EnemyMatrix = 1 };
  /// Skill types of the skill table.
  enum SkillKind { PlainAttack = 0, Projectile = 1, OnTarget = 2, ScreenEffect = 3, ThreeColumns = 4 };
  using AppearCallback = std::function<void(engine::Node* card)>;

  /// Null if initialisation fails.
  static KvCard* create();
  /// A card showing a picture file; null when it cannot be had.
  static KvCard* createWithFile(std::string_view name);

  KvCard();
  ~KvCard() override;
  bool init();
  bool initWithFile(std::string_view name);

  /// Builds the framed portrait, the HP bar and the skill-name plate of a unit; nothing when there is no portrait.
  void setContent(KvServerBaseItemInfo* item);
  /// Prepares an action with that skill (actor and targets alike): 0 or an id without a record is the plain attack.
  void setSkillID(int skillId);

  /// Sets both the maximum and the current HP.
  void setHp(int hp);
  int getHp() const { return hp_; }
  int getMaxHp() const { return maxHp_; }
  /// The HP change this card takes in the present step: negative for damage, positive for a heal.
  void setHurtedHp(int change) { hurtedHp_ = change; }
  int getHurtedHp() const { return hurtedHp_; }
  void setAddedDef(int value) { addedDef_ = value; }
  int getAddedDef() const { return addedDef_; }
  void setAddedAtk(int value) { addedAtk_ = value; }
  int getAddedAtk() const { return addedAtk_; }
  void setSuckeddHp(int value) { suckedHp_ = value; }
  int getSuckeddHp() const { return suckedHp_; }
  void setIsSwim(bool stunned) { stunned_ = stunned; }
  bool getIsSwim() const { return stunned_; }
  void setIsBreakDef(bool broken) { armourBroken_ = broken; }
  bool getIsBreakDef() const { return armourBroken_; }
  void setAttackColor(int color) { attackColor_ = color; }
  int getAttackColor() const { return attackColor_; }
  void setController(KvCardActionController* controller);
  KvCardActionController* getController() const { return controller_.get(); }
  void setCardMatrixType(CardMatrixType side) { side_ = side; }
  CardMatrixType getCardMatrixType() const { return side_; }
  /// The targets of the present action when this card acts.
  void setEnemyCards(std::vector<KvCard*> targets);
  std::vector<KvCard*> getEnemyCards() const;
  /// The acting card when this card is a target.
  void setAttacker(KvCard* attacker) { attacker_ = attacker; }
  KvCard* getAttacker() const { return attacker_.get(); }

  int getSkillType() const { return skillType_; }
  /// Hits each target takes: the "hurt1" frame events of the skill's attack armature.
  int getHitCount() const { return hitCount_; }
  int getHurtsPlayed() const { return hurtsPlayed_; }
  int getLabelsDone() const { return labelsDone_; }
  const std::string& getReleaseName() const { return releaseName_; }
  const std::string& getAttackName() const { return attackName_; }
  const std::string& getHurtName() const { return hurtName_; }
  /// Null for the plain attack.
  KvSkillInfo* getSkillInfo() const { return skill_; }
  /// The looping stun animation, or null.
  engine::Node* getStunMark() const { return stunMark_.get(); }
  engine::Node* getPortrait() const { return portrait_; }
  engine::LoadingBar* getHpBar() const { return hpBar_; }
  engine::Sprite* getSkillNamePlate() const { return namePlate_; }
  engine::Text* getSkillNameText() const { return nameText_; }

  /// Actor entry: with targets the wind-up begins; without, a stun mark goes and one completion is reported.
  void attackStart(bool noTargets);
  /// The prologue entrance: shown after `delay` seconds from six times its scale; `callback` gets the card at the end.
  void appearEffect(AppearCallback callback, float delay);
  /// Shows the death mark in the card's place and hides the card.
  void die();

  // The stages of an action, each started by the one before or by an armature event.
  void readyToRelease();
  void StartReleasing();
  void StartAttacking();
  void StartHurting();
  void ActionFrameEvent(engine::Armature* armature, const std::string& bone, const std::string& event, int frame);
  void ActionMovementCB(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
  void skillShotCB(engine::Node* projectile);
  void hurt();
  void showLabel();
  void labelDone(engine::Node* label);
  void spriteDone(engine::Node* sprite);
  void appearWithSound();
  void appearEffectDone();
  /// Counts the "hurt1" frame events of the attack armature into the hit count.
  void calcFramEvtNumber();
  /// Kept without a caller: does nothing.
  void asyncLoadArmture() {}
  /// Kept without a caller: moves the fight scene layer (the running scene's child -59005) in four small steps.
  void shakeScreen();

 private:
  engine::Armature* stageArmature(const std::string& name, bool frameEvents);
  /// Plays movement 0 of a stage armature at `speed`.
  void play(engine::Armature* armature, float speed);
  /// A target whose effects cannot run takes its whole change in one label and reports once.
  void settleAtOnce();
  void settleTargets();
  void report();
  float speed() const;
  int perHitValue() const;
  /// Applies one hit's value to HP and moves the bar.
  void applyHp(int value);
  void updateBar();
  engine::Node* addLabel(std::string_view font, const std::string& text, bool hidden);
  void rise(engine::Node* node, float delay, float height, bool isLabel);
  void addIcon(std::string_view picture, float delay, float height);
  void makeStunMark(engine::Vec2 point);
  void removeStunMark();
  engine::Vec2 offsetPosition(engine::Node* holder, int offsetX, int offsetY) const;
  /// Whether this card's target side is flipped: an own-side card whose skill flips its attack.
  bool attackFlipped() const;
  void shake();
  void placeThreeColumns(float speed);

  engine::Ref<engine::Sprite> hpBackground_;
  engine::Ref<engine::Node> stunMark_;
  engine::Ref<engine::LoadingBar> hpBar_;
  engine::Ref<engine::Sprite> namePlate_;
  engine::Ref<engine::Text> nameText_;
  engine::Ref<engine::Node> portrait_;
  AppearCallback appearCallback_;
  float appearScale_ = 1;
  int maxHp_ = 0;
  int hp_ = 0;
  int hurtedHp_ = 0;
  int addedDef_ = 0;
  int addedAtk_ = 0;
  int suckedHp_ = 0;
  bool stunned_ = false;
  bool armourBroken_ = false;
  int hitCount_ = 0;
  int hurtsPlayed_ = 0;
  int labelsDone_ = 0;
  int attackColor_ = 0;
  engine::WeakRef<KvCardActionController> controller_;
  CardMatrixType side_ = OwnMatrix;
  int skillType_ = PlainAttack;
  std::string releaseName_;
  std::string attackName_;
  std::string hurtName_;
  bool firstHurtPending_ = false;
  /// Set once this card has taken its whole change at once in the present action; later events pass it by.
  bool settled_ = false;
  /// Hits whose jolt has not shown its label yet, and where the card stood before them.
  int labelsPending_ = 0;
  engine::Vec2 joltHome_;
  std::map<std::string, engine::Ref<engine::Armature>, std::less<>> armatures_;
  engine::Ref<KvSkillInfo> skill_;
  std::vector<engine::WeakRef<KvCard>> targets_;
  engine::WeakRef<KvCard> attacker_;
};

/// The clockwise rotation in degrees from straight up that turns an effect drawn pointing up towards `to`.
float getAngle(engine::Vec2 from, engine::Vec2 to);
