/*
 * Builds the hub from one layout and swaps feature bodies in and out of it. A tap reaches
 * `buttonTouchHandler`; `switchUIByTag` then removes the open body and calls the launch method for
 * the button's tag, which in most cases hides the home body and adds a new child under a tag of
 * its own. Those child tags are how `cleanUI`, the guild and the chat find what is open. Data
 * flows the other way: requests name this hub as receiver, replies enter `updateUI`, and each
 * start-up reply sends the next request.
 */
#include "app/hub/main_scene.h"

#include <array>

#include "app/controller_factory.h"
#include "app/hub/layer_setting.h"
#include "app/scenes/scene_controller.h"
#include "arena/arena_body.h"
#include "battle/formation/buzhen_body.h"
#include "battle/map/battle_body.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "data/refresh_names.h"
#include "growth/compound/he_ceng_body.h"
#include "growth/decompose/fen_jie_body.h"
#include "growth/enhance/qiang_hua_body.h"
#include "growth/equip/equip_body.h"
#include "growth/evolve/jinhua_body.h"
#include "growth/feed/shen_ji_body.h"
#include "growth/gallery/layer_illustration.h"
#include "growth/hire/employ_body.h"
#include "growth/skill/skill_body.h"
#include "growth/starsoul/star_soul_mediator.h"
#include "guild/army_layer.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "quests/guide_helper.h"
#include "quests/tasks/task_body.h"
#include "social/chat/chat_mgr.h"
#include "social/chat/chat_room.h"
#include "social/mail/mail_body.h"
#include "social/message_editor.h"
#include "store/lottery_coin_mediator.h"
#include "store/store_body.h"
#include "store/vip/vip_body.h"
#include "ui/action_util.h"
#include "ui/controller/controller_interface.h"
#include "ui/global_timer.h"
#include "ui/layers/body_layer.h"
#include "ui/sound.h"

namespace {

/// What a home-body button is called in the layout, and its tag.
struct NamedButton {
  const char* name;
  int tag;
};

// The names must match the layout file; a name not found there just leaves that button unbound.
// The tag is what `switchUIByTag` switches on, so a new row also needs a case there.
constexpr std::array<NamedButton, 16> kBodyButtons{{
    {"Main_Body_Equip_Btn", tag::BtnEquip},
    {"Main_Body_buzhen_Btn", tag::BtnFormation},
    {"Main_Body_shenji_Btn", tag::BtnShenJi},
    {"Main_Body_jinhua_Btn", tag::BtnJinHua},
    {"Main_Body_hechen_Btn", tag::BtnCompound},
    {"Main_Body_guyong_Btn", tag::BtnHire},
    {"Main_Body_Broadcast_Btn", tag::BtnBroadcast},
    {"Main_Body_task_Btn", tag::BtnTask},
    {"Main_Body_choujiang_Btn", tag::BtnLotteryCoin},
    {"Main_Body_vip_Btn", tag::BtnVip},
    {"Main_Body_setting_Btn", tag::BtnSetting},
    {"Main_Body_gallery_Btn", tag::BtnGallery},
    {"Main_Body_FJ_Btn", tag::BtnFenJie},
    {"Main_Body_QH_Btn", tag::BtnQiangHua},
    {"Main_Body_juntuan_Btn", tag::BtnArmy},
    {"bt_starSoul", tag::BtnStarSoul},
}};

// Looked up in the whole layout rather than in the home body.
constexpr std::array<NamedButton, 7> kBottomButtons{{
    {"Main_Bottom_Home_Btn", tag::BtnHome},
    {"Main_Bottom_Battle_Btn", tag::BtnBattle},
    {"Main_Bottom_Skill_Btn", tag::BtnSkill},
    {"Main_Bottom_Arena_Btn", tag::BtnArena},
    {"Main_Bottom_Friend_Btn", tag::BtnMail},
    {"Main_Bottom_Store_Btn", tag::BtnStore},
    {"Main_Button_Talk", tag::BtnChat},
}};

/// The ring buttons' fly-in: from 50 to the left (-1) or right (+1), over the seconds given.
struct FlyIn {
  int tag;
  float side;
  float seconds;
};
// The buttons go in left and right pairs, each pair 0.05 s slower than the one before, so the ring
// closes pair by pair.
constexpr std::array<FlyIn, 8> kFlyIns{{
    {tag::BtnShenJi, -1, 0.05f},
    {tag::BtnJinHua, 1, 0.05f},
    {tag::BtnEquip, -1, 0.1f},
    {tag::BtnCompound, 1, 0.1f},
    {tag::BtnFormation, -1, 0.15f},
    {tag::BtnHire, 1, 0.15f},
    {tag::BtnFenJie, -1, 0.2f},
    {tag::BtnQiangHua, 1, 0.2f},
}};

/// The buttons that grow from nothing when the home body shows.
constexpr int kGrowing[] = {tag::BtnBroadcast, tag::BtnTask,    tag::BtnVip, tag::BtnLotteryCoin,
                            tag::BtnSetting,   tag::BtnGallery, tag::BtnArmy};

/// The bodies that `cleanUI` removes, in this order. The chat window, the guild layer and the broadcast strip stay.
constexpr int kBodyTags[] = {tag::HubEquip,       tag::HubFormation, tag::HubShenJi,    tag::HubJinHua,
                             tag::HubCompound,    tag::HubHire,      tag::HubUnused407, tag::HubTask,
                             tag::HubLotteryCoin, tag::HubVip,       tag::HubGallery,   tag::HubBattle,
                             tag::HubSkill,       tag::HubArena,     tag::HubMail,      tag::HubStore,
                             tag::HubFenJie,      tag::HubQiangHua,  tag::HubStarSoul};

/// Buttons that react even when they were the last one acted on.
bool alwaysReacts(int tag) {
  // The settings popup, the broadcast editor, the guild layer and the chat can close without the
  // hub changing its current tag. Without this exception a second tap on the same button would
  // then be ignored.
  return tag == tag::BtnBroadcast || tag == tag::BtnSetting || tag == tag::BtnStore || tag == tag::BtnArmy ||
         tag == tag::BtnChat;
}

// Offsets from the home body's world position, or from the body anchor for the two shifts. With an
// anchor at (0, 130) the VIP body lands at (0, 105) and the gallery at (0, 80).
constexpr engine::Vec2 kBodyAnchorOffset{0, 10};
constexpr engine::Vec2 kShenJiPoint{0, 270};
constexpr engine::Vec2 kVipShift{0, -25};
constexpr engine::Vec2 kGalleryShift{0, -50};
constexpr engine::Color kStarColour{247, 234, 29, 255};
constexpr float kParticleY = 700;
constexpr float kTitleFontSize = 14;

}  // namespace

KvMainScene::KvMainScene() {
  // The login screens' sheets are not needed any more; the hub's marks and popups use the popup sheet.
  engine::SpriteFrameCache& frames = engine::spriteFrames();
  frames.removeSheet("ui_login_serverlistitem.plist");
  frames.removeSheet("ui_login_serverlist.plist");
  frames.removeSheet("ui_selectrole.plist");
  frames.addSheet("ui_popup.plist");
  registerObservers();
  // A kit that did not start is asked once more.
  KvChatMgr::getInstance();
  if (!KvChatMgr::initGotye()) KvChatMgr::initGotye();
}

KvMainScene::~KvMainScene() {
  // Undoes the registration made in the constructor, so that no later post calls into a destroyed
  // hub.
  engine::notifications().removeAllObservers(this);
  // A reply still on its way reaches neither the controller nor this hub: the controller's handlers are bound to it,
  // and it no longer reports here.
  if (controller_) controller_->setSender(nullptr);
  // Cleared only while it still points here: if a newer hub has already registered itself, the end
  // of this one must not unhook it.
  if (KvGlobalTimer::getInstance()->getHub() == this) KvGlobalTimer::getInstance()->setHub(nullptr);
  // Pairs with the start of the chat kit in the constructor.
  KvChatMgr::exitGotye();
}

KvMainScene* KvMainScene::create() { return engine::makeWith<KvMainScene>(&KvMainScene::init); }

// The hub gets a fixed tag so that it can be found in the scene again. Null is passed on when the
// hub could not be built, so a caller must check before it runs the scene.
engine::Scene* KvMainScene::buildScene() {
  KvMainScene* hub = create();
  if (hub == nullptr) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(hub, 0, tag::HubView);
  return scene;
}

// The order matters: the evolve flag is set before a request could bring its real value, the
// widgets exist before a reply could want to fill them, and the controller exists before the first
// event goes to it.
bool KvMainScene::init() {
  if (!initWithMediator(nullptr)) return false;
  // The hero counts as evolving until reply 220 says otherwise.
  KvDataMgr::getInstance()->getMyRoleInfo()->setIsInEvolve(1);
  initUI();
  initController();
  // Without a controller this sends nothing, and the chain of replies in `updateUI` does not start
  // from here.
  sendCommandToController(19);
  refreshRoleInfo();
  schedule("popMessage", 1.0f, [this](float elapsed) { popMessage(elapsed); });
  return true;
}

void KvMainScene::enterStage() {
  KvLayerBase::enterStage();
  KvRookieGuideHelper::getInstance()->checkGroup();
  // Pairs with the pause in `exitStage`, so the timer runs while the hub is on stage.
  // GameApplication pauses and resumes the same timer when the game goes to the background and
  // returns.
  KvGlobalTimer::getInstance()->resume();
}

void KvMainScene::exitStage() {
  KvLayerBase::exitStage();
  KvGlobalTimer::getInstance()->pause();
}

// From back to front the children are the backdrop at 0, the broadcast strip at 1, the light
// picture at 2 and the layout at 3. Either picture may be missing without stopping the rest.
void KvMainScene::initUI() {
  KvSound::getInstance()->playBgm(KvSound::BgmTheme02, true);
  const engine::Size visible = engine::visibleSize();
  const engine::Vec2 centre{visible.width / 2, visible.height / 2};
  mainLayout_ = engine::LayoutReader::load(Layout);
  if (mainLayout_) {
    const engine::Size size = mainLayout_->getContentSize();
    // Centres the layout: one of 640 by 960 in a visible area of 640 by 1136 goes to (0, 88).
    mainLayout_->setPosition({(visible.width - size.width) / 2, (visible.height - size.height) / 2});
  }
  if (engine::Sprite* backdrop = engine::Sprite::create("main_bkg2.jpg")) {
    backdrop->setPosition(centre);
    addChild(backdrop, 0);
  }
  if (engine::Sprite* light = engine::Sprite::create("main_bkg.png")) {
    light->setPosition(centre);
    addChild(light, 2);
  }
  // Without the layout no widget is looked up and the widget pointers stay null, which is why code
  // that uses them checks first.
  if (!mainLayout_) return;
  addChild(mainLayout_, 3);
  initTitle();
  initBody();
  initBottom();
}

// Each lookup may give null when the layout lacks the widget, so later writes to these texts and
// bars have to test the pointer.
void KvMainScene::initTitle() {
  engine::Widget& layout = *mainLayout_;
  systemMessage_ = layout.findWidget<engine::Text>("Main_Title_System_Message");
  nameText_ = layout.findWidget<engine::Text>("Main_Title_Name");
  goldText_ = layout.findWidget<engine::Text>("Main_Title_Gold_Value");
  gemText_ = layout.findWidget<engine::Text>("Main_Title_Gem_Value");
  vipExpText_ = layout.findWidget<engine::Text>("Main_Title_Vip_Exp_Value");
  energyText_ = layout.findWidget<engine::Text>("Main_Title_Tili_Value");
  energyTime_ = layout.findWidget<engine::Text>("Main_Title_Tili_Time");
  vipBar_ = layout.findWidget<engine::LoadingBar>("Main_Title_Exp_Bar");
  energyBar_ = layout.findWidget<engine::LoadingBar>("Main_Title_Tili_Bar");
  vipIcon_ = layout.findWidget<engine::ImageView>("Main_Vip_Icon");
  for (engine::Text* small : {goldText_, energyText_, vipExpText_}) {
    if (small != nullptr) small->setFontSize(kTitleFontSize);
  }
  if (systemMessage_ != nullptr) systemMessage_->setVisible(false);
  broadcastStrip_ = KvBroadCastPop::create();
  if (broadcastStrip_) {
    addChild(broadcastStrip_, 1);
    popMessageNo();
  }
}

// Gives the button its tag and routes its touches to the one shared handler, which reads the tag
// back to tell the buttons apart. Null when the parent or the button is missing, or when the
// widget of that name is not a button.
engine::Button* KvMainScene::bindButton(engine::Widget* parent, const char* name, int tag) {
  auto* button = parent != nullptr ? parent->findWidget<engine::Button>(name) : nullptr;
  if (button == nullptr) return nullptr;
  button->setTag(tag);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  return button;
}

// The first call finds and binds everything; later calls, made when the player returns home, only
// show the body again and replay its entrance. Binding again would add a second listener to each
// button and a second particle effect.
void KvMainScene::initBody() {
  if (homeBody_) {
    homeBody_->setVisible(true);
    homeBody_->setTouchEnabled(true);
    playBodyEntrance();
    return;
  }
  homeBody_ = mainLayout_ ? mainLayout_->findWidget("Main_Body") : nullptr;
  // Leaves the member null, so the next call searches again.
  if (!homeBody_) return;
  homeBody_->setVisible(true);
  homeBody_->setTouchEnabled(true);
  const engine::Node* parent = homeBody_->getParent();
  const engine::Vec2 world =
      parent != nullptr ? parent->convertToWorldSpace(homeBody_->getPosition()) : homeBody_->getPosition();
  // Worked out once and kept, as the launch methods use it while the home body is hidden. A home
  // body at world (0, 120) gives an anchor of (0, 130).
  bodyAnchor_ = world + kBodyAnchorOffset;

  for (const NamedButton& named : kBodyButtons) {
    if (engine::Button* button = bindButton(homeBody_.get(), named.name, named.tag)) {
      bodyButtons_[named.tag] = button;
      // The resting places must be read before the first entrance moves the buttons, so this loop
      // comes ahead of `playBodyEntrance`.
      bodyButtonHomes_[named.tag] = button->getPosition();
    }
  }
  // `contains` is asked first because `[]` on a missing tag would insert a null button, which the
  // entrance would later find and use.
  taskButton_ = bodyButtons_.contains(tag::BtnTask) ? bodyButtons_[tag::BtnTask] : nullptr;
  engine::Widget* values = homeBody_->findWidget("ImageView_126");
  if (values != nullptr) {
    lifeValue_ = values->findWidget<engine::Text>("Main_Body_Life_Value");
    attackValue_ = values->findWidget<engine::Text>("Main_Body_Attack_Value");
    defenceValue_ = values->findWidget<engine::Text>("Main_Body_Defence_Value");
    levelValue_ = values->findWidget<engine::Text>("Main_Body_Level_Value");
    expBar_ = values->findWidget<engine::LoadingBar>("Main_Body_Exp_Loading");
    skill1Value_ = values->findWidget<engine::Text>("Main_Body_Skill01_Value");
    skill2Value_ = values->findWidget<engine::Text>("Main_Body_Skill01_Value_Copy0");
  }
  heroPicture_ = homeBody_->findWidget<engine::ImageView>("Main_Body_Character_Image");
  if (bodyButtons_.contains(tag::BtnLotteryCoin)) {
    engine::Button* draw = bodyButtons_[tag::BtnLotteryCoin];
    const engine::Size size = draw->getContentSize();
    // The area in which the stars appear starts half a button width left of zero: for a button of
    // 100 by 60 it runs from -50 to 50 across and from 0 to 60 up.
    KvActionUtil::addShiningStarTo(draw, "shining_star.png", 1.0f, 1.0f, 0.2f, kStarColour,
                                   engine::Rect{{-size.width / 2, 0}, {size.width, size.height}});
  }
  if (engine::ParticleSystem* motes = engine::ParticleSystem::create("effect_mainpage_bkg.plist")) {
    motes->setPosition({engine::stage().getFrameSize().width / 2, kParticleY});
    homeBody_->addNode(motes, 1);
  }
  playBodyEntrance();
}

// Safe to call with buttons missing, since each is looked up and skipped when absent.
void KvMainScene::playBodyEntrance() {
  for (const FlyIn& fly : kFlyIns) {
    const auto found = bodyButtons_.find(fly.tag);
    if (found == bodyButtons_.end()) continue;
    // The stored place is used, not the current one: a replay during a running fly-in would
    // otherwise take a halfway point as the end, and the button would drift.
    const engine::Vec2 end = bodyButtonHomes_[fly.tag];
    // Start, end and the way between them. For side -1 and an end at (200, 300) the start is (150,
    // 300) and the way (50, 0); for side 1 the start is (250, 300) and the way (-50, 0).
    KvActionUtil::moveAction(found->second, end + engine::Vec2{50 * fly.side, 0}, end, engine::Vec2{-50 * fly.side, 0},
                             fly.seconds);
  }
  if (heroPicture_ != nullptr) KvActionUtil::fadeInaction(heroPicture_, 1.0f);
  for (const int growing : kGrowing) {
    if (const auto found = bodyButtons_.find(growing); found != bodyButtons_.end()) {
      KvActionUtil::scaleFromTinyToLarge(found->second, 1.1f, 0.2f);
    }
  }
}

void KvMainScene::initBottom() {
  for (const NamedButton& named : kBottomButtons) {
    engine::Button* button = bindButton(mainLayout_.get(), named.name, named.tag);
    // Kept apart from the other bottom buttons, and null when the layout has no mail button.
    if (named.tag == tag::BtnMail) mailButton_ = button;
  }
}

void KvMainScene::initController() {
  controller_ = KvControllerFactory::createController(KvControllerFactory::MAIN_SCENE, nullptr);
  // As a child the controller lives as long as the hub keeps it; the destructor still cuts its
  // link back, since something else may hold it longer.
  if (controller_) addChild(controller_);
}

// Hands this hub over as the receiver with each event, which is why the factory was given no
// sender. Does nothing when there is no controller.
void KvMainScene::sendCommandToController(int event) {
  if (controller_) controller_->handEvent(event, static_cast<KvMessageCB*>(this));
}

void KvMainScene::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  // Acts on release only, so one tap switches once and not also on the press.
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  switchUIByTag(sender->getTag());
}

// The tag is recorded before anything opens, so a second tap on Skill is ignored while Skill,
// Home, Skill works. Store is rebuilt on each tap, because `alwaysReacts` lets it through and
// `cleanUI` removes the old one. A tag without a case still clears the open body, but opens
// nothing.
void KvMainScene::switchUIByTag(int tag) {
  if (tag == currentTag_ && !alwaysReacts(tag)) return;
  currentTag_ = tag;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // Has to run before the switch; afterwards it would remove the body just opened.
  cleanUI();
  switch (tag) {
    case tag::BtnHome:
      initBody();
      KvRookieGuideHelper::getInstance()->checkGroup();
      break;
    case tag::BtnBattle:
      launchBattle();
      break;
    case tag::BtnSkill:
      launchSkill();
      break;
    case tag::BtnArena:
      launchArena();
      break;
    case tag::BtnMail:
      launchMail();
      break;
    case tag::BtnStore:
      launchStore();
      break;
    case tag::BtnEquip:
      launchEquip();
      break;
    case tag::BtnFormation:
      launchBuZhen();
      break;
    case tag::BtnShenJi:
      launchShenJi();
      break;
    case tag::BtnJinHua:
      launchJinHua();
      break;
    case tag::BtnCompound:
      launchHeCeng();
      break;
    case tag::BtnHire:
      launchEmploy();
      break;
    case tag::BtnBroadcast:
      launchBroadcast();
      break;
    case tag::BtnTask:
      launchTask();
      break;
    case tag::BtnLotteryCoin:
      launchChouJinBi();
      break;
    case tag::BtnVip:
      launchVip();
      break;
    case tag::BtnSetting:
      launchSetting();
      break;
    case tag::BtnGallery:
      launchGallery();
      break;
    case tag::BtnFenJie:
      launchFenJie();
      break;
    case tag::BtnQiangHua:
      launchQiangHua();
      break;
    case tag::BtnArmy:
      launchJunTuan();
      break;
    case tag::BtnStarSoul:
      launchSoul();
      break;
    case tag::BtnChat:
      launchChat();
      break;
    default:
      break;
  }
}

void KvMainScene::cleanUI() {
  // Tags with no open body are skipped. A new body needs its tag in this list, or it stays under
  // the next one.
  for (const int body : kBodyTags) {
    if (engine::Node* child = getChildByTag(body)) removeChild(child);
  }
  // The loading mark hangs on the running scene and not on the hub, so it is looked for there; one
  // left by a removed body would otherwise stay on screen.
  if (engine::Scene* scene = engine::runningScene()) {
    if (engine::Node* loading = scene->getChildByTag(tag::Loading)) scene->removeChild(loading);
  }
}

// Hides and disables together, and `initBody` and `launchChat` undo both together. Changing only
// one of the two would leave a hidden body taking touches or a visible one ignoring them.
void KvMainScene::hideHomeBody() {
  if (!homeBody_) return;
  homeBody_->setVisible(false);
  homeBody_->setTouchEnabled(false);
}

// Common last step of the launch methods. False means that there was no body and nothing was
// added, which lets `launchJunTuan` stop before it announces a guild layer that does not exist.
bool KvMainScene::placeBody(engine::Node* body, int z, int tag, engine::Vec2 position, bool dropIn) {
  if (body == nullptr) return false;
  body->setPosition(position);
  addChild(body, z, tag);
  // The drop ends at the same position that was just set, so the body rests there with or without
  // the animation.
  if (dropIn) KvActionUtil::subLayerActionWrapper(body, position);
  return true;
}

// The feature bodies come with their features; until then their buttons only clear the hub for them.

void KvMainScene::launchBattle() {
  // Hidden first here and in the other launchers that fill the middle of the hub. Launchers of
  // popups and overlays leave the home body showing.
  hideHomeBody();
  placeBody(KvBattleBody::create(), zorder::HubBody, tag::HubBattle, bodyAnchor_, false);
}

void KvMainScene::launchSkill() {
  hideHomeBody();
  KvSkillBody* body = KvSkillBody::create();
  // The style is chosen before the body joins the hub, so it is already set when the body comes on
  // stage.
  if (body) body->setUIStyle(KvSkillBody::Hero, nullptr);
  placeBody(body, zorder::HubBody, tag::HubSkill, bodyAnchor_, false);
}

void KvMainScene::launchArena() {
  hideHomeBody();
  placeBody(KvArenaBody::create(), zorder::HubBody, tag::HubArena, bodyAnchor_, false);
}

void KvMainScene::launchMail() {
  hideHomeBody();
  placeBody(KvMailBody::create(), zorder::HubBody, tag::HubMail, bodyAnchor_, false);
}

void KvMainScene::launchStore() {
  hideHomeBody();
  KvStoreBody* body = KvStoreBody::create();
  // The setters return the body, which allows the chain; both run before the body is added.
  if (body) body->setIsSubLayer(false)->setPageIndex(KvStoreBody::CardsPage, false);
  // Uses a z order of its own, HubStore, where the other bodies use HubBody.
  placeBody(body, zorder::HubStore, tag::HubStore, bodyAnchor_, false);
}

void KvMainScene::launchEquip() {
  hideHomeBody();
  KvEquipBody* body = KvEquipBody::create();
  if (body) body->setUIStyle(KvEquipBody::HeroStyle, nullptr);
  placeBody(body, zorder::HubBody, tag::HubEquip, bodyAnchor_, true);
}

void KvMainScene::launchBuZhen() {
  hideHomeBody();
  placeBody(KvBuZhenBody::create(), zorder::HubBody, tag::HubFormation, bodyAnchor_, true);
}

void KvMainScene::launchShenJi() {
  hideHomeBody();
  // A fixed point of the layout instead of the body anchor. With an unscaled layout at (0, 88) it
  // becomes (0, 358); without a layout the raw point (0, 270) is used.
  const engine::Vec2 point = mainLayout_ ? mainLayout_->convertToWorldSpace(kShenJiPoint) : kShenJiPoint;
  placeBody(KvShenJiBody::create(), zorder::HubBody, tag::HubShenJi, point, true);
}

void KvMainScene::launchJinHua() {
  hideHomeBody();
  placeBody(KvJinHuaBody::create(), zorder::HubBody, tag::HubJinHua, bodyAnchor_, false);
}

void KvMainScene::launchHeCeng() {
  hideHomeBody();
  placeBody(KvHeCengBody::create(), zorder::HubBody, tag::HubCompound, bodyAnchor_, false);
}

void KvMainScene::launchEmploy() {
  hideHomeBody();
  placeBody(KvEmployBody::create(), zorder::HubBody, tag::HubHire, bodyAnchor_, false);
}

void KvMainScene::launchBroadcast() {
  // The editor shows itself and is not a tagged child of the hub, so `cleanUI` does not remove it.
  if (KvMessageEditor* editor = KvMessageEditor::create()) editor->setType(KvMessageEditor::Broadcast)->show();
}

void KvMainScene::launchTask() {
  hideHomeBody();
  placeBody(KvTaskBody::create(), zorder::HubBody, tag::HubTask, bodyAnchor_, false);
}

void KvMainScene::launchChouJinBi() {
  hideHomeBody();
  placeBody(KvBodyLayer::create("zel_choujinbi_1.json", KvLotteryCoinMediator::create(), true), zorder::HubBody,
            tag::HubLotteryCoin, bodyAnchor_, false);
  // Sent after the body has been placed, so a receiver finds it already in the hub.
  if (KORVE::IFacade* facade = getFacade()) facade->sendNotification(note::V2M_LotterCoin_Launch, nullptr);
}

void KvMainScene::launchVip() {
  hideHomeBody();
  placeBody(KvVipBody::create(), zorder::HubBody, tag::HubVip, bodyAnchor_ + kVipShift, true);
}

void KvMainScene::launchSetting() { KvLayerSetting::show(); }

void KvMainScene::launchGallery() {
  hideHomeBody();
  placeBody(KvLayerIllustration::create(), zorder::HubBody, tag::HubGallery, bodyAnchor_ + kGalleryShift, true);
}

void KvMainScene::launchFenJie() {
  hideHomeBody();
  placeBody(KvFenJieBody::create(), zorder::HubBody, tag::HubFenJie, bodyAnchor_, false);
}

void KvMainScene::launchQiangHua() {
  hideHomeBody();
  placeBody(KvQiangHuaBody::create(), zorder::HubBody, tag::HubQiangHua, bodyAnchor_, false);
}

void KvMainScene::launchJunTuan() {
  // `cleanUI` leaves the guild layer standing and its button always reacts, so this check is what
  // keeps a second tap from stacking another layer on the open one.
  if (getChildByTag(tag::HubArmy) != nullptr) return;
  KvLayerArmy* army = KvLayerArmy::create();
  if (!placeBody(army, zorder::HubBody, tag::HubArmy, {0, 0}, false)) return;
  // The layer itself is the content; a receiver has to read it as that type.
  if (KORVE::IFacade* facade = getFacade()) facade->sendNotification(note::V2M_App_StartArmy, army);
}

void KvMainScene::launchSoul() {
  // Like the coin draw, a generic body layer is given a layout file and the mediator that works
  // it.
  hideHomeBody();
  placeBody(KvBodyLayer::create("zel_starsoul_1.json", KvStarSoulMediator::create(), true), zorder::HubBody,
            tag::HubStarSoul, bodyAnchor_, false);
}

void KvMainScene::initChat() {
  // Built hidden, so that it is logged in and collects the world room's messages before it is first shown.
  KvLayerChatRoom* chat = KvLayerChatRoom::create();
  // Without a window here, `launchChat` tries again at the first tap.
  if (chat == nullptr) return;
  chat->setPosition({0, 0});
  chat->setVisible(false);
  // The tag is how `launchChat` finds this hidden window, so it must be the same in both places.
  addChild(chat, zorder::HubChat, tag::HubChat);
}

void KvMainScene::launchChat() {
  // `switchUIByTag` has just removed the open body, so the home body is shown again behind the
  // chat. It is switched on directly and not through `initBody`, so the entrance does not play.
  if (homeBody_) {
    homeBody_->setVisible(true);
    homeBody_->setTouchEnabled(true);
  }
  if (engine::Node* chat = getChildByTag(tag::HubChat)) {
    // The existing window is shown rather than rebuilt, which keeps the messages it has collected.
    chat->setVisible(true);
    return;
  }
  // The first window's login failed and it went: a new one, shown at once; its tabs open once the login succeeds.
  if (KvLayerChatRoom* chat = KvLayerChatRoom::create()) {
    chat->setPosition({0, 0});
    addChild(chat, zorder::HubChat, tag::HubChat);
    chat->setVisible(true);
  }
}

// Start-up runs as a chain, one request at a time: role, evolve state, server values, unread mail,
// notice board, equipment, formation, cards. Each reply sends the next request, so a step that
// gets no reply here holds back all that follow, the chat included. A new step must be linked in
// at both ends.
void KvMainScene::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::RoleInfo:
      if (nameText_ != nullptr) {
        nameText_->setFontSize(20);
        nameText_->setString(KvDataMgr::getInstance()->getMyRoleInfo()->getMyHeroName());
      }
      refreshGold();
      refreshGem();
      refreshVip();
      refreshTiLi();
      refreshAtk();
      refreshDef();
      refreshHp();
      refreshLevel();
      refreshMainTexture();
      refreshHeroExp();
      refreshSkill();
      // Posted once the hub's own widgets have been refreshed, so that other listeners can update
      // from the same role data.
      engine::notifications().post(refresh::RoleInfo);
      sendCommandToController(msg::HeroEvolveState);
      break;
    case msg::HeroEvolveState:
      sendCommandToController(msg::ServerValues);
      break;
    case msg::ServerValues:
      sendCommandToController(msg::UnreadMailCount);
      break;
    case msg::UnreadMailCount:
      sendCommandToController(msg::NoticeBoard);
      break;
    case msg::NoticeBoard:
      // From here on the scene controller sends the requests, again with this hub as receiver, so
      // the replies still arrive in this switch.
      KvSceneController::getInstance()->getEquips(this);
      break;
    case msg::Equipments:
      KvSceneController::getInstance()->getMatrixInfo(this);
      break;
    case msg::Formation:
      KvSceneController::getInstance()->getCards(this);
      break;
    case msg::Cards:
      // The end of the chain: the receipt check, the first heartbeat from here and the chat wait
      // until role, equipment, formation and cards have been answered.
      KvGlobalTimer::getInstance()->sendTimerEvent(KvGlobalTimer::ReceiptCheck, 0);
      KvNetworkMgr::getInstance()->sendMessage("{}", msg::Heartbeat);
      initChat();
      break;
    // Stands outside the chain: it refreshes the energy display and sends nothing further.
    case msg::Energy:
      refreshTiLi();
      break;
    default:
      break;
  }
}
