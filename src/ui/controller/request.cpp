#include "ui/controller/request.h"

#include <cstdint>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "net/network_mgr.h"
#include "platform/engine/scene/stage.h"
#include "quests/guide_helper.h"
#include "ui/layers/loading.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

std::string KvRequest::bodyText(const engine::JsonObject& body) {
  const engine::JsonView fields = body.view();
  return fields.isObject() && fields.empty() ? std::string("{}") : body.dump();
}

void KvRequest::send(int messageId, const engine::JsonObject& body, Handler handler, bool showLoading) {
  const std::string text = bodyText(body);
  if (showLoading) KvLoading::create();
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  network->registerHandler(messageId, std::move(handler));
  network->sendMessage(text.c_str(), messageId);
}

std::optional<int> KvRequest::replyCode(const engine::JsonView& reply) {
  if (!reply.isObject()) return std::nullopt;
  if (!reply.has("code")) return 0;
  const engine::JsonView code = reply["code"];
  // An integral number only: a text, an array, an object, a fraction or a number beyond an int is no code.
  if (!code.isNumber() || code.asDouble() != static_cast<double>(code.asInt64())) return std::nullopt;
  const std::int64_t value = code.asInt64();
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

int KvRequest::check(int messageId, engine::JsonView* data) {
  KvNetworkMgr::getInstance()->unRegisterHandler(messageId);
  KvLoading::remove(tag::Loading);
  return checkText(KvDataMgr::getInstance()->getMessageDataByID(messageId), data);
}

int KvRequest::checkText(const std::string& text, engine::JsonView* data) {
  const std::optional<engine::JsonView> reply = engine::JsonView::parse(text);
  const std::optional<int> code = reply ? replyCode(*reply) : std::nullopt;
  if (!code) {
    showError(1);
    return Shown;
  }
  if (*code == Ok) {
    if (data != nullptr) *data = (*reply)["data"];
    return Ok;
  }
  if (*code == Silent) return Silent;
  showError(*code);
  return Shown;
}

std::string KvRequest::errorText(int code) {
  const std::string reason = text(formatText("str_error_%d", code), "未知");
  return text("str_hint_err", "错误信息:%s,错误代码:%d", reason, code);
}

void KvRequest::showError(int code) {
  KvPopUp::show(errorText(code), true);
  // A request that failed after the tutorial blocked the screen for it leaves no step to go on with: end the tour
  // rather than keep the screen blocked. Errors while a step is still shown leave the tour as it is.
  engine::Scene* scene = engine::runningScene();
  if (gRookieGuideEnabled && scene && scene->getChildByTag(tag::GuideBlocker)) {
    KvRookieGuideHelper::getInstance()->endTour();
  }
}
