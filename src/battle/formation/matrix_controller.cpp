/*
 * Loads the formation screen's data in a chain and carries out sales by colour. Each reply reaches
 * updateUI, which requests the next part: formation, then cards, then hired heroes. Only the end
 * of the chain is reported to the body, so the layer is not built from partial data. For a sale,
 * sellByColour sends the ids and sellCB applies the reply to the same list.
 */
#include "battle/formation/matrix_controller.h"

#include "app/scenes/scene_controller.h"
#include "battle/formation/buzhen_body.h"
#include "battle/formation/buzhen_layer.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "ui/package/card_sale.h"
#include "ui/package/package_cell_mgr.h"

KvMatrixController* KvMatrixController::create() {
  return engine::makeWith<KvMatrixController>(&KvMatrixController::initDefault);
}

KvMatrixController::~KvMatrixController() = default;

void KvMatrixController::takeSender(KvMessageCB* sender) {
  // The first sender is kept for good; later events don't replace it.
  if (getSender() != nullptr) return;
  setSender(sender);
  body_ = dynamic_cast<KvBuZhenBody*>(sender);
  auto* object = dynamic_cast<engine::Object*>(sender);
  // Tells a sender that has been destroyed from one that is no engine object and so can't be
  // watched; tellBody stays quiet only for the former.
  senderIsObject_ = object != nullptr;
  senderLife_ = object;
}

void KvMatrixController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  // A colour set as first argument marks the event as one for handEvent; the formation request
  // comes without it.
  if (const auto colours = args.at<std::set<int>>(0)) {
    handEvent(event, sender, *colours);
    return;
  }
  takeSender(sender);
  if (event == msg::Formation) KvSceneController::getInstance()->getMatrixInfo(this);
}

void KvMatrixController::handEvent(int event, KvMessageCB* sender, std::set<int> colours) {
  takeSender(sender);
  if (!lookedUp_) {
    // The lookup happens once and is not repeated, so the layer must exist by the first event that
    // carries colours. msell meets this, as the layer itself sends it.
    lookedUp_ = true;
    if (KvBuZhenBody* body = body_.get()) {
      layer_ = body->getLayer();
      if (KvBuZhenLayer* layer = layer_.get()) grid_ = layer->getPackageMgr();
    }
  }
  if (event == msg::SellCards) sellByColour(colours);
}

void KvMatrixController::sellByColour(const std::set<int>& colours) {
  KvPackageCellMgr* grid = grid_.get();
  if (!grid) return;
  // Kept in a field because sellCB needs the same ids when the reply arrives.
  saleList_ = grid->getPkgListByColor(KvPackageCellMgr::Colors(colours.begin(), colours.end()));
  if (saleList_.empty()) return;
  engine::JsonObject body;
  body.set("pkgIdList", saleList_);
  send(msg::SellCards, body);
}

void KvMatrixController::updateUI(int messageId, const std::string& /*text*/) {
  KvSceneController* session = KvSceneController::getInstance();
  switch (messageId) {
    case msg::Formation:
      session->getCards(this);
      break;
    case msg::Cards:
      session->getEmployers(this);
      break;
    case msg::HiredHeroes:
      tellBody(msg::HiredHeroes);
      break;
    case msg::SellCards:
      sellCB();
      break;
    default:
      break;
  }
}

void KvMatrixController::sellCB() {
  // After a refusal neither the cards nor the body are touched.
  if (standardParseStringByMessageID(msg::SellCards) != KvRequest::Ok) return;
  applyCardSale(saleList_, grid_.get(), getLastReplyData());
  tellBody(msg::SellCards);
}

void KvMatrixController::tellBody(int messageId) {
  // The controller is the body's child, yet a reply may still be delivered to it while the body goes.
  if (senderIsObject_ && !senderLife_) return;
  notifyUI(messageId, "");
}
