#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/hub_tags.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "ui/layers/pop_base.h"

/// The modal OK / Cancel question. Used as `create`, `setMessage`, `setOnOkListener`, optionally
/// `setOnCancleListener`, then `show`. It swallows every touch that its buttons do not take, and closes itself
/// after a button's listener has run.
class KvConfirmPopUp : public KvPopBase {
 public:
  using Listener = std::function<void()>;
  static constexpr int TAG_OK = 99999;
  static constexpr int TAG_CANCEL = 100000;
  /// Its tag and z-order on the running scene; two may stand there for a moment, so each closes itself by pointer.
  static constexpr int TAG_POPUP = tag::ConfirmPopUp;
  static constexpr int Z_ORDER = zorder::ConfirmPopUp;

  /// Null when the layer cannot be built.
  static KvConfirmPopUp* create();

  KvConfirmPopUp* setMessage(std::string_view text);
  /// An empty listener changes nothing. With an owner, the listener does not run once the owner has gone.
  KvConfirmPopUp* setOnOkListener(Listener listener, const engine::Object* owner = nullptr);
  KvConfirmPopUp* setOnCancleListener(Listener listener, const engine::Object* owner = nullptr);
  /// Lays out the buttons and puts the popup on the running scene. Without any listener it gets an OK button that
  /// only closes it.
  KvConfirmPopUp* show();

  void ok(engine::Object* sender);
  void cancle(engine::Object* sender);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  const std::string& getMessage() const { return message_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::Button* getCancelButton() const { return cancelButton_; }
  engine::Label* getMessageLabel() const { return messageLabel_; }
  engine::Sprite* getBackground() const { return background_; }

 protected:
  bool init();

 private:
  engine::Button* makeButton(std::string_view normal, std::string_view pressed, int tag);
  void close(const engine::Callback<>& listener);

  engine::Callback<> okListener_;
  engine::Callback<> cancelListener_;
  std::string message_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::Button> cancelButton_;
  engine::Ref<engine::Label> messageLabel_;
  engine::Ref<engine::Sprite> background_;
  bool closing_ = false;
};
