/*
 * Runs the popup for the sweep cool-down, from the countdown to the paid unfreeze. The time left
 * and the price are worked out from the role info and the last known server clock. `show` puts the
 * popup on screen only while time is left; `updateTime` then counts seconds locally and checks
 * against the clock when it reaches zero. The remove-freeze button leads through `ok` and
 * `unFreeze` to a server request, and `unFreezeCB` changes gems and sweep data only after a
 * success reply.
 */
#include "battle/map/show_time_pop.h"

#include <map>
#include <optional>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/value_types.h"
#include "net/network_mgr.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/stage.h"
#include "ui/colors.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/popup_art.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr float kButtonY = 80;
constexpr float kButtonGlobalZ = 32767.0f;
constexpr engine::Color kCountdownColor{24, 245, 123, 255};
constexpr std::string_view kRemoveFreezeNormal = "btn_remove_-freeze_1.png";
constexpr std::string_view kRemoveFreezePressed = "btn_remove_-freeze_2.png";
// `schedule` and `unschedule` find the countdown by this name, so both must use it.
constexpr std::string_view kTick = "updateTime";
const char* const kUnfrozen = "解冻成功!";

}  // namespace

KvShowTimePop* KvShowTimePop::create() { return engine::makeWith<KvShowTimePop>(&KvShowTimePop::init); }

KvShowTimePop::~KvShowTimePop() = default;

bool KvShowTimePop::init() {
  fill(kPopupDim);
  background_ = popup_art::background(*this);
  // A failed init is reported before any label is made, as all of them hang on the background.
  if (!background_) return false;
  messageLabel_ = popup_art::messageLabel(*background_);
  // The price is written into the text once, when the popup is created. The braces widen it to the
  // `long` that `%ld` reads.
  messageLabel_->setText(formatText("扫荡冷却中,花费%ld宝石解除冻结!", long{getUnFreeGem()}));
  const engine::Size size = background_->getContentSize();
  countdownLabel_ = engine::Label::create("", 25, {400, 0}, engine::HAlign::Center);
  countdownLabel_->setColor(kCountdownColor);
  // Places the countdown one message height above the message's own position.
  countdownLabel_->setPosition(
      {size.width / 2, messageLabel_->getPosition().y + messageLabel_->getContentSize().height});
  background_->addChild(countdownLabel_);
  setTouchListener(swallowEveryTouch());
  // The cool-down is judged by the server's clock: ask for it now, so that the countdown can correct itself. The
  // sweep goes on meanwhile, so no loading overlay holds the screen.
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  std::map<std::string, int> none;
  // The handler captures the network manager and not the popup, so a reply that comes after the
  // popup has closed does no harm to it.
  network->sendMessage<int>(
      msg::Heartbeat, none, [network](int id, std::string text) { network->heartBreakCB(id, std::move(text)); }, false);
  return true;
}

int KvShowTimePop::getElapsTime() const {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  const KvServerTime* clock = KvDataMgr::getInstance()->getMyServerTime();
  const int now = clock ? clock->getserverTime() : 0;
  // With a last sweep at 1000, a cool-down of 300 and a clock of 1200, 100 seconds are left; at
  // 1350 the result is -50, which callers treat as over.
  return role->getMySweepLastTime() + role->getMySweepCDTime() - now;
}

int KvShowTimePop::getUnFreeGem() const {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  // The price grows with each unfreeze: at a base price of 10 the first costs 10, and after two it
  // is 30.
  return role->getMySweepUnfrozenPrice() * (role->getMySweepUnfrozenTimes() + 1);
}

engine::Button* KvShowTimePop::makeButton(std::string_view normal, std::string_view pressed, int tag) {
  engine::Button* button = engine::Button::create(normal, pressed);
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->setGlobalZOrder(kButtonGlobalZ);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  return button;
}

void KvShowTimePop::setOnOkListener(Action action) {
  // An empty action is ignored and leaves the earlier listener in place.
  if (!action) return;
  okAction_ = std::move(action);
  // A button is made on the first call only; later calls replace just the action. `show` swaps its
  // pictures for the remove-freeze ones.
  if (!removeFreezeButton_) {
    removeFreezeButton_ = makeButton(popup_art::kOkNormal, popup_art::kOkPressed, TAG_REMOVE_FREEZE);
  }
}

void KvShowTimePop::setOnCancleListener(Action action) {
  if (!action) return;
  cancelAction_ = std::move(action);
  if (!cancelButton_) cancelButton_ = makeButton(popup_art::kCancelNormal, popup_art::kCancelPressed, TAG_CANCEL);
}

int KvShowTimePop::show() {
  secondsLeft_ = getElapsTime();
  engine::Scene* scene = engine::runningScene();
  // Checked before anything is scheduled or attached, so a return of 0 leaves no countdown
  // running.
  if (secondsLeft_ < 1 || !scene) return 0;
  startCountdown();
  if (!removeFreezeButton_) {
    removeFreezeButton_ = makeButton(kRemoveFreezeNormal, kRemoveFreezePressed, TAG_REMOVE_FREEZE);
  } else {
    removeFreezeButton_->loadTextures(kRemoveFreezeNormal, kRemoveFreezePressed, {});
  }
  if (!cancelButton_) cancelButton_ = makeButton(popup_art::kCancelNormal, popup_art::kCancelPressed, TAG_CANCEL);
  const float w = background_->getContentSize().width;
  // Each button is moved half its own width from the middle: on a panel 600 wide, two buttons of
  // width 160 get x 220 and 380.
  removeFreezeButton_->setPosition({w / 2 - removeFreezeButton_->getWidth() / 2, kButtonY});
  cancelButton_->setPosition({w / 2 + cancelButton_->getWidth() / 2, kButtonY});
  for (engine::Button* button : {removeFreezeButton_.get(), cancelButton_.get()}) {
    // Buttons may already be attached from an earlier `show`, so only those without this parent
    // are added.
    if (button->getParent() != background_) background_->addChild(button);
  }
  if (!getParent()) scene->addChild(this, TAG_POPUP, TAG_POPUP);
  return 1;
}

void KvShowTimePop::startCountdown() {
  countdownLabel_->setText(formatTime(secondsLeft_));
  schedule(kTick, 1.0f, [this](float elapsed) { updateTime(elapsed); });
}

void KvShowTimePop::updateTime(float /*elapsed*/) {
  // Ticks only lower the local counter; the server clock is not read again until it reaches zero.
  if (--secondsLeft_ > 0) {
    countdownLabel_->setText(formatTime(secondsLeft_));
    return;
  }
  // The old timer ends first, because `startCountdown` may schedule a new one under the same name.
  unschedule(kTick);
  // The clock may have been refreshed meanwhile.
  secondsLeft_ = getElapsTime();
  // If the refreshed clock still leaves 5 seconds, the countdown starts again from 5 instead of
  // closing the popup.
  if (secondsLeft_ < 1) {
    KvPopUp::show("冻结时间结束可以开始扫荡!", true);
    close();
    return;
  }
  startCountdown();
}

void KvShowTimePop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  if (sender->getTag() == TAG_REMOVE_FREEZE) ok(sender);
  if (sender->getTag() == TAG_CANCEL) cancle(sender);
}

void KvShowTimePop::ok(engine::Object* /*sender*/) {
  popup_art::playClick();
  // The listener runs before `unFreeze`, so it is called even when gems are short or a request is
  // already pending.
  engine::callCopy(okAction_);
  unFreeze();
}

void KvShowTimePop::cancle(engine::Object* /*sender*/) {
  popup_art::playClick();
  engine::callCopy(cancelAction_);
  // Closing comes last, because removal from the parent may release the popup.
  close();
}

void KvShowTimePop::unFreeze() {
  // One request at a time: a second tap before the reply would otherwise ask for another paid
  // unfreeze.
  if (isUnfreezing()) return;
  if (KvDataMgr::getInstance()->getMyRoleInfo()->getMyGem() < getUnFreeGem()) {
    KvPopUp::show("没有足够的宝石!", true);
    return;
  }
  // Set before sending, since the handler below holds a plain `this` and needs the popup alive
  // until the reply.
  pendingSelf_ = this;
  KvRequest::send(msg::SweepCoolDown, {},
                  KvRequest::Handler(this, [this](int id, std::string text) { unFreezeCB(id, std::move(text)); }));
}

void KvShowTimePop::unFreezeCB(int /*messageId*/, std::string /*text*/) {
  // Released at the end of this call, after the reply has been applied.
  const engine::Ref<KvShowTimePop> self = std::move(pendingSelf_);
  KvDataMgr* data = KvDataMgr::getInstance();
  KvLoading::remove();
  KvNetworkMgr::getInstance()->unRegisterHandler(msg::SweepCoolDown, this);
  const std::optional<engine::JsonView> reply = engine::JsonView::parse(data->getMessageDataByID(msg::SweepCoolDown));
  // A reply that cannot be parsed or has no code counts as code 1 and so ends in the error branch,
  // with no gems taken.
  const int code = reply ? KvRequest::replyCode(*reply).value_or(1) : 1;
  if (code == KvRequest::Ok) {
    KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
    KvPopUp::show(kUnfrozen, true);
    // Read before the unfreeze count is raised, since the price depends on it: at base price 10
    // with two earlier unfreezes 30 is taken, while reading it afterwards would give 40.
    const int price = getUnFreeGem();
    data->updateRoleInfoByType(ValueType::Gem, -price);
    KvRoleInfo* role = data->getMyRoleInfo();
    // The reply's `data` becomes the new last sweep time, from which `getElapsTime` works out the
    // time left.
    role->setMySweepLastTime((*reply)["data"].asInt());
    role->setMySweepUnfrozenTimes(role->getMySweepUnfrozenTimes() + 1);
    close();
  } else if (code == CodeNotFrozen) {
    // The sweep was not frozen after all, so neither gems nor sweep data change.
    KvPopUp::show(kUnfrozen, true);
    close();
  } else {
    KvPopUp::show(KvRequest::errorText(code), true);
  }
}

void KvShowTimePop::close() {
  // Stopped explicitly because a pending request can keep the popup alive after its removal. A
  // late reply may also call this a second time, after the countdown has already closed the popup.
  unschedule(kTick);
  removeFromParent();
}
