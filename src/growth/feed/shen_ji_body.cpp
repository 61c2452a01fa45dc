/*
 * Hosts the feeding screen: it sets up two tabs, asks for the owned cards through its controller,
 * and builds the view when they are known. initTitle must run before initContent, since it creates
 * the controller that receives the request. The answer returns through updateUI, which reveals the
 * hidden content, fills the package and gives its grid to the controller. From then on the tabs
 * only switch the view between its hero and card states.
 */
#include "growth/feed/shen_ji_body.h"

#include <algorithm>

#include "app/controller_factory.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/feed/shen_ji_controller.h"
#include "growth/feed/shen_ji_main_view.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "quests/guide_helper.h"
#include "ui/sound.h"

namespace {

/// A grid has at least one page.
constexpr int kMinimumCells = 10;
/// The replies of the view's own requests, whose handlers and stored texts go with the screen.
constexpr int kOwnReplies[] = {msg::FeedHero, msg::FeedCard};
constexpr engine::Vec2 kViewPosition{0, -180};
/// The hub puts this body higher than the others, so that the feed cells clear the package; the title bar comes
/// down by this much to stay on the screen, just above the feed cells.
constexpr float kTitleDrop = 50;

void setUpTab(engine::Button* button, const char* normal, const char* pressed, bool selected) {
  if (!button) return;
  button->loadTextures(normal, pressed, {}, engine::TextureSource::Frame);
  button->setTitleText("");
  button->setBrightStyle(selected ? engine::Button::BrightStyle::Highlight : engine::Button::BrightStyle::Normal);
}

}  // namespace

KvShenJiBody* KvShenJiBody::create() { return engine::makeWith<KvShenJiBody>(&KvBodyLayer::initDefault); }

// The sheet is added at construction, so its frames are in the cache before the tabs and the view
// are set up.
KvShenJiBody::KvShenJiBody() { engine::spriteFrames().addSheet("ui_shenji.plist"); }

KvShenJiBody::~KvShenJiBody() {
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  // Both the handler and the stored reply are dropped for each id, so neither outlives the screen.
  for (const int id : kOwnReplies) {
    network->unRegisterHandler(id);
    KvDataMgr::getInstance()->removeMessageDataByID(id);
  }
}

void KvShenJiBody::initTitle() {
  if (titleBar_) titleBar_->setPosition(titleBar_->getPosition() - engine::Vec2{0, kTitleDrop});
  setUpTab(firstButton_, "btn_levelup_table_character_1.png", "btn_levelup_table_character_2.png", true);
  setUpTab(secondButton_, "btn_levelup_table_card_1.png", "btn_levelup_table_card_2.png", false);
  for (engine::Button* button : {firstButton_.get(), secondButton_.get()}) {
    if (!button) continue;
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // Passing this body makes it the one that controller results are reported to.
  controller_ = KvControllerFactory::createController(KvControllerFactory::SHENJI, this);
  if (controller_) addChild(controller_);
}

// Content and background stay hidden until the cards are known. The event goes out with this body
// as the sender, so the answer arrives in updateUI; without a controller nothing is requested
// here.
void KvShenJiBody::initContent() {
  if (content_) content_->setVisible(false);
  if (background_) background_->setVisible(false);
  if (controller_) controller_->handEvent(msg::Cards, this);
}

void KvShenJiBody::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::Cards) return;
  for (engine::Button* button : {firstButton_.get(), secondButton_.get()}) {
    if (!button) continue;
    button->setVisible(true);
    button->setTouchEnabled(true);
  }
  if (content_) content_->setVisible(true);
  if (background_) background_->setVisible(true);
  KvDataMgr* data = KvDataMgr::getInstance();
  // The view is created once; a later cards message only refills its package.
  if (!view_) {
    const engine::Size size = content_ ? content_->getContentSize() : engine::Size{640, 640};
    view_ = KvShenJiMainView::createWithContentSize(size);
    if (!view_) return;
    view_->setAnchorPoint({0, 0});
    view_->setPosition(kViewPosition);
    view_->setController(controller_);
    addChild(view_);
  }
  const KvRoleInfo* role = data->getMyRoleInfo();
  // The package size sets the number of cells, but never below ten: a missing role counts as 0 and
  // gives 10, a size of 37 gives 37.
  const int cells = role ? int(role->getMyCardTotalPackageSize()) : 0;
  view_->setPackageData(std::max(kMinimumCells, cells), data->getTotalCards(), {}, KvPackageCell::Head,
                        KvPackageCell::Normal);
  view_->setPackageNumber(1);
  // The controller's sale by colour picks its cards from this grid and does nothing without it.
  if (auto* controller = dynamic_cast<KvShenJiController*>(controller_.get()))
    controller->setPackageMgr(view_->getPackageMgr());
  // switchState returns at once if the view is already in the hero state.
  view_->switchState(KvShenJiMainView::STATE_HERO);
  KvRookieGuideHelper::getInstance()->checkGroup();
}

void KvShenJiBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  // The sound comes before the tag is tested, so any finished touch is heard, while only the two
  // tab tags change the screen.
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const bool hero = sender->getTag() == TAG_BODY_FIRST;
  if (!hero && sender->getTag() != TAG_BODY_SECOND) return;
  if (firstButton_)
    firstButton_->setBrightStyle(hero ? engine::Button::BrightStyle::Highlight : engine::Button::BrightStyle::Normal);
  if (secondButton_)
    secondButton_->setBrightStyle(hero ? engine::Button::BrightStyle::Normal : engine::Button::BrightStyle::Highlight);
  if (view_) view_->switchState(hero ? KvShenJiMainView::STATE_HERO : KvShenJiMainView::STATE_CARD);
}
