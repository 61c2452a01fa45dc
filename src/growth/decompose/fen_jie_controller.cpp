/*
 * Sends the chosen items to be decomposed and carries the reply into the player's holdings.
 * decompose copies the choice from the data manager into pending_ and sends the ids; updateUI
 * checks the reply, and decomposeCB goes through pending_ to see what went, so that list has to
 * stay as sent until then. The screen hears of it last, when the holdings and decomposed_ are
 * already up to date.
 */
#include "growth/decompose/fen_jie_controller.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "growth/decompose/fen_jie_body.h"
#include "net/network_mgr.h"
#include "ui/sound.h"
#include "ui/text.h"

KvFenJieController* KvFenJieController::create() {
  return engine::makeWith<KvFenJieController>(&KvFenJieController::init);
}

bool KvFenJieController::init() {
  KvDataMgr::getInstance()->setMyDecomposedData(KvDecomposedUIData::create());
  return true;
}

// The reply handler is bound to the controller, so a late reply runs nothing; the registration goes with it too.
KvFenJieController::~KvFenJieController() {
  if (waiting_) KvNetworkMgr::getInstance()->unRegisterHandler(msg::Decompose, this);
}

void KvFenJieController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& /*args*/) {
  // Kept for the reply: decomposeCB hands the result to this sender.
  setSender(sender);
  if (event == msg::Decompose) decompose();
}

void KvFenJieController::decompose() {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvDecomposedUIData* chosen = data->getMyDecomposedData();
  if (chosen == nullptr) return;
  const ItemList equips = chosen->getequips();
  const ItemList cards = chosen->getcards();
  // Every stone is a card: the package must hold one for each piece of equipment.
  if (!data->isCardPackageEmpty(int(equips.size()))) {
    confirm(text("str_card_package_full", "卡包快满了,请先去清理!"), [this] {
      // Removing the screen also removes this controller, its child; the reference keeps it alive
      // until the end of the lambda.
      const engine::Ref<KvFenJieController> self = this;
      if (engine::Node* screen = getParent()) screen->removeFromParent();
      KvSceneMgr::showShenJi(nullptr);
    });
    return;
  }
  pending_.clear();
  pending_.insert(pending_.end(), equips.begin(), equips.end());
  pending_.insert(pending_.end(), cards.begin(), cards.end());
  if (pending_.empty()) {
    toast(text("str_hint_no_decom", "没有可以分解的卡或者装备"));
    return;
  }
  std::vector<std::uint64_t> ids;
  ids.reserve(pending_.size());
  for (const auto& record : pending_) ids.push_back(record->getItemServerID());
  // Set before sending, so that a reply handled within send could not have its reset overwritten.
  waiting_ = true;
  send(msg::Decompose, engine::JsonObject{{"pkgIdLst", ids}});
}

void KvFenJieController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::Decompose) return;
  // Cleared for a refused reply too, since the request is over either way. In that case the choice
  // is left as it was, and the player can start again.
  waiting_ = false;
  if (standardParseStringByMessageID(msg::Decompose) != KvRequest::Ok) return;
  decomposeCB();
}

void KvFenJieController::decomposeCB() {
  const engine::Ref<KvFenJieController> self = this;
  KvDataMgr* data = KvDataMgr::getInstance();
  const engine::JsonView reply = getLastReplyData();
  // A new record empties the whole choice, including items that the server refused.
  data->setMyDecomposedData(KvDecomposedUIData::create());
  // Has to be set before notifyUI, because the screen reads the count to decide on its success
  // picture.
  decomposed_ = removeDecomposed(reply["failLst"]);
  // Nothing went: the server refused every item, so there is no success to sound.
  if (decomposed_ > 0) KvSound::getInstance()->playSfx(KvSound::SfxComb);
  const std::map<int, int> stones = addStones(reply["stone"]);
  pending_.clear();
  const int coins = reply["coin"].asInt();
  data->updateRoleInfoByType(ValueType::Money, coins);
  if (auto* screen = dynamic_cast<KvFenJieBody*>(getSender())) screen->updateFromResult(coins, stones);
  notifyUI(msg::Decompose, "");
}

int KvFenJieController::removeDecomposed(const engine::JsonView& failed) {
  std::vector<std::uint64_t> kept;
  for (const engine::JsonView& id : failed.elements()) kept.push_back(id.asUInt64());
  KvDataMgr* data = KvDataMgr::getInstance();
  int removed = 0;
  for (const auto& record : pending_) {
    // With 11, 12 and 13 pending and 12 in the list of failures, 11 and 13 are removed and the
    // result is 2. An empty list means that everything went.
    if (std::find(kept.begin(), kept.end(), record->getItemServerID()) != kept.end()) continue;
    // By package id: a reload of the holdings while the request was out leaves other records for the same items.
    if (record->getItemServerType() == ItemType::Card) {
      data->removeCards(record->getItemServerID());
    } else {
      data->removeEquipByPkgID({record->getItemServerID()});
    }
    ++removed;
  }
  return removed;
}

std::map<int, int> KvFenJieController::addStones(const engine::JsonView& stones) {
  std::map<int, int> counts;
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const engine::JsonView& stone : stones.elements()) {
    const int cardId = stone["cardId"].asInt();
    data->addCards(stone["pkgId"].asUInt64(), cardId);
    // A new id starts at 0, so stones with card ids 5, 5 and 9 give {5: 2, 9: 1}; each is still
    // added to the holdings under its own package id.
    ++counts[cardId];
  }
  return counts;
}
