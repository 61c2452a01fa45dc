// The hub's status display: the observers of the role's refresh notifications, the labels they redraw, the energy
// countdown, the task and mail marks and the broadcast strip.

#include <algorithm>

#include "app/hub/main_scene.h"
#include "data/data_mgr.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "data/records/skill_info.h"
#include "data/refresh_names.h"
#include "data/tables/config_records.h"
#include "growth/formulas.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/sprite.h"
#include "ui/action_util.h"
#include "ui/colors.h"
#include "ui/controller/controller_interface.h"
#include "ui/text.h"

namespace {

/// A hero whose level equals this times its colour shows an empty experience bar.
constexpr int kLevelCapPerColour = 30;

KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

// Lets the refresh methods run whether or not a label was found in the layout; a null label is
// skipped.
void setText(engine::Text* label, const std::string& value) {
  if (label != nullptr) label->setString(value);
}

/// `part` of `whole` in percent; a whole of 0 gives an empty bar instead of a division by 0.
float percentOf(double part, double whole) { return whole == 0 ? 0.0f : static_cast<float>(part / whole * 100); }

}  // namespace

// Ties each notification name to one refresh method through a table, so a new one needs only a row
// and a method without parameters. The callbacks ignore the object they are sent, as the methods
// read the current values themselves. They hold a plain `this` and must not run after the hub is
// gone.
void KvMainScene::registerObservers() {
  struct Observed {
    const char* name;
    void (KvMainScene::*refresh)();
  };
  static constexpr Observed kObserved[] = {
      {refresh::MainUi, &KvMainScene::refreshRoleInfo},
      {refresh::Gold, &KvMainScene::refreshGold},
      {refresh::Gem, &KvMainScene::refreshGem},
      {refresh::Atk, &KvMainScene::refreshAtk},
      {refresh::Def, &KvMainScene::refreshDef},
      {refresh::Hp, &KvMainScene::refreshHp},
      {refresh::Level, &KvMainScene::refreshLevel},
      {refresh::Texture, &KvMainScene::refreshMainTexture},
      {refresh::HeroExp, &KvMainScene::refreshHeroExp},
      {refresh::Colour, &KvMainScene::refreshHeroColor},
      {refresh::Energy, &KvMainScene::refreshTiLi},
      {refresh::Skill, &KvMainScene::refreshSkill},
      {refresh::Vip, &KvMainScene::refreshVip},
      {"NewTaskComplete", &KvMainScene::NewTaskCompleted},
      {"NoTaskComplete", &KvMainScene::NoTaskCompleted},
      {refresh::UnreadMail, &KvMainScene::UnreadMail},
      {"Main_Show_Broad_Message", &KvMainScene::popMessageNo},
      {"Sub_Show_Broad_Message", &KvMainScene::popMessageUnNo},
  };
  for (const Observed& observed : kObserved) {
    engine::notifications().addObserver(this, observed.name,
                                        [this, refresh = observed.refresh](engine::Object*) { (this->*refresh)(); });
  }
}

// Redraws nothing itself: it asks the controller for the role record again, and the labels can
// only change once that reply has been applied.
void KvMainScene::refreshRoleInfo() { sendCommandToController(103); }

void KvMainScene::refreshGold() { setText(goldText_, formatText("%llu", role().getMyMoney())); }
void KvMainScene::refreshGem() { setText(gemText_, formatText("%ld", long{role().getMyGem()})); }
void KvMainScene::refreshAtk() { setText(attackValue_, formatText("%ld", long{role().getMyAtk()})); }
void KvMainScene::refreshDef() { setText(defenceValue_, formatText("%ld", long{role().getMyDef()})); }
void KvMainScene::refreshHp() { setText(lifeValue_, formatText("%ld", long{role().getMyHP()})); }
void KvMainScene::refreshLevel() { setText(levelValue_, formatText("%ld", long{role().getMyHeroLevel()})); }

void KvMainScene::refreshMainTexture() {
  if (heroPicture_ == nullptr) return;
  // The file name is built from job and colour, so job 2 with colour 3 loads hero_2_3.png; a
  // change of either needs this refresh.
  heroPicture_->loadTexture(formatText("hero_%ld_%ld.png", long{role().getMyJob()}, long{role().getMycolor()}));
}

void KvMainScene::refreshHeroExp() {
  if (expBar_ == nullptr) return;
  const int level = role().getMyHeroLevel();
  const int colour = role().getMycolor();
  // Colour 3 puts the cap at level 90, where the bar is emptied whatever experience is recorded.
  // At level 45, 50 experience of a needed 200 would show 25 percent.
  if (level == colour * kLevelCapPerColour) {
    expBar_->setPercent(0);
    return;
  }
  // Above the cap the next level needs 0: an empty bar rather than a division by 0.
  expBar_->setPercent(percentOf(role().getMyCurExp(), KvServerAlgUtil::getCharacterNextLevelExp(colour, level)));
}

void KvMainScene::refreshSkill() {
  const auto show = [](engine::Text* label, int skillId, int rank) {
    KvSkillInfo* skill = KvDataMgr::getInstance()->getSkillInfo(skillId);
    // An unknown skill id leaves the label with its earlier text and colour instead of clearing
    // it.
    if (label == nullptr || skill == nullptr) return;
    std::string name = skill->getSkillLocalName();
    // A rank of 0 still shows as " +0"; only a negative rank leaves the suffix out.
    if (rank >= 0) name += formatText(" +%ld", long{rank});
    label->setString(name);
    label->setTextColor(getColorById(skill->getSkillColor()));
  };
  show(skill1Value_, role().getMySkill01(), role().getMySkill01TecRank());
  show(skill2Value_, role().getMySkill02(), role().getMySkill02TecRank());
}

void KvMainScene::refreshVip() {
  const long level = role().getMyVipLevel();
  const long exp = role().getMyVipExp();
  // The need is read from the row of the following level: at level 4 with 150 experience and 600
  // in row 5, the text is 150/600 and the bar stands at 25 percent. A missing row and a need of 0
  // are treated alike, giving 150/150 and a full bar.
  const KvVipInfo* next = KvDataMgr::getInstance()->getVipInfo(static_cast<int>(level) + 1);
  const long needed = next != nullptr ? next->getNextExp() : 0;
  // At the highest level there is no next row: a full bar with the experience on both sides.
  const bool top = needed == 0;
  setText(vipExpText_, formatText("%ld/%ld", exp, top ? exp : needed));
  if (vipBar_ != nullptr) vipBar_->setPercent(top ? 100.0f : percentOf(double(exp), double(needed)));
  if (vipIcon_ != nullptr) vipIcon_->loadTexture(formatText("icon_VIP%ld.png", level));
}

// Redraws the energy and decides whether the countdown runs. The seconds are taken from the shared
// record, which both the controller's reply and each tick write, so calling this in the middle of
// a countdown continues it.
void KvMainScene::refreshTiLi() {
  const int current = role().getMyCurEnergy();
  const int maximum = role().getMyMaxEnergy();
  energySecondsLeft_ = KvDataMgr::getInstance()->getMyMainSceneUIData()->getEnergyRecoverLeftTime();
  setText(energyText_, formatText("%d/%d", current, maximum));
  // The fraction is cut off and the bar capped, since energy may exceed its maximum: 7 of 60 shows
  // 11 percent, 130 of 100 shows 100, while the text keeps the true figures.
  if (energyBar_ != nullptr) energyBar_->setPercent(std::min(100.0f, float(int(percentOf(current, maximum)))));
  setText(energyTime_, formatTime(energySecondsLeft_));
  if (current < maximum) {
    // A tick that is already scheduled is left alone, so frequent redraws do not schedule it anew.
    if (!isEnergyTickScheduled()) schedule("updateTiLi", 1.0f, [this](float elapsed) { updateTiLi(elapsed); });
  } else {
    // At or above the maximum nothing is left to wait for: the tick stops and the time written
    // just above is replaced by zero. The stored seconds are not changed.
    unschedule("updateTiLi");
    setText(energyTime_, formatTime(0));
  }
}

bool KvMainScene::isEnergyTickScheduled() const { return isScheduled("updateTiLi"); }

// Runs once a second while energy is below its maximum. From 2 seconds left, the first tick shows
// 1, the second shows 0, and the third finds 0 and asks for the energy, so the request goes out
// one tick after the label reaches zero.
void KvMainScene::updateTiLi(float /*elapsed*/) {
  if (energySecondsLeft_ > 0) {
    --energySecondsLeft_;
    // The record keeps the countdown too, so that a redraw of the energy does not wind it back.
    KvDataMgr::getInstance()->getMyMainSceneUIData()->setEnergyRecoverLeftTime(energySecondsLeft_);
    setText(energyTime_, formatTime(energySecondsLeft_));
    return;
  }
  // The tick is stopped before asking, so that it cannot send a request every second while the
  // reply is awaited. `refreshTiLi` schedules it again if energy is still below the maximum.
  unschedule("updateTiLi");
  getTiLi();
}

// The controller sends this on to the server only when the recorded energy is below its maximum;
// otherwise it just notifies the hub.
void KvMainScene::getTiLi() { sendCommandToController(1031); }

void KvMainScene::addMark(engine::Button* button, float y) {
  // The tag is what keeps a button to one mark: repeated notifications find the existing child and
  // add nothing. The removing methods look for the same tag.
  if (button == nullptr || button->getChildByTag(MarkTag) != nullptr) return;
  engine::Sprite* mark = engine::Sprite::createWithFrameName(MarkPicture);
  if (mark == nullptr) return;
  // `y` is the height the mark hangs from, less its own height: on a button 80 high, a mark of 20
  // sits at 60 for tasks and, from half the height, at 20 for mail.
  mark->setPositionY(y - mark->getHeight());
  mark->setTag(MarkTag);
  KvActionUtil::upDown(mark, 0.2f);
  button->addChild(mark);
}

void KvMainScene::NewTaskCompleted() {
  if (taskButton_ != nullptr) addMark(taskButton_, taskButton_->getHeight());
}

void KvMainScene::NoTaskCompleted() {
  if (taskButton_ != nullptr) taskButton_->removeChildByTag(MarkTag);
}

void KvMainScene::UnreadMail() {
  if (mailButton_ == nullptr) return;
  // The count comes from the role record, so it must be updated before this runs. Any count other
  // than 0 shows the same mark, and 0 takes it away.
  if (role().getUnReadMailNum() != 0) {
    addMark(mailButton_, mailButton_->getHeight() * 0.5f);
  } else {
    mailButton_->removeChildByTag(MarkTag);
  }
}

void KvMainScene::popMessage(float /*elapsed*/) {
  if (broadcastStrip_) broadcastStrip_->showMessage();
}

void KvMainScene::placeBroadcastStrip(float offset, int z, bool cover) {
  if (!broadcastStrip_) return;
  broadcastStrip_->setVisible(true);
  float y = getHeight();
  if (systemMessage_ != nullptr && systemMessage_->getParent() != nullptr) {
    // The text's position is relative to its own parent, so it goes through world space into the
    // hub's space, where the strip is placed. Using it directly would misplace the strip whenever
    // that parent is offset from the hub.
    y = convertToNodeSpace(systemMessage_->getParent()->convertToWorldSpace(systemMessage_->getPosition())).y;
  }
  broadcastStrip_->setPosition({getWidth() * 0.5f, y + offset});
  broadcastStrip_->setLocalZOrder(z);
  broadcastStrip_->setCoverVisible(cover);
}

// With the text at height 900 in the hub, this puts the strip at 884, slightly below it, at a low
// z-order and without the cover.
void KvMainScene::popMessageNo() { placeBroadcastStrip(-16, 1, false); }

// For the same text at 900 the strip goes to 994. The z-order is the largest 32-bit int, so no
// other child of the hub can be given a higher one.
void KvMainScene::popMessageUnNo() { placeBroadcastStrip(94, 2147483647, true); }
