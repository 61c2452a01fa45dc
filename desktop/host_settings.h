#pragma once

#include <optional>
#include <string>

namespace korve::desktop {

/// What the desktop host takes from the environment; the game has no command line.
struct HostSettings {
  /// The packaged resources: KORVE_RESOURCES, else the resources folder beside the program's bin/.
  std::string resources;
  /// The player's own files: KORVE_DATA_DIR, else korve in the user's data folder.
  std::string dataDir;
  /// The picture's size in pixels: KORVE_WINDOW such as "640x960"; unset, the host fits one to the screen.
  std::optional<std::pair<int, int>> window;
};

/// Nothing, with `problem` set, when a variable holds something unusable.
std::optional<HostSettings> readHostSettings(std::string& problem);

/// "640x960" as a width and a height, both above 0.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);

/// The largest size of the given proportions (width over height) that fits in the given area.
std::pair<int, int> fitProportions(int areaWidth, int areaHeight, int ratioWidth, int ratioHeight);

}  // namespace korve::desktop
