/*
 * Plays a fight from JSON data: it places the units of both sides, hands the steps to an action
 * controller and shows the round counter and speed button. The setters store the data and must be
 * called before show(), which reads it at once. For a normal fight show() books the result,
 * creates the controller, fills the two matrices and starts playing after a short delay; a sweep
 * skips all of that and goes to startSweep(). Experience is therefore credited before the first
 * step is seen. The chosen speed is shared by the button picture, the role record and the
 * controller, and has to change in all three together.
 */
#include "battle/fight/battle_layer.h"

#include <algorithm>

#include "battle/fight/card_matrix.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "growth/formulas.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "social/share/umeng_facade.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"
#include "ui/text.h"

using namespace engine;

namespace {

constexpr int kBackgrounds = 18;
/// The prologue's boss stands in the enemy's middle slot, larger than the others.
constexpr int kPrologueBossCode = 25;
constexpr float kPrologueBossScale = 1.2f;

// State 1 is the normal picture and state 2 the pressed one: speed 2 when pressed gives
// btn_speedup_2_2.png.
std::string speedUpPicture(int speed, int state) { return formatText("btn_speedup_%d_%d.png", speed, state); }

/// Whether every unit of a side stands in slots 1 to 6; the own side's codes are below 21.
bool sixSlots(const JsonView& units, bool own, bool prologue) {
  for (const JsonView& unit : units.elements()) {
    const int code = unit["a"].asInt();
    if ((code < 21) != own) continue;
    if (prologue && code == kPrologueBossCode) continue;
    // Slot 7 starts at code 17 on the own side and at 27 on the enemy's. A single unit there makes
    // the answer false, while a side without units counts as fitting into six slots.
    if (code >= (own ? 17 : 27)) return false;
  }
  return true;
}

}  // namespace

KvBattleLayer::KvBattleLayer() = default;

// The observer's callback captures this layer, so it must be removed before the layer is gone.
KvBattleLayer::~KvBattleLayer() { notifications().removeObserver(this, kShareNotification); }

KvBattleLayer* KvBattleLayer::create() { return makeWith<KvBattleLayer>(&KvBattleLayer::init); }

bool KvBattleLayer::init() {
  notifications().addObserver(this, kShareNotification, [this](Object*) { shareCB(); });
  KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  speed_ = role ? role->getMySpeedUp() : 1;
  // The speed becomes part of the button's picture name and is passed to the controller, so a
  // missing role or a stored value below 1 starts at 1.
  if (speed_ < 1) speed_ = 1;
  setContentSize({640, 960});

  roundLabel_ = Text::create("1/30", 28);
  roundLabel_->getRenderer()->enableShadow({2, -4}, 0.8f, 2);
  // Anchored at the right edge, so the text grows to the left when the counter reaches two digits.
  roundLabel_->setAnchorPoint({1.0f, 0.5f});
  // A few units in from the corner, so that the shadow is not cut off by the screen's edge.
  roundLabel_->setPosition({640 - 8, 960 - roundLabel_->getHeight() * 0.5f});
  addChild(roundLabel_, 1);

  speedUpButton_ = Button::create(speedUpPicture(speed_, 1), speedUpPicture(speed_, 2));
  speedUpButton_->setTag(TAG_SPEED_UP);
  speedUpButton_->setTouchEnabled(true);
  // The layer's buttons share one handler, which tells them apart by tag, so the tag has to be set
  // on the button.
  speedUpButton_->addTouchEventListener(
      this, [this](Widget* sender, TouchEventType type) { buttonTouchHandler(sender, type); });
  speedUpButton_->setPosition({speedUpButton_->getWidth() * 0.5f, 960 - speedUpButton_->getHeight() * 0.5f});
  addChild(speedUpButton_, 1);

  enemyMatrix_ = KvCardMatrix::create();
  enemyMatrix_->setSide(KvCardMatrix::EnemySide);
  addChild(enemyMatrix_);
  ownMatrix_ = KvCardMatrix::create();
  ownMatrix_->setSide(KvCardMatrix::OwnSide);
  addChild(ownMatrix_);
  return true;
}

// Like the five setters after it, this just stores its data and returns the layer for chaining.
// Nothing on the screen is updated, so a call after show() does not change units that are already
// placed.
KvBattleLayer* KvBattleLayer::setMatrixData(const JsonView& data) {
  matrixData_ = data;
  return this;
}

KvBattleLayer* KvBattleLayer::setStepData(const JsonView& data) {
  stepData_ = data;
  return this;
}

KvBattleLayer* KvBattleLayer::setRoundData(const JsonView& data) {
  roundData_ = data;
  return this;
}

KvBattleLayer* KvBattleLayer::setResultData(const JsonView& data) {
  resultData_ = data;
  return this;
}

KvBattleLayer* KvBattleLayer::setStarData(const JsonView& data) {
  starData_ = data;
  return this;
}

KvBattleLayer* KvBattleLayer::setDropData(const JsonView& data) {
  dropData_ = data;
  return this;
}

// Cities 0 to 17 use the picture of their own number. Later ones are shifted by 15 and wrap
// around: 18 gives 3, 32 gives 17 and 33 gives 0.
int KvBattleLayer::backgroundIndex(int city) { return (city < kBackgrounds ? city : city - 15) % kBackgrounds; }

void KvBattleLayer::setCity(int city) {
  city_ = city;
  // A second call replaces the picture instead of laying another one over it.
  if (background_) background_->removeFromParent();
  background_ = ImageView::create(formatText("battle_%d.jpg", backgroundIndex(city)));
  background_->setAnchorPoint({0.5f, 0.5f});
  background_->setPosition({getWidth() * 0.5f, getHeight() * 0.5f});
  // Touches on the picture stop here instead of reaching the screen beneath the fight.
  background_->setTouchEnabled(true);
  const Size frame = stage().getFrameSize();
  // Stretches one axis so that the picture covers a frame of another shape than 640 by 960. For
  // 1080 by 1920 the height ratio 2 beats the width ratio 1.6875, so scaleY is 1920 / 1620, about
  // 1.19. For 1536 by 2048 the width ratio is larger and scaleX is 1.125. The outer test avoids a
  // division by zero.
  if (frame.width > 0 && frame.height > 0) {
    if (frame.height / 960 > frame.width / 640) {
      background_->setScaleY(frame.height / (frame.width / 640 * 960));
    } else {
      background_->setScaleX(frame.width / (frame.height / 960 * 640));
    }
  }
  addChild(background_, 0);
}

void KvBattleLayer::show(KvCardActionController::ActionControllerType type) {
  // A sweep has no fight to play, so it leaves before the controller is created. Code that a sweep
  // can reach must allow for actionController_ being null.
  if (battleType_ == BATTLE_SWEEP) {
    runningScene()->addChild(this);
    scheduleOnce("startSweep", 0.1f, [this](float delta) { startSweep(delta); });
    return;
  }
  // Books the result first, so the role record already holds the new level and experience while
  // the fight is playing.
  analyzeResult();
  actionController_ = KvCardActionController::create();
  actionController_->setMartrix(ownMatrix_, enemyMatrix_)
      ->setStep(stepData_)
      ->setResult(resultData_)
      ->setContext(this)
      ->setControllerType(type);
  actionController_->setSpeed(static_cast<float>(speed_));
  addChild(actionController_);

  // Must follow the controller's creation, because the controller is passed along with each card
  // that is placed.
  setUpFight(type);

  const Size visible = visibleSize();
  // Centres the fixed 640 by 960 layer in the visible area: with 640 by 1136 it moves up by 88.
  setPosition({(visible.width - 640) * 0.5f, (visible.height - 960) * 0.5f});
  setTag(kTag);
  runningScene()->addChild(this);
  KvSound::getInstance()->playBgm(KvSound::BgmFight02, true);
  scheduleOnce("startFight", 0.1f, [this](float delta) { startFight(delta); });
}

void KvBattleLayer::setUpFight(KvCardActionController::ActionControllerType type) {
  const bool prologue = type == KvCardActionController::Prologue;
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const JsonView& unit : matrixData_.elements()) {
    KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
    item->setItemLocalID(unit["d"].asInt());
    // A non-zero "c" marks a hero, who needs colour and job besides his id. In the prologue these
    // do not come from the data: the colour is 1 and the job comes from getRegisterChaID().
    if (unit["c"].asInt() != 0) {
      item->setItemServerType(ItemType::HiredHero);
      item->setItemServerColor(prologue ? 1 : unit["f"].asInt());
      item->setItemServerJob(prologue ? data->getRegisterChaID() : unit["e"].asInt());
    } else {
      item->setItemServerType(ItemType::Card);
      // Cards of both sides are entered in the gallery, except in the prologue.
      if (!prologue) data->insert2Gallery(item);
    }
    const int code = unit["a"].asInt();
    const bool own = code < 21;
    const bool boss = prologue && code == kPrologueBossCode;
    KvCardMatrix* matrix = own ? ownMatrix_ : enemyMatrix_;
    // The code holds both side and slot: 14 is below 21, so it is the own side's slot 14 % 10 = 4,
    // and 23 is the enemy's slot 23 % 20 = 3.
    matrix->fillCardIntoMatrix(own ? code % 10 : code % 20, unit["b"].asInt(), item, actionController_, !prologue,
                               boss ? kPrologueBossScale : 1.0f);
  }
  // The layout depends on the whole side, so it is chosen after the loop has placed the units, and
  // separately for each side.
  ownMatrix_->setCardPositionInMatrix(sixSlots(matrixData_, true, prologue));
  enemyMatrix_->setCardPositionInMatrix(sixSlots(matrixData_, false, prologue));
}

void KvBattleLayer::startFight(float /*delta*/) {
  if (actionController_) actionController_->preloadArmture();
}

void KvBattleLayer::showRound(int stepNumber) {
  for (const JsonView& entry : roundData_.elements()) {
    // Round data lists the steps that open a round, counted from 0, while stepNumber counts from
    // 1. With 0, 4 and 9, step 1 shows 1/30, steps 2 to 4 keep it and step 5 shows 2/30. The
    // counter only goes up, so showing the same opening step twice would count its round twice.
    if (entry.asInt() == stepNumber - 1) {
      ++roundCounter_;
      break;
    }
  }
  // Every step shows the counter, so a fight whose rounds do not start at step 1 reads 0 until its first round.
  roundLabel_->setString(formatText("%d/30", roundCounter_));
}

void KvBattleLayer::buttonTouchHandler(Widget* sender, TouchEventType type) {
  // Reacts when the touch ends on the button, so one press triggers one action.
  if (type != TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const int tag = sender->getTag();
  if (tag == TAG_SPEED_UP) {
    onSpeedUp();
  } else if (tag == TAG_CONFIRM) {
    onConfirm();
  } else if (tag == TAG_SHARE) {
    KvUMengFacade::getInstance()->openSDK();
  } else if (tag >= TAG_LOTTERY_FIRST && tag <= TAG_LOTTERY_LAST) {
    onLottery(sender);
  }
}

int KvBattleLayer::maxSpeed() {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvVipInfo* vip = data->getVipInfo(data->getMyRoleInfo()->getMyVipLevel());
  // A level beyond the table reads as a row of zeros: like a missing table, it allows the normal speed only.
  return vip ? std::max(1, static_cast<int>(vip->getVipFightSpeedUp())) : 1;
}

// Steps through the allowed speeds and wraps: with a maximum of 3 the presses give 2, 3, then 1.
// Wrapping is also the moment to tell the player how to get the next speed.
void KvBattleLayer::onSpeedUp() {
  KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  const int maximum = maxSpeed();
  if (speed_ == maximum) {
    speed_ = 1;
    showNextSpeedHint(maximum, role->getMyHeroLevel());
  } else {
    ++speed_;
  }
  // Catches a stored speed above the present maximum: 4 with a maximum of 2 becomes 5 above and is
  // reset to 1 here.
  if (speed_ > maximum) speed_ = 1;
  // The role record carries the choice to the next fight, whose init() starts from it.
  role->setMySpeedUp(speed_);
  speedUpButton_->loadTextures(speedUpPicture(speed_, 1), speedUpPicture(speed_, 2), "");
  // A sweep layer has no step player.
  if (actionController_) actionController_->setSpeed(static_cast<float>(speed_));
}

// The hint names what opens the next speed. A maximum above 3 leaves the text empty and shows no
// toast, as does a maximum of 1 from level 90 on.
void KvBattleLayer::showNextSpeedHint(int maximum, int heroLevel) {
  std::string hint;
  if (maximum == 1 && heroLevel < 90) {
    hint = text("str_hint_speed_level", "VIP%d或者90级开启%d倍速!", 1, 2);
  } else if (maximum == 2) {
    hint = text("str_hint_vip_battle_speed", "VIP%d开启%d倍速!", 5, 3);
  } else if (maximum == 3) {
    hint = text("str_hint_vip_battle_speed", "VIP%d开启%d倍速!", 9, 4);
  }
  if (!hint.empty()) KvToast::show(hint, KvToast::POSTION_BOTTOM, VAlign::Center, 3.0f, 0);
}

void KvBattleLayer::analyzeResult() {
  KvDataMgr* data = KvDataMgr::getInstance();
  // The two steps cover different fights: a stage fight runs both, an arena fight just this one,
  // and a guild fight just the experience below.
  if (battleType_ == BATTLE_STAGE || battleType_ == BATTLE_ARENA) data->invalidEmployerInMatrix();
  if (battleType_ != BATTLE_STAGE && battleType_ != BATTLE_GUILD) return;
  // Without a drop object there is no experience to book, and levelUpData_ stays unset by this
  // call.
  if (!dropData_.isObject()) return;
  levelUpData_ = applyExperience(dropData_["exp"].asInt());
}

KvUpgradeLevelData* KvBattleLayer::applyExperience(int experience) {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvRoleInfo* role = data->getMyRoleInfo();
  const int level = role->getMyHeroLevel();
  const int colour = role->getMycolor();
  // The level cap is 30 for each colour step, so colour 3 stops at level 90. At the cap the
  // experience is dropped and null tells the caller that nothing changed.
  if (level == colour * 30) return nullptr;
  KvUpgradeLevelData* record = KvServerAlgUtil::getCharacterNewLevel(level, colour, role->getMyCurExp(), experience);
  if (record == nullptr) return nullptr;
  if (record->newLevel > level) {
    const Ref<AddedAttributes> bonus = KvServerAlgUtil::calcAdditiveAttribute();
    // A temporary hero at the new level is used to look up the base values in the item table. The
    // role's new attributes are those plus the bonus: base life 500 and a bonus of 40 store 540.
    KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
    hero->setItemServerType(ItemType::HiredHero);
    hero->setItemServerColor(colour);
    hero->setItemServerJob(role->getMyJob());
    hero->setItemServerRank(record->newLevel);
    KvItemDetailInfo* detail = data->getItemDetailInfoByID(hero);
    data->updateRoleInfoByType(ValueType::HeroLevel, record->newLevel, true);
    // Without the new level's detail the attributes stay as they are.
    if (detail != nullptr && bonus) {
      data->updateRoleInfoByType(ValueType::HP, detail->getItemLocalHp() + bonus->hp, true);
      data->updateRoleInfoByType(ValueType::Atk, detail->getItemLocalAtk() + bonus->atk, true);
      data->updateRoleInfoByType(ValueType::Def, detail->getItemLocalDef() + bonus->def, true);
    }
  }
  // Written even without a new level, since the experience changes either way. The value is what
  // remains after any level gained and replaces the old one instead of being added to it.
  data->updateRoleInfoByType(ValueType::CurExp, record->expLeft, true);
  return record;
}
