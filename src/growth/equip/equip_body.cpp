/*
 * Builds the equipment screen with its portrait button, info panel and package layer, and passes
 * taps and replies to the current hero or card state. `setUIStyle` chooses the first state and
 * requests the equipment; the reply reaches `updateUI`, which fills the package layer and only
 * then enters the state. Later taps and replies become events for the state's `execute`, and
 * `changeState` swaps the states. The picker list and the package layer take turns, as one is
 * hidden while the other is open.
 */
#include "growth/equip/equip_body.h"

#include "app/controller_factory.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/equip/equip_controller.h"
#include "growth/equip/equip_layer.h"
#include "growth/lists/card_list_view.h"
#include "net/network_mgr.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "quests/guide_helper.h"
#include "ui/action_util.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kSheet = "ui_equipment.plist";
constexpr std::string_view kInfoLayout = "zel_equip_info_1.json";
// The package layer stands one above the portrait and the info panel, which share a height.
constexpr int kPortraitZ = 100000, kInfoZ = 100000, kLayerZ = 100001;
constexpr float kPortraitRise = 150, kPortraitFade = 2;
/// The info panel's origin below the window's middle.
constexpr float kInfoDrop = 100;
/// A grid has at least one page.
constexpr int kMinimumCells = 10;
/// The screen's requests: their handlers go with it, and so do the stored replies of those it alone sends.
constexpr int kOwnHandlers[] = {msg::Equipments, msg::WearEquip, msg::TakeOffEquip,
                                msg::WornEquips, msg::SellEquip, msg::SellEquips};
constexpr int kOwnReplies[] = {msg::WearEquip, msg::TakeOffEquip, msg::SellEquip};

}  // namespace

KvEquipBody* KvEquipBody::create() { return engine::makeWith<KvEquipBody>(&KvBodyLayer::initDefault); }

KvEquipBody::KvEquipBody() { engine::spriteFrames().addSheet(kSheet); }

KvEquipBody::~KvEquipBody() {
  // Only the handlers its own controller left pending: another screen may be waiting for the same message.
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  // Handlers are removed by id and owner together, so without a controller there is nothing to
  // take back.
  if (controller_) {
    for (const int id : kOwnHandlers) network->unRegisterHandler(id, controller_.get());
  }
  for (const int id : kOwnReplies) KvDataMgr::getInstance()->removeMessageDataByID(id);
  state_.reset();
}

KvEquipController* KvEquipBody::getEquipController() const {
  // Null when there is no controller or it is of another type, so callers test the result.
  return dynamic_cast<KvEquipController*>(controller_.get());
}

void KvEquipBody::initContent() {
  controller_ = KvControllerFactory::createController(KvControllerFactory::EQUIP, this);
  if (controller_) {
    // Set before any request goes out, since `setUIStyle` sends the first one through this
    // controller.
    controller_->setSender(this);
    addChild(controller_);
  }
  initUiFromJsonFile();
}

// The portrait, the info panel and the package layer are each made only while their member is
// null, so a second call does not add them twice.
void KvEquipBody::initUiFromJsonFile() {
  const auto handler = [this](engine::Widget* sender, engine::TouchEventType type) {
    buttonTouchHandler(sender, type);
  };
  const auto showTab = [&](engine::Button* tab, std::string_view normal, std::string_view pressed) {
    if (!tab) return;
    tab->loadTextures(normal, pressed, {});
    tab->setTitleText("");
    tab->setVisible(true);
    tab->setTouchEnabled(true);
    tab->addTouchEventListener(this, handler);
  };
  showTab(firstButton_, "btn_levelup_table_character_1.png", "btn_levelup_table_character_2.png");
  showTab(secondButton_, "btn_levelup_table_card_1.png", "btn_levelup_table_card_2.png");
  if (background_) background_->setVisible(true);

  const engine::Size content = content_ ? content_->getContentSize() : engine::Size{640, 640};
  const engine::Vec2 origin = content_ ? content_->getPosition() : engine::Vec2{};
  if (!portrait_) {
    portrait_ = engine::Button::create("card_bkg.png", "card_bkg.png");
    portrait_->setTag(TagPortrait);
    // The portrait sits above the middle of the content area: for 640 by 640 at origin (0, 0) that
    // is (320, 320 + 150) = (320, 470).
    portrait_->setPosition(origin + engine::Vec2{content.width / 2, content.height / 2 + kPortraitRise});
    portrait_->addTouchEventListener(this, handler);
    addChild(portrait_, kPortraitZ);
    KvActionUtil::fadeInaction(portrait_, kPortraitFade);
  }

  if (!info_) {
    info_ = engine::LayoutReader::load(kInfoLayout);
    if (info_) {
      // With a visible height of 960 the panel's origin is at y = 480 - 100 = 380.
      info_->setPosition({0, engine::visibleSize().height / 2 - kInfoDrop});
      addChild(info_, kInfoZ);
      const auto label = [this](std::string_view name, const std::string& key, const char* fallback) {
        if (auto* found = info_->findWidget<engine::Text>(name)) found->setString(text(key, fallback));
      };
      label("Equip_Life", "str_hp", "hp:");
      label("Equip_Atk", "str_atk", "atk:");
      label("Equip_Def", "str_def", "def:");
      engine::Widget* box = info_->findWidget("ImageView_22");
      // The value labels are searched inside this box only. Without the box they all become null,
      // which `hideHints` allows for.
      const auto find = [box](std::string_view name) { return box ? box->findWidget<engine::Text>(name) : nullptr; };
      level_ = find("Equip_Level_Value");
      life_ = find("Equip_Life_Value");
      atk_ = find("Equip_Atk_Value");
      def_ = find("Equip_Def_Value");
      lifeHint_ = find("Equip_Life_Value_Hint");
      atkHint_ = find("Equip_Atk_Value_Hint");
      defHint_ = find("Equip_Def_Value_Hint");
      // The hints start hidden, before any state has been entered.
      hideHints();
    }
  }

  if (!layer_) {
    layer_ = KvEquipLayer::createWithContentSize(content);
    if (layer_) {
      layer_->setAnchorPoint({0, 0});
      layer_->setPosition(origin);
      // The layer gets the controller as it is, which may be null if none was created.
      layer_->setController(controller_);
      layer_->setContext(this);
      addChild(layer_, kLayerZ);
    }
  }
}

void KvEquipBody::hideHints() {
  for (engine::Text* hint : {lifeHint_.get(), atkHint_.get(), defHint_.get()}) {
    if (hint) hint->setVisible(false);
  }
}

KvEquipBody* KvEquipBody::setUIStyle(int style, KvServerBaseItemInfo* item) {
  // `CardStyle` gives the card state and any other value the hero state. The new state is not
  // entered here: that happens in `updateUI` once the equipment reply is in. A state already
  // present is replaced without its `exit`.
  if (style == CardStyle) {
    state_ = std::make_unique<CardEquipState>(this, item);
  } else {
    state_ = std::make_unique<HeroEquipState>(this, item);
  }
  if (controller_) controller_->handEvent(msg::Equipments, ValueBundle::create());
  return this;
}

void KvEquipBody::changeState(EquipState* state) {
  // Takes ownership at once, so a state that cannot be used, because no style has been set yet, is
  // deleted on the early return and not leaked. The caller must not delete or keep the pointer.
  std::unique_ptr<EquipState> next(state);
  if (!state_ || !next) return;
  state_->exit();
  // The old state may be the caller: it is deleted only once the new one has entered.
  std::unique_ptr<EquipState> old = std::exchange(state_, std::move(next));
  state_->enter();
  old.reset();
}

void KvEquipBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::Equipments: {
      if (layer_) {
        KvDataMgr* data = KvDataMgr::getInstance();
        const KvRoleInfo* role = data->getMyRoleInfo();
        const int size = role ? static_cast<int>(role->getMyEquipTotalPackageSize()) : 0;
        // The grid has a cell for each package slot, with 10 as the least: a size of 0 or 7 gives
        // 10 cells, a size of 25 gives 25. A missing role counts as size 0.
        layer_->setPackageData(size >= kMinimumCells ? size : kMinimumCells, data->getequipsOnPackage(), {},
                               KvPackageCell::Head, KvPackageCell::NoEquippedBadge);
        layer_->setPackageNumber(1);
        if (auto* controller = getEquipController()) controller->setContext(layer_);
      }
      // The state is entered after the layer has its data. As this runs on each equipment reply,
      // `enter` can be called again on a state that was entered before, without an `exit` between.
      if (state_) state_->enter();
      KvRookieGuideHelper::getInstance()->checkGroup();
      break;
    }
    case msg::WearEquip:
      // The reply's text is not passed on; the state gets only the event and a null bundle, as in
      // the cases below.
      if (state_) state_->execute(EquipState::EquipDone, nullptr);
      break;
    case msg::TakeOffEquip:
      if (state_) state_->execute(EquipState::UnEquipDone, nullptr);
      break;
    case msg::WornEquips:
      if (state_) state_->execute(EquipState::WornKnown, nullptr);
      break;
    default:
      break;
  }
}

void KvEquipBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  // Taps are ignored until `setUIStyle` has made a state, and only the end of a touch counts, so a
  // tap acts once.
  if (type != engine::TouchEventType::Ended || !sender || !state_) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TAG_BODY_FIRST:
      state_->execute(EquipState::ShowHero, nullptr);
      break;
    case TAG_BODY_SECOND:
      state_->execute(EquipState::ShowCard, nullptr);
      break;
    case TagPortrait:
      state_->execute(EquipState::PickCard, nullptr);
      break;
    default:
      break;
  }
}

void KvEquipBody::setCardList(KvCardListView* list) {
  // Null means the picker is gone, and the package layer is shown again.
  cardList_ = list;
  // The package's frame draws above the body's children, so it steps aside for the picker.
  if (layer_) layer_->setVisible(list == nullptr);
}

void KvEquipBody::closeCardList() {
  if (!cardList_) return;
  // `setCardList` clears the member, so this local reference keeps the list alive until it has
  // been removed from its parent.
  const engine::Ref<KvCardListView> list = cardList_;
  setCardList(nullptr);
  list->removeFromParent();
}
