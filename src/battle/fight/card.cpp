/*
 * Prepares a card for one step of a fight and shows what a hit does to it. setSkillID picks the
 * effect names and counts the hits; that count splits the HP change into parts and decides when
 * death may show. showLabel turns the card's step values into rising icons and numbers, and each
 * number ends in labelDone, which calls die once the last hit has been shown. Labels, icons and
 * marks are added to the card's parent, so the step values must be set and the card must have a
 * parent before showLabel runs.
 */
#include "battle/fight/card.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/fight/card_action_controller.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "data/records/skill_info.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/drawing/bitmap_font.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "ui/character_animation_builder.h"
#include "ui/colors.h"
#include "ui/sound.h"

using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr char HurtSheet[] = "effect_hurt_90.plist";
constexpr char HpBackground[] = "battle_blood_progress_bar_bkg.png";
constexpr char HpBar[] = "battle_blood_progress_bar.png";
constexpr char NamePlate[] = "battle_skill_name_bkg.png";
constexpr char DeathMark[] = "icon_battle_die.png";
constexpr char AddFont[] = "font_add_blood.fnt";
constexpr char ReduceFont[] = "font_reduce_blood.fnt";
constexpr char BuffFont[] = "fnt_add_def.fnt";
constexpr char SuckIcon[] = "font_xixue.png";
constexpr char BreakIcon[] = "font_pofang.png";
constexpr char StunIcon[] = "font_xuanyun.png";
constexpr char StunFrames[] = "effect_xuanyun_%d.png";
constexpr int StunFrameCount = 6;
constexpr float StunFrameSeconds = 0.1f;

// LabelZ and DeathZ order nodes beside the card in its parent, so numbers draw over a death mark.
// PlateZ orders children inside the portrait and does not compete with them.
constexpr int LabelZ = 101;
constexpr int DeathZ = 51;
constexpr int PlateZ = 100;
constexpr float LabelRise = 50;
constexpr float StunRise = 80;
constexpr float LabelSeconds = 0.5f;
// Shorter than LabelSeconds, so a following icon starts while the one before is still rising.
constexpr float IconGap = 0.2f;
constexpr float AppearScale = 6.0f;
constexpr float AppearSeconds = 0.14285715f;
constexpr float AppearHold = 1.0f;

constexpr float Degrees = 180.0f / 3.14159f;

}  // namespace

KvCard* KvCard::create() { return engine::makeWith<KvCard>(&KvCard::init); }

KvCard* KvCard::createWithFile(std::string_view name) { return engine::makeWith<KvCard>(&KvCard::initWithFile, name); }

KvCard::KvCard() = default;

KvCard::~KvCard() {
  skill_ = nullptr;
  armatures_.clear();
}

bool KvCard::init() {
  // The hit effects' frames; a missing sheet is logged and the hits show without them.
  engine::spriteFrames().addSheet(HurtSheet);
  return true;
}

bool KvCard::initWithFile(std::string_view name) { return init() && setPicture(name); }

void KvCard::setController(KvCardActionController* controller) { controller_ = controller; }

// Held as weak references: a target destroyed during the action simply drops out of getEnemyCards.
void KvCard::setEnemyCards(std::vector<KvCard*> targets) { targets_.assign(targets.begin(), targets.end()); }

std::vector<KvCard*> KvCard::getEnemyCards() const {
  std::vector<KvCard*> cards;
  for (const auto& target : targets_) {
    if (KvCard* card = target.get()) cards.push_back(card);
  }
  return cards;
}

// May be called again for a new unit: the HP bar and name plate are children of the portrait, so
// removing the old portrait takes them along. Without a new portrait the old one stays untouched.
void KvCard::setContent(KvServerBaseItemInfo* item) {
  engine::Sprite* portrait = KvDataMgr::getInstance()->constructCardWithFrame(item);
  if (!portrait) return;
  if (portrait_) portrait_->removeFromParent();
  portrait_ = portrait;
  portrait->setPosition({getWidth() * 0.5f, getHeight() * 0.5f});
  addChild(portrait);

  hpBackground_ = engine::Sprite::create(HpBackground);
  hpBar_ = engine::LoadingBar::create(HpBar, 100);
  namePlate_ = engine::Sprite::create(NamePlate);
  nameText_ = engine::Text::create("", 28);
  const float backgroundHeight = hpBackground_ ? hpBackground_->getHeight() : 0;
  // Centred under the portrait, with the top edge of the bar's background touching the portrait's
  // lower edge. The name plate shares this point and stays hidden at first.
  const Vec2 barPoint{portrait->getWidth() * 0.5f, -backgroundHeight * 0.5f};
  if (hpBackground_) {
    hpBackground_->setPosition(barPoint);
    portrait->addChild(hpBackground_, 0);
  }
  if (hpBar_) {
    hpBar_->setAnchorPoint({0.5f, 0.5f});
    hpBar_->setPosition(barPoint);
    portrait->addChild(hpBar_, 1);
  }
  if (namePlate_) {
    nameText_->setPosition({namePlate_->getWidth() * 0.5f, namePlate_->getHeight() * 0.5f});
    namePlate_->addChild(nameText_);
    namePlate_->setVisible(false);
    namePlate_->setPosition(barPoint);
    portrait->addChild(namePlate_, PlateZ);
  }
  // The new bar was created at 100, so it must be brought to the HP already held. This lets setHp
  // come before or after setContent.
  updateBar();
}

void KvCard::setHp(int hp) {
  maxHp_ = hp;
  hp_ = hp;
  updateBar();
}

// Every counter restarts here, for actor and target alike. The hit count must be zero before
// calcFramEvtNumber, which only adds to it. The stun mark is left alone, so it lasts from one step
// to the next.
void KvCard::setSkillID(int skillId) {
  hitCount_ = 0;
  hurtsPlayed_ = 0;
  labelsDone_ = 0;
  firstHurtPending_ = true;
  settled_ = false;
  skill_ = nullptr;
  // An id without a record plays as the plain attack, so that its HP changes still apply.
  KvSkillInfo* skill = skillId != 0 ? KvDataMgr::getInstance()->getSkillInfo(skillId) : nullptr;
  if (!skill) {
    skillType_ = PlainAttack;
    releaseName_ = fmt::format("effect_knife_{}", 1);
    attackName_ = releaseName_;
    hurtName_ = fmt::format("effect_hurt_{}", 1);
  } else {
    skill_ = skill;
    skillType_ = skill->getSkillType();
    attackName_ = skill->getAttackName();
    releaseName_ = skill->getReleaseName();
    hurtName_ = skill->getHurtName();
  }
  calcFramEvtNumber();
}

// Sums the events over all movements and bones, so two bones with one "hurt1" each make two hits.
// If the name is empty or the armature cannot be loaded, the count stays 0, and perHitValue then
// gives the whole change at once.
void KvCard::calcFramEvtNumber() {
  if (attackName_.empty() || !engine::armatureStore().addArmatureFile(attackName_ + ".ExportJson")) return;
  const engine::ArmatureData* data = engine::armatureStore().getArmatureData(attackName_);
  if (!data) return;
  for (const engine::MovementData& movement : data->definition().movements) {
    for (const engine::BoneTrack& track : movement.tracks) {
      for (const engine::KeyFrame& key : track.frames) {
        if (key.event == "hurt1") ++hitCount_;
      }
    }
  }
}

float KvCard::speed() const {
  const KvCardActionController* controller = controller_.get();
  return controller ? controller->getSpeed() : 1.0f;
}

// A change of -100 over 3 hits gives -33 each, -99 in all; a heal of 100 gives 34 each, and
// applyHp caps the total at the maximum.
int KvCard::perHitValue() const {
  if (hitCount_ == 0) return hurtedHp_;
  // Single precision, rounded up per hit: a kill split into hits can leave the unit standing, as the server shows.
  return static_cast<int>(std::ceil(static_cast<float>(hurtedHp_) / static_cast<float>(hitCount_)));
}

// Only the upper end is capped: 950 of 1000 plus 100 gives 1000. HP may fall below zero, which
// updateBar shows as an empty bar and labelDone takes as death.
void KvCard::applyHp(int value) {
  hp_ = std::min(maxHp_, hp_ + value);
  updateBar();
}

void KvCard::updateBar() {
  if (!hpBar_) return;
  float percent = 0;
  if (maxHp_ >= 1) {
    // Cut down to a whole percent, so 199 of 200 shows 99, and 1 of 200 shows 0 although the unit
    // still stands.
    percent = static_cast<float>(static_cast<int>(static_cast<float>(hp_) / static_cast<float>(maxHp_) * 100.0f));
  }
  hpBar_->setPercent(std::max(percent, 0.0f));
}

// Places the label beside the card rather than inside it, so hiding the card does not hide the
// label. Returns null when the card has no parent; rise accepts that, but labelDone is then not
// called for it.
Node* KvCard::addLabel(std::string_view font, const std::string& text, bool hidden) {
  Node* parent = getParent();
  if (!parent) return nullptr;
  // Without its font the label still rises and ends, so that the card can still die.
  Node* label = engine::BitmapLabel::create(text, font);
  if (!label) label = Node::create();
  label->setPosition(getPosition());
  label->setVisible(!hidden);
  parent->addChild(label, LabelZ);
  return label;
}

// Shows the node after the delay, lifts it and hands it to labelDone or spriteDone. Only number
// and buff labels pass isLabel, because icons must not count towards the hits that death waits
// for.
void KvCard::rise(Node* node, float delay, float height, bool isLabel) {
  if (!node) return;
  // The node belongs to the parent and can outlive the card. In that case the callback only
  // removes the node.
  const engine::WeakRef<KvCard> card(this);
  const auto done = [card, isLabel](Node* risen) {
    if (KvCard* self = card.get()) {
      isLabel ? self->labelDone(risen) : self->spriteDone(risen);
    } else {
      risen->removeFromParent();
    }
  };
  // The speed wraps the whole sequence, so waits and rises shrink together: at speed 2 a 0.2 s gap
  // and a 0.5 s rise take 0.1 s and 0.25 s.
  node->runAction(act::speed(act::sequence({delay > 0 ? act::delay(delay) : nullptr, act::show(),
                                            act::moveBy(LabelSeconds, {0, height}), act::callWithNode(done)}),
                             speed()));
}

void KvCard::addIcon(std::string_view picture, float delay, float height) {
  Node* parent = getParent();
  engine::Sprite* icon = parent ? engine::Sprite::create(picture) : nullptr;
  if (!icon) return;
  icon->setPosition(getPosition() + Vec2{0, icon->getHeight() * 0.5f});
  // Hidden until its turn; the show action in rise reveals it after the delay.
  icon->setVisible(false);
  parent->addChild(icon, LabelZ);
  rise(icon, delay, height, false);
}

void KvCard::makeStunMark(Vec2 point) {
  Node* parent = getParent();
  if (!parent) return;
  engine::Sprite* mark = engine::Sprite::create();
  mark->setPosition(point);
  parent->addChild(mark, LabelZ);
  // Passes frames 0 to 5, 0.1 s each, as an endless loop. Without the frames an empty sprite is
  // still kept as the mark, so the card counts as marked.
  if (engine::ActionRef frames = KvCharacterAnimationBuilder::sharedBuilder()->animationWithFrame(
          StunFrames, 0, StunFrameCount - 1, StunFrameSeconds)) {
    mark->runAction(act::forever(frames));
  }
  stunMark_ = mark;
}

void KvCard::removeStunMark() {
  if (!stunMark_) return;
  stunMark_->stopAllActions();
  stunMark_->removeFromParent();
  stunMark_ = nullptr;
}

// Shows one hit. With a skill record a defence gain goes before an attack gain, and either one
// replaces the HP number and leaves HP unchanged. Without a record the icons come first and the
// number follows them.
void KvCard::showLabel() {
  const int value = perHitValue();
  // A change of exactly 0 uses the reduce font.
  const std::string_view hpFont = hurtedHp_ > 0 ? AddFont : ReduceFont;
  if (skill_) {
    if (addedDef_ >= 1) {
      rise(addLabel(BuffFont, fmt::format("DEF+{}", addedDef_), false), 0, LabelRise, true);
    } else if (addedAtk_ >= 1) {
      rise(addLabel(BuffFont, fmt::format("ATK+{}", addedAtk_), false), 0, LabelRise, true);
    } else {
      rise(addLabel(hpFont, fmt::format("{}", value), false), 0, LabelRise, true);
      // A talent shows its numbers but leaves the HP as it is.
      if (skill_->getSkillID() >= 0) applyHp(value);
    }
    return;
  }

  // Each icon shown pushes the next one back by 0.2 s. With all three, they start at 0, 0.2 and
  // 0.4 s and the number at 0.6 s; with none, the number starts at once.
  float delay = 0;
  if (suckedHp_ > 0) {
    addIcon(SuckIcon, 0, LabelRise);
    delay = IconGap;
  }
  if (armourBroken_) {
    addIcon(BreakIcon, delay, LabelRise);
    delay += IconGap;
  }
  // A card that already carries a mark gets neither a second mark nor another icon, and the number
  // does not wait for one.
  if (stunned_ && !stunMark_) {
    // This sprite is only measured, to put the mark half the icon's height above the card; addIcon
    // creates the one that is shown.
    if (engine::Sprite* probe = engine::Sprite::create(StunIcon)) {
      addIcon(StunIcon, delay, StunRise);
      makeStunMark(getPosition() + Vec2{0, probe->getHeight() * 0.5f});
    } else {
      makeStunMark(getPosition());
    }
    delay += IconGap;
  }
  rise(addLabel(hpFont, fmt::format("{}", value), true), delay, LabelRise, true);
  // HP and bar change at once, while the number may still be waiting. Death is left to labelDone,
  // so the card stays visible until its numbers have risen.
  applyHp(value);
}

void KvCard::labelDone(Node* label) {
  if (label) label->removeFromParent();
  ++labelsDone_;
  // With 3 hits, a card whose HP is gone after the second still waits for the third label. With a
  // hit count of 0 the first label is enough.
  if (hp_ <= 0 && labelsDone_ >= hitCount_) die();
}

void KvCard::spriteDone(Node* sprite) {
  if (sprite) sprite->removeFromParent();
}

void KvCard::die() {
  if (Node* parent = getParent()) {
    if (engine::Sprite* mark = engine::Sprite::create(DeathMark)) {
      mark->setPosition(getPosition());
      parent->addChild(mark, DeathZ);
    }
  }
  // Hidden, not removed: the card keeps its place in the parent. The stun mark is a separate node
  // there and has to be removed on its own.
  setVisible(false);
  removeStunMark();
}

void KvCard::appearEffect(AppearCallback callback, float delay) {
  appearCallback_ = std::move(callback);
  // Taken before the scale is enlarged, because the card shrinks back to exactly this value.
  appearScale_ = getScale();
  setScale(AppearScale);
  const engine::WeakRef<KvCard> card(this);
  // Not wrapped in the fight speed. With a delay of 1 s the card lands and sounds after about 1.14
  // s, and the callback runs about 1 s later. A card hidden beforehand stays hidden through the
  // delay.
  runAction(act::sequence({act::delay(delay), act::show(), act::scaleTo(AppearSeconds, appearScale_), act::call([card] {
                             if (KvCard* self = card.get()) self->appearWithSound();
                           }),
                           act::delay(AppearHold), act::call([card] {
                             if (KvCard* self = card.get()) self->appearEffectDone();
                           })}));
}

void KvCard::appearWithSound() { KvSound::getInstance()->playSfx(KvSound::SfxStarCount); }

void KvCard::appearEffectDone() { engine::callCopy(appearCallback_, this); }

void KvCard::shakeScreen() {
  engine::Scene* scene = engine::runningScene();
  Node* layer = scene ? scene->getChildByTag(-59005) : nullptr;
  if (!layer) return;
  constexpr float Step = 0.05f;
  const Vec2 home = layer->getPosition();
  layer->runAction(act::sequence({act::moveTo(Step, home + Vec2{5, 0}), act::moveTo(Step, home + Vec2{-5, 0}),
                                  act::moveTo(Step, home + Vec2{0, 5}), act::moveTo(Step, home + Vec2{0, -5})}));
}

float getAngle(Vec2 from, Vec2 to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // On an axis the quotient below would be degenerate or lose its sign, so atan2 with x first
  // gives the angle from straight up: right is 90, down 180, left -90, and equal points give 0.
  if (dx == 0 || dy == 0) return std::atan2(dx, dy) * Degrees;
  // The steepness above the horizontal, from 0 to 90, which is then placed by quadrant. For 45
  // degrees, up-right gives 45, down-right 135, down-left 225 and up-left 315.
  const float a = std::atan(std::fabs(dy) / std::fabs(dx)) * Degrees;
  if (dy > 0) return dx > 0 ? 90 - a : 270 + a;
  return dx < 0 ? 270 - a : 90 + a;
}
