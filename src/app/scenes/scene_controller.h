#pragma once

#include <string>

#include "platform/engine/core/object.h"
#include "ui/layers/message_cb.h"

/// The session: signs in to the chosen game server (101) and picks the next scene from the answer, reconnects a
/// lost link, restarts at the login scene, finishes the long actions that the server pushes, and loads the four
/// kinds of holdings for the screen that asks, from the data manager when they are already there.
class KvSceneController {
 public:
  static KvSceneController* getInstance();

  /// A first login to the server whose id is the data manager's server index.
  void startGame();
  /// Stops the link and signs in again with the same token, without an overlay.
  void reconnect();
  void startLogin();
  void loginMessageCallback(int messageId, std::string text);
  /// Back to the login scene with a fresh data manager; the text is not used.
  void restartGame(std::string text);

  // Pushes and link events that the network manager hands on.
  void kickOffByServer();
  void serverShutDown();
  void hintToUser(std::string text);
  void heroEvolveDown(int messageId);
  void cardEvolveDown(int messageId, std::string text);
  void cardCompondDown(int messageId, std::string text);
  void newTaskComplete(int messageId, std::string text);

  // Loaders: each answers `view->updateUI(id, "")` once the holdings are in the data manager.
  void getEquips(KvMessageCB* view);
  void getCards(KvMessageCB* view);
  void getEmployers(KvMessageCB* view);
  void getMatrixInfo(KvMessageCB* view);
  void getEquipsCB(int messageId, std::string text);
  void getCardsCB(int messageId, std::string text);
  void getEmployersCB(int messageId, std::string text);
  void getMatrixInfoCB(int messageId, std::string text);

  bool isReconnecting() const { return reconnecting_; }
  /// Counts the links started; a request sent on an earlier one was dropped with it.
  int getLinkCount() const { return linkCount_; }

 private:
  KvSceneController() = default;

  /// One loader: the holdings' bit, the id asked and the handler of its reply.
  void load(KvMessageCB* view, unsigned int bit, int messageId, void (KvSceneController::*handler)(int, std::string));
  /// Tells the view that asked last, unless it has gone since.
  void answerView(int messageId);
  /// The restart that kick-off, shut-down and the restart events share.
  void backToLogin();
  void showRestartPopup(const std::string& message);

  bool reconnecting_ = false;
  int linkCount_ = 0;
  KvMessageCB* view_ = nullptr;
  /// Set when the view is an engine object, so that a view gone while its reply was awaited is not called.
  engine::WeakRef<engine::Object> viewLife_;
  bool viewIsObject_ = false;
};
