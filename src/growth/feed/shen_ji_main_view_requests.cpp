// The feeding view's requests: the level-up by feeding (201 the hero, 202 a card), the sale of one card (261) and the
// sale by colour (handed to the controller), with the checks before them and what a good reply changes.
#include <set>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/equip/move_equips_pop.h"
#include "growth/feed/shen_ji_controller.h"
#include "growth/feed/shen_ji_main_view.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/core/log.h"
#include "platform/engine/drawing/particle_system.h"
#include "quests/guide_helper.h"
#include "ui/controller/request.h"
#include "ui/layers/body_layer.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

// Each flight takes the same time whatever its distance, so particles from near and far cells
// reach the goal together.
constexpr float kFlightSeconds = 0.5f;
constexpr int kFlightZ = 100;

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

void toast(const std::string& message) { KvPopUp::show(message, true); }

/// Whether the cards may be consumed now: when one wears equipment, the take-off question is up instead.
bool bare(const ItemList& cards) {
  // When no popup can be created, the cards count as bare and the action goes on. Otherwise a
  // show() result of 0 lets it go on, and with any other result the callers simply return and keep
  // nothing to resume from.
  KvMoveEquipsPop* popup = KvMoveEquipsPop::create();
  return !popup || popup->setRemoveCards(cards)->show() == 0;
}

}  // namespace

// The hero level-up, the card level-up and the single sale share this one handler, so
// messageCallBack tells their replies apart by message id alone.
void KvShenJiMainView::send(int messageId, const engine::JsonObject& body) {
  KvRequest::send(messageId, body,
                  KvRequest::Handler(this, [this](int id, std::string reply) { messageCallBack(id, reply); }));
}

void KvShenJiMainView::startLevelUp() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  if (!role) return;
  // The price is raised to at least 0 before the cast: as an unsigned 64-bit number, -1 would
  // become 18446744073709551615 and no player could pay it.
  if (role->getMyMoney() < static_cast<std::uint64_t>(std::max(0, levelUpPrice_))) {
    toast(text("str_hint_nomoney", "no money"));
    return;
  }
  std::vector<std::uint64_t> ids;
  // One snapshot feeds both the id list of the request and the record kept for the reply, so the
  // cards removed later are the ones that were sent.
  const ItemList consumed = fedCards();
  for (const auto& card : consumed) ids.push_back(card->getItemServerID());
  if (consumed.empty()) return;
  KvPackageCell* target = getTargetBodyCell();
  const bool card = state_ == STATE_CARD;
  if (card && (!target || target->isEmpty())) return;
  // Cards already in the feed cells would otherwise be spent for nothing on a target at its cap.
  const bool capped = card ? targetCardAtCap() : heroAtCap();
  if (capped) {
    toast(text("str_hint_hero_can_not_shenji", "已达到最大等级，想继续提升，请去进化卡牌！"));
    return;
  }
  // Asked after the other checks, so the player is not told to take equipment off for a level-up
  // that would be refused anyway.
  if (!bare(consumed)) return;
  KvRookieGuideHelper::getInstance()->clean();
  engine::JsonObject body;
  if (card) body.set("selfPkgId", target->getServerItem()->getItemServerID());
  body.set("pkgIdList", ids);
  const int messageId = card ? msg::FeedCard : msg::FeedHero;
  // Stored before sending, so the reply finds it however soon it comes.
  sentLevelUp_ = SentLevelUp{messageId,
                             preview_,
                             newAtk_,
                             newDef_,
                             newHp_,
                             levelUpPrice_,
                             card ? engine::Ref(target->getServerItem()) : nullptr,
                             consumed};
  send(messageId, body);
}

void KvShenJiMainView::messageCallBack(int messageId, std::string /*text*/) {
  const int result = KvRequest::check(messageId);
  // This handler has no silent code.
  if (result == KvRequest::Silent) KvRequest::showError(KvRequest::Silent);
  if (messageId == msg::SellCard) {
    // Both fields are emptied before the result is looked at, so a failed sale leaves nothing
    // behind for a later reply to act on.
    const engine::Ref<KvPackageCell> cell = std::exchange(sold_, nullptr);
    const engine::Ref<KvServerBaseItemInfo> card = std::exchange(soldCard_, nullptr);
    if (result != KvRequest::Ok) return;
    // The sold card leaves the owned list whichever cell shows it now.
    if (card) data().removeCards(card.get());
    // The cell may have been given another card since the question was confirmed; it is cleared
    // only while it still shows the sold one. Without a recorded card, whatever the cell holds is
    // taken as sold.
    if (cell && !cell->isEmpty() && (!card || cell->getServerItem() == card.get())) {
      if (!card) data().removeCards(cell->getServerItem());
      cell->clearItem();
    }
    sellDone(salePrice_);
    return;
  }
  if (messageId != msg::FeedHero && messageId != msg::FeedCard) return;
  if (result != KvRequest::Ok) {
    // A refused level-up only forgets its own record: the fed cards, the gold and the preview stay
    // as they are.
    if (sentLevelUp_ && sentLevelUp_->messageId == messageId) sentLevelUp_.reset();
    return;
  }
  KvSound::getInstance()->playSfx(KvSound::SfxUpgrade);
  // Must run before applyLevelUp, which empties the fed cells: flights start only from cells that
  // still hold a card.
  showAnimation();
  applyLevelUp(messageId);
}

void KvShenJiMainView::applyLevelUp(int messageId) {
  // Taken first: every role update below tells the observers, and a redraw in between starts a new preview. A sent
  // request brings what it was sent with; the cards shown now may be others.
  SentLevelUp sent;
  if (sentLevelUp_ && sentLevelUp_->messageId == messageId) {
    sent = std::move(*sentLevelUp_);
  } else {
    KvPackageCell* target = getTargetBodyCell();
    // With no record for this message, what the screen shows now stands in for what was sent.
    sent = SentLevelUp{messageId,
                       preview_,
                       newAtk_,
                       newDef_,
                       newHp_,
                       levelUpPrice_,
                       target && !target->isEmpty() ? engine::Ref(target->getServerItem()) : nullptr,
                       fedCards()};
  }
  // Moving the value out leaves the optional engaged, so without this reset a second reply with
  // the same id would find the remains, with the price still in them, and charge it again.
  sentLevelUp_.reset();
  const engine::Ref<KvUpgradeLevelData> result = sent.result;
  const std::int32_t atk = sent.atk, def = sent.def, hp = sent.hp;
  const engine::Ref<AddedAttributes> additive = additive_ ? additive_ : engine::Ref(AddedAttributes::create());
  // The consumed cards leave the screen and the owned list at once.
  for (const auto& consumed : sent.cards) {
    data().removeCards(consumed.get());
    for (int i = 0; i < FeedCellCount; ++i) {
      KvPackageCell* cell = getFeedCell(i);
      if (cell && cell->getServerItem() == consumed.get()) cell->clearItem();
    }
  }
  // The price goes in as a negative change, 300 as -300, while the calls below pass true and hand
  // over resulting values. It is charged before the result is looked at, so cards worth no
  // experience still cost it.
  data().updateRoleInfoByType(ValueType::Money, -sent.price);
  // Follows the state on screen now, not the message, since the view may have been switched while
  // the request was out.
  const ShenJiRedrawState redraw = state_ == STATE_CARD ? REDRAW_CARD : REDRAW_HERO;
  // Cards worth no experience give no result: level, experience and values stay.
  if (messageId == msg::FeedHero) {
    if (result) {
      // A zero means there is no new value, and the attribute is then left alone, extra part
      // included. Otherwise the extra part is added on top: 120 with an extra 15 is written as
      // 135.
      if (atk != 0) data().updateRoleInfoByType(ValueType::Atk, atk + additive->atk, true);
      if (def != 0) data().updateRoleInfoByType(ValueType::Def, def + additive->def, true);
      if (hp != 0) data().updateRoleInfoByType(ValueType::HP, hp + additive->hp, true);
      if (result->newLevel != 0) data().updateRoleInfoByType(ValueType::HeroLevel, result->newLevel, true);
      // Written even when it is 0, unlike the values above, because nothing left over is a valid
      // outcome and the old experience must not remain.
      data().updateRoleInfoByType(ValueType::CurExp, result->expLeft, true);
    }
    engine::logDebug("added ShenJi atk {} def {} hp {}", additive->atk, additive->def, additive->hp);
    redrawUIByState(redraw);
    return;
  }
  if (result && sent.target) {
    sent.target->setItemServerRank(result->newLevel);
    sent.target->setItemServerCurExp(result->expLeft);
    KvPackageCell* target = getTargetBodyCell();
    // The card itself is updated wherever it is now; the cell needs redrawing only if it still
    // shows that card.
    if (target && target->getServerItem() == sent.target.get()) target->setCellDirty(true);
  }
  redrawUIByState(redraw);
}

void KvShenJiMainView::showAnimation() {
  flightsStarted_ = flightsArrived_ = 0;
  const engine::Vec2 goal =
      head_ ? head_->getPosition() : engine::Vec2{getContentSize().width / 2, getContentSize().height / 2};
  for (const auto& cell : bodyCells_) {
    if (cell->isEmpty() || !cell->getParent()) continue;
    engine::ParticleSystem* particle = engine::ParticleSystem::create("effect_levelup_fly.plist");
    if (!particle) continue;
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(cell->getPosition());
    cell->getParent()->addChild(particle, kFlightZ);
    // Counts only particles that really fly, because animationMoveDone waits for as many arrivals;
    // a cell counted without one would hold back the ending.
    ++flightsStarted_;
    const engine::Ref<engine::ParticleSystem> flying(particle);
    particle->runAction(
        engine::act::sequence({engine::act::moveTo(kFlightSeconds, goal),
                               engine::act::callWithNode([this](engine::Node* node) { animationMoveDone(node); })}));
  }
}

void KvShenJiMainView::animationMoveDone(engine::Node* particle) {
  if (particle) particle->removeFromParent();
  ++flightsArrived_;
  // With three flights the first two arrivals return here and the third goes on to the burst.
  if (flightsArrived_ < flightsStarted_) return;
  flightsStarted_ = flightsArrived_ = 0;
  KvPackageCell* target = getTargetBodyCell();
  if (target && target->getParent()) {
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create("effect_levelup_done.plist")) {
      burst->setAutoRemoveOnFinish(true);
      burst->setPosition(target->getPosition());
      target->getParent()->addChild(burst, target->getLocalZOrder() + 1);
    }
  }
  // Runs even when there is no target cell to burst on, so the guide, cleaned when the level-up
  // was sent, is checked again once the last flight lands.
  KvRookieGuideHelper::getInstance()->checkGroup();
}

void KvShenJiMainView::sell(KvServerBaseItemInfo* item) {
  if (!item) return;
  const ItemState state = item->getItemServerState();
  if (state == ItemState::Evolving || state == ItemState::Compounding || state == ItemState::InFormation) {
    toast(text("str_hint_can_not_sell", "卡片不能被卖掉！"));
    return;
  }
  // Without a detail the card has no price: the last sale's must not be credited again.
  salePrice_ = 0;
  std::string question = "卖掉这张卡!";
  if (const KvItemDetailInfo* detail = data().getItemDetailInfoByID(item)) {
    salePrice_ = detail->getItemLocalSoldPrice();
    question = text("str_hint_card_sell", "卖掉这张卡你将获得%d金币", salePrice_);
  }
  if (!bare({engine::Ref(item)})) return;
  const engine::Ref<KvPackageCell> cell = getSourceCell();
  const engine::Ref<KvServerBaseItemInfo> card(item);
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    popup->setMessage(question)
        ->setOnOkListener(
            [this, cell, card] {
              // Set only on confirmation, so a cancelled question leaves both fields untouched.
              // The captured references keep the cell and the card alive while the popup is open.
              sold_ = cell;
              soldCard_ = card;
              engine::JsonObject body;
              body.set("pkgId", card->getItemServerID());
              send(msg::SellCard, body);
            },
            this)
        ->setOnCancleListener([] {}, this)
        ->show();
  }
}

void KvShenJiMainView::msell(const KvPackageCellMgr::Colors& colours) {
  KvPackageCellMgr* grid = getPackageMgr();
  if (!grid || !bare(grid->getPkgsByColor(colours))) return;
  auto* controller = dynamic_cast<KvShenJiController*>(getController());
  // The controller receives the colours, not the cards gathered for the equipment check; the set
  // drops repeated colours.
  if (controller) controller->handEvent(msg::SellCards, this, std::set<int>(colours.begin(), colours.end()));
}
