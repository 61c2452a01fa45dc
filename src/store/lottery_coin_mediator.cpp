/*
 * Runs the coin draw by notifications: registering builds the screen and asks for the draws left,
 * the start button leads through a slider to a draw request, and the "_CB" answers come back
 * through handleNotification(). The number of draws left is taken from those answers and not
 * counted down here. The number asked for is kept in a member, since both the request and the
 * later split of the coins into flying numbers read it. Widgets that the layout lacks are skipped,
 * so the screen works with whatever parts it finds.
 */
#include "store/lottery_coin_mediator.h"

#include <string>

#include "app/scene_mgr.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "growth/formulas.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "ui/action_util.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/slider_pop.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/value_bundle.h"

namespace {

using Keys = KvDataFormatScheme;

constexpr const char* kCoinSheet = "ani_lottry_coin0.plist";
constexpr const char* kCoinArmatureFile = "ani_lottry_coin.ExportJson";
constexpr const char* kCoinArmature = "ani_lottry_coin";
constexpr const char* kAddCoinEvent = "addcoin";
constexpr float kFadeInSeconds = 1.0f;
constexpr float kFlyInSeconds = 0.3f;
constexpr int kFlyingZ = 100;
constexpr float kFlySeconds = 2.0f;

// Hands out a reference, so the role record must exist before this screen registers.
KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

}  // namespace

// These are the two names that handleNotification() tells apart; a further one has to be added in
// both places.
KvLotteryCoinMediator::KvLotteryCoinMediator()
    : Mediator(NAME, {note::V2M_LotterCoin_TimesCB, note::V2M_LotterCoin_StartCB}) {
  engine::spriteFrames().addSheet(kCoinSheet);
}

KvLotteryCoinMediator* KvLotteryCoinMediator::create() { return engine::make<KvLotteryCoinMediator>(); }

void KvLotteryCoinMediator::onRegister() {
  // The view must have been handed over as a KvLayerBase, because the static cast is not checked.
  // The dynamic cast after it is, and gives null for a layer that is not a body.
  body_ = dynamic_cast<KvBodyLayer*>(static_cast<KvLayerBase*>(getViewComponent()));
  KvBodyLayer* body = body_.get();
  if (body == nullptr || body->getSubWidget() == nullptr) return;
  layout_ = body->getSubWidget();
  if (engine::Button* tab = body->getFirstButton()) {
    tab->loadTextures("btn_table_lottery_1.png", "btn_table_lottery_2.png", {}, engine::TextureSource::Frame);
    tab->setTitleText("");
    tab->setBrightStyle(engine::Button::BrightStyle::Highlight);
    tab->setVisible(true);
  }
  // Both helpers search layout_, so they must come after it has been set.
  buildCoinArmature();
  flyIn();

  engine::Widget* drawsPicture = layout_->findWidget("iv1");
  engine::Widget* coinsPicture = layout_->findWidget("iv2");
  engine::Widget* gemsPicture = layout_->findWidget("iv3");
  // A text that is missing stays null, and the code that writes these values tests for that first.
  drawsLeftText_ = drawsPicture ? drawsPicture->findWidget<engine::Text>("ZEL_choujibi_free_value") : nullptr;
  hintText_ = drawsPicture ? drawsPicture->findWidget<engine::Text>("ZEL_choujibi_free_hint") : nullptr;
  coinsText_ = coinsPicture ? coinsPicture->findWidget<engine::Text>("ZEL_choujibi_get_coin_values") : nullptr;
  gemText_ = gemsPicture ? gemsPicture->findWidget<engine::Text>("ZEL_choujibi_get_gem_values") : nullptr;
  if (coinsText_) {
    const auto level = static_cast<std::uint32_t>(role().getMyHeroLevel());
    coinsText_->setString(formatText("%d", KvServerAlgUtil::getLeastLotteryCoin(level)));
  }
  if (gemText_) gemText_->setString(formatText("%ld", static_cast<long>(role().getMyBaseOpenGoldPrice())));

  startButton_ = layout_->findWidget("ZEL_choujibi_start");
  if (startButton_) {
    startButton_->setTag(TAG_START);
    startButton_->setTouchEnabled(true);
    startButton_->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // Sent last, so that the texts are in place however soon the answer comes.
  sendNotification(note::V2M_LotterCoin_Times, nullptr);
}

void KvLotteryCoinMediator::buildCoinArmature() {
  engine::Widget* box = layout_->findWidget("ZEL_choujinbi_box");
  if (box == nullptr) return;
  // The box only lends the coin its position and parent. It is hidden before the armature is
  // loaded, so if loading fails the place stays empty.
  box->setVisible(false);
  if (!engine::armatureStore().addArmatureFile(kCoinArmatureFile)) return;
  coin_ = engine::Armature::create(kCoinArmature);
  if (!coin_) return;
  coin_->setAnchorPoint({0.5f, 0.5f});
  coin_->setPosition(box->getPosition());
  if (engine::Node* parent = box->getParent()) parent->addChild(coin_);
  // The animation halts itself at its "addcoin" frame event, and showResult() starts it again from
  // there for the next draw.
  coin_->getAnimation()->setFrameEventCallFunc(
      this, [](engine::Armature* armature, const std::string& /*bone*/, const std::string& event, int /*frame*/) {
        if (event == kAddCoinEvent) armature->getAnimation()->stop();
      });
  KvActionUtil::fadeInaction(coin_, kFadeInSeconds);
}

void KvLotteryCoinMediator::flyIn() {
  using Side = engine::AnimationDirection;
  for (const auto& [name, side] :
       {std::pair{"iv1", Side::Left}, std::pair{"iv2", Side::Right}, std::pair{"iv3", Side::Right}}) {
    if (engine::Widget* picture = layout_->findWidget(name)) picture->requestAnimation(true, kFlyInSeconds, side);
  }
}

void KvLotteryCoinMediator::handleNotification(const KORVE::INotification& notification) {
  // The cast is not checked: whoever sends one of these two notifications must pass a ValueBundle
  // or null, and null is ignored.
  const auto* bundle = static_cast<const ValueBundle*>(notification.getContent());
  if (bundle == nullptr) return;
  const std::string name = notification.getNotificationName();
  if (name == note::V2M_LotterCoin_TimesCB) {
    drawsLeft_ = bundle->getUInt(Keys::CacheKey_LotteryCoinTime);
    if (drawsLeftText_) drawsLeftText_->setString(formatText("%u", drawsLeft_));
  } else if (name == note::V2M_LotterCoin_StartCB) {
    showResult(bundle->getUInt(Keys::CacheKey_LotteryCoinTime), bundle->getUInt(Keys::CacheKey_LotteryCoinGet));
  }
}

void KvLotteryCoinMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (sender->getTag() == TAG_START) start();
}

void KvLotteryCoinMediator::start() {
  // The count is 0 until the first answer arrives, so a press before then also ends at the VIP
  // question.
  if (drawsLeft_ == 0) {
    KvConfirmPopUp* confirm = KvConfirmPopUp::create();
    if (confirm == nullptr) return;
    confirm->setMessage(text("str_hint_skill_notimes", "vip level less"))
        ->setOnOkListener([] { KvSceneMgr::showVip(); })
        ->setOnCancleListener([] {})
        ->show();
    return;
  }
  KvSliderPop* slider = KvSliderPop::create();
  if (slider == nullptr) return;
  // The body owns the answer: a slider answered after the screen has closed asks for nothing.
  const engine::Ref<KvLotteryCoinMediator> self(this);
  // The reference captured in the listener keeps the mediator alive as long as the slider holds
  // it, while the body decides whether the answer still runs. The draws left set the slider's
  // upper end.
  slider->setMaxNumber(static_cast<int>(drawsLeft_))
      ->setOnOkListener([self](int count) { self->drawCoins(count); }, body_.get())
      ->show();
}

void KvLotteryCoinMediator::drawCoins(int count) {
  if (count < 1) return;
  // Stored before the gems are checked, so after a refusal it holds the number asked for although
  // no request went out.
  drawCount_ = static_cast<std::uint32_t>(count);
  const std::int64_t price = role().getMyBaseOpenGoldPrice();
  // The product is formed in 64 bits: 5 draws at a price of 30 need 150 gems, and exactly 150 are
  // enough.
  if (role().getMyGem() < price * count) {
    KvPopUp::show(text("str_hint_nogem", "no enough gem"), true);
    return;
  }
  // The notification carries a pointer, so it points to the member, which outlives this call, and
  // not to a local.
  sendNotification(note::V2M_LotterCoin_Start, &drawCount_);
}

void KvLotteryCoinMediator::showResult(std::uint32_t drawsLeft, std::uint32_t coins) {
  drawsLeft_ = drawsLeft;
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvPopUp::show(text("str_hint_coin", "获得金币:%u", coins), true);
  if (drawsLeftText_) drawsLeftText_->setString(formatText("%u", drawsLeft_));
  if (coin_) {
    coin_->setVisible(true);
    // Stopped first, so that a result arriving while the coin still plays starts it from the
    // beginning.
    coin_->getAnimation()->stop();
    coin_->getAnimation()->playByIndex(0);
  }
  flyNumbers(coins);
}

void KvLotteryCoinMediator::flyNumbers(std::uint32_t coins) {
  // Without a draw from this screen there is no number to divide by.
  if (!coinsText_ || drawCount_ == 0) return;
  // The numbers are added one level above the picture because its position, where they start, is
  // given in its parent's coordinates.
  engine::Node* picture = coinsText_->getParent();
  engine::Node* holder = picture != nullptr ? picture->getParent() : nullptr;
  if (holder == nullptr) return;
  // An even share in whole coins: 1000 coins from 3 draws show 333 three times, and the remainder
  // appears just in the popup's total.
  const std::string each = formatText("%u", coins / drawCount_);
  for (std::uint32_t n = 0; n < drawCount_; ++n) {
    auto* number = dynamic_cast<engine::Text*>(coinsText_->clone());
    if (number == nullptr) continue;
    number->setString(each);
    number->setVisible(false);
    number->setPosition(picture->getPosition());
    holder->addChild(number, kFlyingZ);
    // Each number waits 0.1 to 1.0 seconds unseen, then drifts for two seconds, up to 200 sideways
    // and 200 to 300 upwards, and removes itself, so nothing has to keep track of them.
    const float wait = static_cast<float>(engine::randomInt(1, 10)) * 0.1f;
    const engine::Vec2 rise{static_cast<float>(engine::randomInt(-200, 200)),
                            static_cast<float>(engine::randomInt(200, 300))};
    number->runAction(engine::act::sequence({engine::act::delay(wait), engine::act::show(),
                                             engine::act::moveBy(kFlySeconds, rise), engine::act::removeSelf()}));
  }
}
