#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/core/callback.h"
#include "platform/engine/scene/node.h"

namespace engine {
class Http;
struct HttpResponse;
}  // namespace engine

/// The game's single door to the game server: the reply handlers by message id, the requests, and the hand-over of
/// every reply, push and link event from the socket threads to the engine thread, where each is stored in the data
/// manager under its id and then given to the id's handler. Also owns the built-in handlers of the link events,
/// pushes and heartbeat, and the account-server login.
///
/// Handlers are tied to an owner and never run once it has gone; an owner that goes takes only its own registration
/// with it, never a later one of the same id made by someone else.
class KvNetworkMgr : public engine::Node {
 public:
  using HandlerFunction = std::function<void(int messageId, std::string text)>;
  using Handler = engine::Callback<int, std::string>;
  using LoginResult = std::function<void(bool ok, int code, int clientVersion)>;

  /// One reply or event waiting for the engine thread.
  struct PostMessage {
    int messageId = 0;
    std::string text;
  };

  /// Created on first use, destroyed at process exit.
  static KvNetworkMgr* getInstance();

  KvNetworkMgr();
  ~KvNetworkMgr() override;

  // Handlers. A new registration of an id replaces the old one. Engine thread only.

  /// Runs until it is replaced or unregistered; for the manager's own handlers and owner-less callers.
  void registerHandler(int messageId, const HandlerFunction& handler);
  /// Runs only while its owner lives (a callback made without an owner runs until replaced).
  void registerHandler(int messageId, Handler handler);
  void registerHandler(int messageId, const engine::Object* owner, HandlerFunction handler) {
    registerHandler(messageId, Handler(owner, std::move(handler)));
  }
  /// `registerHandler(msg::Enhance, this, &KvEquipController::updateUI)`.
  template <class T>
  void registerHandler(int messageId, T* owner, void (T::*method)(int, std::string)) {
    registerHandler(messageId, Handler(owner, [owner, method](int id, std::string text) {
                      (owner->*method)(id, std::move(text));
                    }));
  }
  /// Removes the id's handler, whoever registered it; nothing when there is none.
  void unRegisterHandler(int messageId);
  /// Removes the id's handler only when `owner` registered it, so a later registration by someone else stays.
  void unRegisterHandler(int messageId, const engine::Object* owner);
  /// Whether the id has a handler whose owner (if any) still lives.
  bool hasHandler(int messageId) const;

  // Requests. Engine thread only.

  /// Hands a ready JSON text to the socket; dropped without a client. Registers and shows nothing. A request refused
  /// by a client whose connect failed queues event 20000 again.
  void sendMessage(const char* json, int messageId);
  /// Builds the body from the fields ("{}" when empty, else compact JSON ending in a line feed), shows the loading
  /// overlay when asked, registers the handler and sends. For T = int, unsigned long long, std::string, unsigned int.
  template <class T>
  void sendMessage(int messageId, std::map<std::string, T>& fields, const HandlerFunction& handler, bool showLoading);
  template <class T>
  void sendMessage(int messageId, std::map<std::string, T>& fields, Handler handler, bool showLoading);

  // The hand-over.

  /// Queues a reply or event and asks the engine thread to dispatch once. Any thread.
  void send(int messageId, std::string text);
  /// Dispatches the oldest queued message, if any: stores it, then calls its id's handler. Engine thread only.
  void dispatchResponseCallbacks();
  /// Takes the first queued message of that id out of the queue; false when there was none.
  bool removeMessage(int messageId);
  /// Number of messages waiting for dispatch.
  std::size_t pendingCount() const;

  // The socket.

  /// Drops one queued 20005, 20003 and 20001 each (late events of a stopped client), then starts a client.
  void startSocket(std::string host, int port);
  void stopSocket();
  void setCharacterName(const char*, int) {}

  // Link events, pushes, heartbeat and daily sync (connection_events.cpp, pushes.cpp, heartbeat.cpp).

  void registerExceptionHandler();
  void heartBreakCB(int messageId, std::string text);
  void startSyncWithServer();
  void syncWitherServer(int messageId, std::string text);
  void starHeartBreak();
  void heartBreakTimer(float elapsed);
  void reconnectServer(int messageId, std::string text);
  void restartGame(int messageId, std::string text);
  void hintToUser(int messageId, std::string text);
  void serverKickOff(int messageId, std::string text);
  void serverShutDown(int messageId, std::string text);
  void serverPopMessage(int messageId, std::string text);
  void heroEvolveDown(int messageId, std::string text);
  void cardEvolveDown(int messageId, std::string text);
  void cardCompondDown(int messageId, std::string text);
  void newTaskComplete(int messageId, std::string text);
  void armyDismiss(int messageId, std::string text);
  void armyKick(int messageId, std::string text);

  /// False while a daily sync is outstanding.
  bool isSynced() const { return synced_; }
  void setSynced(bool synced) { synced_ = synced; }

  // Account-server login (account_login.cpp).

  void userLogin(std::string account, std::string password);
  void userRegister(std::string account, std::string password);
  void httpRequestFinishedCallBack(engine::Node* sender, const engine::HttpResponse& response);

  /// Set by the login screen before each login or registration; called with its outcome.
  LoginResult loginResultCallback;

 private:
  mutable std::mutex queueMutex_;
  std::deque<PostMessage> queue_;
  std::map<int, Handler> handlers_;
  bool synced_ = true;
  std::unique_ptr<engine::Http> http_;
};
