/*
 * Carries requests to the socket client and brings replies and link events back to the engine
 * thread. The typed sendMessage builds a JSON body, registers the handler for the reply and passes
 * the text to SocketManager. In the other direction send queues a message under queueMutex_ and
 * posts one dispatchResponseCallbacks, which stores the text in KvDataMgr and then runs the id's
 * handler. The mutex guards queue_ alone; handlers_ has no lock and must stay on the engine
 * thread.
 */
#include "net/network_mgr.h"

#include <algorithm>
#include <cstdint>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/socket_manager.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/files/json.h"
#include "platform/engine/http/http.h"
#include "ui/layers/loading.h"
#include "ui/text.h"

KvNetworkMgr* KvNetworkMgr::getInstance() {
  // The scheduler that the dispatch runs on must outlive the manager, so it exists first.
  engine::scheduler();
  static const engine::Ref<KvNetworkMgr> instance = engine::makeRef<KvNetworkMgr>();
  return instance;
}

KvNetworkMgr::KvNetworkMgr() = default;
KvNetworkMgr::~KvNetworkMgr() = default;

void KvNetworkMgr::registerHandler(int messageId, const HandlerFunction& handler) {
  handlers_[messageId] = Handler(handler);
}

void KvNetworkMgr::registerHandler(int messageId, Handler handler) { handlers_[messageId] = std::move(handler); }

void KvNetworkMgr::unRegisterHandler(int messageId) { handlers_.erase(messageId); }

void KvNetworkMgr::unRegisterHandler(int messageId, const engine::Object* owner) {
  const auto found = handlers_.find(messageId);
  if (found != handlers_.end() && found->second.owner() == owner) handlers_.erase(found);
}

bool KvNetworkMgr::hasHandler(int messageId) const {
  const auto found = handlers_.find(messageId);
  // An entry can outlast its owner until the next message of its id is dispatched, so finding it
  // is not enough; the callback itself must still be callable.
  return found != handlers_.end() && static_cast<bool>(found->second);
}

void KvNetworkMgr::sendMessage(const char* json, int messageId) {
  SocketManager* sockets = SocketManager::getInstance();
  if (sockets->sendMessage(json, messageId) != SocketManager::Sent::Refused) return;
  // A client whose connect failed stays until the next start; each request it drops says so again.
  if (const SocketClient* client = sockets->getClient(); client != nullptr && client->connectFailed()) {
    // The event is queued, not handled here, so its handler runs in a later dispatch and not in
    // the middle of the caller's request.
    send(msg::NetConnectFailed, text("str_error_20000", "不能与服务器建立连接，请检查网络设置！"));
  }
}

namespace {

template <class T>
std::string bodyOf(const std::map<std::string, T>& fields) {
  // The empty body has no line feed, unlike the one built below.
  if (fields.empty()) return "{}";
  engine::JsonObject body;
  for (const auto& [key, value] : fields) {
    if constexpr (std::is_same_v<T, unsigned long long>) {
      // std::uint64_t may be a different type of the same width, such as unsigned long, so the
      // value is converted explicitly to the type the JSON object is given.
      body.set(key, static_cast<std::uint64_t>(value));
    } else {
      body.set(key, value);
    }
  }
  return body.dump() + "\n";
}

}  // namespace

template <class T>
void KvNetworkMgr::sendMessage(int messageId, std::map<std::string, T>& fields, Handler handler, bool showLoading) {
  const std::string body = bodyOf(fields);
  if (showLoading) KvLoading::create();
  // The handler is in place before the text goes out, so a reply cannot find its id without one.
  // An id has a single slot: a second request with the same id before the first reply takes over
  // that reply too.
  registerHandler(messageId, std::move(handler));
  sendMessage(body.c_str(), messageId);
}

template <class T>
void KvNetworkMgr::sendMessage(int messageId, std::map<std::string, T>& fields, const HandlerFunction& handler,
                               bool showLoading) {
  // A plain function gets no owner, so it runs until it is replaced or unregistered; whatever it
  // captures must live that long.
  sendMessage(messageId, fields, Handler(handler), showLoading);
}

// The template bodies are in this source file, so callers elsewhere can link only to the types
// instantiated here. A new field type needs a line for each of the two handler forms.
template void KvNetworkMgr::sendMessage<int>(int, std::map<std::string, int>&, Handler, bool);
template void KvNetworkMgr::sendMessage<unsigned long long>(int, std::map<std::string, unsigned long long>&, Handler,
                                                            bool);
template void KvNetworkMgr::sendMessage<std::string>(int, std::map<std::string, std::string>&, Handler, bool);
template void KvNetworkMgr::sendMessage<unsigned int>(int, std::map<std::string, unsigned int>&, Handler, bool);
template void KvNetworkMgr::sendMessage<int>(int, std::map<std::string, int>&, const HandlerFunction&, bool);
template void KvNetworkMgr::sendMessage<unsigned long long>(int, std::map<std::string, unsigned long long>&,
                                                            const HandlerFunction&, bool);
template void KvNetworkMgr::sendMessage<std::string>(int, std::map<std::string, std::string>&, const HandlerFunction&,
                                                     bool);
template void KvNetworkMgr::sendMessage<unsigned int>(int, std::map<std::string, unsigned int>&, const HandlerFunction&,
                                                      bool);

void KvNetworkMgr::send(int messageId, std::string text) {
  {
    // The lock ends before the post. std::mutex is not recursive, and the dispatch takes the same
    // one.
    std::lock_guard lock(queueMutex_);
    queue_.push_back({messageId, std::move(text)});
  }
  engine::scheduler().post([this] { dispatchResponseCallbacks(); });
}

void KvNetworkMgr::dispatchResponseCallbacks() {
  PostMessage message;
  {
    std::lock_guard lock(queueMutex_);
    // Each send posts one dispatch, but removeMessage takes out a message without its dispatch.
    // After two sends and one removal, the second dispatch finds the queue empty.
    if (queue_.empty()) return;
    message = std::move(queue_.front());
    queue_.pop_front();
  }
  // Storing comes first because handlers such as heartBreakCB read the reply from the data
  // manager, not from their argument. A message without a handler is stored as well.
  KvDataMgr::getInstance()->setMessageDataByID(message.messageId, message.text);

  const auto found = handlers_.find(message.messageId);
  if (found == handlers_.end()) return;
  if (!found->second) {
    // Its owner has gone: the registration goes with it.
    handlers_.erase(found);
    return;
  }
  // A copy runs, so the handler may replace or remove its own registration; no lock is held.
  const Handler handler = found->second;
  handler(message.messageId, std::move(message.text));
}

bool KvNetworkMgr::removeMessage(int messageId) {
  std::lock_guard lock(queueMutex_);
  const auto found = std::find_if(queue_.begin(), queue_.end(),
                                  [messageId](const PostMessage& message) { return message.messageId == messageId; });
  if (found == queue_.end()) return false;
  queue_.erase(found);
  return true;
}

std::size_t KvNetworkMgr::pendingCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void KvNetworkMgr::startSocket(std::string host, int port) {
  // No failure of the client that this start replaces (one per request it dropped) may reach the new link's screen.
  while (removeMessage(msg::NetConnectFailed)) {
  }
  removeMessage(msg::NetRecvFailed);
  removeMessage(msg::NetSendFailed);
  removeMessage(msg::NetSelectFailed);
  // The client starts only after the queue has been cleared; the other way round, a failure of the
  // new client could be removed with the old ones.
  SocketManager::getInstance()->startSocket(std::move(host), port);
}

void KvNetworkMgr::stopSocket() { SocketManager::getInstance()->stopSocket(); }
