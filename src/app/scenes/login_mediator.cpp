/*
 * Runs the login form and, after a good answer, the server list in its place. parseUI binds the
 * layout's buttons to one touch handler, adds the two edit boxes and fills them from the settings.
 * Both submit buttons lead to getWordsFromEdit, which checks the input and sends it in the current
 * mode; the answer comes back through a callback on the network manager to loginResult. That
 * either reports an error, asks for an update, or stores the input and builds the server list,
 * where a touched server's id goes to the data manager and the game login starts.
 */
#include "app/scenes/login_mediator.h"

#include <cmath>
#include <vector>

#include "app/scenes/scene_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/safe_configure.h"
#include "net/account_login.h"
#include "net/network_mgr.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/java/activity.h"
#include "ui/layers/loading.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr engine::Color kBoxColour{0, 219, 255};
constexpr float kBoxFontSize = 12;
constexpr engine::Size kBoxSize{300, 50};
constexpr int kBoxZ = 20;
constexpr int kDecorationZ = 452;
constexpr float kTitleFontSize = 23;
constexpr int kAccountMin = 6, kAccountMax = 30;
constexpr int kPasswordMin = 6, kPasswordMax = 20;
constexpr float kHeroScale = 0.85f;

constexpr char kAccountKey[] = "currentuserkey";
constexpr char kPasswordKey[] = "currentpasskey";

/// The server pictures by "state".
const char* statePicture(int state) {
  // States 2 and -1 share a picture, and initServerList makes their buttons untouchable. A value
  // not tested here falls through to the last picture.
  if (state == 0) return "login_serverlist_status_2.png";
  if (state == 2 || state == -1) return "login_serverlist_status_1.png";
  return "login_serverlist_status_3.png";
}
constexpr char kNewestPicture[] = "login_serverlist_status_4.png";

// Compares bytes with the ASCII ranges, so the result does not depend on the locale and the bytes
// of a multi-byte UTF-8 character fail. An empty text passes; the caller has turned it away
// before.
bool onlyLettersAndDigits(const std::string& text) {
  for (const unsigned char c : text) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!digit && !letter) return false;
  }
  return true;
}

// Null is accepted because bindButton leaves a member null when the layout has no widget of that
// name.
void showAndEnable(engine::Widget* widget, bool on) {
  if (widget == nullptr) return;
  widget->setVisible(on);
  widget->setEnabled(on);
  widget->setTouchEnabled(on);
}

}  // namespace

KvLoginMediator::KvLoginMediator() : Mediator(NAME) {
  // Sprites and server pictures are later asked for by frame name, so the sheets are added at
  // construction, before onRegister builds the screen.
  for (const char* sheet : {"ui_login_serverlistitem.plist", "ui_login_serverlist.plist", "ui_selectrole.plist"}) {
    engine::spriteFrames().addSheet(sheet);
  }
  mode_ = ModeLogin;
  // A restart destroys the data manager; this makes the next one.
  KvDataMgr::getInstance();
}

KvLoginMediator* KvLoginMediator::create() { return engine::make<KvLoginMediator>(); }

void KvLoginMediator::onRegister() { parseUI(); }

void KvLoginMediator::onRemove() {
  // The callback must not outlive the screen that set it.
  if (ownsLoginCallback_) KvNetworkMgr::getInstance()->loginResultCallback = nullptr;
  ownsLoginCallback_ = false;
}

// The tag is what buttonTouchHandler decides by, so a form button needs one outside the range of
// server ids. When the layout lacks the button the result is null, and the rest of the screen
// still works without it.
engine::Button* KvLoginMediator::bindButton(const char* name, int tag) {
  auto* button = layout_->findWidget<engine::Button>(name);
  if (button == nullptr) return nullptr;
  button->setTag(tag);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  return button;
}

engine::EditBox* KvLoginMediator::makeBox(engine::Vec2 position, int maxLength, const std::string& placeholder,
                                          bool password) {
  engine::EditBox* box = engine::EditBox::create(kBoxSize);
  box->setFontSize(kBoxFontSize);
  box->setFontColor(kBoxColour);
  box->setMaxLength(maxLength);
  // With the anchor at the middle of the left edge, `position` is where the box begins, whatever
  // its width.
  box->setAnchorPoint({0, 0.5f});
  box->setPosition(position);
  box->setPlaceholder(placeholder);
  if (password) box->setInputFlag(engine::EditBox::InputFlag::Password);
  layout_->addChild(box, kBoxZ);
  return box;
}

bool KvLoginMediator::parseUI() {
  view_ = static_cast<KvLayerBase*>(getViewComponent());
  // A view whose layout failed to load has no sub-widget, and the work stops before any widget is
  // looked up. onRegister ignores the result, so the screen then simply has no form.
  if (view_ == nullptr || view_->getSubWidget() == nullptr) return false;
  layout_ = view_->getSubWidget();

  if (engine::Widget* hole = layout_->findWidget("ZEL_Login_Black_Hole")) {
    hole->runAction(engine::act::forever(engine::act::rotateBy(0.1f, 1)));
    if (engine::ParticleSystem* bubbles = engine::ParticleSystem::create("ui_login_buble.plist")) {
      bubbles->setPosition(hole->getPosition());
      layout_->addChild(bubbles);
    }
  }
  login_ = bindButton("ZEL_Login_Login", TagLogin);
  register_ = bindButton("ZEL_Login_Register", TagRegister);
  confirm_ = bindButton("ZEL_Login_Confirm", TagConfirm);
  back_ = bindButton("ZEL_Login_Back", TagBack);

  // The boxes are made in code and not found in the layout, so their limits are set here. The same
  // constants are checked again in getWordsFromEdit, which also enforces the minimum.
  account_ = makeBox({230, 286}, kAccountMax, text("str_namenumber", "帐号的字符数6-30!"), false);
  password_ = makeBox({230, 216}, kPasswordMax, text("str_passnumber", "密码的字符数6-20!"), true);

  serverBackground_ = layout_->findWidget<engine::ImageView>("ZEL_Login_Server_Bg");
  serverList_ = layout_->findWidget<engine::ScrollView>("ZEL_Login_Server_Scroll");

  KvSafeConfigure* settings = KvSafeConfigure::defaultConfigure();
  // loginResult writes these two keys after a good answer, so the form opens with the last pair
  // that was accepted. An empty value leaves the box as it is.
  if (const std::string account = settings->getStringForKey(kAccountKey); !account.empty()) account_->setText(account);
  if (const std::string password = settings->getStringForKey(kPasswordKey); !password.empty()) {
    password_->setText(password);
  }
  addDecoration();
  return true;
}

void KvLoginMediator::addDecoration() {
  engine::Node* decoration = engine::Node::create();
  const engine::Size visible = engine::visibleSize();
  engine::Sprite* heroes[3] = {engine::Sprite::createWithFrameName("ui_selectrole_role_2.png"),
                               engine::Sprite::createWithFrameName("ui_selectrole_role_3.png"),
                               engine::Sprite::createWithFrameName("ui_selectrole_role_1.png")};
  for (engine::Sprite* hero : heroes) {
    if (hero == nullptr) continue;
    hero->setScale(kHeroScale);
    hero->setAnchorPoint({0.5f, 0});
    decoration->addChild(hero);
  }
  // The heroes are placed relative to the backdrop's height, so without the backdrop they are
  // added but not positioned.
  engine::Sprite* backdrop = engine::Sprite::create("splash_title_bg.png");
  if (backdrop != nullptr) {
    float y = visible.height * 0.75f;
    // The form's background sets the height when the layout has one; three quarters up the screen
    // is the fallback. The decoration hangs on the view and not in the layout, so the widget's
    // position is converted to world space first.
    if (engine::Widget* editBg = layout_->findWidget("ZEL_Login_Edit_Bg")) {
      const engine::Vec2 world = editBg->getParent() != nullptr
                                     ? editBg->getParent()->convertToWorldSpace(editBg->getPosition())
                                     : editBg->getPosition();
      y = world.y + editBg->getHeight() + 80;
    }
    backdrop->setPosition({visible.width / 2, y});
    decoration->addChild(backdrop);
    // The fire and the title are children of the backdrop, so they are placed in its own
    // coordinates and not on the screen.
    const engine::Vec2 centre{backdrop->getWidth() / 2, backdrop->getHeight() / 2};
    if (engine::ParticleSystem* fire = engine::ParticleSystem::create("title_fire.plist")) {
      fire->setPosition({centre.x, centre.y - 40});
      backdrop->addChild(fire);
    }
    if (engine::Sprite* title = engine::Sprite::create("splash_title_txt.png")) {
      title->setPosition(centre);
      backdrop->addChild(title);
    }
    // heroes[2] stands in the middle and the others are measured from it: with 640 visible and y
    // at 700 it is at (350, 640.5), and its neighbours are at x 200 and 500.
    const engine::Vec2 hero1{visible.width / 2 + 30, y - 59.5f};
    if (heroes[2] != nullptr) heroes[2]->setPosition(hero1);
    if (heroes[0] != nullptr) {
      heroes[0]->setPosition({hero1.x - 150, hero1.y});
      heroes[0]->setRotation(-10);
    }
    if (heroes[1] != nullptr) {
      heroes[1]->setPosition({hero1.x + 150, hero1.y});
      heroes[1]->setRotation(5);
    }
  }
  view_->addChild(decoration, kDecorationZ);
}

// One handler serves the form and the server rows, and the tag tells them apart: 1001 to 1004 are
// form buttons, 0 to 999 a server id. The two ranges must not meet, or a server could trigger a
// form action. A tag in neither range only plays the sound.
void KvLoginMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const int tag = sender->getTag();
  switch (tag) {
    case TagLogin:
      startLogin();
      return;
    case TagRegister:
      mode_ = ModeRegister;
      changeUIByType();
      return;
    case TagConfirm:
      startRegister();
      return;
    case TagBack:
      mode_ = ModeLogin;
      changeUIByType();
      return;
    default:
      break;
  }
  if (tag >= 0 && tag <= MAX_SERVER_ID) {
    // The index has to be stored first, because startGame finds the server's address by it.
    KvDataMgr::getInstance()->setServerIndex(tag);
    KvSceneController::getInstance()->startGame();
  }
}

// Only the buttons change. The boxes are shared by both modes, so what was typed stays when the
// player switches.
void KvLoginMediator::changeUIByType() {
  if (mode_ != ModeLogin && mode_ != ModeRegister) return;
  const bool login = mode_ == ModeLogin;
  showAndEnable(login_, login);
  showAndEnable(register_, login);
  showAndEnable(confirm_, !login);
  showAndEnable(back_, !login);
}

// This and startRegister take the same path; which request goes out depends on mode_ alone, set
// earlier by the Register and Back buttons.
void KvLoginMediator::startLogin() { getWordsFromEdit(); }

void KvLoginMediator::startRegister() { getWordsFromEdit(); }

// The first failed check ends the attempt and nothing is sent. Empty input returns without a
// message, then come the account length, the password length and the characters: the account
// "abc12" has 5 characters and stops at the minimum of 6.
void KvLoginMediator::getWordsFromEdit() {
  if (!account_ || !password_) return;
  const std::string account = account_->getText();
  const std::string password = password_->getText();
  if (account.empty() || password.empty()) return;
  const auto length = [](const std::string& s, int low, int high) {
    // size() counts bytes, which equals characters only for ASCII. Two Chinese characters of three
    // bytes each count as 6 and pass here, then fail the letters-and-digits check below.
    return static_cast<int>(s.size()) >= low && static_cast<int>(s.size()) <= high;
  };
  if (!length(account, kAccountMin, kAccountMax)) {
    KvPopUp::show(text("str_namenumber", "帐号的字符数6-30!"), true);
    return;
  }
  if (!length(password, kPasswordMin, kPasswordMax)) {
    KvPopUp::show(text("str_passnumber", "密码的字符数6-20!"), true);
    return;
  }
  if (!onlyLettersAndDigits(account) || !onlyLettersAndDigits(password)) {
    KvPopUp::show(text("str_illegal", "用户名或密码包含非法字符!"), true);
    return;
  }
  if (KvLoading* loading = KvLoading::create()) loading->setSwallowTouch(true);
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  // The answer may come after the screen has gone; the weak reference is then null and the
  // callback does nothing. Account and password are captured by value, so loginResult stores what
  // was sent and not what the boxes hold by then.
  const engine::WeakRef<KvLoginMediator> self = this;
  network->loginResultCallback = [self, account, password](bool ok, int code, int clientVersion) {
    if (KvLoginMediator* mediator = self.get()) mediator->loginResult(ok, code, clientVersion, account, password);
  };
  // Set before either request goes out, together with the callback, so onRemove knows that the
  // callback is this mediator's to clear.
  ownsLoginCallback_ = true;
  if (mode_ == ModeRegister) {
    network->userRegister(account, password);
  } else {
    network->userLogin(account, password);
  }
}

void KvLoginMediator::loginResult(bool ok, int code, int clientVersion, const std::string& account,
                                  const std::string& password) {
  KvLoading::remove(TAG_LOADING);
  // Tested before `ok`, so an outdated client gets the update question even if its login
  // succeeded, and neither stores the input nor reaches the server list.
  if (clientVersion > kClientVersion) {
    if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
      popup->setMessage(text("str_new_client_version", "客户端版本过期，请更新！"))
          ->setOnOkListener([this] { updateAPk(); }, this)
          ->setOnCancleListener([] {}, this)
          ->show();
    }
    return;
  }
  if (ok) {
    KvSafeConfigure* settings = KvSafeConfigure::defaultConfigure();
    // Stored only after a good answer, so a refused pair does not replace the one that fills the
    // form next time.
    settings->setStringForKey(kAccountKey, account);
    settings->setStringForKey(kPasswordKey, password);
    initServerList();
    return;
  }
  // The code becomes part of the text key: 7 gives "str_error_7".
  KvPopUp::show(text("str_error_" + std::to_string(code), "网络错误！请稍后重试!"), true);
}

void KvLoginMediator::initServerList() {
  if (KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo()) role->setIsInEvolve(0);
  if (engine::Widget* editBg = layout_->findWidget("ZEL_Login_Edit_Bg")) editBg->setVisible(false);
  for (engine::Widget* widget :
       {static_cast<engine::Widget*>(login_.get()), static_cast<engine::Widget*>(register_.get()),
        static_cast<engine::Widget*>(confirm_.get()), static_cast<engine::Widget*>(back_.get()),
        static_cast<engine::Widget*>(account_.get()), static_cast<engine::Widget*>(password_.get())}) {
    showAndEnable(widget, false);
  }
  if (serverBackground_) serverBackground_->setVisible(true);
  if (!serverList_) return;
  showAndEnable(serverList_, true);

  engine::Label* recentTitle = engine::Label::create(text("str_server_recent", "recent servers!"), kTitleFontSize);
  engine::Label* allTitle = engine::Label::create(text("str_server_all", "all servers!"), kTitleFontSize);
  for (engine::Label* title : {recentTitle, allTitle}) {
    title->setAnchorPoint({0, 0});
    title->setColor(kBoxColour);
  }

  // A server whose "character" is above 0 goes into both lists and so appears in both sections. If
  // the stored reply does not parse, both lists stay empty and no section is drawn.
  std::vector<engine::JsonView> recent;
  std::vector<engine::JsonView> all;
  if (const auto reply = engine::JsonView::parse(KvDataMgr::getInstance()->getMessageDataByID(msg::LoginReply))) {
    for (const engine::JsonView& entry : (*reply)["svrs"].elements()) {
      if (entry["character"].asInt() > 0) recent.push_back(entry);
      all.push_back(entry);
    }
  }

  // Loaded once as a template; each row shown is a clone of it, so its height holds for all rows.
  engine::Ref<engine::Widget> rowLayout = engine::LayoutReader::load("zel_login_server_1.json");
  if (!rowLayout) return;
  const float rowHeight = rowLayout->getHeight();
  // Two servers share a row, rounded up: 5 entries need (5 + 1) / 2 = 3 rows, and 0 entries give 1
  // / 2 = 0.
  const auto rowsOf = [](std::size_t count) { return static_cast<int>((count + 1) / 2); };
  const float scrollWidth = serverList_->getWidth();
  // Each row is counted with 50 extra although section() advances by only 20; the rest leaves room
  // for titles and gaps. One recent server and five in all give 1 + 3 = 4 rows, so a row height of
  // 60 makes 4 × 110 = 440. Short lists get at least 400.
  const float contentHeight =
      std::max(400.0f, std::floor((rowsOf(recent.size()) + rowsOf(all.size())) * (rowHeight + 50)));
  serverList_->setInnerContainerSize({scrollWidth, contentHeight});

  // Writes one server into one half of a row. The id becomes the button's tag, which is how the
  // choice reaches buttonTouchHandler.
  const auto fill = [this](engine::Widget* row, const char* item, const char* image, const engine::JsonView& entry,
                           const char* pictureOverride) {
    auto* button = row->findWidget<engine::Button>(item);
    if (button == nullptr) return;
    const int state = entry["state"].asInt();
    button->setVisible(true);
    button->setTouchEnabled(state != 2 && state != -1);
    button->setTag(entry["id"].asInt());
    button->setTitleText(entry["name"].asString());
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    if (auto* picture = row->findWidget<engine::ImageView>(image)) {
      picture->loadTexture(pictureOverride != nullptr ? pictureOverride : statePicture(state),
                           engine::TextureSource::Frame);
    }
  };
  // Places one section's title and rows from its last entry to its first; the height it used.
  const auto section = [&](engine::Label* title, const std::vector<engine::JsonView>& entries, float titleY,
                           bool markNewest) {
    // An empty section adds no title and reports no height, so the next one moves up into its
    // place.
    if (entries.empty()) return 0.0f;
    title->setPosition({(scrollWidth - title->getWidth()) / 2, titleY});
    serverList_->addChild(title);
    const int rows = rowsOf(entries.size());
    for (int n = 1; n <= rows; ++n) {
      engine::Widget* row = rowLayout->clone();
      // y grows upwards, so rows go down from the title: with titleY 400 and a row height of 60
      // they stand at 320, 240, 160.
      row->setPosition({0, titleY - n * (rowHeight + 20)});
      // Steps back by two from the last entry. With 5 entries the left halves take 4, 2 and 0 and
      // the right halves 3 and 1; in the last row the right index would be -1, so that half is not
      // filled.
      const int left = static_cast<int>(entries.size()) - 1 - 2 * (n - 1);
      // The mark goes to the last entry of the reply, which stands first in the full list. It
      // replaces only the state picture; whether the button can be touched still follows the
      // state.
      fill(row, "Item_Left", "Item_Left_Image", entries[left], markNewest && n == 1 ? kNewestPicture : nullptr);
      if (left - 1 >= 0) fill(row, "Item_Right", "Item_Right_Image", entries[left - 1], nullptr);
      serverList_->addChild(row);
    }
    return title->getHeight() + rows * (rowHeight + 20);
  };
  // The recent section hangs from the top, and the height it used pushes the full list down. At
  // content height 440, a title of 30 and one row of 60 use 30 + 80 = 110, which puts the second
  // title at 440 - 110 - 30 - 15 = 285.
  const float recentUsed = section(recentTitle, recent, contentHeight - recentTitle->getHeight() - 5, false);
  section(allTitle, all, contentHeight - recentUsed - allTitle->getHeight() - 15, true);
}

void KvLoginMediator::updateAPk() {
  // The addresses are data for the Java side only: nothing here opens, runs or installs them.
  std::shared_ptr<engine::JavaActivity> activity = engine::getInstnce("");
  if (!activity) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  activity->updateAPK(data->getApkURL(), data->getShareURL());
}
