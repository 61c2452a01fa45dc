/*
 * Builds the role-creation screen and carries one nickname request from the button to its reply. A
 * hero button goes through choose(), which keeps the pick in job_; EnterName() then opens the name
 * dialog, and enterMain() sends job_ with the typed name. From there awaiting_ stays true until
 * updateUI() or onLinkLost() ends the wait and stops the link watch. A refusal or a lost link
 * hands the dialog back for another try, while success stores the job in the data manager and
 * launches the story.
 */
#include "app/scenes/select_hero_scene.h"

#include <algorithm>

#include "app/scene_mgr.h"
#include "app/scenes/scene_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "net/network_mgr.h"
#include "net/socket_client.h"
#include "net/socket_manager.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/stage.h"
#include "quests/guide_helper.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr int kCodeOk = 200;
constexpr int kCodeNameTaken = 325;
constexpr int kCodeUnreadable = 1;

constexpr char kOkNormal[] = "ui_popup_button_ok_1.png";
constexpr char kOkPressed[] = "ui_popup_button_ok_2.png";
constexpr engine::Color kDescriptionColour{0, 219, 255};

struct Hero {
  const char* buttonNormal;
  const char* buttonSelected;
  const char* textKey;
  const char* textFallback;
  const char* picture;
};
// Row job - 1 belongs to the job number that is sent to the server, so the rows must keep the
// order of the handlers listed in init().
constexpr Hero kHeroes[3] = {
    {"ui_selectrole_button_1_1.png", "ui_selectrole_button_1_2.png", "str_hero_1", "hero1", "ui_selectrole_role_1.png"},
    {"ui_selectrole_button_2_1.png", "ui_selectrole_button_2_2.png", "str_hero_2", "hero2", "ui_selectrole_role_2.png"},
    {"ui_selectrole_button_3_1.png", "ui_selectrole_button_3_2.png", "str_hero_3", "hero3", "ui_selectrole_role_3.png"},
};

}  // namespace

KvSelectHeroScene::KvSelectHeroScene() {
  engine::spriteFrames().addSheet("ui_popup.plist");
  engine::spriteFrames().addSheet("ui_selectrole.plist");
}

// The registered handler captures a bare this, so it has to go with the view, for example when the
// scene closes while a reply is awaited.
KvSelectHeroScene::~KvSelectHeroScene() { KvNetworkMgr::getInstance()->unRegisterHandler(msg::CreateRole, this); }

KvSelectHeroScene* KvSelectHeroScene::create() { return engine::makeWith<KvSelectHeroScene>(&KvSelectHeroScene::init); }

engine::Scene* KvSelectHeroScene::buildScene() {
  engine::Scene* scene = engine::Scene::create();
  if (KvSelectHeroScene* view = create()) scene->addChild(view);
  return scene;
}

bool KvSelectHeroScene::init() {
  if (!KvLayerBg::initWithMediator(nullptr)) return false;
  const engine::Size visible = engine::visibleSize();
  const engine::Vec2 origin = engine::stage().getVisibleOrigin();
  engine::Sprite* backdrop = engine::Sprite::create("ui_selectrole_bkg.jpg");
  if (backdrop == nullptr) backdrop = engine::Sprite::create();
  const engine::Size picture = backdrop->getContentSize();
  if (picture.width > 0 && picture.height > 0) {
    // The larger ratio makes the picture cover the screen: 640x960 on 768x1024 gives max(1.2,
    // 1.07) = 1.2, so the width fits exactly and the height, 1152, runs over the edges.
    backdrop->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
  }
  backdrop->setPosition({origin.x + visible.width / 2, origin.y + visible.height / 2});
  addChild(backdrop);
  // Still the unscaled size: the children below are placed in the picture's own units and grow
  // with its scale.
  const engine::Size size = backdrop->getContentSize();

  okItem_ =
      engine::MenuItemImage::create(kOkNormal, kOkPressed, {}, this, [this](engine::MenuItemImage*) { EnterName(); });
  if (okItem_) {
    engine::Menu* menu = engine::Menu::create({okItem_});
    menu->setPosition({size.width * 0.5f, 100});
    backdrop->addChild(menu, 1);
  }

  description_ = engine::Label::create("", 27, {300, 0}, engine::HAlign::Left);
  description_->setColor(kDescriptionColour);
  description_->setAnchorPoint({0, 1});
  description_->setVerticalAlignment(engine::VAlign::Top);
  description_->setPosition({180, 350});
  backdrop->addChild(description_, 1);

  engine::Menu* heroMenu = engine::Menu::create();
  void (KvSelectHeroScene::*choices[3])() = {&KvSelectHeroScene::FirstPerson, &KvSelectHeroScene::SecondPerson,
                                             &KvSelectHeroScene::ThridPerson};
  for (int i = 0; i < 3; ++i) {
    const auto choice = choices[i];
    heroButtons_[i] = engine::MenuItemImage::create(kHeroes[i].buttonNormal, kHeroes[i].buttonSelected, {}, this,
                                                    [this, choice](engine::MenuItemImage*) { (this->*choice)(); });
    if (heroButtons_[i]) heroMenu->addItem(heroButtons_[i]);
  }
  heroMenu->alignItemsHorizontallyWithPadding(30);
  heroMenu->setPosition({size.width * 0.5f, size.height * 0.5f - 288});
  backdrop->addChild(heroMenu);

  heroPicture_ = engine::Sprite::create();
  heroPicture_->setPosition({size.width * 0.5f, size.height * 0.5f + 160});
  backdrop->addChild(heroPicture_);

  // Comes last because choose() writes to the description, the buttons and the picture made above.
  // It marks hero 1 as picked, and plays the button sound as a real press would.
  FirstPerson();
  return true;
}

void KvSelectHeroScene::FirstPerson() { choose(1); }
void KvSelectHeroScene::SecondPerson() { choose(2); }
void KvSelectHeroScene::ThridPerson() { choose(3); }

// The job must be 1 to 3, since job - 1 indexes the table directly. The buttons act as a radio
// group: for job 2 the loop selects index 1 and unselects 0 and 2, skipping a button that could
// not be made.
void KvSelectHeroScene::choose(int job) {
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  job_ = job;
  const Hero& hero = kHeroes[job - 1];
  description_->setText(text(hero.textKey, hero.textFallback));
  for (int i = 0; i < 3; ++i) {
    if (!heroButtons_[i]) continue;
    if (i == job - 1) {
      heroButtons_[i]->selected();
    } else {
      heroButtons_[i]->unselected();
    }
  }
  heroPicture_->setFrameName(hero.picture);
}

void KvSelectHeroScene::EnterName() {
  // A set background_ means that the dialog is open, so a second press does not build another one
  // over it.
  if (background_) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The pick is frozen from here on: enableDialog() gives back the name box and its button but not
  // these.
  for (auto& button : heroButtons_) {
    if (button) button->setEnabled(false);
  }
  if (okItem_) okItem_->setEnabled(false);

  background_ = engine::Sprite::createWithFrameName("ui_popup_bkg.png");
  if (!background_) return;
  const engine::Size visible = engine::visibleSize();
  background_->setPosition({visible.width / 2, visible.height / 2});
  addChild(background_, 3);
  const float w = background_->getWidth();
  const float h = background_->getHeight();

  const std::string title = text("str_charactername", "name");
  engine::Label* shadow = engine::Label::create(title, 25);
  shadow->setColor(engine::Color{27, 18, 6});
  shadow->setPosition({w * 0.5f + 1, h - 39});
  background_->addChild(shadow, 6);
  engine::Label* face = engine::Label::create(title, 25);
  face->setColor(engine::Color{236, 190, 108});
  face->setPosition({w * 0.5f, h - 38});
  background_->addChild(face, 6);

  nameBox_ = engine::EditBox::create({367, 60}, "ui_popup_input_bkg.png", engine::TextureSource::Frame);
  nameBox_->setSwallowTouches(true);
  nameBox_->setMaxLength(MAX_NAME_LENGTH);
  nameBox_->setFontColor(engine::Color{10, 10, 0});
  nameBox_->setAnchorPoint({0.5f, 0.5f});
  nameBox_->setPosition({w * 0.5f, h * 0.5f});
  background_->addChild(nameBox_, 4);

  nameOkItem_ =
      engine::MenuItemImage::create(kOkNormal, kOkPressed, {}, this, [this](engine::MenuItemImage*) { enterMain(); });
  if (nameOkItem_) {
    engine::Menu* menu = engine::Menu::create({nameOkItem_});
    menu->setPosition({w * 0.5f, 70});
    background_->addChild(menu, 4);
  }
}

// Both checks come before anything is disabled, so after a popup the player can correct the name
// at once. One single or double quote anywhere in the name is enough to turn it down.
void KvSelectHeroScene::enterMain() {
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (!nameBox_) return;
  const std::string name = nameBox_->getText();
  if (name.empty()) {
    KvPopUp::show(text("str_nameempty", "can not empty!"), true);
    return;
  }
  if (name.find_first_of("\"'") != std::string::npos) {
    KvPopUp::show(text("str_hint_illeagalname", "昵称含有非法字符"), true);
    return;
  }
  // Locked until the reply or a lost link, so that a second press cannot send the request twice.
  nameBox_->setEnabled(false);
  if (nameOkItem_) nameOkItem_->setEnabled(false);
  if (KvLoading* loading = KvLoading::create()) loading->setSwallowTouch(true);

  engine::JsonObject body;
  body.set("job", job_);
  body.set("nickname", name);
  const std::string request = KvRequest::bodyText(body);
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  // Registered before the send, so that the handler is in place whenever the reply comes. A retry
  // registers again, since updateUI() takes the handler off after a reply.
  network->registerHandler(msg::CreateRole, this, [this](int id, std::string reply) { updateUI(id, reply); });
  network->sendMessage(request.c_str(), msg::CreateRole);
  awaiting_ = true;
  // Marks the link that carries the request. If the count was 3 and a reconnect makes it 4, the
  // watch notices even when the new link is already up.
  const int link = KvSceneController::getInstance()->getLinkCount();
  // A failed link or a reconnect drops the request, and its answer never comes: the dialog must not stay disabled
  // behind it.
  schedule("watch_link", 0, [this, link](float) {
    if (!awaiting_) return unschedule("watch_link");
    const SocketClient* client = SocketManager::getInstance()->getClient();
    const bool lost = client == nullptr || client->getState() == SocketClient::Stopped || client->connectFailed() ||
                      KvSceneController::getInstance()->getLinkCount() != link;
    if (lost) onLinkLost(msg::CreateRole, "");
  });
}

void KvSelectHeroScene::onLinkLost(int /*messageId*/, std::string /*text*/) {
  awaiting_ = false;
  unschedule("watch_link");
  KvLoading::remove(TAG_LOADING);
  enableDialog();
}

void KvSelectHeroScene::enableDialog() {
  if (nameBox_) nameBox_->setEnabled(true);
  if (nameOkItem_) nameOkItem_->setEnabled(true);
}

// Takes the reply from the data manager and not from its text argument, so the message must have
// been stored there under this id before the call.
void KvSelectHeroScene::updateUI(int /*messageId*/, const std::string& /*text*/) {
  awaiting_ = false;
  unschedule("watch_link");
  const std::optional<engine::JsonView> reply =
      engine::JsonView::parse(KvDataMgr::getInstance()->getMessageDataByID(msg::CreateRole));
  // A reply that cannot be read is a failure like any other, so the player can try again.
  const int code = reply ? KvRequest::replyCode(*reply).value_or(kCodeUnreadable) : kCodeUnreadable;
  // Holds the view until the method returns, as unregistering the handler or launching the next
  // scene may drop other references to it.
  const engine::Ref<KvSelectHeroScene> self = this;
  if (code == kCodeOk) {
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::CreateRole, this);
    gRookieGuideEnabled = true;
    KvDataMgr* data = KvDataMgr::getInstance();
    data->setRegisterChaID(job_);
    if (KvRoleInfo* role = data->getMyRoleInfo()) {
      role->setMyJob(job_);
      role->setMycolor(1);
    }
    KvSceneMgr::launchFirstStory();
    return;
  }
  KvLoading::remove(TAG_LOADING);
  enableDialog();
  if (code == kCodeNameTaken) {
    KvPopUp::show("昵称已经存在,请重新输入!", true);
  } else {
    KvPopUp::show(KvRequest::errorText(code), true);
  }
  KvNetworkMgr::getInstance()->unRegisterHandler(msg::CreateRole, this);
}
