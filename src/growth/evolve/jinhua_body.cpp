/*
 * Builds the evolve screen with its hero and card tabs and displays what the two action objects
 * hand it. Touches go to the action of the tab concerned, which asks the server and shows the
 * outcome through the detail and switch methods here. The hero panel is bound when the screen is
 * built, the card panel on the first visit to its tab. The open card list serves both as the
 * picker and as the stock from which cost cards are taken, so a picked card must be shown before
 * the list is dropped.
 */
#include "growth/evolve/jinhua_body.h"

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/detail/detail_fill.h"
#include "growth/evolve/jinhua_card_action.h"
#include "growth/evolve/jinhua_hero_action.h"
#include "growth/evolve/jinhua_list_view.h"
#include "net/network_mgr.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/action_util.h"
#include "ui/colors.h"
#include "ui/layers/loading.h"
#include "ui/sound.h"
#include "ui/text.h"

using detail_fill::colorName;

namespace {

constexpr const char* kLayout = "zel_jinhua_main_1.json";
// The destructor clears the handlers and stored data of these ids; a further reply handled for
// this screen belongs here too.
constexpr int kOwnReplies[] = {msg::HeroEvolveState, msg::HeroEvolveStart, msg::HeroEvolveSpeedUp,
                               msg::CardEvolveState, msg::CardEvolveStart, msg::CardEvolveSpeedUp};
// Marks a level at its colour's cap and a cost slot that is filled; the next colour marks the
// opposite cases.
constexpr engine::Color kCapped{24, 245, 123, 255};
constexpr engine::Color kBelowCap{239, 25, 25, 255};
constexpr engine::Color kGrey{100, 100, 100, 255};
constexpr int kPictureZ = 100;
constexpr engine::Vec2 kListShift{-40, 0};
/// Heads are 100 wide; the cost slots 90.
constexpr float kHeadScale = 0.88f;
constexpr float kFlySeconds = 0.3f;
constexpr float kHeroFadeSeconds = 1.0f;
constexpr float kCardFadeSeconds = 0.8f;
constexpr int kInfoNames = 7;
// The positions serve as indices: 0 to 3 are numbers, 4 and 5 the two skills, 6 the quality. The
// fill and reset methods rely on this order.
constexpr const char* kInfo[kInfoNames] = {
    "JinHua_Info_Level_Value",   "JinHua_Info_Hp_Value",      "JinHua_Info_Atk_Value",    "JinHua_Info_Def_Value",
    "JinHua_Info_Skill01_Value", "JinHua_Info_Skill02_Value", "JinHua_Info_Quality_Value"};

// A null parent gives a null label, so writing into a missing panel does nothing.
engine::Text* textIn(engine::Widget* parent, std::string_view name) {
  return parent ? parent->findWidget<engine::Text>(name) : nullptr;
}

void setText(engine::Widget* parent, std::string_view name, const std::string& value) {
  if (engine::Text* label = textIn(parent, name)) label->setString(value);
}

void setText(engine::Widget* parent, std::string_view name, const std::string& value, engine::Color color) {
  if (engine::Text* label = textIn(parent, name)) {
    label->setString(value);
    label->setTextColor(color);
  }
}

// Visibility and touch are changed together, so that a hidden button does not take touches.
void setShown(engine::Widget* widget, bool shown) {
  if (!widget) return;
  widget->setVisible(shown);
  widget->setTouchEnabled(shown);
}

void tintFirstChild(engine::Node* node) {
  if (!node) return;
  const std::vector<engine::Node*> children = node->getChildren();
  // Only the first child is greyed, not the node itself; a picture without children keeps its
  // look.
  if (!children.empty()) children.front()->setColor(kGrey);
}

/// Tints the picture of that tag on the widget, when both are there.
void tintPicture(engine::Widget* widget, int tag) {
  if (widget) tintFirstChild(widget->getChildByTag(tag));
}

/// Puts the picture in the middle of the widget, above its own picture.
void placePicture(engine::Widget* widget, engine::Node* picture, int tag) {
  if (!widget || !picture) return;
  const engine::Size size = widget->getContentSize();
  picture->setPosition({size.width / 2, size.height / 2});
  // The tag is what a later refresh uses to find this picture again.
  widget->addNode(picture, kPictureZ, tag);
}

// Takes away the picture placed earlier under this tag. Without it each refresh would stack
// another picture on the widget.
void dropPicture(engine::Widget* widget, int tag) {
  if (!widget) return;
  if (engine::Node* old = widget->getChildByTag(tag)) widget->removeNode(old);
}

// Without a skill the label gets the replacement text, and with a null replacement it keeps what
// it shows. The hero view passes null, the card view passes a text.
void showSkill(engine::Widget* info, std::string_view name, const KvSkillInfo* skill, const char* noSkill) {
  if (skill) {
    setText(info, name, skill->getSkillLocalName(), getColorById(skill->getSkillColor()));
  } else if (noSkill) {
    setText(info, name, noSkill);
  }
}

}  // namespace

KvJinHuaBody* KvJinHuaBody::create() { return engine::makeWith<KvJinHuaBody>(&KvBodyLayer::initDefault); }

KvJinHuaBody::~KvJinHuaBody() {
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  for (const int id : kOwnReplies) {
    network->unRegisterHandler(id);
    // The stored replies go as well, so that the screen does not find an old one when it is opened
    // again.
    KvDataMgr::getInstance()->removeMessageDataByID(id);
  }
}

void KvJinHuaBody::initTitle() {
  if (firstButton_) {
    firstButton_->loadTextures("btn_levelup_table_character_1.png", "btn_levelup_table_character_2.png", {});
    firstButton_->setTitleText("");
    // The first tab starts highlighted, in step with the selected tab set when the content is
    // built.
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
    firstButton_->setVisible(true);
    firstButton_->setTouchEnabled(true);
    firstButton_->addTouchEventListener(
        this, [this](engine::Widget* w, engine::TouchEventType t) { buttonTouchHandler(w, t); });
  }
  if (secondButton_) {
    secondButton_->loadTextures("btn_levelup_table_card_1.png", "btn_levelup_table_card_2.png", {});
    secondButton_->setTitleText("");
    secondButton_->setVisible(true);
    secondButton_->setTouchEnabled(true);
    secondButton_->addTouchEventListener(
        this, [this](engine::Widget* w, engine::TouchEventType t) { buttonTouchHandler(w, t); });
  }
}

void KvJinHuaBody::initContent() {
  // The touch handler changes the view only when the tapped tab differs from this value, so it has
  // to name the panel shown at the start.
  selectedTab_ = TAG_BODY_FIRST;
  // Both actions exist before the first state request, which does nothing without the hero action.
  heroAction_ = KvJinHuaHeroAction::create(this);
  cardAction_ = KvJinHuaCardAction::create(this);
  if (heroAction_) addChild(heroAction_);
  if (cardAction_) addChild(cardAction_);
  root_ = engine::LayoutReader::load(kLayout);
  if (!root_ || !content_) return;
  root_->setAnchorPoint({0, 0});
  root_->setPosition({0, 0});
  content_->addChild(root_);
  subWidget_ = root_;
  initHeroViewFromJsonFile();
  animateSides(heroPanel_, kHeroFadeSeconds);
  // Asked last, when the hero panel's widgets are bound, because the answer is shown on them.
  getState();
}

// Both panels use the same widget names, so the tags given here are what tells the touch handler
// which panel a button belongs to. The buttons and the timer start hidden until a switch to idle
// or evolving shows the right ones.
void KvJinHuaBody::bindButtons(engine::Widget* panel, int speedUpTag, int confirmTag) {
  auto handler = [this](engine::Widget* w, engine::TouchEventType t) { buttonTouchHandler(w, t); };
  if (auto* speedUp = panel->findWidget<engine::Button>("JinHua_SpeedUp_Button")) {
    speedUp->setTag(speedUpTag);
    // The shift is relative to the present position, so binding a panel twice would move the
    // button another 5 to the left.
    speedUp->setPositionX(speedUp->getPosition().x - 5);
    setShown(speedUp, false);
    speedUp->addTouchEventListener(this, handler);
  }
  if (auto* confirm = panel->findWidget<engine::Button>("JinHua_Confirm_Button")) {
    confirm->setTag(confirmTag);
    setShown(confirm, false);
    confirm->addTouchEventListener(this, handler);
  }
  if (engine::Widget* timer = panel->findWidget("ImageView_Hero_Timer")) timer->setVisible(false);
}

void KvJinHuaBody::initHeroViewFromJsonFile() {
  heroPanel_ = root_->findWidget("Panel_Hero");
  if (!heroPanel_) return;
  heroPanel_->setVisible(true);
  heroPanel_->setTouchEnabled(true);
  heroPanel_->setLocalZOrder(2);
  // The hero is fixed, so its picture takes no touch; on the card panel the widget of the same
  // name opens the picker.
  if (engine::Widget* left = heroPanel_->findWidget("JinHua_Left_Button_Hero")) left->setTouchEnabled(false);
  heroTimerText_ = heroPanel_->findWidget<engine::Text>("JinHua_Time_Hint_Hero");
  for (int i = 1; i <= kSlots; ++i) {
    if (engine::Widget* slot = heroPanel_->findWidget("Text_Hero_" + std::to_string(i))) slot->setVisible(false);
  }
  bindButtons(heroPanel_, TagHeroSpeedUp, TagHeroConfirm);
}

void KvJinHuaBody::initCardViewFromJsonFile() {
  // The panel is looked up and bound only on the first visit. Later visits skip this block and
  // just bring the panel to the front.
  if (!cardPanel_ && root_) {
    cardPanel_ = root_->findWidget("Panel_Card");
    if (!cardPanel_) return;
    cardPicker_ = cardPanel_->findWidget<engine::Button>("JinHua_Left_Button_Hero");
    if (cardPicker_) {
      cardPicker_->setTag(TagCardPicker);
      // Stays locked during setup; showing the card view or switching it to idle unlocks it.
      cardPicker_->setTouchEnabled(false);
      cardPicker_->addTouchEventListener(
          this, [this](engine::Widget* w, engine::TouchEventType t) { buttonTouchHandler(w, t); });
      if (engine::Widget* hint = cardPicker_->findWidget("Left_Button_ImageView_Hint")) {
        hint->runAction(
            engine::act::forever(engine::act::sequence({engine::act::fadeOut(1.0f), engine::act::fadeIn(1.0f)})));
      }
    }
    cardTimerText_ = cardPanel_->findWidget<engine::Text>("JinHua_Time_Hint_Hero");
    for (int i = 0; i < kSlots; ++i) {
      slotImages_[i] = cardPanel_->findWidget<engine::ImageView>("ImageView_Hero_" + std::to_string(i + 1));
      slotTexts_[i] = cardPanel_->findWidget<engine::Text>("Text_Hero_" + std::to_string(i + 1));
      if (slotTexts_[i]) slotTexts_[i]->setVisible(false);
    }
    bindButtons(cardPanel_, TagCardSpeedUp, TagCardConfirm);
    cardList_ = nullptr;
    if (cardAction_) {
      cardAction_->getEvolveState();
      cardAction_->updateDetailData(nullptr, true);
    }
  }
  // Needed besides the test above, because the panel also stays null when the layout could not be
  // loaded.
  if (!cardPanel_) return;
  cardPanel_->setVisible(true);
  cardPanel_->setTouchEnabled(true);
  cardPanel_->setLocalZOrder(2);
  animateSides(cardPanel_, kCardFadeSeconds);
}

// Fades in the timer and the cost slots and lets the left and right sides fly in. The names are
// the same on both panels, and a piece that is not found is skipped.
void KvJinHuaBody::animateSides(engine::Widget* panel, float fadeSeconds) {
  if (!panel) return;
  if (engine::Widget* timer = panel->findWidget("ImageView_Hero_Timer")) KvActionUtil::fadeInaction(timer, fadeSeconds);
  if (engine::Widget* slots = panel->findWidget("ImageView_Hero_Container"))
    KvActionUtil::fadeInaction(slots, fadeSeconds);
  const std::pair<const char*, engine::AnimationDirection> sides[] = {
      {"JinHua_Left_Button_Hero", engine::AnimationDirection::Left},
      {"ImageView_Hero_Info_Bg_Left", engine::AnimationDirection::Left},
      {"JinHua_Right_Button_Hero", engine::AnimationDirection::Right},
      {"ImageView_Hero_Info_Bg_Right", engine::AnimationDirection::Right}};
  for (const auto& [name, direction] : sides) {
    if (engine::Widget* side = panel->findWidget(name)) side->requestAnimation(true, kFlySeconds, direction);
  }
}

void KvJinHuaBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TagCardPicker:
      if (cardAction_) cardAction_->getCardList();
      break;
    case TagHeroSpeedUp:
      if (heroAction_) heroAction_->speedUpEvolve();
      break;
    case TagHeroConfirm:
      if (heroAction_) heroAction_->startEvolve();
      break;
    case TagCardSpeedUp:
      if (cardAction_) cardAction_->speedUpEvolve();
      break;
    case TagCardConfirm:
      if (cardAction_) cardAction_->startEvolve();
      break;
    case TAG_BODY_FIRST:
      // The highlight is renewed on every tap, but the view is rebuilt only when the tab changes,
      // so tapping the current tab does not replay the animation.
      if (firstButton_) firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
      if (secondButton_) secondButton_->setBrightStyle(engine::Button::BrightStyle::Normal);
      if (selectedTab_ != TAG_BODY_FIRST) {
        selectedTab_ = TAG_BODY_FIRST;
        showHeroView();
      }
      break;
    case TAG_BODY_SECOND:
      if (secondButton_) secondButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
      if (firstButton_) firstButton_->setBrightStyle(engine::Button::BrightStyle::Normal);
      if (selectedTab_ != TAG_BODY_SECOND) {
        selectedTab_ = TAG_BODY_SECOND;
        showCardView();
      }
      break;
    default:
      break;
  }
}

void KvJinHuaBody::showHeroView() {
  // Takes down an overlay that a request of the other tab may have left up.
  KvLoading::remove();
  if (heroPanel_) {
    heroPanel_->setVisible(true);
    heroPanel_->setTouchEnabled(true);
    heroPanel_->setLocalZOrder(2);
  }
  if (cardPanel_) {
    // Visibility, touch and order change together: the shown panel stands at 2 and the hidden one
    // at 1.
    cardPanel_->setVisible(false);
    cardPanel_->setTouchEnabled(false);
    cardPanel_->setLocalZOrder(1);
  }
  if (cardPicker_) cardPicker_->setTouchEnabled(false);
  if (heroAction_) heroAction_->updateDetailData();
  // The list is a child of the screen and not of the card panel, so hiding the panel would leave
  // it open over the hero view.
  if (cardList_) {
    cardList_->removeFromParent();
    cardList_ = nullptr;
  }
  animateSides(heroPanel_, kHeroFadeSeconds);
}

void KvJinHuaBody::showCardView() {
  KvLoading::remove();
  if (heroPanel_) {
    heroPanel_->setVisible(false);
    heroPanel_->setTouchEnabled(false);
    heroPanel_->setLocalZOrder(1);
  }
  // Comes before the picker is unlocked, since the first visit finds the picker here and leaves it
  // locked.
  initCardViewFromJsonFile();
  if (cardPicker_) cardPicker_->setTouchEnabled(true);
  // A card whose evolve has ended by push but not on this screen yet still counts as evolving here.
  const bool stillCounting = cardAction_ && cardAction_->getCurrentState() == 1;
  if (KvDataMgr::getInstance()->isCardInEvolve() || stillCounting) {
    // No other card may be picked while one is evolving, so the picker is locked again and the
    // server is asked how far the evolve is.
    if (cardPicker_) cardPicker_->setTouchEnabled(false);
    if (cardAction_) cardAction_->getEvolveState();
  }
}

// Shows the present form on the left side. The hero view passes its additive values so that the
// totals match the role; the card view passes 0.
void KvJinHuaBody::fillLeft(engine::Widget* panel, KvItemDetailInfo* current, int picTag, int addHp, int addAtk,
                            int addDef, const char* noSkill) {
  KvDataMgr* data = KvDataMgr::getInstance();
  auto* left = panel->findWidget("JinHua_Left_Button_Hero");
  // The former picture must go first, as the new one is added under the same tag.
  dropPicture(left, picTag);
  placePicture(left, data->constructCardWithFrame(current->getItemLocalBaseServerInfo()), picTag);
  engine::Widget* info = panel->findWidget("ImageView_Hero_Info_Bg_Left");
  const int level = current->getItemLocalLevel();
  // The cap is 30 levels for each colour: at colour 3, level 90 is shown in the capped colour and
  // level 89 in the other.
  setText(info, kInfo[0], std::to_string(level), level == 30 * current->getItemLocalColor() ? kCapped : kBelowCap);
  setText(info, kInfo[1], std::to_string(current->getItemLocalHp() + addHp));
  setText(info, kInfo[2], std::to_string(current->getItemLocalAtk() + addAtk));
  setText(info, kInfo[3], std::to_string(current->getItemLocalDef() + addDef));
  showSkill(info, kInfo[4], current->getItemLocalSkillInfo01(), noSkill);
  showSkill(info, kInfo[5], current->getItemLocalSkillInfo02(), noSkill);
  // The quality line follows the maximum colour, whereas the level cap above follows the current
  // one.
  setText(info, kInfo[6], colorName(current->getItemLocalMaxColor()), getColorById(current->getItemLocalMaxColor()));
}

// Clears the right side before it is filled, so that a record without a next form shows zeros and
// blanks and not the values of the one before.
void KvJinHuaBody::resetRight(engine::Widget* panel, int picTag) {
  dropPicture(panel->findWidget("JinHua_Right_Button_Hero"), picTag);
  engine::Widget* info = panel->findWidget("ImageView_Hero_Info_Bg_Right");
  for (int i = 0; i < 4; ++i) setText(info, kInfo[i], "0");
  for (int i = 4; i < kInfoNames; ++i) setText(info, kInfo[i], " ");
}

// Shows the next form on the right side. It does not remove an earlier picture, so the reset has
// to run first.
void KvJinHuaBody::fillRight(engine::Widget* panel, KvItemDetailInfo* next, int picTag, int addHp, int addAtk,
                             int addDef, const char* noSkill) {
  KvDataMgr* data = KvDataMgr::getInstance();
  placePicture(panel->findWidget("JinHua_Right_Button_Hero"),
               data->constructCardWithFrame(next->getItemLocalBaseServerInfo()), picTag);
  engine::Widget* info = panel->findWidget("ImageView_Hero_Info_Bg_Right");
  setText(info, kInfo[0], std::to_string(next->getItemLocalLevel()));
  setText(info, kInfo[1], std::to_string(next->getItemLocalHp() + addHp));
  setText(info, kInfo[2], std::to_string(next->getItemLocalAtk() + addAtk));
  setText(info, kInfo[3], std::to_string(next->getItemLocalDef() + addDef));
  showSkill(info, kInfo[4], next->getItemLocalSkillInfo01(), noSkill);
  showSkill(info, kInfo[5], next->getItemLocalSkillInfo02(), noSkill);
  setText(info, kInfo[6], colorName(next->getItemLocalMaxColor()), getColorById(next->getItemLocalMaxColor()));
}

void KvJinHuaBody::showHeroDetailView(KvItemDetailInfo* current, KvItemDetailInfo* next) {
  if (!heroPanel_ || !current || !heroAction_) return;
  const int hp = heroAction_->getAdditiveHp(), atk = heroAction_->getAdditiveAtk(), def = heroAction_->getAdditiveDef();
  fillLeft(heroPanel_, current, TagLeftPicture, hp, atk, def, nullptr);
  resetRight(heroPanel_, TagRightPicture);
  // The hero view lists no cost cards, so these texts stay hidden.
  for (int i = 1; i <= kSlots; ++i) {
    if (engine::Widget* slot = heroPanel_->findWidget("Text_Hero_" + std::to_string(i))) slot->setVisible(false);
  }
  if (!next) return;
  fillRight(heroPanel_, next, TagRightPicture, hp, atk, def, nullptr);
  // The next form is greyed until the level stands at the cap: at colour 2, level 59 is grey and
  // level 60 keeps its colours.
  if (current->getItemLocalLevel() != 30 * current->getItemLocalColor()) {
    tintPicture(heroPanel_->findWidget("JinHua_Right_Button_Hero"), TagRightPicture);
  }
}

void KvJinHuaBody::showCardDetailView(KvItemDetailInfo* current, KvItemDetailInfo* next) {
  if (!cardPanel_ || !current) return;
  fillLeft(cardPanel_, current, TagCardLeftPicture, 0, 0, 0, "");
  // The goal picture carries the same tag as the left one, so the right button drops it by that tag.
  resetRight(cardPanel_, TagCardLeftPicture);
  for (int i = 0; i < kSlots; ++i) {
    if (slotTexts_[i]) slotTexts_[i]->setVisible(false);
    // The heads were added without a tag of their own, so they are cleared by emptying the slot.
    if (slotImages_[i]) slotImages_[i]->removeAllNodes();
  }
  if (!next) return;
  fillRight(cardPanel_, next, TagCardLeftPicture, 0, 0, 0, "");
  // Unlike on the hero panel, the next form is greyed here whatever the level.
  tintPicture(cardPanel_->findWidget("JinHua_Right_Button_Hero"), TagCardLeftPicture);
  // The candidates come from the open list. With no list the slots stay cleared.
  if (cardList_) showCostSlots(current);
}

// Searches the open list for cards the evolve can consume, hands them to the card action and draws
// one slot for each card needed.
void KvJinHuaBody::showCostSlots(KvItemDetailInfo* current) {
  KvServerBaseItemInfo* base = current->getItemLocalBaseServerInfo();
  if (!base || !cardAction_) return;
  const int needed = current->getItemLocalEvolveNum();
  const int cap = 30 * current->getItemLocalColor();
  ItemList chosen;
  for (int i = 0; i < cardList_->getDataSize() && int(chosen.size()) < needed; ++i) {
    KvServerBaseItemInfo* record = cardList_->getDataByIndex(i);
    // A card qualifies when it is not the evolving card itself, has the same table id, has reached
    // the cap and is idle. With 3 needed at colour 2, that means three other copies at rank 60 or
    // more, taken in list order.
    if (record && record->getItemServerID() != base->getItemServerID() &&
        record->getItemLocalID() == base->getItemLocalID() && record->getItemServerRank() >= cap &&
        record->getItemServerState() == ItemState::Idle) {
      chosen.emplace_back(record);
    }
  }
  // Handed over even when too few were found, so that the choice made for a card shown earlier
  // does not remain.
  cardAction_->setCostCards(chosen);
  KvDataMgr* data = KvDataMgr::getInstance();
  for (int i = 0; i < kSlots && i < needed; ++i) {
    if (!slotTexts_[i] || !slotImages_[i]) continue;
    slotTexts_[i]->setVisible(true);
    // The evolving card's own record supplies each head, because every cost card has the same
    // table id.
    engine::Sprite* head = data->constructHeadWihtFrame(base);
    if (head) {
      head->setScale(kHeadScale);
      placePicture(slotImages_[i], head, engine::Node::NoTag);
      // States the rank that is asked for, not the rank of the card that was found.
      engine::Label* level = engine::Label::create(text("str_evolve_level_hint", "%d级", cap), 20);
      if (level) {
        level->setPosition({head->getContentSize().width / 2, level->getContentSize().height / 2});
        head->addChild(level);
      }
    }
    // With 3 needed and 2 found, the first two slots read 1/1 and the third reads 0/1 with a grey
    // head.
    if (i < int(chosen.size())) {
      slotTexts_[i]->setString("1/1");
      slotTexts_[i]->setTextColor(kCapped);
    } else {
      slotTexts_[i]->setString("0/1");
      slotTexts_[i]->setTextColor(kBelowCap);
      tintFirstChild(head);
    }
  }
}

// Speed-up button and timer belong to a running evolve, confirm button and cost slots to an idle
// one, so each pair is switched against the other.
void KvJinHuaBody::setLook(engine::Widget* panel, bool evolving) {
  if (!panel) return;
  setShown(panel->findWidget("JinHua_SpeedUp_Button"), evolving);
  setShown(panel->findWidget("JinHua_Confirm_Button"), !evolving);
  if (engine::Widget* timer = panel->findWidget("ImageView_Hero_Timer")) timer->setVisible(evolving);
  if (engine::Widget* slots = panel->findWidget("ImageView_Hero_Container")) slots->setVisible(!evolving);
}

void KvJinHuaBody::switchHeroViewToIdle() {
  setLook(heroPanel_, false);
  if (firstButton_) firstButton_->setTouchEnabled(true);
  if (secondButton_) secondButton_->setTouchEnabled(true);
}

void KvJinHuaBody::switchHeroViewToProc() {
  setLook(heroPanel_, true);
  if (firstButton_) firstButton_->setTouchEnabled(true);
  if (secondButton_) secondButton_->setTouchEnabled(true);
}

void KvJinHuaBody::switchCardViewToIdle() {
  setLook(cardPanel_, false);
  if (cardPicker_) cardPicker_->setTouchEnabled(true);
}

void KvJinHuaBody::switchCardViewToProc() {
  setLook(cardPanel_, true);
  // The card must not be exchanged while it evolves; the switch to idle unlocks the picker.
  if (cardPicker_) cardPicker_->setTouchEnabled(false);
}

void KvJinHuaBody::getState() {
  // Without the action no request goes out, so the loading overlay must not go up either.
  if (!heroAction_) return;
  KvLoading::create();
  heroAction_->getEvolveState();
}

void KvJinHuaBody::openCardList(const ItemList& records) {
  const engine::Size size = content_ ? content_->getContentSize() : engine::Size{640, 640};
  KvJinHuaListView* list = KvJinHuaListView::createWithContentSize(size);
  if (!list) return;
  list->setBody(this);
  // The list base insets its rows by 40 from its left edge; this list stands that far left, so that the rows centre on
  // the panel.
  if (content_) list->setPosition(content_->getPosition() + kListShift);
  addChild(list, 100);
  list->setVisible(true);
  list->setDataSet(records, 20, 10, engine::LayoutReader::load("zel_hero_list_item_1.json"));
  // Remembered because the cost slots search this list and the view change or a pick has to remove
  // it.
  cardList_ = list;
}

void KvJinHuaBody::pickFromList(KvServerBaseItemInfo* record) {
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The pick may come from the list's own touch call, so this reference keeps the list alive until
  // the method ends, even after it is removed.
  engine::Ref<KvJinHuaListView> keep = cardList_;
  // Must run while the list is still set: showing the card's details searches it for cost cards,
  // and dropping it first would leave the slots empty.
  if (cardAction_) cardAction_->updateUiFromListIndex(record);
  if (cardList_) cardList_->removeFromParent();
  cardList_ = nullptr;
}
