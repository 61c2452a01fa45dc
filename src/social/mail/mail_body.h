#pragma once

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"
#include "social/mail/mail_list_view.h"
#include "ui/layers/body_layer.h"

/// The mail screen: the mail box, a new-mail button, a delete-all button and the player's own id, which other players
/// need to write to the player. The mail box puts an opened mail's detail panel on this screen, and hides and shows
/// the screen's buttons, id text and list around it.
class KvMailBody : public KvBodyLayer {
 public:
  enum ButtonTag : int { TAG_NEW_MAIL = 300029, TAG_DELETE_ALL = 300031 };

  static KvMailBody* create();

  void initTitle() override;
  void initContent() override;

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  /// Shows or hides the new-mail and delete-all buttons (and their touches) and the id text.
  void showControls(bool shown);

  KvMailListView* getMailList() const { return mailList_; }
  engine::Button* getNewMailButton() const { return newMailButton_; }
  engine::Button* getDeleteAllButton() const { return deleteAllButton_; }
  engine::Text* getIdText() const { return idText_; }

 private:
  engine::Ref<KvMailListView> mailList_;
  engine::Ref<engine::Button> newMailButton_;
  engine::Ref<engine::Button> deleteAllButton_;
  engine::Ref<engine::Text> idText_;
};
