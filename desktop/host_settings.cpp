/*
 * Turns environment variables into the host's settings and works out picture sizes.
 * readHostSettings looks at each variable first and falls back to a folder found through SDL or
 * the user's home. A window size that cannot be parsed ends the read with a message, while an
 * unset one leaves the field empty for the caller to fill, for which fitProportions is there.
 */
#include "host_settings.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace korve::desktop {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads the same as an empty one, so both lead to the fallback.
  return value ? value : "";
}

std::string programFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "./";
  SDL_free(base);
  return folder;
}

std::string userDataFolder() {
  std::string root = environment("XDG_DATA_HOME");
  if (root.empty()) {
    const std::string home = environment("HOME");
    root = (home.empty() ? std::string(".") : home) + "/.local/share";
  }
  return root + "/korve";
}

}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  int width = 0;
  int height = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars skips no spaces and stops at the first character that is no digit, so the end
  // checks turn away "640x960x2", whose height stops at the second x.
  const auto [widthEnd, widthError] = std::from_chars(begin, begin + x, width);
  const auto [heightEnd, heightError] = std::from_chars(begin + x + 1, end, height);
  if (widthError != std::errc() || heightError != std::errc() || widthEnd != begin + x || heightEnd != end) {
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return std::nullopt;
  return std::pair{width, height};
}

std::pair<int, int> fitProportions(int areaWidth, int areaHeight, int ratioWidth, int ratioHeight) {
  int height = areaHeight;
  // At 2:3 an area of 600 by 1000 first gives 666 by 1000; that is too wide, so the size becomes
  // 600 by 900.
  int width = height * ratioWidth / ratioHeight;
  if (width > areaWidth) {
    width = areaWidth;
    height = width * ratioHeight / ratioWidth;
  }
  return {std::max(1, width), std::max(1, height)};
}

std::optional<HostSettings> readHostSettings(std::string& problem) {
  HostSettings settings;
  settings.resources = environment("KORVE_RESOURCES");
  if (settings.resources.empty()) settings.resources = programFolder() + "../resources";
  settings.dataDir = environment("KORVE_DATA_DIR");
  if (settings.dataDir.empty()) settings.dataDir = userDataFolder();

  const std::string window = environment("KORVE_WINDOW");
  if (!window.empty()) {
    settings.window = parseWindowSize(window);
    if (!settings.window) {
      problem = "KORVE_WINDOW must be a size such as 640x960, not \"" + window + "\"";
      return std::nullopt;
    }
  }
  return settings;
}

}  // namespace korve::desktop
