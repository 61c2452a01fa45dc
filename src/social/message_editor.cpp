/*
 * Builds a compose popup over the running scene, checks what was typed, sends it and closes once
 * the server accepts it. Each request puts up the loading overlay, registers a handler and sends;
 * the handler ignores the text passed to it and reads the reply that `KvDataMgr` stored under the
 * message id. For a broadcast the send button's tag carries the state: it starts as
 * `TAG_SEND_MAIL`, which there only asks for the horn count, and becomes `TAG_SEND_BROADCAST` when
 * a count above zero is known. Leaving the parent ends everything through `onRemoved`, whichever
 * way the editor was closed.
 */
#include "social/message_editor.h"

#include <fmt/format.h>

#include <charconv>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/sentinels.h"
#include "data/value_types.h"
#include "net/network_mgr.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "store/store_body.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/popup_art.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kMailLayout = "zel_mail_write.json";
constexpr const char* kBroadcastLayout = "zel_broad_write.json";
constexpr engine::Color kInkGreen{24, 245, 123, 255};
constexpr float kTitleFontSize = 28;
constexpr float kBoxFontSize = 12;
constexpr engine::Size kShortBox{200, 50};
constexpr engine::Size kContentBox{300, 50};
constexpr int kShortLength = 15;
constexpr int kMailContentLength = 35;
constexpr int kBroadcastContentLength = 40;
constexpr int kBoxZ = 20;
constexpr float kMailScale = 1.1f;
constexpr engine::Vec2 kMailShift{0, 11};

// An empty text passes as well; `ok` turns it away later, as receiver 0.
bool allDigits(const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; }

/// The decimal value of a text of digits; an empty text is 0, one past the 64-bit range counts as 0 as well.
std::uint64_t receiverOf(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The test of the end rejects a text read only in part: "12a" stops after two digits and gives
  // 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }

/// The code of the stored reply of the id, 1 when it is not an envelope. The editor has no silent code.
int storedCode(int messageId, engine::JsonView* data = nullptr) {
  // `data` is filled only when the code is `Ok` and is left alone otherwise, so callers look at
  // the code before they read it.
  const std::optional<engine::JsonView> reply =
      engine::JsonView::parse(KvDataMgr::getInstance()->getMessageDataByID(messageId));
  const std::optional<int> code = reply ? KvRequest::replyCode(*reply) : std::nullopt;
  if (code == KvRequest::Ok && data != nullptr) *data = (*reply)["data"];
  return code.value_or(1);
}

/// Every reply handler of the editor starts here.
void finishRequest(int messageId, const engine::Object* owner) {
  KvNetworkMgr::getInstance()->unRegisterHandler(messageId, owner);
  KvLoading::remove(tag::Loading);
}

}  // namespace

KvMessageEditor* KvMessageEditor::create() { return engine::makeWith<KvMessageEditor>(&KvMessageEditor::init); }

bool KvMessageEditor::init() {
  popup_art::loadSheet();
  fill(kPopupDim);
  // Nothing beneath the popup can be touched while it stands.
  setTouchListener(swallowEveryTouch());
  return true;
}

KvMessageEditor* KvMessageEditor::setType(EditorType type) {
  type_ = type;
  return this;
}

KvMessageEditor* KvMessageEditor::setReceiver(std::uint64_t receiver) {
  receiver_ = receiver;
  return this;
}

KvMessageEditor* KvMessageEditor::setMsg(std::string_view text) {
  // Kept as a copy, because the view need not outlive this call while the text is used only in
  // `show`.
  preset_ = std::string(text);
  return this;
}

std::string KvMessageEditor::cutToWholeCharacters(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return std::string(text);
  // `text[end]` is the first byte to be dropped, and it exists because the text is longer than the
  // limit. With 14 characters of three bytes and a limit of 40, byte 40 is the middle of the last
  // character; the loop steps back to its start at 39, and 13 whole characters remain.
  std::size_t end = bytes;
  // Back over continuation bytes (10xxxxxx) to the start of the character that the cut would split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

KvMessageEditor* KvMessageEditor::show() {
  engine::Scene* scene = engine::runningScene();
  // Without a running scene nothing is built and the editor comes back without a parent.
  if (scene == nullptr) return this;
  const engine::Size window = engine::visibleSize();
  const engine::Vec2 centre{window.width / 2, window.height / 2};
  buildBackground(centre);
  buildForm(centre);
  // Below the confirmations it may raise itself.
  scene->addChild(this, zorder::ConfirmPopUp - 1);
  if (type_ == Broadcast) {
    if (contentBox_) {
      // `buildForm` gave the box the mail limit of 35, whatever the type; a broadcast may have 40.
      // The preset is cut separately, and by bytes.
      contentBox_->setMaxLength(kBroadcastContentLength);
      if (!preset_.empty()) contentBox_->setText(cutToWholeCharacters(preset_, kPresetBytes));
    }
    // Hidden before the count is asked for, because `getBroadNumber` shows the editor at once when
    // the role already knows the count. The other order would hide it again for good.
    setVisible(false);
    getBroadNumber();
  }
  return this;
}

void KvMessageEditor::buildBackground(engine::Vec2 centre) {
  background_ = engine::Sprite::createWithFrameName(popup_art::kBackground);
  // Without the frame there is neither background nor title, but the form is still built.
  if (!background_) return;
  background_->setPosition(centre);
  addChild(background_);
  setContentSize(background_->getContentSize());
  if (type_ == Mail) {
    background_->setScale(kMailScale);
    background_->setPosition(centre + kMailShift);
  }
  // The title is a child of the background and is laid out in its unscaled size, so the mail scale
  // applies to it too: the gap of 30 below the top edge appears as 33.
  const engine::Size size = background_->getContentSize();
  title_ = engine::Label::create(
      type_ == Broadcast ? text("str_title_broad_title", "小喇叭") : text("str_title_mail_title", "发邮件"),
      kTitleFontSize);
  title_->setColor(kPopupTextColor);
  title_->setAnchorPoint({0.5f, 1});
  title_->setPosition({size.width * 0.5f, size.height - 30});
  background_->addChild(title_);
}

void KvMessageEditor::buildForm(engine::Vec2 centre) {
  layout_ = engine::LayoutReader::load(type_ == Broadcast ? kBroadcastLayout : kMailLayout);
  // Without the layout the boxes, buttons and horn text stay null, which is why the other methods
  // test them before use.
  if (!layout_) return;
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->setPosition(centre);
  layout_->setTouchEnabled(true);
  addChild(layout_);
  if (type_ == Broadcast) hornText_ = layout_->findWidget<engine::Text>("broad_number_value");
  if (type_ == Mail) {
    receiverBox_ = makeBox("write_sender_name", kShortBox, kShortLength, text("str_hint_name", "ID"));
    if (receiverBox_) receiverBox_->setInputMode(engine::EditBox::InputMode::Numeric);
    titleBox_ = makeBox("write_title_name", kShortBox, kShortLength, text("str_hint_title", "ID"));
  }
  contentBox_ = makeBox("write_content", kContentBox, kMailContentLength, text("str_hint_con", "content"));
  backButton_ = bindButton("write_back", TAG_BACK);
  // Both types start with the mail tag; `showHorns` changes it for a broadcast.
  sendButton_ = bindButton("write_huifu", TAG_SEND_MAIL);
  // A preset receiver is written into the box as text, and `ok` reads it back from there, so it
  // passes the same checks as a typed one.
  if (type_ == Mail && receiver_ != 0 && receiverBox_) {
    receiverBox_->setText(fmt::format("{}", receiver_));
    receiverBox_->setEnabled(false);
    receiverBox_->setTouchEnabled(false);
  }
}

// The layout's widget serves only as a mark for the anchor point and position. The edit box itself
// becomes a child of the popup, above the layout. Returns null when the layout has no widget of
// that name.
engine::EditBox* KvMessageEditor::makeBox(const char* anchorName, engine::Size size, int maxLength,
                                          const std::string& placeholder) {
  engine::Widget* mark = layout_->findWidget(anchorName);
  if (mark == nullptr) return nullptr;
  engine::EditBox* box = engine::EditBox::create(size);
  box->setFontSize(kBoxFontSize);
  box->setFontColor(kInkGreen);
  box->setMaxLength(maxLength);
  box->setPlaceholder(placeholder);
  box->setAnchorPoint(mark->getAnchorPoint());
  const engine::Node* parent = mark->getParent();
  // The mark's position is relative to its own parent, while the box hangs on the popup, so it
  // goes through world space and back. Copying it directly would misplace the box wherever the two
  // spaces differ.
  const engine::Vec2 world = parent != nullptr ? parent->convertToWorldSpace(mark->getPosition()) : mark->getPosition();
  box->setPosition(convertToNodeSpace(world));
  addChild(box, kBoxZ);
  return box;
}

engine::Button* KvMessageEditor::bindButton(const char* name, int tag) {
  auto* button = layout_->findWidget<engine::Button>(name);
  if (button == nullptr) return nullptr;
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  return button;
}

void KvMessageEditor::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  // Only the end of a touch counts as a press; its other stages neither play the sound nor act.
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TAG_BACK:
      close();
      break;
    case TAG_SEND_MAIL:
      // A broadcast editor whose horn count could not be read asks for it again; it never sends a mail.
      if (type_ == Broadcast) {
        getBroadNumber();
      } else {
        ok();
      }
      break;
    case TAG_SEND_BROADCAST:
      if (hornCount_ < 1) {
        noHorn();
      } else {
        sendBroadcast();
      }
      break;
    default:
      break;
  }
}

void KvMessageEditor::getBroadNumber() {
  // Any value other than `NotSent` is used without a request.
  if (role()->getMyBroadNumber() != NotSent) {
    hornCount_ = role()->getMyBroadNumber();
    showHorns();
    return;
  }
  KvLoading* loading = KvLoading::create();
  if (loading != nullptr) loading->setSwallowTouch(false);
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  // Registered before sending, so that the reply finds its handler.
  network->registerHandler(msg::HornCount, this, &KvMessageEditor::getBroadNumberCB);
  network->sendMessage("{}", msg::HornCount);
}

void KvMessageEditor::getBroadNumberCB(int /*messageId*/, std::string /*text*/) {
  finishRequest(msg::HornCount, this);
  engine::JsonView data;
  if (const int code = storedCode(msg::HornCount, &data); code != KvRequest::Ok) {
    KvRequest::showError(code);
    // Refused: the editor shows and its back button works; its send button asks again.
    setVisible(true);
    return;
  }
  hornCount_ = data["times"].asInt();
  // Kept in the role too, so the next broadcast editor can show at once without asking the server.
  role()->setMyBroadNumber(hornCount_);
  showHorns();
}

// Reached with a count from the role or from the server. With 3 horns the text shows 3 and the
// button now sends; with 0 the editor appears, loses its send button and offers the store on top.
void KvMessageEditor::showHorns() {
  setVisible(true);
  if (hornText_) hornText_->setString(formatText("%d", hornCount_));
  if (hornCount_ > 0) {
    if (sendButton_) sendButton_->setTag(TAG_SEND_BROADCAST);
  } else {
    noHorn();
  }
}

void KvMessageEditor::noHorn() {
  if (sendButton_) {
    sendButton_->setVisible(false);
    sendButton_->setTouchEnabled(false);
  }
  offerStore();
}

void KvMessageEditor::offerStore() {
  KvConfirmPopUp* confirm = KvConfirmPopUp::create();
  if (confirm == nullptr) return;
  // The listeners hold a reference, so the editor outlives its removal from the scene until the
  // confirmation lets go of them.
  const engine::Ref<KvMessageEditor> self(this);
  confirm->setMessage(text("str_hint_store", "没有小喇叭了，请去商城购买!"))
      ->setOnOkListener([self] {
        // Closed first: closing takes the loading overlay away, and the store may put up its own.
        self->close();
        KvSceneMgr::showStore(KvStoreBody::GoodsPage, true);
      })
      ->setOnCancleListener([self] { self->close(); })
      ->show();
}

void KvMessageEditor::ok() {
  const std::string receiverText = receiverBox_ ? receiverBox_->getText() : std::string();
  const std::string title = titleBox_ ? titleBox_->getText() : std::string();
  const std::string content = contentBox_ ? contentBox_->getText() : std::string();
  // The order of the checks decides the message. Letters give the number hint; an empty box or "0"
  // passes this test, becomes receiver 0 and gets the hint about the system instead.
  if (!allDigits(receiverText)) {
    KvPopUp::show(text("str_hint_number", "输入数字"), true);
    return;
  }
  const std::uint64_t receiver = receiverOf(receiverText);
  if (receiver == 0) {
    KvPopUp::show(text("str_hint_system", "不能向系统发送"), true);
    return;
  }
  // Only emptiness is tested; a title of blanks is sent as it is.
  if (title.empty() || content.empty()) {
    KvPopUp::show(text("str_hint_empty", "内容不能为空"), true);
    return;
  }
  KvLoading* loading = KvLoading::create();
  if (loading != nullptr) loading->setSwallowTouch(false);
  const engine::JsonObject body{{"receiverId", receiver}, {"title", title}, {"content", content}};
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  network->registerHandler(msg::SendMail, this, &KvMessageEditor::sendMailCB);
  network->sendMessage(KvRequest::bodyText(body).c_str(), msg::SendMail);
}

void KvMessageEditor::sendMailCB(int /*messageId*/, std::string /*text*/) {
  finishRequest(msg::SendMail, this);
  const int code = storedCode(msg::SendMail);
  // Tested ahead of the general refusal because it has a message of its own. After either refusal
  // the editor stays open with its text, so the player can correct it and send again.
  if (code == kNoReceiver) {
    KvPopUp::show(std::string("没有此收件人!"), true);
    return;
  }
  if (code != KvRequest::Ok) {
    KvRequest::showError(code);
    return;
  }
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  // Leaving the parent may drop the last reference to the editor, so no member is used after this.
  close();
  KvPopUp::show(text("str_hint_success", "发送成功！"), true);
}

void KvMessageEditor::sendBroadcast() {
  // Needs only the content; the horn count was tested by `buttonTouchHandler` before the call.
  const std::string content = contentBox_ ? contentBox_->getText() : std::string();
  if (content.empty()) {
    KvPopUp::show(text("str_hint_empty", "内容不能为空"), true);
    return;
  }
  KvLoading* loading = KvLoading::create();
  if (loading != nullptr) loading->setSwallowTouch(false);
  const engine::JsonObject body{{"content", content}};
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  network->registerHandler(msg::SendBroadcast, this, &KvMessageEditor::sendBroadcastCB);
  network->sendMessage(KvRequest::bodyText(body).c_str(), msg::SendBroadcast);
}

void KvMessageEditor::sendBroadcastCB(int /*messageId*/, std::string /*text*/) {
  finishRequest(msg::SendBroadcast, this);
  if (storedCode(msg::SendBroadcast) != KvRequest::Ok) {
    // Any refusal is taken as having no horn left; the send button stays as it is.
    if (hornText_) hornText_->setString("0");
    offerStore();
    return;
  }
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  hornCount_ -= 1;
  if (hornText_) hornText_->setString(formatText("%d", hornCount_));
  // The role is given the change, not the new count: from 3 horns the text shows 2 and the role is
  // told -1. Without this the next editor would start from the old count.
  KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::BroadNumber, -1);
  close();
}

void KvMessageEditor::close() {
  // Does nothing for an editor that has already left its parent, so a second call does no harm.
  if (getParent() != nullptr) removeFromParent();
}

void KvMessageEditor::onRemoved() {
  KvLoading::remove(tag::Loading);
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  KvDataMgr* data = KvDataMgr::getInstance();
  // All three requests are cleared, whichever the editor sent. A handler left behind would still
  // name this editor when a late reply came, and a reply left in store could be read as the answer
  // to a later request.
  for (const int id : {msg::SendMail, msg::SendBroadcast, msg::HornCount}) {
    network->unRegisterHandler(id, this);
    data->removeMessageDataByID(id);
  }
  KvPopBase::onRemoved();
}
