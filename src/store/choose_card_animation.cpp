/*
 * Plays the card reveal as a chain of actions: show() builds the scene and starts the pack, whose
 * last step calls showLight(), whose last step calls showCard(). A single card appears at once
 * with its name, while several fly in one by one to the places that calcPos() worked out. Each
 * card carries its id as tag and the light behind it as user object, and the sound and touch steps
 * read both back from there. The ids must be set before the chain reaches showCard(), so
 * setCardID() belongs before show().
 */
#include "store/choose_card_animation.h"

#include <algorithm>
#include <utility>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "growth/gallery/layer_illustration.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/image_view.h"
#include "quests/guide_helper.h"
#include "ui/character_animation_builder.h"
#include "ui/colors.h"
#include "ui/layers/pop_base.h"
#include "ui/popups/popup_art.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr char kSheet[] = "ani_lottery_card.plist";
constexpr char kBackground[] = "ui_selectrole_bkg.jpg";
constexpr engine::Size kDesign{640, 960};
constexpr int kPackFrames = 8;
constexpr float kSecondsPerPackFrame = 1.0f / 6;
constexpr float kLightSeconds = 0.3f;
constexpr float kCardInterval = 0.3f;
constexpr float kLandSeconds = 0.2f;
/// Above the pictures: the name, the pack and the button; the lights; the cards.
constexpr int kZBackground = 0, kZFront = 2, kZLight = 3, kZCard = 4;

/// A card record of that type, as the draw shows it.
KvServerBaseItemInfo* cardOfType(int id) {
  // The reveal is given bare ids, while the data manager's card and detail lookups take a record,
  // so a fresh one is filled with rank 1 and no experience.
  KvServerBaseItemInfo* card = KvServerBaseItemInfo::create();
  card->setItemServerRank(1);
  card->setItemLocalID(id);
  card->setItemServerCurExp(0);
  card->setItemServerType(ItemType::Card);
  card->setItemServerState(ItemState::Idle);
  return card;
}

}  // namespace

KvChooseCardAnimation* KvChooseCardAnimation::create() {
  return engine::makeWith<KvChooseCardAnimation>(&KvChooseCardAnimation::init);
}

bool KvChooseCardAnimation::init() {
  fill({255, 255, 255, 255});
  engine::spriteFrames().addSheet(kSheet);
  // It stands behind its own cards and button, so it takes what they leave: nothing beneath can be pressed.
  setTouchListener(swallowEveryTouch());
  return true;
}

KvChooseCardAnimation* KvChooseCardAnimation::setCardID(std::vector<int> ids) {
  cardIds_ = std::move(ids);
  return this;
}

// The tag is the card type, so when the same type was drawn twice this gives just one of the two
// sprites.
engine::Sprite* KvChooseCardAnimation::getCard(int id) const { return getChildByTag<engine::Sprite>(id); }

void KvChooseCardAnimation::show() {
  const engine::Size size = getContentSize();
  const engine::Vec2 middle{size.width / 2, size.height / 2};

  if (engine::ImageView* background = engine::ImageView::create(kBackground)) {
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(middle);
    const engine::Size visible = engine::visibleSize();
    // Only the axis with the larger ratio is stretched, by the quotient of the two ratios. Visible
    // 640 x 1136 gives ratios 1 and 1.18, so the height is scaled by 1136 / 960 = 1.18; visible
    // 768 x 960 gives 1.2 and 1, so the width is scaled by 768 / 640 = 1.2. Equal ratios leave a
    // factor of 1.
    const float widthRatio = visible.width / kDesign.width;
    const float heightRatio = visible.height / kDesign.height;
    if (widthRatio < heightRatio) {
      background->setScaleY(visible.height / (widthRatio * kDesign.height));
    } else {
      background->setScaleX(visible.width / (heightRatio * kDesign.width));
    }
    addChild(background, kZBackground);
  }

  nameLabel_ = engine::Text::create("", 28);
  nameLabel_->setPosition({middle.x, 300});
  addChild(nameLabel_, kZFront);

  pack_ = engine::Sprite::create();
  pack_->setScale(2.5f);
  pack_->setPosition({middle.x, middle.y + 200});
  addChild(pack_, kZFront);
  // The steps are gathered in a list because the frames may be missing: the pack is then hidden
  // straight away and the chain still goes on to the light.
  std::vector<engine::ActionRef> opening;
  if (engine::ActionRef frames = KvCharacterAnimationBuilder::sharedBuilder()->animationWithFrame(
          "choucard%d.png", 0, kPackFrames, kSecondsPerPackFrame)) {
    opening.push_back(frames);
  }
  opening.push_back(engine::act::hide());
  opening.push_back(engine::act::call([this] { showLight(); }));
  pack_->runAction(engine::act::sequence(std::move(opening)));

  // A reveal that the caller has already placed keeps its parent and order; otherwise it goes on
  // the running scene at Z_ORDER.
  if (engine::Scene* scene = engine::runningScene(); scene && !getParent()) scene->addChild(this, Z_ORDER);

  okButton_ = engine::Button::create(popup_art::kOkNormal, popup_art::kOkPressed);
  okButton_->setTag(TAG_OK);
  okButton_->setTouchEnabled(true);
  okButton_->setPosition({middle.x, 100});
  okButton_->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  addChild(okButton_, kZFront);
}

void KvChooseCardAnimation::showLight() {
  const engine::Size size = getContentSize();
  engine::Sprite* light = engine::Sprite::createWithFrameName("light_2.png");
  // Without the picture there is no action to call showCard(), so it is called directly; otherwise
  // the cards would not appear.
  if (!light) return showCard();
  light->setScale(2);
  light->setPosition({size.width / 2, size.height / 2 + 200});
  addChild(light, kZLight);
  light->runAction(engine::act::sequence(
      {engine::act::scaleBy(kLightSeconds, 10), engine::act::hide(), engine::act::call([this] { showCard(); })}));
}

void KvChooseCardAnimation::showCard() {
  // With no ids the background and the OK button remain, so the reveal can still be closed.
  if (cardIds_.empty()) return;
  const engine::Size size = getContentSize();
  // A lone card takes the place where the pack stood, without delay.
  if (cardIds_.size() == 1) return showCardByID(cardIds_[0], {size.width / 2, size.height / 2 + 200}, 0, false);
  calcPos();
  // The sequences all start now and differ in their delay: the first card waits 0 seconds, the
  // tenth 2.7. Landing takes 0.2 seconds, less than the 0.3 between cards, so one has landed
  // before the next shows.
  for (std::size_t i = 0; i < cardIds_.size(); ++i) {
    showCardByID(cardIds_[i], positions_[i], static_cast<float>(i) * kCardInterval, true);
  }
}

void KvChooseCardAnimation::calcPos() {
  positions_.clear();
  engine::Sprite* sample = KvDataMgr::getInstance()->constructCardWithFrame(cardOfType(100));
  const engine::Size sampleSize = sample ? sample->getContentSize() : engine::Size{};
  // Half the width of a card at its landing scale of 0.7. A column step of 2.2 w is thus 1.1 card
  // widths, which leaves a gap of a tenth between neighbours.
  const int w = static_cast<int>(sampleSize.width * 0.5f * 0.7f);
  // The full height, though cards land at 0.7 of it; the rest is the gap between rows.
  const int h = static_cast<int>(sampleSize.height);
  const engine::Size size = getContentSize();
  // Five columns span four steps, 8.8 w, so starting 4.4 w left of the middle centres the row.
  // With w = 70 on a layer 640 wide, x0 is 320 - 308 = 12 and the columns stand at 12, 166, 320,
  // 474 and 628.
  const int x0 = static_cast<int>(size.width / 2 - 4.4f * static_cast<float>(w));
  for (std::size_t i = 0; i < cardIds_.size(); ++i) {
    // When eleven are drawn the last is alone in the third row, so it stands in the middle instead
    // of the first column.
    if (i == 10) {
      positions_.push_back({size.width / 2, size.height / 2 + 300 - 2.0f * static_cast<float>(h)});
      continue;
    }
    // Five to a row: the column and the whole row number.
    const std::size_t column = i % 5;
    // For example, i = 7 gives column 2 of row 1, the middle of the second row.
    const std::size_t row = i / 5;
    positions_.push_back({static_cast<float>(x0) + static_cast<float>(column) * 2.2f * static_cast<float>(w),
                          size.height / 2 + 300 - static_cast<float>(row) * static_cast<float>(h)});
  }
}

void KvChooseCardAnimation::showCardByID(int id, engine::Vec2 position, float delay, bool several) {
  engine::Sprite* light = engine::Sprite::createWithFrameName("light_1.png");
  if (light) {
    light->setPosition(position);
    addChild(light, kZLight);
    light->runAction(engine::act::forever(engine::act::rotateBy(0.1f, 5)));
  }
  KvDataMgr* data = KvDataMgr::getInstance();
  KvServerBaseItemInfo* record = cardOfType(id);
  engine::Sprite* card = data->constructCardWithFrame(record);
  if (!card) return;
  card->setScale(1.5f);
  card->setPosition(position);
  card->setTag(id);
  // Links the card to its light for playStarSound(). When the light's frame is missing this is
  // null, which the cast there lets through.
  card->setUserObject(light);
  card->setVisible(false);
  addChild(card, kZCard);

  // One of several starts at six times its size and shrinks to 0.7 as it lands. Its light stays
  // dark and its touch listener is not set until then, so a card still waiting or in flight cannot
  // be opened.
  if (several) {
    if (light) light->setVisible(false);
    card->setScale(6);
    card->runAction(
        engine::act::sequence({engine::act::delay(delay), engine::act::show(), engine::act::scaleTo(kLandSeconds, 0.7f),
                               engine::act::callWithNode([this](engine::Node* landed) {
                                 playStarSound(dynamic_cast<engine::Sprite*>(landed));
                               })}));
    return;
  }
  // A type that the card table lacks has no name and no detail.
  if (KvItemDetailInfo* detail = data->getItemDetailInfoByID(record)) {
    nameLabel_->setString(detail->getItemLocalName());
    nameLabel_->setTextColor(getColorById(detail->getItemLocalColor()));
  }
  card->setVisible(true);
  listenForDetail(card);
}

void KvChooseCardAnimation::playStarSound(engine::Sprite* card) {
  if (!card) return;
  KvSound::getInstance()->playSfx(KvSound::SfxStarCount);
  if (auto* light = dynamic_cast<engine::Node*>(card->getUserObject())) light->setVisible(true);
  listenForDetail(card);
}

void KvChooseCardAnimation::listenForDetail(engine::Sprite* card) {
  engine::TouchListener listener;
  // The card holds this listener, so a strong reference to the card inside it would be a cycle
  // that keeps the card alive.
  const engine::WeakRef<engine::Sprite> weak = card;
  // The detail opens as soon as the touch begins, which is why the later phases do nothing. A
  // touch beside the card is refused here and left to whatever stands behind it.
  listener.began = [this, weak](const engine::Touch& touch) {
    engine::Sprite* touched = weak.get();
    return touched && openDetail(touched, touched->getTag(), touch.location);
  };
  listener.moved = [](const engine::Touch&) {};
  listener.ended = [](const engine::Touch&) {};
  listener.cancelled = [](const engine::Touch&) {};
  card->setTouchListener(std::move(listener));
}

bool KvChooseCardAnimation::openDetail(engine::Sprite* card, int id, engine::Vec2 location) {
  if (!card->containsWorldPoint(location)) return false;
  popup_art::playClick();
  KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(cardOfType(id));
  // Types without a detail record, or with a compound goal, open nothing, yet the touch is still
  // taken and has made its click.
  if (!detail || detail->getItemLocalCompoundGoalId() != 0) return true;
  engine::Scene* scene = engine::runningScene();
  if (!scene) return true;
  // The call below hands back no node, so what it added is found by comparing the scene's children
  // before and after. The old pointers are merely compared, not followed.
  const std::vector<engine::Node*> before = scene->getChildren();
  KvLayerIllustrationDetail::show(KvIllustrationItem::create(
      id, detail->getItemLocalColor(), formatText("card_head_%d.png", id), formatText("card_%d.png", id)));
  // Whatever the detail put on the scene is drawn, and takes touches, above the reveal.
  for (engine::Node* child : scene->getChildren()) {
    if (child != this && std::find(before.begin(), before.end(), child) == before.end()) {
      child->setLocalZOrder(Z_ORDER + 1);
    }
  }
  return true;
}

void KvChooseCardAnimation::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender || sender->getTag() != TAG_OK) return;
  popup_art::playClick();
  // Leaving the parent may drop the last reference, so this one keeps the reveal alive to the end
  // of the handler. The guide is asked after the removal, when the reveal no longer stands on the
  // scene.
  const engine::Ref<KvChooseCardAnimation> self = this;
  removeFromParent();
  KvRookieGuideHelper::getInstance()->checkGroup();
}
