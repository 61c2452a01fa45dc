#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/files/json.h"
#include "platform/engine/scene/node.h"
#include "ui/controller/event_args.h"
#include "ui/controller/request.h"
#include "ui/layers/message_cb.h"

class KvDataMgr;
class ValueBundle;

/// Base of the feature controllers. A body makes its controller once, adds it as a child (so that it lives exactly as
/// long as the body) and calls `handEvent(messageId, this, args...)`; the controller requests, checks the reply,
/// applies it to the data manager and reports back through the sender's `updateUI`.
///
/// A controller's reply handlers are bound to it: once it has gone, a late reply runs none of them, and a newer
/// registration of the same id by someone else stays.
class KvControllerInterface : public engine::Node, public KvMessageCB {
 public:
  /// Keeps the call shape `handEvent(event, sender, ...)`; the extra arguments keep their types (see `KvEventArgs`).
  template <class... Args>
  void handEvent(int event, KvMessageCB* sender, Args&&... args) {
    handEventArgs(event, sender, KvEventArgs(std::forward<Args>(args)...));
  }
  /// Without a sender: a bare `nullptr` would otherwise pick the bundle form below and do nothing.
  void handEvent(int event, std::nullptr_t /*sender*/) { handEventArgs(event, nullptr, KvEventArgs()); }
  /// The bundle form, used by the equipment controller. A subclass that overrides it hides the other forms, so it
  /// also needs `using KvControllerInterface::handEvent;`.
  virtual void handEvent(int /*event*/, ValueBundle* /*args*/) {}

  bool getWorkingState() const { return working_; }
  void setWorkingState(bool working) { working_ = working; }
  KvMessageCB* getSender() const { return sender_; }
  void setSender(KvMessageCB* sender) { sender_ = sender; }
  /// The "data" of the last reply that passed the standard check with 200.
  const engine::JsonView& getLastReplyData() const { return lastReplyData_; }

  /// Hands a result to the sender, when there is one.
  void notifyUI(int messageId, std::string text);
  /// The standard reply check (`KvRequest::check`); on 200 the reply's "data" becomes the last reply data.
  int standardParseStringByMessageID(int messageId);

  /// What this controller registers for its replies: bound to it, so it does nothing once the controller has gone.
  /// A reply to `request` runs its success step; any other goes to `updateUI`.
  KvRequest::Handler replyHandler();

 protected:
  /// What a controller does for one event. The base does nothing.
  virtual void handEventArgs(int /*event*/, KvMessageCB* /*sender*/, const KvEventArgs& /*args*/) {}

  /// Overlay, handler, envelope and error toast in one: sends `body` as `messageId`; when the reply passes the
  /// standard check with 200, `onSuccess` runs with its "data" (also kept as the last reply data). On any other outcome
  /// the player has been told (or the failure is silent) and nothing else runs.
  void request(int messageId, const engine::JsonObject& body,
               std::function<void(const engine::JsonView& data)> onSuccess, bool showLoading = true);
  /// The same, for a controller that handles its replies in `updateUI(messageId, text)`.
  void send(int messageId, const engine::JsonObject& body, bool showLoading = true);
  /// A confirmation with OK and Cancel; `onOk` runs only while this controller lives.
  void confirm(const std::string& text, std::function<void()> onOk);
  /// Shows a short message.
  static void toast(const std::string& text);
  /// Shows why an action was refused (too little money, nothing to use). A refusal during the tutorial ends the tour,
  /// since the step it waited for will not come.
  static void refuse(const std::string& text);
  static KvDataMgr& data();

 private:
  void onReply(int messageId, const std::string& text);

  KvMessageCB* sender_ = nullptr;
  engine::JsonView lastReplyData_;
  bool working_ = false;
  std::map<int, std::function<void(const engine::JsonView&)>> pending_;
};
