#include <string>

#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "framework/facade.h"
#include "net/network_mgr.h"
#include "ui/popups/pop_up.h"

namespace {

/// The player's guild is gone: the guild screens hear it, and the chat leaves the guild's group.
void leaveGuild(const char* toast) {
  KvPopUp::show(toast);
  // TODO: KvChatMgr::getInstance()->leaveGroup();
  if (KORVE::Facade* facade = KORVE::Facade::getInstance()) {
    facade->sendNotification(note::V2M_Army_Start_Manager_Dismiss_CB, nullptr, "");
  }
}

}  // namespace

void KvNetworkMgr::serverKickOff(int, std::string) {
  // TODO: KvSceneController::getInstance()->kickOffByServer();
}

void KvNetworkMgr::serverPopMessage(int, std::string text) { KvDataMgr::getInstance()->setPopMessage(std::move(text)); }

void KvNetworkMgr::heroEvolveDown(int messageId, std::string) {
  // TODO: KvSceneController::getInstance()->heroEvolveDown(messageId);
  static_cast<void>(messageId);
}

void KvNetworkMgr::cardEvolveDown(int messageId, std::string text) {
  // TODO: KvSceneController::getInstance()->cardEvolveDown(messageId, text);
  static_cast<void>(messageId);
  static_cast<void>(text);
}

void KvNetworkMgr::cardCompondDown(int messageId, std::string text) {
  // TODO: KvSceneController::getInstance()->cardCompondDown(messageId, text);
  static_cast<void>(messageId);
  static_cast<void>(text);
}

void KvNetworkMgr::newTaskComplete(int, std::string) {
  // TODO: KvSceneController::getInstance()->newTaskComplete();
}

void KvNetworkMgr::armyDismiss(int, std::string) { leaveGuild("军团解散!"); }

void KvNetworkMgr::armyKick(int, std::string) { leaveGuild("被踢出军团!"); }
