/*
 * Two states drive the equipment screen, one for the hero and one for a chosen card. Screen events
 * arrive at execute, which replaces the state, passes a request to the controller, or refreshes
 * the slots and the value labels. The hero state asks for the worn ids on entering and fills the
 * slots when WornKnown comes back, while the card state fills them at once from the ids its record
 * already holds. The chosen card is handed from one state to the next, so it survives a visit to
 * the hero tab.
 */
#include "growth/equip/equip_state.h"

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/equip/equip_body.h"
#include "growth/equip/equip_controller.h"
#include "growth/equip/equip_layer.h"
#include "growth/lists/card_list_view.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/action_util.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

constexpr int kListZ = 100002;
constexpr int kFirstRows = 20, kMoreRows = 10;
constexpr float kHeroPortraitScale = 0.5f;
constexpr std::string_view kRowTemplate = "zel_hero_list_item_1.json";

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

void setNumber(engine::Text* label, long value) {
  if (label) label->setString(formatText("%ld", value));
}

/// The chosen tab is highlighted and untouchable, the other one normal and touchable.
void chooseTab(engine::Button* chosen, engine::Button* other) {
  if (chosen) {
    chosen->setBrightStyle(engine::Button::BrightStyle::Highlight);
    // The current tab takes no touch, so a second tap cannot ask for the state that is already
    // shown.
    chosen->setTouchEnabled(false);
  }
  if (other) {
    other->setBrightStyle(engine::Button::BrightStyle::Normal);
    other->setTouchEnabled(true);
  }
}

/// The controller events of the drags and sales, by screen event.
int controllerEvent(EquipState::EquipUIEvent event) {
  // Both states pass only the six events listed here, so the 0 of the default case is not sent.
  switch (event) {
    case EquipState::SellOne:
      return msg::SellEquip;
    case EquipState::SellByColours:
      return msg::SellEquips;
    case EquipState::HintTakeOff:
      return KvEquipController::HintFromBody;
    case EquipState::HintPutOn:
      return KvEquipController::HintFromPackage;
    case EquipState::Equip:
      return msg::WearEquip;
    case EquipState::UnEquip:
      return msg::TakeOffEquip;
    default:
      return 0;
  }
}

}  // namespace

// The controller is fetched once from the screen. It may be null, so the states test it before
// they use it.
EquipState::EquipState(KvEquipBody* screen, KvServerBaseItemInfo* card)
    : screen_(screen), card_(card), controller_(screen ? screen->getEquipController() : nullptr) {}

EquipState::~EquipState() = default;

// The hero

void HeroEquipState::enter() {
  chooseTab(screen_->getHeroTab(), screen_->getCardTab());
  if (engine::Button* portrait = screen_->getPortrait()) {
    // The card state puts its picture or plus mark on the portrait as children. Loading new
    // textures changes only the button's own picture, so the children must go separately.
    portrait->removeAllChildren();
    const KvRoleInfo* role = data().getMyRoleInfo();
    // Job 2 at colour 3 gives "hero_2_3.png". The casts to long match the %ld in the format.
    const std::string picture =
        role ? formatText("hero_%ld_%ld.png", long{role->getMyJob()}, long{role->getMycolor()}) : "";
    portrait->loadTextures(picture, picture, {});
    portrait->setScale(kHeroPortraitScale);
    // There is nothing to pick for the hero; the card state turns the touch on again when it
    // enters.
    portrait->setTouchEnabled(false);
  }
  if (engine::Widget* info = screen_->getInfoPanel()) info->setVisible(true);
  // The bundle names no owner here, unlike the request made after a card is picked. Slots and
  // values wait for WornKnown.
  if (controller_) controller_->handEvent(msg::WornEquips, ValueBundle::create());
}

void HeroEquipState::execute(EquipUIEvent event, ValueBundle* args) {
  switch (event) {
    case ShowCard:
      // The call replaces this object, so nothing of this state may be used after it. The card
      // goes along, although the hero view does not show it, so that the card tab finds it again.
      screen_->changeState(new CardEquipState(screen_, card_));
      break;
    case WornKnown:
      if (KvEquipLayer* layer = screen_->getLayer()) {
        const KvRoleInfo* role = data().getMyRoleInfo();
        // The hero's slots are filled for the role's job; the card state passes 0 instead.
        layer->setBodyContentData(data().getAllEquips(role ? role->getEquipments() : std::vector<std::uint64_t>{}),
                                  role ? static_cast<int>(role->getMyJob()) : 0);
      }
      changeUI();
      break;
    case EquipDone:
      changeUI();
      break;
    case UnEquipDone:
      if (KvEquipLayer* layer = screen_->getLayer()) layer->updateIndicator();
      changeUI();
      break;
    case SellOne:
    case SellByColours:
    case HintTakeOff:
    case HintPutOn:
    case Equip:
    case UnEquip:
      if (controller_) controller_->handEvent(controllerEvent(event), args);
      break;
    case HideHints:
      screen_->hideHints();
      break;
    default:
      break;
  }
}

// Copies the totals from the role record to the labels, so a change must already be in the record
// when the event arrives. Without a role the old numbers stay.
void HeroEquipState::changeUI() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  if (!role) return;
  setNumber(screen_->getLevelText(), role->getMyHeroLevel());
  setNumber(screen_->getLifeText(), role->getMyHP());
  setNumber(screen_->getAtkText(), role->getMyAtk());
  setNumber(screen_->getDefText(), role->getMyDef());
}

// A card

void CardEquipState::enter() {
  chooseTab(screen_->getCardTab(), screen_->getHeroTab());
  if (engine::Button* portrait = screen_->getPortrait()) {
    portrait->removeAllChildren();
    portrait->loadTextures("card_bkg.png", "card_bkg.png", {});
    // The hero state shrinks the same button to half size, so the full scale has to be put back.
    portrait->setScale(1);
    portrait->setTouchEnabled(true);
    if (engine::Sprite* mark = engine::Sprite::create("btn_compound_add.png")) {
      mark->setPosition({portrait->getWidth() / 2, portrait->getHeight() / 2});
      portrait->addChild(mark);
      KvActionUtil::wrapFadeAction(mark);
    }
  }
  // A card from an earlier visit is shown straight from its record. Without one the slots are
  // filled with an empty list, since the hero's items would otherwise stay in them.
  if (card_) {
    showCard();
    if (KvEquipLayer* layer = screen_->getLayer())
      layer->setBodyContentData(data().getAllEquips(card_->getEquipments()), 0);
  } else {
    if (engine::Widget* info = screen_->getInfoPanel()) info->setVisible(false);
    if (KvEquipLayer* layer = screen_->getLayer()) layer->setBodyContentData(ItemList{}, 0);
  }
  changeUI();
}

// Replaces whatever the portrait holds, the plus mark included, by the framed card. The info panel
// is shown first because entering without a card hides it.
void CardEquipState::showCard() {
  if (engine::Widget* info = screen_->getInfoPanel()) info->setVisible(true);
  engine::Button* portrait = screen_->getPortrait();
  if (!portrait || !card_) return;
  portrait->removeAllChildren();
  if (engine::Sprite* picture = data().constructCardWithFrame(card_)) {
    picture->setPosition({portrait->getWidth() / 2, portrait->getHeight() / 2});
    portrait->addChild(picture);
  }
}

void CardEquipState::execute(EquipUIEvent event, ValueBundle* args) {
  switch (event) {
    case ShowHero:
      screen_->changeState(new HeroEquipState(screen_, card_));
      break;
    case WornKnown:
      // The portrait is redrawn here because picking a card draws nothing itself: until this event
      // it still holds the plus mark or the former card.
      if (screen_->getPortrait() && card_) showCard();
      changeUI();
      if (KvEquipLayer* layer = screen_->getLayer(); layer && card_) {
        layer->setBodyContentData(data().getAllEquips(card_->getEquipments()), 0);
      }
      break;
    case PickCard:
      openPicker();
      break;
    case SellOne:
    case SellByColours:
      // A sale needs no wearer, so it goes out even when no card is chosen.
      if (controller_) controller_->handEvent(controllerEvent(event), args);
      break;
    case HintTakeOff:
    case HintPutOn:
    case Equip:
    case UnEquip:
      // Without a chosen card nothing is worn or put on.
      if (controller_ && card_ && args) {
        // The owner entry names the card as the wearer. The hero state sends the same events
        // without adding it.
        args->putObject(KvEquipController::KEY_OWNERINFO, card_);
        controller_->handEvent(controllerEvent(event), args);
      }
      break;
    case HideHints:
      screen_->hideHints();
      break;
    case EquipDone:
    case UnEquipDone:
      changeUI();
      break;
    default:
      break;
  }
}

void CardEquipState::openPicker() {
  const ItemList cards = data().getCardsAvilable();
  if (cards.empty()) {
    KvPopUp::show(text("str_hint_no_card_crap", "No Card!"), true);
    return;
  }
  // Closes a picker that is still open, so that a second tap on the portrait does not leave two
  // lists on the screen.
  screen_->closeCardList();
  engine::Panel* content = screen_->getContentPanel();
  const engine::Size size = content ? content->getContentSize() : engine::Size{640, 640};
  KvCardListView* list = KvCardListView::createWithContentSize(size);
  if (!list) return;
  if (content) list->setPosition(content->getPosition());
  list->setVisible(true);
  // The callback captures the screen and not this state, which may have been replaced when a row
  // is clicked. The cast then gives null and the click is ignored.
  KvEquipBody* screen = screen_;
  list->setItemClickCB([screen](KvServerBaseItemInfo* card) {
    // The picker goes first: its removal takes the loading overlay with it, which must stay until reply 107.
    if (auto* state = dynamic_cast<CardEquipState*>(screen->getState())) state->picked(card);
  });
  list->setDataSet(cards, kFirstRows, kMoreRows, engine::LayoutReader::load(kRowTemplate));
  screen_->addChild(list, kListZ);
  screen_->setCardList(list);
}

void CardEquipState::picked(KvServerBaseItemInfo* card) {
  // The list that supplied the pointer is closed below, so the record is held here and also
  // travels into the scheduled call.
  const engine::Ref<KvServerBaseItemInfo> chosen(card);
  setCardInfo(chosen);
  screen_->closeCardList();
  if (!controller_) return;
  // The list lives to the end of its button's call and takes the loading overlay with it when it goes, so 107 (and
  // its overlay, which holds off the tabs until the reply) goes out on the next frame.
  const engine::Ref<KvEquipController> controller = controller_;
  KvEquipBody* screen = screen_;
  screen_->scheduleOnce("equip_pick", 0, [screen, controller, chosen](float) {
    // A tab tap in between left the card: its worn list must not be asked for as the hero's.
    auto* state = dynamic_cast<CardEquipState*>(screen->getState());
    // Being in a card state again is not enough: if it holds another card or none, this request is
    // stale and is dropped.
    if (!state || state->getCardInfo() != chosen) return;
    const engine::Ref<ValueBundle> args = ValueBundle::create();
    args->putObject(KvEquipController::KEY_OWNERINFO, chosen);
    controller->handEvent(msg::WornEquips, args);
  });
}

// The picker is a child of the screen and not of this state, so it would stay open over the hero
// tab.
void CardEquipState::exit() { screen_->closeCardList(); }

void CardEquipState::changeUI() {
  if (!card_) return;
  // The three stats come from the detail record and the level from the server record, so a missing
  // detail still lets the level be written.
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(card_);
  if (detail) {
    setNumber(screen_->getLifeText(), detail->getItemLocalHp());
    setNumber(screen_->getAtkText(), detail->getItemLocalAtk());
    setNumber(screen_->getDefText(), detail->getItemLocalDef());
  }
  setNumber(screen_->getLevelText(), card_->getItemServerRank());
}
