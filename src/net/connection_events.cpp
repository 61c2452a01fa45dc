#include <string>

#include "app/scenes/scene_controller.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "ui/layers/loading.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

/// One built-in handler: what runs for a push, a link event or a reply that no screen asked for.
struct BuiltInHandler {
  int messageId;
  void (KvNetworkMgr::*handler)(int, std::string);
};

// In the order of registration. 20004 is never posted and has none.
constexpr BuiltInHandler kBuiltInHandlers[] = {
    {msg::PushPopMessage, &KvNetworkMgr::serverPopMessage},
    {msg::PushKickOff, &KvNetworkMgr::serverKickOff},
    {msg::Restart1, &KvNetworkMgr::restartGame},
    {msg::NetConnectFailed, &KvNetworkMgr::hintToUser},
    {msg::NetPeerClosed, &KvNetworkMgr::restartGame},
    {msg::Restart2, &KvNetworkMgr::restartGame},
    {msg::Restart3, &KvNetworkMgr::restartGame},
    {msg::NetRecvFailed, &KvNetworkMgr::reconnectServer},
    {msg::NetSendFailed, &KvNetworkMgr::reconnectServer},
    {msg::NetSelectFailed, &KvNetworkMgr::reconnectServer},
    {msg::PushHeroEvolved, &KvNetworkMgr::heroEvolveDown},
    {msg::PushCardEvolved, &KvNetworkMgr::cardEvolveDown},
    {msg::PushCardCompounded, &KvNetworkMgr::cardCompondDown},
    {msg::PushTaskComplete, &KvNetworkMgr::newTaskComplete},
    {msg::Heartbeat, &KvNetworkMgr::heartBreakCB},
    {msg::DailySync, &KvNetworkMgr::syncWitherServer},
    {msg::PushGuildDismissed, &KvNetworkMgr::armyDismiss},
    {msg::PushGuildKicked, &KvNetworkMgr::armyKick},
};

}  // namespace

// Registering again replaces the same handlers, so the hub's start and the game-server login may both call this.
// KvSceneController::startLogin calls this too, before it starts the socket, so that link events of the first login,
// the role creation and the prologue have their handlers.
void KvNetworkMgr::registerExceptionHandler() {
  for (const BuiltInHandler& builtIn : kBuiltInHandlers) registerHandler(builtIn.messageId, this, builtIn.handler);
}

void KvNetworkMgr::reconnectServer(int, std::string) { KvSceneController::getInstance()->reconnect(); }

void KvNetworkMgr::restartGame(int, std::string text) {
  KvSceneController::getInstance()->restartGame(std::move(text));
}

void KvNetworkMgr::hintToUser(int messageId, std::string) {
  if (messageId != msg::NetConnectFailed) return;
  // The overlay goes too: the failed client drops every request, so nothing would ever remove it. Each request that
  // it drops brings this event back, so the player is told again; nothing retries by itself.
  KvLoading::remove(TAG_LOADING);
  KvLoading::remove(TAG_PURCHASE_LOADING);
  KvPopUp::show(text("str_error_20000", "不能与服务器建立连接，请检查网络设置！"));
}

void KvNetworkMgr::serverShutDown(int, std::string) { KvSceneController::getInstance()->serverShutDown(); }
