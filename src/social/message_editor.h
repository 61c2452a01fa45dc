#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/pop_base.h"

/// The modal compose popup: a mail (receiver id, title and content, request 124) or a world broadcast (one line,
/// request 141, one horn each). Used as `create`, the setters, then `show`; it closes itself by leaving its parent.
/// A broadcast editor stays hidden until the horn count is known.
class KvMessageEditor : public KvPopBase {
 public:
  enum EditorType : int { Mail = 0, Broadcast = 1 };
  enum ButtonTag : int { TAG_SEND_MAIL = 501, TAG_BACK = 502, TAG_SEND_BROADCAST = 503 };
  /// The server's refusal of a mail to a receiver that does not exist.
  static constexpr int kNoReceiver = 365;
  /// The longest preset broadcast text, in bytes; longer ones are cut at the last whole character within it.
  static constexpr std::size_t kPresetBytes = 40;

  static KvMessageEditor* create();

  KvMessageEditor* setType(EditorType type);
  /// A non-zero receiver is shown and cannot be edited.
  KvMessageEditor* setReceiver(std::uint64_t receiver);
  /// The broadcast text to start with.
  KvMessageEditor* setMsg(std::string_view text);
  KvMessageEditor* show();

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  EditorType getType() const { return type_; }
  int getHornCount() const { return hornCount_; }
  engine::EditBox* getReceiverBox() const { return receiverBox_; }
  engine::EditBox* getTitleBox() const { return titleBox_; }
  engine::EditBox* getContentBox() const { return contentBox_; }
  engine::Button* getSendButton() const { return sendButton_; }
  engine::Button* getBackButton() const { return backButton_; }
  engine::Text* getHornText() const { return hornText_; }
  engine::Widget* getLayout() const { return layout_; }

  /// The text cut to at most `bytes` bytes without splitting a UTF-8 character.
  static std::string cutToWholeCharacters(std::string_view text, std::size_t bytes);

 protected:
  bool init();
  void onRemoved() override;

 private:
  void buildBackground(engine::Vec2 centre);
  void buildForm(engine::Vec2 centre);
  engine::EditBox* makeBox(const char* anchorName, engine::Size size, int maxLength, const std::string& placeholder);
  engine::Button* bindButton(const char* name, int tag);

  /// Reads the horn count, from the role or from request 140, then shows the editor.
  void getBroadNumber();
  void getBroadNumberCB(int messageId, std::string text);
  void showHorns();
  /// No horn left: the send button goes and the store is offered.
  void noHorn();
  /// Offers the store, where horns are sold; either answer closes the editor.
  void offerStore();
  /// The mail send, after the checks of the receiver, title and content.
  void ok();
  void sendMailCB(int messageId, std::string text);
  void sendBroadcast();
  void sendBroadcastCB(int messageId, std::string text);
  void close();

  EditorType type_ = Mail;
  std::uint64_t receiver_ = 0;
  std::string preset_;
  int hornCount_ = 0;
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Label> title_;
  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::EditBox> receiverBox_;
  engine::Ref<engine::EditBox> titleBox_;
  engine::Ref<engine::EditBox> contentBox_;
  engine::Ref<engine::Button> sendButton_;
  engine::Ref<engine::Button> backButton_;
  engine::Ref<engine::Text> hornText_;
};
