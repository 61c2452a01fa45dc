/*
 * Asks the player whether to strip the equipment from a list of cards, sends one request for all
 * of them and applies the reply to the local records. Showing counts the worn items and words the
 * question by the room in the package; OK then sends the request, or just closes when the room is
 * missing. While the request is out, a pending flag blocks both buttons, and either the reply or
 * the destructor withdraws the handler and the loading overlay.
 */
#include "growth/equip/move_equips_pop.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/scene/stage.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/popup_art.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr float kButtonY = 80;
constexpr float kButtonGlobalZ = 32767.0f;

/// The error code of a reply that does not parse.
constexpr int kUnreadable = 1;

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

}  // namespace

KvMoveEquipsPop* KvMoveEquipsPop::create() { return engine::makeWith<KvMoveEquipsPop>(&KvMoveEquipsPop::init); }

KvMoveEquipsPop::~KvMoveEquipsPop() {
  if (!pending_) return;
  // The handler's closure holds this popup as a bare pointer, so it must be withdrawn before the
  // object is gone.
  KvNetworkMgr::getInstance()->unRegisterHandler(msg::MoveEquips, this);
  KvLoading::remove(tag::Loading);
}

bool KvMoveEquipsPop::init() {
  fill(kPopupDim);
  background_ = popup_art::background(*this);
  if (!background_) return false;
  messageLabel_ = popup_art::messageLabel(*background_);
  okButton_ = makeButton(popup_art::kOkNormal.data(), popup_art::kOkPressed.data(), TAG_OK);
  cancelButton_ = makeButton(popup_art::kCancelNormal.data(), popup_art::kCancelPressed.data(), TAG_CANCEL);
  const float w = background_->getContentSize().width;
  // With a background 500 wide and buttons 120 wide, OK is placed at x 190 and cancel at 310,
  // equally far from the middle.
  okButton_->setPosition({w / 2 - okButton_->getWidth() / 2, kButtonY});
  cancelButton_->setPosition({w / 2 + cancelButton_->getWidth() / 2, kButtonY});
  setTouchListener(swallowEveryTouch());
  return true;
}

engine::Button* KvMoveEquipsPop::makeButton(const char* normal, const char* pressed, int tag) {
  engine::Button* button = engine::Button::create(normal, pressed);
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->setGlobalZOrder(kButtonGlobalZ);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  // The buttons are children of the background, so their positions in init count from it and not
  // from the layer.
  background_->addChild(button);
  return button;
}

KvMoveEquipsPop* KvMoveEquipsPop::setRemoveCards(const ItemList& cards) {
  cards_ = cards;
  return this;
}

// Cards wearing 2, 0 and 3 items give 5.
int KvMoveEquipsPop::getNeedPackageSize() const {
  int worn = 0;
  for (const auto& card : cards_) worn += int(card->getEquipments().size());
  return worn;
}

int KvMoveEquipsPop::show() {
  const int worn = getNeedPackageSize();
  if (worn == 0) return 0;
  // The call takes a number of items and serves here as the test for that much room. When it
  // fails, the text names both the worn count and the slots left.
  if (data().isEquipPackageEmpty(worn)) {
    messageLabel_->setText("卡牌拥有装备,一键卸载!");
  } else {
    messageLabel_->setText(formatText("消耗的卡牌拥有%d装备,装备背包还有%d格子,请手动卸载或者购买背包!", worn,
                                      data().getEquipPackageLeftSize()));
  }
  engine::Scene* scene = engine::runningScene();
  // Showing the popup again only renews its text, since a node that already has a parent must not
  // be added a second time.
  if (scene && !getParent()) scene->addChild(this, Z_ORDER, TAG_POPUP);
  return 1;
}

void KvMoveEquipsPop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  if (sender->getTag() == TAG_OK) ok();
  if (sender->getTag() == TAG_CANCEL) cancle();
}

void KvMoveEquipsPop::ok() {
  // The request is out: the popup waits for its reply.
  if (pending_) return;
  popup_art::playClick();
  // The room is tested again at the tap, as the package may have changed since the question was
  // put.
  if (data().isEquipPackageEmpty(getNeedPackageSize())) {
    move();
  } else {
    close();
  }
}

void KvMoveEquipsPop::cancle() {
  // The popup cannot be dismissed while a request is out, because its reply is what updates the
  // cards and the package.
  if (pending_) return;
  popup_art::playClick();
  close();
}

void KvMoveEquipsPop::move() {
  // The request names the cards; the server takes off whatever each wears.
  std::vector<std::uint64_t> ids;
  ids.reserve(cards_.size());
  for (const auto& card : cards_) ids.push_back(card->getItemServerID());
  // Set before sending: if the reply came within the call, setting it afterwards would leave the
  // popup blocked for good.
  pending_ = true;
  KvRequest::send(msg::MoveEquips, engine::JsonObject{{"PkgIdLst", ids}},
                  KvRequest::Handler(this, [this](int id, std::string text) { moveCB(id, std::move(text)); }));
}

void KvMoveEquipsPop::moveCB(int messageId, std::string /*text*/) {
  // Closing removes the popup from its parent, which may drop the last reference to it while this
  // method still runs.
  const engine::Ref<KvMoveEquipsPop> self = this;
  pending_ = false;
  KvNetworkMgr::getInstance()->unRegisterHandler(messageId, this);
  KvLoading::remove(tag::Loading);
  // The text handed in is not used; the reply is read from the data manager's store under its
  // message id.
  const std::optional<engine::JsonView> reply = engine::JsonView::parse(data().getMessageDataByID(messageId));
  const std::optional<int> code = reply ? KvRequest::replyCode(*reply) : std::nullopt;
  if (!code || *code != KvRequest::Ok) {
    // Every code but 200 is an error here, 452 included.
    KvRequest::showError(code.value_or(kUnreadable));
    close();
    return;
  }
  std::vector<std::uint64_t> failed;
  // The ids listed here are compared with card ids, not item ids. If cards 11 and 12 wear items
  // and 12 is listed, the items of 11 move to the package and 12 keeps its own.
  for (const engine::JsonView& id : (*reply)["failLst"].elements()) failed.push_back(id.asUInt64());
  bool keptOn = false;
  for (const auto& card : cards_) {
    // The ids are copied first, because the card's own list is emptied after the move.
    const std::vector<std::uint64_t> worn = card->getEquipments();
    if (worn.empty()) continue;
    if (std::find(failed.begin(), failed.end(), card->getItemServerID()) != failed.end()) {
      keptOn = true;
      continue;
    }
    data().moveEquipsFromBodyToPackage(worn);
    card->setEquipments({});
  }
  if (keptOn) {
    // Some equipment stayed on: the player must not read that all went well.
    KvRequest::showError(kUnreadable);
  } else {
    KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
    KvPopUp::show("卸载成功!", true);
  }
  close();
}

void KvMoveEquipsPop::close() {
  const engine::Ref<KvMoveEquipsPop> self = this;
  removeFromParent();
}
