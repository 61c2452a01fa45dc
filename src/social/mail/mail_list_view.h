#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/files/json.h"
#include "platform/engine/widgets/button.h"
#include "ui/lists/list_layer.h"

class KvMailBody;

/// The mail box of the mail screen: fetches the list page by page (120, 121), keeps the entries and every opened mail
/// on the device (`KvMailStore`) so that a mail is fetched once, shows a row per entry, opens a mail in a detail panel
/// on the screen and sends the delete, take-attachments and delete-all requests (123, 125, 127).
class KvMailListView : public KvListLayer {
 public:
  /// Tags of the detail panel's buttons.
  enum DetailTag : int { TAG_DELETE = 300024, TAG_BACK = 300025, TAG_REPLY = 300026, TAG_TAKE = 300030 };

  static KvMailListView* createWithContentSize(engine::Size size);
  ~KvMailListView() override;

  /// The screen whose buttons, id text and detail panel the list shows and hides.
  void setBody(KvMailBody* body) { body_ = body; }

  void initItems() override;
  void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event) override;

  /// A row for each stored entry that has none yet, in order.
  void readMailListFromFile();
  /// Marks the stored entry read and, when it was unread, lowers the unread count and shows the rows again.
  void changeItemReadState(std::uint64_t mailId, int state, bool refresh);
  /// Asks the server to delete every mail, when any is stored.
  void deleteAll();

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  int getPage() const { return page_; }
  int getServerCount() const { return serverCount_; }
  std::uint64_t getCurrentMailId() const { return currentMailId_; }
  std::uint64_t getSenderId() const { return senderId_; }
  int getCoin() const { return coin_; }
  int getGem() const { return gem_; }
  int getReceived() const { return received_; }
  int getEquipCount() const { return equipCount_; }
  int getCardCount() const { return cardCount_; }
  /// The open mail's attachments; null when it has none that could be read.
  const engine::JsonView& getAttachments() const { return attachments_; }
  /// The detail panel, once a mail has been shown.
  engine::Widget* getDetail() const { return detail_; }
  /// The mail ids that have a row, in row order.
  const std::vector<std::uint64_t>& getRowIds() const { return rowIds_; }

 protected:
  /// Leaving the screen ends what the list waits for: its overlay, its reply handlers and the replies stored.
  void onRemoved() override;

 private:
  void mailCountCB(int messageId, std::string text);
  void mailListCB(int messageId, std::string text);
  void mailReadCB(int messageId, std::string text);
  void mailDeleteCB(int messageId, std::string text);
  void mailTakeCB(int messageId, std::string text);
  void mailDeleteAllCB(int messageId, std::string text);

  void askPage();
  /// Appends the entry's row, flying in by its index, unless the mail already has one.
  void appendRow(const engine::JsonView& entry, int index);
  void removeRows();
  void openMail(std::uint64_t mailId);
  /// The screen's buttons and id text come back after a mail could not be opened.
  void openFailed(int code);
  void updateMailDetails(const engine::JsonView& mail);
  void buildDetail();
  void showAttachments();
  void backToList(bool markRead);
  void takeAttachments();
  /// A full bag: offers to go and clear it; OK leaves the mail screen for the level-up or the equipment screen.
  void offerClearing(const std::string& message, bool cards);

  engine::WeakRef<KvMailBody> body_;
  int page_ = 1;
  int serverCount_ = 0;
  std::uint64_t currentMailId_ = 0;
  std::uint64_t senderId_ = 0;
  engine::JsonView attachments_;
  int coin_ = 0;
  int gem_ = 0;
  int received_ = 0;
  int equipCount_ = 0;
  int cardCount_ = 0;
  std::vector<std::uint64_t> rowIds_;
  engine::Ref<engine::Widget> rowModel_;
  engine::Ref<engine::Widget> detail_;
};
