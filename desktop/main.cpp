// The desktop host: reads its settings from the environment, opens the window and runs the game in it.

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_application.h"
#include "app/scenes/splash.h"
#include "host_settings.h"
#include "kits/chat_kit.h"
#include "net/account_login.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/core/log.h"
#include "platform/engine/drawing/fonts.h"
#include "platform/engine/files/files.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/update/resource_update.h"
#include "share_kit_host.h"
#include "window_host.h"

namespace {

using korve::desktop::HostSettings;

/// The servers' address and ports from KORVE_HOST, KORVE_ACCOUNT_PORT and KORVE_RESOURCE_PORT.
void pointAtServers() {
  const char* host = std::getenv("KORVE_HOST");
  const std::string address = host != nullptr && *host != 0 ? host : "127.0.0.1";
  const char* account = std::getenv("KORVE_ACCOUNT_PORT");
  KvAccountServer::set(address, account != nullptr && *account != 0 ? account : "5005");
  const char* resource = std::getenv("KORVE_RESOURCE_PORT");
  const int resourcePort = resource != nullptr ? std::atoi(resource) : 0;
  KvResourceServer::set(address, resourcePort > 0 && resourcePort < 65536 ? resourcePort : 1212);
}

/// The desktop has no chat service: the stand-in kit, with its scripted players, takes its place.
void installChatKit() { sandbox::installStandInChatKit(); }

int fail(const std::string& problem) {
  std::fprintf(stderr, "korve: %s\n", problem.c_str());
  return 1;
}

/// What the game cannot start without, before any window opens; empty when all is there.
std::string missingFiles(const HostSettings& settings) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(settings.resources, error) || fs::is_empty(settings.resources, error)) {
    return "no resources in " + settings.resources + " (build the project, or set KORVE_RESOURCES)";
  }
  const std::string font = engine::getFontPath();
  if (!std::ifstream(font, std::ios::binary).good()) {
    return "the font " + font + " is missing (install fonts-wqy-microhei)";
  }
  fs::create_directories(settings.dataDir, error);
  if (!fs::is_directory(settings.dataDir, error)) {
    return "cannot make the data folder " + settings.dataDir + " (set KORVE_DATA_DIR)";
  }
  return {};
}

/// KORVE_WINDOW, or the largest picture of 2:3 that fits the screen.
std::pair<int, int> pictureSize(const HostSettings& settings) {
  if (settings.window) return *settings.window;
  SDL_Rect usable{0, 0, 640, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  return korve::desktop::fitProportions(usable.w, usable.h, 2, 3);
}

}  // namespace

int main(int, char**) {
  std::string problem;
  const std::optional<HostSettings> settings = korve::desktop::readHostSettings(problem);
  if (!settings) return fail(problem);
  problem = missingFiles(*settings);
  if (!problem.empty()) return fail(problem);

  // Touches arrive as fingers only, not also as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // Probing for a display that is not there makes the display libraries talk on standard error.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    return fail("no display to open a window on (is DISPLAY set?)");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("no display to open a window on (") + SDL_GetError() + ")");
  }
  // Without a display SDL falls back to drivers that show nothing; only a user who asks for one gets it.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_Quit();
    return fail("no display to open a window on (is DISPLAY set?)");
  }

  const auto [width, height] = pictureSize(*settings);
  std::unique_ptr<korve::desktop::WindowHost> host = korve::desktop::WindowHost::open(width, height, problem);
  if (!host) {
    SDL_Quit();
    return fail(problem);
  }

  engine::files().setResourceRoot(settings->resources);
  engine::files().setWritablePath(settings->dataDir);
  // A resource update installed by an earlier run comes before the packed files.
  engine::ResourceUpdate::useInstalled(settings->dataDir);
  pointAtServers();
  korve::desktop::installShareKit();
  installChatKit();
  // Without a sound card the game runs silent.
  engine::audio().open();

  engine::stage().setFrameSize(host->pictureSize());
  GameApplication& application = *createApplicationInstance();
  int status = 0;
  if (application.startUp()) {
    host->run(application);
  } else {
    status = fail("the first scene could not be made");
  }

  korve::desktop::removeShareKit();
  engine::stage().shutDown();
  engine::audio().close();
  host.reset();
  SDL_Quit();
  return status;
}
