/*
 * Drives the evolve of the player's own hero on the evolve screen, from the state request through
 * the coin or gem confirmation to the result picture. Each accepted reply ends in
 * updateActionState, and the pair of previousState_ and currentState_ then decides whether the
 * body shows idle or progress, or the evolve is resolved. The two details are shared by all steps:
 * the next one is derived from the current one and takes its place when the evolve completes.
 * Local coins and gems are reduced only after the server has answered Ok.
 */
#include "growth/evolve/jinhua_hero_action.h"

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/refresh_names.h"
#include "data/tables/config_records.h"
#include "growth/evolve/jinhua_body.h"
#include "growth/evolve/jinhua_result.h"
#include "growth/formulas.h"
#include "platform/engine/core/notification_center.h"
#include "ui/colors.h"
#include "ui/controller/request.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

// State values given to updateActionState. kDone is also the fallback when the state request fails
// without the error having been shown.
constexpr int kEvolving = 2, kDone = 3;

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

/// The skill a hero has after evolving: the next step of the skill, or the skill itself at its last step.
int evolvedSkill(const KvSkillInfo* skill) {
  // No skill gives 0. A skill 101 whose next ID is 102 gives 102; with a next ID of 0 it stays
  // 101.
  if (!skill) return 0;
  return skill->getSkillNextID() != 0 ? skill->getSkillNextID() : skill->getSkillID();
}

}  // namespace

KvJinHuaHeroAction* KvJinHuaHeroAction::create(KvJinHuaBody* body) {
  return engine::makeWith<KvJinHuaHeroAction>(&KvJinHuaHeroAction::init, body);
}

bool KvJinHuaHeroAction::init(KvJinHuaBody* body) {
  if (!initWithMediator(nullptr)) return false;
  body_ = body;
  const KvRoleInfo* role = data().getMyRoleInfo();
  // Without role data the action is still created, and its three extra values stay 0.
  if (!role) return true;
  KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
  hero->setItemServerType(ItemType::HiredHero);
  hero->setItemServerColor(role->getMycolor());
  hero->setItemServerJob(role->getMyJob());
  hero->setItemServerRank(role->getMyHeroLevel());
  // The record holds only type, colour, job and level, so the detail gives the plain values for
  // them. A role with 1200 HP against a detail of 1000 leaves addHp_ at 200; a missing detail
  // leaves the extras at 0.
  if (const KvItemDetailInfo* detail = data().getItemDetailInfoByID(hero)) {
    addHp_ = role->getMyHP() - detail->getItemLocalHp();
    addAtk_ = role->getMyAtk() - detail->getItemLocalAtk();
    addDef_ = role->getMyDef() - detail->getItemLocalDef();
  }
  return true;
}

KvJinHuaHeroAction::~KvJinHuaHeroAction() = default;

void KvJinHuaHeroAction::setCurrent(KvItemDetailInfo* detail) { current_ = detail; }
void KvJinHuaHeroAction::setNext(KvItemDetailInfo* detail) { next_ = detail; }

void KvJinHuaHeroAction::getEvolveState() {
  KvRequest::send(msg::HeroEvolveState, {},
                  KvRequest::Handler(this, [this](int id, std::string text) { getEvolveStateCB(id, std::move(text)); }),
                  false);
}

void KvJinHuaHeroAction::getEvolveStateCB(int messageId, std::string /*text*/) {
  engine::JsonView reply;
  const int result = KvRequest::check(messageId, &reply);
  // Shown ends the callback with details and state untouched; another failure goes on with kDone,
  // so the hero is still displayed.
  if (result == KvRequest::Shown) return;
  int state = kDone;
  if (result == KvRequest::Ok) {
    state = reply["state"].asInt();
    secondsLeft_ = float(reply["left"].asInt());
  }
  // The details come before the state, because a change of state can run resolveDown, which moves
  // next_ into current_.
  updateDetailData();
  updateActionState(state);
}

void KvJinHuaHeroAction::updateDetailData() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  // A current detail that is already set is kept, even if the role has changed since; it has to be
  // replaced or cleared to be built anew.
  if (!current_ && role) {
    KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
    hero->setItemServerType(ItemType::HiredHero);
    hero->setItemServerColor(role->getMycolor());
    hero->setItemServerJob(role->getMyJob());
    hero->setItemServerRank(role->getMyHeroLevel());
    hero->setItemServerSkill01(role->getMySkill01());
    hero->setItemServerSkill02(role->getMySkill02());
    setCurrent(data().getItemDetailInfoByID(hero));
  }
  if (!current_) return;
  // At the highest colour there is nothing to evolve into, so the body gets a null next detail.
  if (current_->getItemLocalColor() == current_->getItemLocalMaxColor()) {
    setNext(nullptr);
  } else if (!next_) {
    KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
    hero->setItemServerType(ItemType::HiredHero);
    hero->setItemServerColor(current_->getItemLocalColor() + 1);
    hero->setItemServerJob(current_->getItemLocalJob());
    if (const KvSkillInfo* skill = current_->getItemLocalSkillInfo01()) hero->setItemServerSkill01(evolvedSkill(skill));
    if (const KvSkillInfo* skill = current_->getItemLocalSkillInfo02()) hero->setItemServerSkill02(evolvedSkill(skill));
    // The next hero is shown at the level cap of the present colour, which is also the level
    // startEvolve demands: colour 2 gives 30 * 2 = 60.
    hero->setItemServerRank(30 * current_->getItemLocalColor());
    setNext(data().getItemDetailInfoByID(hero));
  }
  if (KvJinHuaBody* body = body_.get()) body->showHeroDetailView(current_, next_);
}

void KvJinHuaHeroAction::updateActionState(int serverState) {
  // When moveFlags returns false the screen is left as it is.
  if (!moveFlags(serverState)) return;
  updateUiByActionState();
}

// Picks the reaction from the pair of states: 0 to 0 is idle, 0 to 1 opens the progress view and
// counts down, 1 to 0 resolves the evolve. Any other pair, such as 1 to 1, only runs the
// countdown.
void KvJinHuaHeroAction::updateUiByActionState() {
  KvJinHuaBody* body = body_.get();
  if (previousState_ == 0 && currentState_ == 0) {
    if (body) body->switchHeroViewToIdle();
  } else if (previousState_ == 0 && currentState_ == 1) {
    if (body) body->switchHeroViewToProc();
    runCountDown();
  } else if (previousState_ == 1 && currentState_ == 0) {
    resolveDown();
  } else {
    runCountDown();
  }
}

// The body is held weakly, so the result is null once it has gone.
engine::Text* KvJinHuaHeroAction::timerText() const {
  KvJinHuaBody* body = body_.get();
  return body ? body->getHeroTimerText() : nullptr;
}

// Refuses at the highest colour first, then below the level cap, where colour 3 needs level 90.
// Money is not tested until the player confirms.
void KvJinHuaHeroAction::startEvolve() {
  if (!current_) return;
  const KvRoleInfo* role = data().getMyRoleInfo();
  if (!role) return;
  if (current_->getItemLocalColor() == current_->getItemLocalMaxColor()) {
    KvPopUp::show(text("str_hint_hero_can_not_jinhua", "max color"));
    return;
  }
  const int cap = 30 * role->getMycolor();
  if (role->getMyHeroLevel() < cap) {
    KvPopUp::show(text("str_hint_hero_can_not_evolve", "limit level %d", cap));
    return;
  }
  const int coin = current_->getItemLocalEvolveCoin();
  KvConfirmPopUp* popup = KvConfirmPopUp::create();
  if (!popup) return;
  popup->setMessage(text("str_hint_evolve_money", "cost money %d", coin))
      ->setOnOkListener(
          [this, coin] {
            // The role is read again on OK, since the money may have changed while the popup was
            // open. The captured coin keeps the test at the price the popup named.
            const KvRoleInfo* now = data().getMyRoleInfo();
            if (!now || now->getMyMoney() < std::uint64_t(coin)) {
              KvPopUp::show(text("str_hint_nomoney", "limit"));
              return;
            }
            KvRequest::send(msg::HeroEvolveStart, {}, KvRequest::Handler(this, [this](int id, std::string reply) {
                              startEvolveCB(id, std::move(reply));
                            }));
          },
          this)
      ->show();
}

void KvJinHuaHeroAction::startEvolveCB(int messageId, std::string /*text*/) {
  if (KvRequest::check(messageId) != KvRequest::Ok || !current_) return;
  KvRoleInfo* role = data().getMyRoleInfo();
  if (!role) return;
  role->setIsInEvolve(1);
  data().updateRoleInfoByType(ValueType::Money, -std::int64_t(current_->getItemLocalEvolveCoin()), false);
  const KvVipInfo* vip = data().getVipInfo(-1);
  // The discount is a factor on the full time: 3600 seconds at 0.8 become 2880. It has to be set
  // before updateActionState, which may start the countdown.
  secondsLeft_ = float(current_->getItemLocalEvolveTime()) * (vip ? vip->getTimeDiscount() : 1.0f);
  updateActionState(kEvolving);
}

void KvJinHuaHeroAction::speedUpEvolve() {
  if (!current_) return;
  const int gem = current_->getItemLocalEvolveGem();
  KvConfirmPopUp* popup = KvConfirmPopUp::create();
  if (!popup) return;
  popup->setMessage(text("str_hint_evolve_gem", "cost gem %d", gem))
      ->setOnOkListener(
          [this, gem] {
            // As with coins, the gems are tested at the moment of confirming, against the price
            // shown.
            const KvRoleInfo* now = data().getMyRoleInfo();
            if (!now || now->getMyGem() < gem) {
              KvPopUp::show(text("str_hint_nogem", "limit"));
              return;
            }
            KvRequest::send(msg::HeroEvolveSpeedUp, {}, KvRequest::Handler(this, [this](int id, std::string reply) {
                              speedUpEvolveCB(id, std::move(reply));
                            }));
          },
          this)
      ->show();
}

void KvJinHuaHeroAction::speedUpEvolveCB(int messageId, std::string /*text*/) {
  if (KvRequest::check(messageId) != KvRequest::Ok || !current_) return;
  KvRoleInfo* role = data().getMyRoleInfo();
  if (!role) return;
  // The gems are changed directly on the role, so the refresh is posted afterwards for observers
  // to read the new amount.
  role->setMyGem(role->getMyGem() - current_->getItemLocalEvolveGem());
  engine::notifications().post(refresh::Gem, nullptr);
  updateActionState(kDone);
}

// next_ must move into current_ before it is cleared. updateDetailData then derives a further next
// detail from the new current one, or none at the highest colour; had next_ been null, it would
// rebuild the current one from the role.
void KvJinHuaHeroAction::resolveDown() {
  setCurrent(next_);
  setNext(nullptr);
  stopCountDown();
  updateDetailData();
  updateActionState(kDone);
  KvServerAlgUtil::heroEvolveDone();
  jinhua_result::play(this, [this](engine::Node* node) { resultAnimationDone(node); });
}

void KvJinHuaHeroAction::resultAnimationDone(engine::Node* node) {
  // The picture was added as a child of this action and stays there until it is removed here.
  if (node) node->removeFromParent();
}
