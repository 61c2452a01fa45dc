/*
 * Runs the mail box: it compares the server's mail count with the stored list, fills rows from
 * that list or from server pages, and opens, answers, empties and deletes mails. Reply callbacks
 * ignore their arguments and get the parsed body from checkReply. Opening a mail sets the current
 * mail id, which the read, take and delete steps then share, so they depend on a mail having been
 * opened. The list and the detail panel take turns on the screen, and the way back from a mail
 * goes through backToList.
 */
#include "social/mail/mail_list_view.h"

#include <algorithm>
#include <climits>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/local_files.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/value_types.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "social/mail/mail_body.h"
#include "social/mail/mail_store.h"
#include "social/message_editor.h"
#include "ui/appear_view_util.h"
#include "ui/controller/request.h"
#include "ui/layers/loading.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/value_bundle.h"

namespace {

constexpr const char* kRowLayout = "zel_mail_item_1.json";
constexpr const char* kDetailLayout = "zel_mail_read_1.json";
constexpr const char* kReadMark = "tag_mail_read.png";
constexpr const char* kUnreadMark = "tag_mail_unread.png";
constexpr const char* kMailIdKey = "mailID";
constexpr const char* kCountName = "tv";
constexpr const char* kCardCountName = "card_count";
constexpr float kRowSeconds = 0.13f;
constexpr float kLateRowSeconds = 1.3f;
constexpr int kLastTimedRow = 9;
constexpr float kCountFontSize = 22;
constexpr engine::Color kCountColour{247, 234, 29, 255};
constexpr float kCountY = -40;
constexpr const char* kSlotNames[] = {"read_iv1", "read_iv2", "read_iv3", "read_iv4"};
// Each message this list sends stands here, so onRemoved can unregister its handler. A new request
// must be added, as its handler captures the list.
constexpr int kRequests[] = {msg::MailCount,  msg::MailList, msg::MailRead,
                             msg::MailDelete, msg::MailTake, msg::MailDeleteAll};
constexpr int kDroppedReplies[] = {msg::MailList, msg::MailRead, msg::MailDelete};

/// The standard check of a reply. The mail box has no silent code: 452 is told like any other refusal.
int checkReply(int messageId, engine::JsonView* data) {
  // Callers go on only for Ok. The data pointer is null where the reply's body is not needed, as
  // in the two deletions.
  const int result = KvRequest::check(messageId, data);
  if (result == KvRequest::Silent) KvRequest::showError(KvRequest::Silent);
  return result;
}

/// The stored list's entry count; a list that does not parse is told as code 1 and counts 0.
int storedCount() {
  if (!KvMailStore::list()) {
    KvRequest::showError(1);
    return 0;
  }
  return KvMailStore::count();
}

void setText(engine::Widget* root, const char* name, const std::string& value) {
  // A missing root or label is passed over, so a layout without one of the names still shows the
  // rest.
  if (auto* label = root ? root->findWidget<engine::Text>(name) : nullptr) label->setString(value);
}

/// A yellow text under an attachment's icon, for its amount.
engine::Text* addCountText(engine::Widget* slot, const std::string& name, int z) {
  engine::Text* count = engine::Text::create("", kCountFontSize);
  count->setName(name);
  count->setTextColor(kCountColour);
  count->setPosition({0, kCountY});
  slot->addChild(count, z);
  return count;
}

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

}  // namespace

KvMailListView* KvMailListView::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvMailListView>(&KvListLayer::initWithSize, size);
}

KvMailListView::~KvMailListView() = default;

void KvMailListView::onRemoved() {
  // At once, not when the list is destroyed later: by then the overlay may be the next screen's.
  KvLoading::remove(tag::Loading);
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  for (const int id : kRequests) network->unRegisterHandler(id, this);
  for (const int id : kDroppedReplies) data().removeMessageDataByID(id);
  KvListLayer::onRemoved();
}

void KvMailListView::initItems() {
  page_ = 1;
  coin_ = 0;
  gem_ = 0;
  received_ = 0;
  attachments_ = engine::JsonView();
  equipCount_ = 0;
  cardCount_ = 0;
  KvRequest::send(msg::MailCount, {},
                  KvRequest::Handler(this, [this](int id, std::string text) { mailCountCB(id, std::move(text)); }));
}

void KvMailListView::mailCountCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView reply;
  if (checkReply(msg::MailCount, &reply) != KvRequest::Ok) return;
  serverCount_ = reply["count"].asInt();
  if (serverCount_ == 0) return;
  // Equal counts are taken as an unchanged box: with 12 stored and 12 on the server no page is
  // asked for. With 13 on the server, page 1 is fetched and the older stored mails get their rows
  // later, on scrolling or when the rows are rebuilt.
  if (serverCount_ == storedCount()) {
    readMailListFromFile();
    return;
  }
  askPage();
}

void KvMailListView::askPage() {
  KvRequest::send(msg::MailList, {{"page", page_}},
                  KvRequest::Handler(this, [this](int id, std::string text) { mailListCB(id, std::move(text)); }));
}

void KvMailListView::mailListCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView reply;
  if (checkReply(msg::MailList, &reply) != KvRequest::Ok) return;
  const std::vector<engine::JsonView> entries = reply.elements();
  if (entries.empty()) {
    // An empty page 3 sets the number back to 2, so the next pull at the bottom asks for page 3
    // again. The number does not fall below 1.
    page_ = std::max(1, page_ - 1);
    return;
  }
  for (std::size_t index = 0; index < entries.size(); ++index) {
    KvMailStore::append(entries[index]);
    // The index counts within the page, so the slide-in times start afresh with each page.
    appendRow(entries[index], int(index));
  }
}

void KvMailListView::readMailListFromFile() {
  // Mails that already have a row are skipped by appendRow. After removeRows this rebuilds the
  // whole list in stored order; without it, only the missing rows are added at the end.
  const std::optional<engine::JsonView> stored = KvMailStore::list();
  if (!stored) {
    KvRequest::showError(1);
    return;
  }
  const std::vector<engine::JsonView> entries = stored->elements();
  for (std::size_t index = 0; index < entries.size(); ++index) appendRow(entries[index], int(index));
}

void KvMailListView::appendRow(const engine::JsonView& entry, int index) {
  const std::uint64_t mailId = entry["id"].asUInt64();
  // A page may repeat mails already listed, and the stored list holds those of the pages before.
  if (std::find(rowIds_.begin(), rowIds_.end(), mailId) != rowIds_.end()) return;
  if (!rowModel_) rowModel_ = engine::LayoutReader::load(kRowLayout);
  // Returning before the id is recorded lets a later pass still add this row.
  if (!rowModel_ || !getListView()) return;
  engine::Widget* row = rowModel_->clone();
  setText(row, "Item_Title_Value", entry["title"].asString());
  setText(row, "Item_Sender_Value", entry["senderName"].asString());
  const std::string sent = entry["sendTime"].asString();
  // Keeps what stands before the first space, so "Mon 10:20" shows as "Mon". Without a space, find
  // gives npos and the whole text stays.
  setText(row, "Item_Sender_time_value", sent.substr(0, sent.find(' ')));
  if (auto* mark = row->findWidget<engine::ImageView>("Item_Status_Image")) {
    mark->loadTexture(entry["isReaded"].asInt() == 1 ? kReadMark : kUnreadMark);
  }
  if (engine::Widget* button = row->findWidget("Item_Button")) {
    ValueBundle* bundle = ValueBundle::create();
    bundle->putUInt64(kMailIdKey, mailId);
    // The row's button is given no tag here: its touch is meant for the default case of
    // buttonTouchHandler, which reads the mail id from this bundle.
    button->setUserObject(bundle);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // Later rows take longer to slide in: index 0 takes 0.13 s, index 4 takes 0.65 s and index 9
  // takes 1.3 s. From index 10 on the time stays at 1.3 s, so a long list does not keep slowing
  // down.
  const float seconds = index > kLastTimedRow ? kLateRowSeconds : float(index + 1) * kRowSeconds;
  row->requestAnimation(true, seconds, engine::AnimationDirection::Right);
  getListView()->pushBackCustomItem(row);
  rowIds_.push_back(mailId);
}

void KvMailListView::removeRows() {
  if (getListView()) getListView()->removeAllItems();
  // Rows and ids must go together: an id left behind would make appendRow skip that mail when the
  // list is rebuilt.
  rowIds_.clear();
}

void KvMailListView::scrollCB(engine::ScrollView* /*sender*/, engine::ScrollEvent event) {
  if (event != engine::ScrollEvent::BounceBottom) return;
  // After the first page, further pages are asked for only here. With 20 mails stored and 35 on
  // the server, the first pull past the bottom asks for page 2.
  if (storedCount() < serverCount_) {
    ++page_;
    askPage();
    return;
  }
  // Everything the server counts is stored already: the older stored mails still get their rows. A box that the
  // server counts empty (or has not counted) stays empty.
  if (serverCount_ > 0) readMailListFromFile();
}

void KvMailListView::changeItemReadState(std::uint64_t mailId, int state, bool refresh) {
  // Opening a mail and going back from it both come here for the same mail. The unread number and
  // the rows change only when markRead returns true.
  if (state != 1 || !KvMailStore::markRead(mailId)) return;
  const int unread = data().getMyRoleInfo()->getUnReadMailNum();
  // 5 unread become 4, while 1 or 0 becomes 0, so the number never turns negative.
  data().updateRoleInfoByType(ValueType::UnReadMailNum, unread >= 2 ? unread - 1 : 0);
  if (!refresh) return;
  // The rebuild draws the new read mark and also lists stored mails that had no row yet.
  removeRows();
  readMailListFromFile();
}

void KvMailListView::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // Serves both the detail panel's buttons, told apart by tag, and the rows, which fall to the
  // default case.
  switch (sender->getTag()) {
    case TAG_BACK:
      backToList(true);
      break;
    case TAG_REPLY:
      KvMessageEditor::create()->setType(KvMessageEditor::Mail)->setReceiver(senderId_)->show();
      break;
    case TAG_DELETE:
      KvRequest::send(
          msg::MailDelete, {{"mailId", currentMailId_}},
          KvRequest::Handler(this, [this](int id, std::string text) { mailDeleteCB(id, std::move(text)); }));
      break;
    case TAG_TAKE:
      takeAttachments();
      break;
    default:
      if (auto* bundle = dynamic_cast<ValueBundle*>(sender->getUserObject())) openMail(bundle->getUInt64(kMailIdKey));
      break;
  }
}

void KvMailListView::openMail(std::uint64_t mailId) {
  // The top row is hidden before it is known whether the mail can be shown, so each failing path
  // has to go through openFailed to bring it back.
  if (KvMailBody* body = body_.get()) body->showControls(false);
  // Set before the request, because mailReadCB keeps and shows the reply under this id. Reading,
  // taking and deleting use it too.
  currentMailId_ = mailId;
  // A mail read before is shown from its kept file, without asking the server.
  const std::string kept = KvCipherUtil::decodeMailFiles(mailId);
  if (!kept.empty()) {
    const std::optional<engine::JsonView> mail = engine::JsonView::parse(kept);
    if (mail && mail->isObject()) {
      updateMailDetails(*mail);
      return;
    }
    // An unreadable file would block the mail for good: it goes, and the next tap asks the server.
    KvCipherUtil::deleteMailFiles(mailId);
    openFailed(1);
    return;
  }
  KvRequest::send(msg::MailRead, {{"mailId", mailId}},
                  KvRequest::Handler(this, [this](int id, std::string text) { mailReadCB(id, std::move(text)); }));
}

void KvMailListView::openFailed(int code) {
  // Code 0 means checkReply has already told the error, so a second message is left out. The list
  // itself needs no showing, as it is hidden only in updateMailDetails.
  if (code != 0) KvRequest::showError(code);
  if (KvMailBody* body = body_.get()) body->showControls(true);
}

void KvMailListView::mailReadCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView mail;
  if (checkReply(msg::MailRead, &mail) != KvRequest::Ok) {
    openFailed(0);
    return;
  }
  // Tested before the mail is written to its file, so a reply that is no object is not kept.
  if (!mail.isObject()) {
    openFailed(1);
    return;
  }
  KvCipherUtil::encodeMailFiles(currentMailId_, mail);
  updateMailDetails(mail);
}

void KvMailListView::updateMailDetails(const engine::JsonView& mail) {
  changeItemReadState(currentMailId_, 1, true);
  setVisible(false);
  buildDetail();
  if (!detail_) return;
  setText(detail_, "read_sender_name", mail["senderName"].asString());
  setText(detail_, "read_title_name", mail["title"].asString());
  setText(detail_, "read_content_value", mail["content"].asString());
  // Kept for the reply button, which opens the editor with this id as receiver.
  senderId_ = mail["senderId"].asUInt64();
  if (auto* reply = detail_->findWidget<engine::Button>("read_huifu")) {
    // A system mail has nobody to answer.
    reply->setEnabled(senderId_ != 0);
    reply->setTouchEnabled(senderId_ != 0);
  }
  // Everything of the mail shown before goes, whatever this one holds.
  attachments_ = engine::JsonView();
  coin_ = 0;
  gem_ = 0;
  equipCount_ = 0;
  cardCount_ = 0;
  received_ = mail["containsReceived"].asInt();
  // The attachments come as JSON text inside the mail's JSON and need a parse of their own. If
  // that gives no object, attachments_ stays empty and takeAttachments answers that there is
  // nothing to take.
  if (const std::optional<engine::JsonView> contains = engine::JsonView::parse(mail["contains"].asString());
      contains && contains->isObject()) {
    attachments_ = *contains;
  }
  showAttachments();
}

void KvMailListView::buildDetail() {
  KvMailBody* body = body_.get();
  // The panel is loaded and its listeners are set once, then it is reused for each mail.
  // backToList takes it off the screen, so the parent check below puts it back at the next
  // opening.
  if (!detail_) {
    detail_ = engine::LayoutReader::load(kDetailLayout);
    if (!detail_) return;
    detail_->setTouchEnabled(true);
    const std::pair<const char*, int> buttons[] = {
        {"read_back", TAG_BACK}, {"read_delete", TAG_DELETE}, {"read_huifu", TAG_REPLY}, {"read_get", TAG_TAKE}};
    for (const auto& [name, tag] : buttons) {
      engine::Widget* button = detail_->findWidget(name);
      if (!button) continue;
      button->setTag(tag);
      button->setTouchEnabled(true);
      button->addTouchEventListener(
          this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    }
  }
  if (detail_->getParent() == nullptr && body != nullptr && body->getContentPanel() != nullptr) {
    body->getContentPanel()->addChild(detail_);
  }
}

void KvMailListView::showAttachments() {
  std::vector<engine::Widget*> slots;
  for (const char* name : kSlotNames) {
    engine::Widget* slot = detail_->findWidget(name);
    if (!slot) continue;
    // Slots are cleared even when the mail holds nothing, since the reused panel would otherwise
    // still show the icons of the mail before.
    slot->removeAllNodes();
    slot->removeAllChildren();
    slots.push_back(slot);
  }
  if (!attachments_.isObject() || attachments_.empty()) return;
  std::size_t next = 0;
  // Slots are handed out in order: coins, gems, equipment, then one for all cards. With four slots
  // and a mail of coins, gems, three pieces and two cards, the third piece and the cards get no
  // picture, yet equipCount_ is 3 and cardCount_ is 2.
  const auto nextSlot = [&]() -> engine::Widget* { return next < slots.size() ? slots[next++] : nullptr; };
  coin_ = attachments_["coin"].asInt();
  gem_ = attachments_["gem"].asInt();
  if (coin_ > 0) {
    if (engine::Widget* slot = nextSlot()) {
      addCountText(slot, kCountName, 0);
      KvAppearViewUtil::construcView(slot, coin_, KvAppearViewUtil::Coin, kCountName, 0, KvAppearViewUtil::SizeMiddle);
    }
  }
  if (gem_ > 0) {
    if (engine::Widget* slot = nextSlot()) {
      addCountText(slot, kCountName, 0);
      KvAppearViewUtil::construcView(slot, gem_, KvAppearViewUtil::Gem, kCountName, 0, KvAppearViewUtil::SizeMiddle);
    }
  }
  // The bag check counts every piece and card, also those that find no picture slot.
  const std::vector<engine::JsonView> equips = attachments_["equip"].elements();
  equipCount_ = int(equips.size());
  for (const engine::JsonView& equip : equips) {
    engine::Widget* slot = nextSlot();
    if (!slot) break;
    KvAppearViewUtil::construcView(slot, equip.asInt(), KvAppearViewUtil::Equipment, kCountName, 0,
                                   KvAppearViewUtil::SizeMiddle);
  }
  const std::vector<engine::JsonView> cards = attachments_["card"].elements();
  cardCount_ = int(cards.size());
  if (!cards.empty()) {
    if (engine::Widget* slot = nextSlot()) {
      KvAppearViewUtil::construcView(slot, cards.front().asInt(), KvAppearViewUtil::Card, kCountName, 0,
                                     KvAppearViewUtil::SizeMiddle);
      // The cards share one slot, with the first card's picture and the number of cards, such as
      // 3. INT_MAX draws the number above the slot's other children, and its own name keeps it
      // apart from the text name given to construcView.
      addCountText(slot, kCardCountName, INT_MAX)->setString(formatText("%d", cardCount_));
    }
  }
}

void KvMailListView::backToList(bool markRead) {
  if (detail_ && detail_->getParent()) detail_->removeFromParent();
  if (KvMailBody* body = body_.get()) body->showControls(true);
  setVisible(true);
  // Both deletions pass false: their mails are leaving the store, and the callers handle the rows
  // themselves.
  if (markRead) changeItemReadState(currentMailId_, 1, true);
}

void KvMailListView::takeAttachments() {
  // The checks run from the mail to the bags: nothing attached, already taken, room for cards,
  // room for equipment. The request goes out only when all four pass.
  if (!attachments_.isObject() || attachments_.empty()) {
    KvPopUp::show(text("str_mail_hint_no_con", "没有物品可以领取"), true);
    return;
  }
  if (received_ == 1) {
    KvPopUp::show(text("str_mail_hint_getted_con", "此邮件已经领取"), true);
    return;
  }
  // False from isCardPackageEmpty is treated as too little room for that many more cards, and the
  // equipment check below works the same way.
  if (!data().isCardPackageEmpty(cardCount_)) {
    offerClearing(text("str_card_package_full", "卡包快满了,请先去清理!"), true);
    return;
  }
  if (!data().isEquipPackageEmpty(equipCount_)) {
    offerClearing(text("str_equip_package_full", "装备包裹快满了，请先去清理!"), false);
    return;
  }
  KvRequest::send(msg::MailTake, {{"mailId", currentMailId_}},
                  KvRequest::Handler(this, [this](int id, std::string text) { mailTakeCB(id, std::move(text)); }));
}

void KvMailListView::offerClearing(const std::string& message, bool cards) {
  KvConfirmPopUp* confirm = KvConfirmPopUp::create();
  if (!confirm) return;
  // The listener holds a weak reference to the screen and does not capture the list, as the screen
  // may be gone when the popup is answered, and removing the screen may take the list with it.
  const engine::WeakRef<KvMailBody> body = body_;
  confirm->setMessage(message)
      ->setOnOkListener([body, cards] {
        if (KvMailBody* screen = body.get()) screen->removeFromParent();
        if (cards) {
          KvSceneMgr::showShenJi(nullptr);
        } else {
          KvSceneMgr::showEquip(nullptr);
        }
      })
      ->setOnCancleListener([] {})
      ->show();
}

void KvMailListView::mailTakeCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView taken;
  if (checkReply(msg::MailTake, &taken) != KvRequest::Ok) return;
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvPopUp::show(text("str_store_vip_get_success", "领取成功!"), true);
  // Equipment and cards are added from the reply, which brings a package id for each. Coins and
  // gems come from coin_ and gem_, read when the mail's attachments were shown.
  for (const engine::JsonView& equip : taken["equip"].elements()) {
    data().addEquipToPackage(equip["pkgId"].asUInt64(), equip["equipId"].asInt());
  }
  for (const engine::JsonView& card : taken["card"].elements()) {
    data().addCards(card["pkgId"].asUInt64(), card["cardId"].asInt());
  }
  data().updateRoleInfoByType(ValueType::Money, coin_);
  data().updateRoleInfoByType(ValueType::Gem, gem_);
  // The panel is still open, so this makes a second tap on the take button answer that the mail
  // was already taken. The next line records the same in the store.
  received_ = 1;
  KvMailStore::changeItemRewardState(currentMailId_);
}

void KvMailListView::mailDeleteCB(int /*messageId*/, std::string /*text*/) {
  if (checkReply(msg::MailDelete, nullptr) != KvRequest::Ok) return;
  backToList(false);
  removeRows();
  // The kept file and the list entry go before the rows are read again, or the deleted mail would
  // get its row back.
  KvCipherUtil::deleteMailFiles(currentMailId_);
  KvMailStore::deleteMailListFromFile(currentMailId_);
  readMailListFromFile();
}

void KvMailListView::deleteAll() {
  // With nothing stored there is nothing to delete, and no request is sent.
  if (KvMailStore::count() == 0) return;
  KvRequest::send(msg::MailDeleteAll, {},
                  KvRequest::Handler(this, [this](int id, std::string text) { mailDeleteAllCB(id, std::move(text)); }),
                  false);
}

void KvMailListView::mailDeleteAllCB(int /*messageId*/, std::string /*text*/) {
  if (checkReply(msg::MailDeleteAll, nullptr) != KvRequest::Ok) return;
  // Closes the detail panel if one is open and shows the top row and the list again. Without an
  // open panel this changes nothing on the screen.
  backToList(false);
  removeRows();
  KvMailStore::deleteAllMails();
}
