/*
 * Sends the skill study requests and applies their results to the local records. handEventArgs
 * starts a request and notes in members what will be needed later, such as the slot, the gem cost
 * or the card. updateUI parses the reply and, on success, lets the handler for that message change
 * the role, card or daily record before the screen is notified. The notes are shared between
 * requests, so a later one overwrites them. Evolving adds checks, a question and a choice of
 * stones before anything is sent, and a draw is announced only when its animation has ended.
 */
#include "growth/skill/study_skill_controller.h"

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/refresh_names.h"
#include "growth/formulas.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "quests/guide_helper.h"
#include "ui/character_animation_builder.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr char kDrawSheet[] = "ani_lottery_card.plist";
constexpr char kDrawFramePattern[] = "choucard%d.png";
constexpr float kDrawScale = 2.5f;
constexpr int kDrawZ = 2;

/// The role's fields of one hero skill slot: exactly 1 is the first, any other value the second.
struct Slot {
  // Points at the role record itself, so the setters below change it directly and the getters see
  // each change at once.
  KvRoleInfo* role;
  bool first;
  int skill() const { return first ? role->getMySkill01() : role->getMySkill02(); }
  std::uint64_t pkgId() const { return first ? role->getMySkill01PkgID() : role->getMySkill02PkgID(); }
  int tec() const { return first ? role->getMySkill01TecRank() : role->getMySkill02TecRank(); }
  std::uint32_t exp() const { return first ? role->getMySkill01Exp() : role->getMySkill02Exp(); }
  void setSkill(int id) const { first ? role->setMySkill01(id) : role->setMySkill02(id); }
  void setPkgId(std::uint64_t id) const { first ? role->setMySkill01PkgID(id) : role->setMySkill02PkgID(id); }
  void setTec(int tec) const { first ? role->setMySkill01TecRank(tec) : role->setMySkill02TecRank(tec); }
  void setExp(std::uint32_t exp) const { first ? role->setMySkill01Exp(exp) : role->setMySkill02Exp(exp); }
};

// Slot 1 gives the first set of fields; 2, like any other number, gives the second.
Slot slotOf(std::uint64_t slot) { return {KvDataMgr::getInstance()->getMyRoleInfo(), slot == 1}; }

}  // namespace

KvStudySkillController* KvStudySkillController::create() {
  return engine::makeWith<KvStudySkillController>(&KvStudySkillController::initDefault);
}

KvStudySkillController::~KvStudySkillController() = default;

// Arguments are read by position as unsigned 64-bit numbers, so a caller must pass them in the
// order the matching case expects.
void KvStudySkillController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  setSender(sender);
  const auto arg = [&args](std::size_t index) { return args.get<std::uint64_t>(index); };
  switch (event) {
    case msg::SkillState:
      send(msg::SkillState, engine::JsonObject());
      break;
    case msg::SkillDraw: {
      // Marks the controller as working until the draw is refused or animationDone runs; both
      // paths have to clear it.
      setWorkingState(true);
      send(msg::SkillDraw, {{"pay", arg(0)}});
      break;
    }
    case msg::SkillLearn:
      // The slot, the cost and the old package id are noted because learnCB works from them and
      // does not read the reply.
      slot_ = arg(2);
      gemCost_ = static_cast<std::int64_t>(arg(3));
      oldPkgId_ = arg(0);
      // Any cost but 0 asks to keep the rank: 50 gems send keep as 1, a free learn sends 0.
      send(msg::SkillLearn, {{"oldPkgId", arg(0)}, {"newPkgId", arg(1)}, {"keep", gemCost_ != 0 ? 1 : 0}});
      break;
    case msg::SkillEvolve:
      evolve(arg(0));
      break;
    case msg::SkillSwallow:
      slot_ = arg(2);
      // The swallowed skill's id is noted for swallowCB, which looks up the experience it gives.
      skill_ = arg(3);
      send(msg::SkillSwallow, {{"skillPkgId", arg(0)}, {"swallowSkillPkgId", arg(1)}});
      break;
    case msg::SkillSwallowCard:
      // An id is noted and not a pointer, so swallowCardCB looks the card up afresh when the reply
      // arrives.
      cardPkgId_ = arg(0);
      skill_ = arg(1);
      send(msg::SkillSwallowCard, {{"cardPkgId", arg(0)}, {"skillPkgId", arg(1)}});
      break;
    default:
      break;
  }
}

// Checks that the slot's skill can evolve and asks the player to accept the price. Sending is left
// to sendEvolve, which runs on confirmation.
void KvStudySkillController::evolve(std::uint64_t slot) {
  KvDataMgr& mgr = data();
  const Slot place = slotOf(slot);
  if (place.skill() == 0 || place.pkgId() == 0) {
    toast(text("str_hint_noevl_skillId", "没有可以升级的技能，请先重置并学习"));
    return;
  }
  KvSkillInfo* skill = mgr.getSkillInfo(place.skill());
  if (skill == nullptr) return;
  // The top colour is tested before the hero's, so a skill that can go no further gets its own
  // message.
  if (skill->getSkillColor() == KvDataMgr::Red) {
    toast(text("str_hint_evl_top", "等级达到最高,不能再进化"));
    return;
  }
  // The skill must be strictly below the hero's colour: with a hero at 3, a skill at 2 may evolve
  // and one at 3 is refused.
  if (skill->getSkillColor() >= place.role->getMycolor()) {
    toast(text("str_hint_skill_no_color", "要进化的技能颜色只能小于英雄的颜色,要提升此技能品质,请直接进化英雄"));
    return;
  }
  // A temporary record, built because the colour lookup takes an item and not an id. It serves
  // only to name the stones' colour in the question and to find them later.
  engine::Ref<KvServerBaseItemInfo> stone = KvServerBaseItemInfo::create();
  stone->setItemServerType(ItemType::Card);
  stone->setItemLocalID(skill->getCostCardId());
  const int colour = mgr.getCardColorByID(stone);
  const int gem = skill->getCostGem();
  const int count = skill->getCostCardNum();
  const std::string colourName = text(formatText("str_equip_color_%d", colour).c_str(), "xxx");
  // Both are noted before the question opens: sendEvolve reads the cost, and evolveCB needs the
  // slot and the cost.
  slot_ = slot;
  gemCost_ = gem;
  const std::uint64_t skillPkgId = place.pkgId();
  confirm(text("str_hint_evl_condition", "进化此技能需要花费宝石%d,%s强化石%d", gem, colourName, count),
          [this, skillPkgId, colour, count] { sendEvolve(skillPkgId, colour, count); });
}

void KvStudySkillController::sendEvolve(std::uint64_t skillPkgId, int stoneColour, int stoneCount) {
  KvDataMgr& mgr = data();
  // The balance is tested after the confirmation, so it is the one at the moment of sending.
  if (mgr.getMyRoleInfo()->getMyGem() < gemCost_) {
    toast(text("str_hint_nogem", "no enough gem"));
    return;
  }
  // Only idle stones may be spent: one that is compounding stays out of the count.
  ItemList idle;
  for (const auto& stone : mgr.getStrenthenStoneByColorID(stoneColour)) {
    if (stone->getItemServerState() == ItemState::Idle) idle.push_back(stone);
  }
  // This keeps the range taken below inside the list. With 5 idle stones and 3 needed the first
  // three are taken; with 2 idle nothing is sent.
  if (static_cast<int>(idle.size()) < stoneCount) {
    toast(text("str_hint_evl_no", "强化石不够,你可以通过购买,分解,合成三个途径获得强化石"));
    return;
  }
  // The list holds this request's stones only, so a refused request leaves none behind for the next.
  stones_.assign(idle.begin(), idle.begin() + stoneCount);
  // The ids come from the same stones that stay in the list, so evolveCB removes exactly those the
  // request named.
  std::vector<std::uint64_t> ids;
  for (const auto& stone : stones_) ids.push_back(stone->getItemServerID());
  send(msg::SkillEvolve, {{"skillPkgId", skillPkgId}, {"pkgIdLst", ids}});
}

void KvStudySkillController::updateUI(int messageId, const std::string& /*text*/) {
  // Other messages are left alone before anything is parsed. The test relies on the skill messages
  // lying between these two values.
  if (messageId < msg::SkillState || messageId > msg::SkillSwallowCard) return;
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) {
    // A refused draw has no animation to end, and refused stones must not be spent by the next success.
    if (messageId == msg::SkillDraw) setWorkingState(false);
    if (messageId == msg::SkillEvolve) stones_.clear();
    return;
  }
  const engine::JsonView& reply = getLastReplyData();
  KvDailyResetInfo* daily = data().getMyDailyResetInfo();
  switch (messageId) {
    case msg::SkillState: {
      const engine::JsonView unused = reply["UnusedSkill"];
      // Only the first waiting skill is used. Without a filled list both ids become 0, which the
      // rest of the screen reads as no drawn skill.
      const bool waiting = unused.isArray() && !unused.empty();
      daily->setskillNewID(waiting ? unused[0]["skillId"].asUInt64() : 0);
      daily->setskillNewPKGID(waiting ? unused[0]["pkgId"].asUInt64() : 0);
      daily->setskillPayTimes(reply["times"].asInt());
      notifyUI(msg::SkillState, "");
      break;
    }
    case msg::SkillDraw:
      drawCB(reply);
      break;
    case msg::SkillLearn:
      learnCB();
      break;
    case msg::SkillEvolve:
      evolveCB();
      break;
    case msg::SkillSwallow:
      swallowCB();
      break;
    case msg::SkillSwallowCard:
      swallowCardCB();
      break;
    default:
      break;
  }
}

void KvStudySkillController::drawCB(const engine::JsonView& reply) {
  KvSound::getInstance()->playSfx(KvSound::SfxPickCard);
  KvDataMgr& mgr = data();
  KvDailyResetInfo* daily = mgr.getMyDailyResetInfo();
  // The ids are stored at once, although the screen is notified only after the animation.
  daily->setskillNewID(reply["skillId"].asUInt64());
  daily->setskillNewPKGID(reply["pkgId"].asUInt64());
  // The count and the gems change together and only while draws are left, so the count does not
  // fall below 0. From 3 draws it goes to 2 and one price is taken.
  if (daily->getskillPayTimes() > 0) {
    daily->setskillPayTimes(daily->getskillPayTimes() - 1);
    mgr.updateRoleInfoByType(ValueType::Gem, -mgr.getMyRoleInfo()->getMyBaseStudySkillPrice());
  }
  playDrawAnimation();
}

// Shows the draw over the parent and leads to animationDone. With no parent, sprite or frames it
// goes there directly, as otherwise the working state would stay set and the draw would not be
// announced.
void KvStudySkillController::playDrawAnimation() {
  engine::Node* parent = getParent();
  engine::spriteFrames().addSheet(kDrawSheet);
  // Frames are counted from 0, so the last one is the frame count less 1.
  engine::ActionRef frames = KvCharacterAnimationBuilder::sharedBuilder()->animationWithFrame(
      kDrawFramePattern, 0, kDrawFrames - 1, kDrawFrameSeconds);
  engine::Sprite* sprite = engine::Sprite::create();
  if (parent == nullptr || sprite == nullptr || !frames) {
    animationDone();
    return;
  }
  drawSprite_ = sprite;
  sprite->setScale(kDrawScale);
  const engine::Size size = parent->getContentSize();
  // Shifted from the middle by fixed amounts: a parent of 640 by 960 puts the sprite at 300, 380.
  sprite->setPosition({size.width * 0.5f - 20, size.height * 0.5f - 100});
  parent->addChild(sprite, kDrawZ);
  // The sprite hangs on the parent and may outlast this controller, so its last action holds the
  // controller weakly.
  const engine::WeakRef<KvStudySkillController> self(this);
  sprite->runAction(engine::act::sequence({frames, engine::act::call([self] {
                                             if (KvStudySkillController* controller = self.get())
                                               controller->animationDone();
                                           })}));
}

void KvStudySkillController::animationDone() {
  KvRookieGuideHelper::getInstance()->checkGroup();
  // Empty when the animation could not start, so there is no sprite to remove.
  if (drawSprite_) {
    drawSprite_->removeFromParent();
    drawSprite_ = nullptr;
  }
  notifyUI(msg::SkillDraw, "");
  setWorkingState(false);
}

void KvStudySkillController::learnCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr& mgr = data();
  KvDailyResetInfo* daily = mgr.getMyDailyResetInfo();
  const Slot place = slotOf(slot_);
  // The drawn id has to be read here, before the daily record is cleared below.
  mgr.updateRoleInfoByType(place.first ? ValueType::Skill01 : ValueType::Skill02,
                           static_cast<std::int64_t>(daily->getskillNewID()), true);
  // Without gems the new skill starts at rank 0 with no experience. With gems the slot's values
  // are left as they are, and so pass to the new skill.
  if (gemCost_ == 0) {
    place.setExp(0);
    place.setTec(0);
  }
  if (oldPkgId_ == 0) place.setPkgId(daily->getskillNewPKGID());
  daily->setskillNewID(0);
  daily->setskillNewPKGID(0);
  mgr.updateRoleInfoByType(ValueType::Gem, -gemCost_);
  notifyUI(msg::SkillLearn, "");
}

void KvStudySkillController::evolveCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr& mgr = data();
  // The stones are removed only now that the request has succeeded. Emptying the list afterwards
  // keeps a later success from removing them again.
  for (const auto& stone : stones_) mgr.removeCards(stone.get());
  stones_.clear();
  mgr.updateRoleInfoByType(ValueType::Gem, -gemCost_);
  const Slot place = slotOf(slot_);
  // The next id is taken from the skill the slot holds now; rank and experience stay. If no record
  // is found the slot keeps its skill.
  if (KvSkillInfo* skill = mgr.getSkillInfo(place.skill())) place.setSkill(skill->getSkillNextID());
  // Posted after the records have changed, so whoever reacts reads the new values.
  engine::notifications().post(refresh::Skill);
  notifyUI(msg::SkillEvolve, "");
}

void KvStudySkillController::swallowCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr& mgr = data();
  KvSkillInfo* drawn = mgr.getSkillInfo(static_cast<int>(skill_));
  // The gain comes from the id noted at the request, so clearing the daily record below does not
  // affect it. An unknown skill gives 0.
  const std::uint32_t gain = drawn ? drawn->getSwallowExp() : 0;
  KvDailyResetInfo* daily = mgr.getMyDailyResetInfo();
  daily->setskillNewID(0);
  daily->setskillNewPKGID(0);
  const Slot place = slotOf(slot_);
  // Turns the rank, its experience and the gain into a new rank and the experience left over.
  // Without a result the slot stays as it is.
  engine::Ref<KvUpgradeLevelData> result = KvServerAlgUtil::getSkillNewTec(place.tec(), place.exp(), gain);
  if (result) {
    place.setExp(static_cast<std::uint32_t>(result->expLeft));
    place.setTec(result->newLevel);
  }
  engine::notifications().post(refresh::Skill);
  notifyUI(msg::SkillSwallow, "");
}

void KvStudySkillController::swallowCardCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr& mgr = data();
  KvDailyResetInfo* daily = mgr.getMyDailyResetInfo();
  // The gain goes to the card the request named and the drawn skill is used up, even when the screen shows another
  // card or tab by the time the reply comes.
  if (KvServerBaseItemInfo* card = mgr.getCard(cardPkgId_)) {
    // Here the drawn skill is found through the daily record and not through the noted value, so
    // the ids may be cleared only after this lookup.
    KvSkillInfo* drawn = mgr.getSkillInfo(static_cast<int>(daily->getskillNewID()));
    const engine::Ref<KvUpgradeLevelData> result = KvServerAlgUtil::getSkillNewTec(
        card->getItemServerTec(), card->getItemServerSkillExp(), drawn ? drawn->getSwallowExp() : 0);
    if (result) {
      card->setItemServerTec(result->newLevel);
      card->setItemServerSkillExp(static_cast<std::uint32_t>(result->expLeft));
    }
  }
  daily->setskillNewID(0);
  daily->setskillNewPKGID(0);
  notifyUI(msg::SkillSwallowCard, "");
}
