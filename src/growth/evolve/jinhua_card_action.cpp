/*
 * Runs the evolve of one owned card, from picking it to showing the finished result. A server
 * reply or a pick from the list fills current_ and goal_, then updateActionState passes a state
 * code on, and the resulting pair of flags decides what the screen shows. Starting and speeding up
 * each go through local checks or a confirm popup, a request and a callback that updates the local
 * data. The details and secondsLeft_ must be set before the state changes, because that change
 * draws the details and can start the countdown. The screen is held weakly, so the code tests for
 * it before each use.
 */
#include "growth/evolve/jinhua_card_action.h"

#include <vector>

#include "app/scenes/scene_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"
#include "growth/equip/move_equips_pop.h"
#include "growth/evolve/jinhua_body.h"
#include "growth/evolve/jinhua_list_view.h"
#include "growth/evolve/jinhua_result.h"
#include "ui/colors.h"
#include "ui/controller/request.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

// State codes handed to updateActionState. The literal 1 is the third one, passed when no evolve
// is running or a card was just picked.
constexpr int kEvolving = 2, kDone = 3;

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

// Gives 0 when the detail or its base record is null, so callers need no null checks of their own.
std::uint64_t serverIdOf(const KvItemDetailInfo* detail) {
  const KvServerBaseItemInfo* base = detail ? detail->getItemLocalBaseServerInfo() : nullptr;
  return base ? base->getItemServerID() : 0;
}

}  // namespace

KvJinHuaCardAction* KvJinHuaCardAction::create(KvJinHuaBody* body) {
  return engine::makeWith<KvJinHuaCardAction>(&KvJinHuaCardAction::init, body);
}

bool KvJinHuaCardAction::init(KvJinHuaBody* body) {
  if (!initWithMediator(nullptr)) return false;
  body_ = body;
  return true;
}

KvJinHuaCardAction::~KvJinHuaCardAction() = default;

void KvJinHuaCardAction::getEvolveState() {
  KvRequest::send(msg::CardEvolveState, {},
                  KvRequest::Handler(this, [this](int id, std::string text) { getEvolveStateCB(id, std::move(text)); }),
                  false);
}

// Only the first row of the list is used. An empty list means no evolve is running, and the
// details are then left as they are.
void KvJinHuaCardAction::getEvolveStateCB(int messageId, std::string /*text*/) {
  engine::JsonView reply;
  if (KvRequest::check(messageId, &reply) != KvRequest::Ok) return;
  const engine::JsonView list = reply["list"];
  if (list.size() == 0) {
    updateActionState(1);
    return;
  }
  const engine::JsonView row = list[0];
  KvServerBaseItemInfo* card = KvServerBaseItemInfo::create();
  card->setItemLocalID(row["cardId"].asInt());
  card->setItemServerID(row["pkgId"].asUInt64());
  card->setItemServerType(ItemType::Card);
  // The rank comes from the card's colour, so the detail must be looked up by id first. Colour 3
  // gives rank 90.
  if (const KvItemDetailInfo* detail = data().getItemDetailInfoByID(card))
    card->setItemServerRank(30 * detail->getItemLocalColor());
  // The reply row is not read for equipment, so it is copied from the owned card with the same
  // package id.
  if (const KvServerBaseItemInfo* owned = data().getCard(card->getItemServerID()))
    card->setEquipments(owned->getEquipments());
  secondsLeft_ = float(row["left"].asInt());
  updateDetailData(card, false);
  updateActionState(kEvolving);
}

// Depends on current_ being set already. An evolve goal id of 0 marks a card that cannot evolve
// further and gives null.
KvItemDetailInfo* KvJinHuaCardAction::goalAt(int rank) const {
  const KvServerBaseItemInfo* base = current_ ? current_->getItemLocalBaseServerInfo() : nullptr;
  if (!base || current_->getItemLocalEvolveGoalId() == 0) return nullptr;
  KvServerBaseItemInfo* goal = KvServerBaseItemInfo::create();
  // The goal is the same owned card under its next id: once the evolve ends it becomes the current card, whose
  // package id a further evolve sends.
  goal->setItemServerID(base->getItemServerID());
  goal->setItemServerType(ItemType::Card);
  goal->setItemServerRank(rank);
  goal->setItemLocalID(current_->getItemLocalEvolveGoalId());
  goal->setEquipments(base->getEquipments());
  return data().getItemDetailInfoByID(goal);
}

// Fills gaps only: a current_ or goal_ that already exists is kept and the record is then ignored.
// To change to another card, clear both first, as updateUiFromListIndex does. With clear set, the
// record is not read and may be null.
void KvJinHuaCardAction::updateDetailData(KvServerBaseItemInfo* record, bool clear) {
  if (clear) {
    current_ = nullptr;
    goal_ = nullptr;
    return;
  }
  if (!current_) current_ = data().getItemDetailInfoByID(record);
  if (!current_ || current_->getItemLocalEvolveGoalId() == 0) {
    goal_ = nullptr;
  } else if (!goal_) {
    goal_ = goalAt(30 * current_->getItemLocalColor());
  }
}

void KvJinHuaCardAction::updateActionState(int serverState) {
  // When moveFlags returns false, the screen and the countdown are left alone.
  if (!moveFlags(serverState)) return;
  updateUiByActionState();
}

// Reads the flags as a step from previous to current, where 1 is evolving: 0 to 0 shows the idle
// view, 0 to 1 shows progress and starts counting, 1 to 0 completes the evolve. The data work
// still happens when the screen is gone.
void KvJinHuaCardAction::updateUiByActionState() {
  KvJinHuaBody* body = body_.get();
  if (previousState_ == 0 && currentState_ == 0) {
    if (body) {
      body->switchCardViewToIdle();
      body->showCardDetailView(current_, goal_);
    }
  } else if (previousState_ == 0 && currentState_ == 1) {
    if (body) {
      body->switchCardViewToProc();
      body->showCardDetailView(current_, goal_);
    }
    runCountDown();
  } else if (previousState_ == 1 && currentState_ == 0) {
    resolveDown();
  } else {
    // Still evolving when the countdown ran out: count the new "left" down.
    runCountDown();
  }
}

engine::Text* KvJinHuaCardAction::timerText() const {
  KvJinHuaBody* body = body_.get();
  return body ? body->getCardTimerText() : nullptr;
}

// A list that already exists is brought back to the front without asking for the cards again.
void KvJinHuaCardAction::getCardList() {
  KvJinHuaBody* body = body_.get();
  if (body && body->getCardList()) {
    body->getCardList()->setVisible(true);
    body->getCardList()->setLocalZOrder(100);
    return;
  }
  KvSceneController::getInstance()->getCards(this);
}

void KvJinHuaCardAction::updateUI(int /*messageId*/, const std::string& /*text*/) {
  available_ = data().getCardsAvilable();
  if (available_.empty()) {
    KvPopUp::show(text("str_hint_no_card", "No Card!"));
    return;
  }
  if (KvJinHuaBody* body = body_.get()) body->openCardList(available_);
}

// Both details are dropped first, since updateDetailData would otherwise keep the card picked
// before.
void KvJinHuaCardAction::updateUiFromListIndex(KvServerBaseItemInfo* record) {
  current_ = nullptr;
  goal_ = nullptr;
  updateDetailData(record, false);
  updateActionState(1);
}

// Checks run in order and the first failure shows its hint and stops: card, goal and colour,
// coins, level, number of cost cards. No request is sent until the confirm popup is accepted.
void KvJinHuaCardAction::startEvolve() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  if (!current_) {
    KvPopUp::show(text("str_hint_no_card", "no card"));
    return;
  }
  if (current_->getItemLocalEvolveGoalId() == 0 || !goal_ ||
      current_->getItemLocalColor() == current_->getItemLocalMaxColor()) {
    KvPopUp::show(text("str_hint_hero_can_not_jinhua", "max color"));
    return;
  }
  const int coin = current_->getItemLocalEvolveCoin();
  if (!role || role->getMyMoney() < std::uint64_t(coin)) {
    KvPopUp::show(text("str_hint_nomoney", "limit coin"));
    return;
  }
  // The level needed grows with colour: colour 3 needs level 90, so a card at level 89 is refused
  // and the hint shows 90.
  const int cap = 30 * current_->getItemLocalColor();
  if (current_->getItemLocalLevel() < cap) {
    KvPopUp::show(text("str_hint_hero_can_not_evolve", "limit level %d", cap));
    return;
  }
  if (int(costCards_.size()) < current_->getItemLocalEvolveNum()) {
    KvPopUp::show(text("str_hint_evolve_card_number", "limit card numbers"));
    return;
  }
  KvMoveEquipsPop* takeOff = KvMoveEquipsPop::create();
  // The cost cards go through this popup first; any result from show other than 0 ends the start
  // here.
  if (!takeOff || takeOff->setRemoveCards(costCards_)->show() != 0) return;
  KvConfirmPopUp* popup = KvConfirmPopUp::create();
  if (!popup) return;
  popup->setMessage(text("str_hint_evolve_money", "cost money %d", coin))
      ->setOnOkListener(
          [this, coin] {
            // Money and card are checked again because either may have changed while the popup was
            // open.
            const KvRoleInfo* now = data().getMyRoleInfo();
            if (!now || now->getMyMoney() < std::uint64_t(coin) || !current_) {
              KvPopUp::show(text("str_hint_nomoney", "limit"));
              return;
            }
            std::vector<std::uint64_t> costs;
            for (const auto& card : costCards_) costs.push_back(card->getItemServerID());
            KvRequest::send(
                msg::CardEvolveStart, {{"pkgId", serverIdOf(current_)}, {"pkgIdLst", costs}},
                KvRequest::Handler(this, [this](int id, std::string reply) { startEvolveCB(id, std::move(reply)); }));
          },
          this)
      ->show();
}

void KvJinHuaCardAction::startEvolveCB(int messageId, std::string /*text*/) {
  engine::JsonView reply;
  if (KvRequest::check(messageId, &reply) != KvRequest::Ok || !current_) return;
  const engine::JsonView list = reply["list"];
  // The cards removed are those the reply lists, not the local selection, which is cleared
  // afterwards.
  for (int i = 0; i < int(list.size()); ++i) data().removeCards(list[i].asUInt64());
  setCostCards({});
  data().setCardState(serverIdOf(current_), ItemState::Evolving);
  data().updateRoleInfoByType(ValueType::Money, -std::int64_t(current_->getItemLocalEvolveCoin()), false);
  const KvVipInfo* vip = data().getVipInfo(-1);
  // The time discount is a factor on the duration: 1000 seconds at 0.8 leaves 800. Without VIP
  // data the full time applies.
  secondsLeft_ = float(current_->getItemLocalEvolveTime()) * (vip ? vip->getTimeDiscount() : 1.0f);
  updateActionState(kEvolving);
}

void KvJinHuaCardAction::speedUpEvolve() {
  if (!current_) return;
  const int gem = current_->getItemLocalEvolveGem();
  KvConfirmPopUp* popup = KvConfirmPopUp::create();
  if (!popup) return;
  popup->setMessage(text("str_hint_evolve_gem", "cost gem %d", gem))
      ->setOnOkListener(
          [this, gem] {
            // The gem balance is read when OK is pressed, and compared with the price shown in the
            // message.
            const KvRoleInfo* now = data().getMyRoleInfo();
            if (!now || now->getMyGem() < gem || !current_) {
              KvPopUp::show(text("str_hint_nogem", "limit"));
              return;
            }
            KvRequest::send(
                msg::CardEvolveSpeedUp, {{"pkgId", serverIdOf(current_)}},
                KvRequest::Handler(this, [this](int id, std::string reply) { speedUpEvolveCB(id, std::move(reply)); }),
                false);
          },
          this)
      ->show();
}

void KvJinHuaCardAction::speedUpEvolveCB(int messageId, std::string /*text*/) {
  if (KvRequest::check(messageId) != KvRequest::Ok || !current_) return;
  data().updateRoleInfoByType(ValueType::Gem, -std::int64_t(current_->getItemLocalEvolveGem()), false);
  // current_ is still the old card here, so its goal id is the new card id. If the state change
  // leads to resolveDown, that repeats this call with the same two ids.
  finishLocally(serverIdOf(current_), current_->getItemLocalEvolveGoalId());
  updateActionState(kDone);
}

void KvJinHuaCardAction::finishLocally(std::uint64_t packageId, int goalId) {
  KvServerBaseItemInfo* card = data().getCard(packageId);
  // The package id stays the same through an evolve; only the state and the card id change.
  data().setCardState(packageId, data().isItemNotInMatrix(card) ? ItemState::Idle : ItemState::InFormation);
  data().changeCardLocalID(packageId, goalId);
}

void KvJinHuaCardAction::resolveDown() {
  if (!current_) return;
  // Both ids must be taken from the old card before goal_ replaces it in current_.
  const std::uint64_t packageId = serverIdOf(current_);
  finishLocally(packageId, current_->getItemLocalEvolveGoalId());
  // The goal becomes the current card, and a further goal is built only if that card can evolve
  // again. Otherwise goal_ stays null, which startEvolve refuses.
  current_ = goal_;
  goal_ = nullptr;
  if (current_ && current_->getItemLocalEvolveGoalId() != 0) goal_ = goalAt(30 * (current_->getItemLocalColor() + 1));
  stopCountDown();
  if (KvJinHuaBody* body = body_.get()) {
    body->showCardDetailView(current_, goal_);
    if (engine::Widget* picker = body->getCardPicker()) picker->setTouchEnabled(true);
    body->switchCardViewToIdle();
  }
  jinhua_result::play(this, [this](engine::Node* node) { resultAnimationDone(node); });
}

void KvJinHuaCardAction::resultAnimationDone(engine::Node* node) {
  if (node) node->removeFromParent();
}
