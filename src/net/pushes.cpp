/*
 * Passes server pushes on to the parts of the game that act on them. Most go to KvSceneController
 * and the pop message is kept in KvDataMgr, while the two guild pushes share leaveGuild and differ
 * only in their toast.
 */
#include <string>

#include "app/scenes/scene_controller.h"
#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "framework/facade.h"
#include "net/network_mgr.h"
#include "social/chat/chat_mgr.h"
#include "ui/popups/pop_up.h"

namespace {

/// The player's guild is gone: the guild screens hear it, and the chat leaves the guild's group.
void leaveGuild(const char* toast) {
  KvPopUp::show(toast);
  KvChatMgr::getInstance()->leaveGroup();
  // Without a facade only the notification is left out; the toast and the leaving of the chat
  // group have already been done.
  if (KORVE::Facade* facade = KORVE::Facade::getInstance()) {
    facade->sendNotification(note::V2M_Army_Start_Manager_Dismiss_CB, nullptr, "");
  }
}

}  // namespace

void KvNetworkMgr::serverKickOff(int, std::string) { KvSceneController::getInstance()->kickOffByServer(); }

void KvNetworkMgr::serverPopMessage(int, std::string text) { KvDataMgr::getInstance()->setPopMessage(std::move(text)); }

// Only the id goes on. The text can still be read from KvDataMgr, where the dispatch stored it
// under this id.
void KvNetworkMgr::heroEvolveDown(int messageId, std::string) {
  KvSceneController::getInstance()->heroEvolveDown(messageId);
}

void KvNetworkMgr::cardEvolveDown(int messageId, std::string text) {
  KvSceneController::getInstance()->cardEvolveDown(messageId, std::move(text));
}

void KvNetworkMgr::cardCompondDown(int messageId, std::string text) {
  KvSceneController::getInstance()->cardCompondDown(messageId, std::move(text));
}

void KvNetworkMgr::newTaskComplete(int messageId, std::string text) {
  KvSceneController::getInstance()->newTaskComplete(messageId, std::move(text));
}

void KvNetworkMgr::armyDismiss(int, std::string) { leaveGuild("军团解散!"); }

void KvNetworkMgr::armyKick(int, std::string) { leaveGuild("被踢出军团!"); }
