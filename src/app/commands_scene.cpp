/*
 * Turns notifications into scene changes and into the start or stop of the guild-store countdown,
 * acting through the scene manager and the global timer and keeping no state here.
 */
#include "app/commands_scene.h"

#include "app/scene_mgr.h"
#include "ui/global_timer.h"

void KvCommandStartGame::execute(const KORVE::INotification& /*notification*/) { KvSceneMgr::launchSplash(); }

void KvCommandStartLogin::execute(const KORVE::INotification& /*notification*/) { KvSceneMgr::showLogin(1.0f); }

void KvCommandArmyStoreStartTimer::execute(const KORVE::INotification& notification) {
  const auto* seconds = static_cast<const int*>(notification.getContent());
  // A notification without content leaves the countdown untouched.
  if (seconds == nullptr) return;
  KvGlobalTimer::getInstance()->sendTimerEvent(KvGlobalTimer::ArmyStoreCountdown, static_cast<unsigned int>(*seconds));
}

void KvCommandArmyStoreStopTimer::execute(const KORVE::INotification& /*notification*/) {
  KvGlobalTimer::getInstance()->cancleTimerEvent(KvGlobalTimer::ArmyStoreCountdown);
}
