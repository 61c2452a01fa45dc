#include "growth/feed/shen_ji_controller.h"

#include "app/scenes/scene_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "ui/package/card_sale.h"
#include "ui/package/package_cell_mgr.h"

KvShenJiController* KvShenJiController::create() {
  return engine::makeWith<KvShenJiController>(&KvShenJiController::initDefault);
}

// The reply handlers are bound to the controller and the scene controller keeps only a weak pointer to the view that
// asked for the cards, so nothing of a late reply reaches a controller that has gone.
KvShenJiController::~KvShenJiController() = default;

void KvShenJiController::takeSender(KvMessageCB* sender, bool replace) {
  if (!replace && getSender() != nullptr && (!senderIsObject_ || senderLife_)) return;
  setSender(sender);
  auto* object = dynamic_cast<engine::Object*>(sender);
  senderIsObject_ = object != nullptr;
  senderLife_ = object;
}

void KvShenJiController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  if (const auto colours = args.at<std::set<int>>(0)) {
    handEvent(event, sender, *colours);
    return;
  }
  takeSender(sender, true);
  if (event == msg::Cards) KvSceneController::getInstance()->getCards(this);
}

void KvShenJiController::handEvent(int event, KvMessageCB* sender, std::set<int> colours) {
  takeSender(sender, false);
  if (event == msg::SellCards) sellByColour(colours);
}

void KvShenJiController::sellByColour(const std::set<int>& colours) {
  KvPackageCellMgr* grid = grid_.get();
  if (!grid) return;
  saleList_ = grid->getPkgListByColor(KvPackageCellMgr::Colors(colours.begin(), colours.end()));
  if (saleList_.empty()) return;
  engine::JsonObject body;
  body.set("pkgIdList", saleList_);
  send(msg::SellCards, body);
}

void KvShenJiController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId == msg::Cards) {
    tellSender(msg::Cards);
  } else if (messageId == msg::SellCards) {
    sellCB();
  }
}

void KvShenJiController::sellCB() {
  if (standardParseStringByMessageID(msg::SellCards) != KvRequest::Ok) return;
  applyCardSale(saleList_, grid_.get(), getLastReplyData());
  tellSender(msg::SellCards);
}

void KvShenJiController::tellSender(int messageId) {
  // The controller is the body's child, yet a reply may still be delivered to it while the body goes.
  if (senderIsObject_ && !senderLife_) return;
  notifyUI(messageId, "");
}
