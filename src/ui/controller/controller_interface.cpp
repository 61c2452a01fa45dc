/*
 * Sends controller requests and routes their replies. Both sending methods register the same
 * handler, and an entry in `pending_` decides the route: with one, the reply is checked here and
 * its success step runs; without one, the text goes to `updateUI`.
 */
#include "ui/controller/controller_interface.h"

#include "data/data_mgr.h"
#include "quests/guide_helper.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"

void KvControllerInterface::notifyUI(int messageId, std::string text) {
  if (sender_ != nullptr) sender_->updateUI(messageId, text);
}

int KvControllerInterface::standardParseStringByMessageID(int messageId) {
  engine::JsonView data;
  const int result = KvRequest::check(messageId, &data);
  if (result == KvRequest::Ok) lastReplyData_ = data;
  return result;
}

void KvControllerInterface::request(int messageId, const engine::JsonObject& body,
                                    std::function<void(const engine::JsonView& data)> onSuccess, bool showLoading) {
  // Stored before sending, so that the reply finds it. A second request with the same id replaces
  // the step of the first.
  pending_[messageId] = std::move(onSuccess);
  KvRequest::send(messageId, body, replyHandler(), showLoading);
}

void KvControllerInterface::send(int messageId, const engine::JsonObject& body, bool showLoading) {
  // A step left by an earlier `request` would otherwise take this reply away from `updateUI`.
  pending_.erase(messageId);
  KvRequest::send(messageId, body, replyHandler(), showLoading);
}

KvRequest::Handler KvControllerInterface::replyHandler() {
  return KvRequest::Handler(this, [this](int messageId, std::string text) { onReply(messageId, text); });
}

void KvControllerInterface::onReply(int messageId, const std::string& text) {
  const auto found = pending_.find(messageId);
  if (found == pending_.end()) {
    // No standard check has run on this path, so the handler is still registered and the overlay
    // still up until `updateUI` runs the check itself.
    updateUI(messageId, text);
    return;
  }
  // The success step may send the same id again, which replaces the entry: take it out first.
  const std::function<void(const engine::JsonView&)> onSuccess = std::move(found->second);
  pending_.erase(found);
  // The step receives a reference to the member, so a later successful check changes what that
  // reference shows.
  if (standardParseStringByMessageID(messageId) == KvRequest::Ok && onSuccess) onSuccess(lastReplyData_);
}

void KvControllerInterface::confirm(const std::string& text, std::function<void()> onOk) {
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    popup->setMessage(text)->setOnOkListener(std::move(onOk), this)->setOnCancleListener([] {}, this)->show();
  }
}

void KvControllerInterface::toast(const std::string& text) { KvPopUp::show(text, true); }

void KvControllerInterface::refuse(const std::string& text) {
  KvPopUp::show(text, true);
  if (gRookieGuideEnabled) KvRookieGuideHelper::getInstance()->endTour();
}

KvDataMgr& KvControllerInterface::data() { return *KvDataMgr::getInstance(); }
