/*
 * Prepares the display at launch, then starts the game through a notification, and stops and
 * restarts the loop, music and timer as the application leaves and returns.
 */
#include "app/game_application.h"

#include <memory>
#include <string>
#include <vector>

#include "app/application_facade.h"
#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "net/network_mgr.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/core/log.h"
#include "platform/engine/files/files.h"
#include "ui/global_timer.h"

namespace {

constexpr engine::Size kDesignSize{640, 960};
/// Localised texts and pictures are found here, whatever the device's language.
constexpr char kLanguageFolder[] = "chinese";

}  // namespace

GameApplication* createApplicationInstance() {
  engine::logDebug("main: creating the application");
  // Built on the first call and kept until the program ends; the caller gets a plain pointer and
  // must not delete it.
  static std::unique_ptr<GameApplication> instance;
  if (!instance) instance = std::make_unique<GameApplication>();
  return instance.get();
}

engine::FitPolicy GameApplication::fitPolicyFor(engine::Size frame) {
  // A 640 by 1136 frame compares 1.0 with 1.18 and gets FixedWidth; 768 by 1024 compares 1.2 with
  // 1.07 and gets FixedHeight, as does an exact 640 by 960.
  return frame.width / kDesignSize.width < frame.height / kDesignSize.height ? engine::FitPolicy::FixedWidth
                                                                             : engine::FitPolicy::FixedHeight;
}

bool GameApplication::startUp() {
  engine::Stage& stage = engine::stage();

  std::vector<std::string> paths = engine::files().getSearchPaths();
  // Appended, so the paths already set keep their places ahead of it.
  paths.emplace_back(kLanguageFolder);
  engine::files().setSearchPaths(std::move(paths));

  stage.setDesignSize(kDesignSize, fitPolicyFor(stage.getFrameSize()));
  stage.setFrameInterval(1.0f / 60);

  // Sent last, since the splash needs the search paths and design size.
  KvApplicationFacade::getInstance()->sendNotification(note::V2M_App_StartGame, nullptr, "");
  return true;
}

void GameApplication::enterBackground() {
  KvGlobalTimer::getInstance()->pause();
  engine::stage().stopLoop();
  engine::audio().pauseMusic();
}

void GameApplication::enterForeground() {
  engine::stage().startLoop();
  engine::audio().resumeMusic();
  // An index of -1 skips the reconnect.
  if (KvDataMgr::getInstance()->getServerIndex() != -1) {
    KvNetworkMgr::getInstance()->reconnectServer(0, "");
  }
  KvGlobalTimer::getInstance()->resume();
}
