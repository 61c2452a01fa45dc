#include "battle/formation/matrix_controller.h"

#include <algorithm>

#include "app/scenes/scene_controller.h"
#include "battle/formation/buzhen_body.h"
#include "battle/formation/buzhen_layer.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "ui/package/package_cell_mgr.h"
#include "ui/sound.h"
#include "ui/text.h"

KvMatrixController* KvMatrixController::create() {
  return engine::makeWith<KvMatrixController>(&KvMatrixController::initDefault);
}

KvMatrixController::~KvMatrixController() = default;

void KvMatrixController::takeSender(KvMessageCB* sender) {
  if (getSender() != nullptr) return;
  setSender(sender);
  body_ = dynamic_cast<KvBuZhenBody*>(sender);
  auto* object = dynamic_cast<engine::Object*>(sender);
  senderIsObject_ = object != nullptr;
  senderLife_ = object;
}

void KvMatrixController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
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
  if (standardParseStringByMessageID(msg::SellCards) != KvRequest::Ok) return;
  const engine::JsonView reply = getLastReplyData();
  for (const engine::JsonView& failed : reply["failList"].elements()) {
    const auto found = std::find(saleList_.begin(), saleList_.end(), failed.asUInt64());
    if (found != saleList_.end()) saleList_.erase(found);
  }
  if (KvPackageCellMgr* grid = grid_.get()) grid->removeByPkgList(saleList_);
  // The sold cards leave the owned list at once, so that the package counts its room without them.
  for (const std::uint64_t id : saleList_) data().removeCards(id);
  const std::int64_t coin = reply["coin"].asInt64();
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  toast(text("str_hint_coin", "获得金币:%d", coin));
  data().updateRoleInfoByType(ValueType::Money, coin);
  tellBody(msg::SellCards);
}

void KvMatrixController::tellBody(int messageId) {
  // The controller is the body's child, yet a reply may still be delivered to it while the body goes.
  if (senderIsObject_ && !senderLife_) return;
  notifyUI(messageId, "");
}
