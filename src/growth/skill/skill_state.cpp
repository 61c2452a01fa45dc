/*
 * Runs the skill study screen as a small state machine, with a hero state for each of two slots
 * and one state for a picked card. Entering a state sets up the buttons and panels; events
 * reaching execute then switch the state, redraw from the data manager or start a request. Learn
 * and swallow check the role's and the day's records first, mostly ask in a popup, and hand the
 * controller their arguments by position. Results come back later as events of their own, which
 * only redraw. The card record travels from state to state, so a picked card survives a change of
 * tab.
 */
#include "growth/skill/skill_state.h"

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/formulas.h"
#include "growth/lists/card_list_view.h"
#include "growth/skill/skill_body.h"
#include "growth/skill/study_skill_controller.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

KvDataMgr& data() { return *KvDataMgr::getInstance(); }
KvDailyResetInfo& daily() { return *data().getMyDailyResetInfo(); }
void toast(const std::string& message) { KvPopUp::show(message, true); }

/// A confirmation whose OK runs only while the screen lives.
void ask(
    KvSkillBody* body, const std::string& message, std::function<void()> onOk, std::function<void()> onCancel = [] {}) {
  // If no popup can be created the question is dropped and neither callback runs.
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    // Both listeners are bound to the screen, which is what lets the callbacks below keep a plain
    // body pointer.
    popup->setMessage(message)
        ->setOnOkListener(std::move(onOk), body)
        ->setOnCancleListener(std::move(onCancel), body)
        ->show();
  }
}

/// The role's fields of a hero slot.
struct HeroSlot {
  int skill, tec;
  std::uint32_t exp;
  std::uint64_t pkgId;
};
// Copies the fields as they are now, so a popup callback that holds the result keeps naming the
// skill its question showed. Slot 1 reads the first set of fields, any other number the second.
HeroSlot heroSlot(int slot) {
  const KvRoleInfo* role = data().getMyRoleInfo();
  if (slot == 1) {
    return {role->getMySkill01(), role->getMySkill01TecRank(), role->getMySkill01Exp(), role->getMySkill01PkgID()};
  }
  return {role->getMySkill02(), role->getMySkill02TecRank(), role->getMySkill02Exp(), role->getMySkill02PkgID()};
}

// An unknown id gives an empty name, so a question can still be put together.
std::string skillName(int id) {
  KvSkillInfo* skill = data().getSkillInfo(id);
  return skill ? skill->getSkillLocalName() : "";
}

/// The first skill record of a card's detail, or null.
KvSkillInfo* cardSkill(KvServerBaseItemInfo* card) {
  if (!card) return nullptr;
  KvItemDetailInfo* detail = data().getItemDetailInfoByID(card);
  return detail ? detail->getItemLocalSkillInfo01() : nullptr;
}

}  // namespace

// A null screen leaves the controller empty, so users of controller() test it first.
SkillState::SkillState(KvSkillBody* body, KvServerBaseItemInfo* item)
    : body_(body), controller_(body ? body->getSkillController() : nullptr), item_(item) {}

template <class Next>
void SkillState::changeTo() {
  // The card record is passed on even to a hero state, which has no use for it but hands it back
  // when the card tab opens again.
  body_->changeState(std::make_unique<Next>(body_, getCardInfo()));
}

HeroSkillState::HeroSkillState(KvSkillBody* body, KvServerBaseItemInfo* item, int slot)
    : SkillState(body, item), slot_(slot) {}

void HeroSkillState::enter() {
  body_->setChosen(body_->getFirstButton(), true, false);
  body_->setChosen(body_->getSecondButton(), false, true);
  // For slot 1 the first button is pressed and takes no touch while the second is free; for slot 2
  // it is the other way round.
  body_->setChosen(body_->getButton(KvSkillBody::TagSkill1), slot_ == 1, slot_ != 1);
  body_->setChosen(body_->getButton(KvSkillBody::TagSkill2), slot_ != 1, slot_ == 1);
  showSlot();
  // A drawn id of 0 means that no skill is waiting, here and in the checks below.
  if (daily().getskillNewID() != 0) {
    body_->showResetInfo();
  } else {
    body_->cleanResetUi();
  }
  body_->setHeroButtonsActive(true);
  body_->showAddButton(false);
  body_->showHeroHead();
  body_->closeCardList();
}

void HeroSkillState::showSlot() {
  const HeroSlot place = heroSlot(slot_);
  body_->showOwnerSkillInfo(place.skill, place.tec, place.exp);
}

void HeroSkillState::execute(SkillUIEvent event, KvServerBaseItemInfo* /*item*/) {
  switch (event) {
    case ShowHeroSkill1:
      // Asking for the slot already on show does nothing, so the state is not rebuilt.
      if (slot_ != 1) changeTo<HeroSkill01State>();
      break;
    case ShowHeroSkill2:
      if (slot_ == 1) changeTo<HeroSkill02State>();
      break;
    case ShowCardSkill:
      changeTo<CardSkill01State>();
      break;
    case Draw:
      body_->resetSkill();
      break;
    case Learn:
      learn();
      break;
    case Swallow:
      swallow();
      break;
    case Evolve:
      // No check or question is needed here: the controller's evolve does both and takes the slot
      // number alone.
      if (KvStudySkillController* controller = this->controller()) {
        controller->handEvent(msg::SkillEvolve, body_, static_cast<std::uint64_t>(slot_));
      }
      break;
    case Drawn:
      if (daily().getskillNewID() != 0) {
        body_->showTimes();
        body_->showResetInfo();
      } else {
        body_->cleanResetUi();
      }
      break;
    case Learned:
      // Learning has used up the drawn skill, so its panel is emptied and the slot is read again.
      body_->cleanResetUi();
      showSlot();
      break;
    case Evolved:
      // Evolving leaves the drawn skill alone, so only the slot is read again.
      showSlot();
      break;
    case Swallowed:
      body_->cleanResetUi();
      showSlot();
      body_->showAnimation();
      break;
    case Rules:
      body_->showHint();
      break;
    default:
      break;
  }
}

// Teaches the drawn skill to this slot with up to two questions. A slot without a package id
// learns at once; otherwise the player confirms the replacement and, if the old skill has a rank,
// chooses whether to pay gems to keep it.
void HeroSkillState::learn() {
  const std::uint64_t drawnId = daily().getskillNewID();
  const std::uint64_t drawnPkgId = daily().getskillNewPKGID();
  if (drawnId == 0) {
    toast(text("str_hint_no_skillId", "no skill id!"));
    return;
  }
  const HeroSlot place = heroSlot(slot_);
  KvSkillInfo* current = data().getSkillInfo(place.skill);
  KvSkillInfo* drawn = data().getSkillInfo(static_cast<int>(drawnId));
  // Types are compared and not ids, so a skill of the same type under another id is refused too.
  // If either record is not found the check is skipped.
  if (current && drawn && current->getSkillTypeID() == drawn->getSkillTypeID()) {
    toast(text("str_hint_skill_learned", "already learned!"));
    return;
  }
  // An empty slot counts as rank 0 with package id 0, whatever the role's other fields still hold.
  const int tec = place.skill == 0 ? 0 : place.tec;
  const std::uint64_t pkgId = place.skill == 0 ? 0 : place.pkgId;
  const int gem = KvServerAlgUtil::getSkillTecGem(tec);
  const auto slot = static_cast<std::uint64_t>(slot_);
  const engine::WeakRef<KvStudySkillController> controller(this->controller());
  KvSkillBody* body = body_;
  // The order is fixed by the controller's SkillLearn case: old package id, drawn package id,
  // slot, gems. Zero gems gives the old rank up, any other amount asks to keep it.
  const auto learnWith = [controller, body, pkgId, drawnPkgId, slot](std::uint64_t gems) {
    if (KvStudySkillController* c = controller.get())
      c->handEvent(msg::SkillLearn, body, pkgId, drawnPkgId, slot, gems);
  };
  if (pkgId == 0) {
    learnWith(0);
    return;
  }
  const std::string question = text("str_hint_skill_replace", "把[%s]替换成[%s]?", skillName(place.skill),
                                    drawn ? drawn->getSkillLocalName() : "");
  ask(body_, question, [body, tec, gem, learnWith] {
    // At rank 0 there is nothing to keep, so the second question is left out.
    if (tec == 0) {
      learnWith(0);
      return;
    }
    // Cancelling this question still learns the skill, with 0 gems and so without the old rank.
    // Cancelling the first one sends nothing.
    ask(
        body, text("str_skill_keep_tec", "花费%d宝石可以保留被替换技能的熟练度!", gem),
        [gem, learnWith] {
          // The balance is read at the click, since it may have changed while the question was
          // open. At a price of 50, a balance of 49 ends in the message and 50 goes through.
          if (data().getMyRoleInfo()->getMyGem() < gem) {
            toast(text("str_hint_nogem", "no enough gem"));
            return;
          }
          learnWith(static_cast<std::uint64_t>(gem));
        },
        [learnWith] { learnWith(0); });
  });
}

void HeroSkillState::swallow() {
  const std::uint64_t drawnId = daily().getskillNewID();
  if (drawnId == 0) {
    toast(text("str_hint_noswa_skillId", "没有可以被吞噬的技能，请先重置"));
    return;
  }
  const HeroSlot place = heroSlot(slot_);
  if (place.skill == 0 || place.pkgId == 0) {
    toast(text("str_hint_swa_empty", "需要提升熟练度的技能不能为空,请先切换或学习一个技能"));
    return;
  }
  const std::uint64_t drawnPkgId = daily().getskillNewPKGID();
  const auto slot = static_cast<std::uint64_t>(slot_);
  const engine::WeakRef<KvStudySkillController> controller(this->controller());
  KvSkillBody* body = body_;
  ask(body_,
      text("str_hint_swa_start", "使用[%s]吞噬掉[%s]?", skillName(place.skill), skillName(static_cast<int>(drawnId))),
      [controller, body, place, drawnPkgId, slot, drawnId] {
        // The drawn skill's id goes along as the fourth argument because the controller works out
        // the gain from it when the reply arrives.
        if (KvStudySkillController* c = controller.get()) {
          c->handEvent(msg::SkillSwallow, body, place.pkgId, drawnPkgId, slot, drawnId);
        }
      });
}

void CardSkill01State::enter() {
  body_->setChosen(body_->getFirstButton(), false, true);
  body_->setChosen(body_->getSecondButton(), true, false);
  // A card shows a single skill, so the first slot button looks pressed, the second plain, and
  // neither takes a touch.
  body_->setChosen(body_->getButton(KvSkillBody::TagSkill1), true, false);
  body_->setChosen(body_->getButton(KvSkillBody::TagSkill2), false, false);
  if (daily().getskillNewID() != 0) {
    body_->showResetInfo();
  } else {
    body_->cleanResetUi();
  }
  body_->setHeroButtonsActive(false);
  body_->showAddButton(true);
  body_->showHead(getCardInfo());
  showCard();
}

void CardSkill01State::showCard() {
  KvServerBaseItemInfo* card = getCardInfo();
  // A skill is found only for a non-null card, so the card can be read without another check. No
  // card and a card without a skill both show as zeros.
  if (KvSkillInfo* skill = cardSkill(card)) {
    body_->showOwnerSkillInfo(skill->getSkillID(), card->getItemServerTec(), card->getItemServerSkillExp());
  } else {
    body_->showOwnerSkillInfo(0, 0, 0);
  }
}

// Learn, Evolve and their results fall to the default here, as they belong to the hero slots.
void CardSkill01State::execute(SkillUIEvent event, KvServerBaseItemInfo* /*item*/) {
  switch (event) {
    case ShowHeroSkill1:
      changeTo<HeroSkill01State>();
      break;
    case ShowHeroSkill2:
      changeTo<HeroSkill02State>();
      break;
    case Draw:
      body_->resetSkill();
      break;
    case Swallow:
      swallow();
      break;
    case Drawn:
      if (daily().getskillNewID() != 0) {
        body_->showTimes();
        body_->showResetInfo();
      } else {
        body_->cleanResetUi();
      }
      break;
    case Swallowed:
      swallowed();
      break;
    case Rules:
      body_->showHint();
      break;
    case PickCard:
      pickCard();
      break;
    default:
      break;
  }
}

void CardSkill01State::swallow() {
  const std::uint64_t drawnId = daily().getskillNewID();
  if (drawnId == 0) {
    toast(text("str_hint_noswa_skillId", "没有可以被吞噬的技能，请先重置"));
    return;
  }
  KvServerBaseItemInfo* card = getCardInfo();
  if (!card) {
    toast("请先选中卡牌!");
    return;
  }
  KvSkillInfo* skill = cardSkill(card);
  if (!skill) {
    toast("此卡没有技能!");
    return;
  }
  // The callback keeps the ids and not the record, so the request names the card of the question.
  const std::uint64_t cardPkgId = card->getItemServerID();
  const std::uint64_t drawnPkgId = daily().getskillNewPKGID();
  const engine::WeakRef<KvStudySkillController> controller(this->controller());
  KvSkillBody* body = body_;
  ask(body_,
      text("str_hint_swa_start", "使用[%s]吞噬掉[%s]?", skill->getSkillLocalName(),
           skillName(static_cast<int>(drawnId))),
      [controller, body, cardPkgId, drawnPkgId] {
        if (KvStudySkillController* c = controller.get())
          c->handEvent(msg::SkillSwallowCard, body, cardPkgId, drawnPkgId);
      });
}

void CardSkill01State::swallowed() {
  // The controller has given the card its gain and used up the drawn skill.
  if (KvServerBaseItemInfo* card = getCardInfo()) {
    body_->cleanResetUi();
    if (KvSkillInfo* skill = cardSkill(card)) {
      body_->showOwnerSkillInfo(skill->getSkillID(), card->getItemServerTec(), card->getItemServerSkillExp());
    }
  }
  body_->showAnimation();
}

void CardSkill01State::pickCard() {
  const ItemList cards = data().getCardsAvilable();
  if (cards.empty()) {
    toast(text("str_hint_no_card_crap", "No Card!"));
    return;
  }
  KvSkillBody* body = body_;
  body_->openCardList(cards, [body](KvServerBaseItemInfo* card) {
    // The list may be closed by the state it calls into, so the state is looked up at the click.
    auto* state = dynamic_cast<CardSkill01State*>(body->getState());
    // A click that comes after the tab has changed finds no card state and is dropped.
    if (!state || !card) return;
    // The record is set first because showCard reads it from the state.
    state->setCardInfo(card);
    body->showHead(card);
    state->showCard();
    body->closeCardList();
  });
}
