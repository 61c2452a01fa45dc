/*
 * Picks quality colours from a fixed table and formats durations and local clock times as text.
 */
#include "ui/colors.h"

#include <array>
#include <ctime>

#include "ui/text.h"

engine::Color getColorById(long qualityId) {
  static constexpr std::array<engine::Color, 6> kQualityColors = {{
      {255, 255, 255},
      {24, 245, 123},
      {0, 219, 255},
      {201, 20, 234},
      {255, 168, 0},
      {239, 25, 25},
  }};
  // Ids start at 1 and the table at 0, so id 6 reads index 5; this check keeps the index inside
  // the table.
  if (qualityId < 1 || qualityId > static_cast<long>(kQualityColors.size())) return {255, 255, 255};
  return kQualityColors[qualityId - 1];
}

std::string formatTime(int seconds) {
  // For example, 7384 seconds give 7384 / 3600 = 2, 184 / 60 = 3 and 4: "02:03:04".
  if (seconds >= 3600) return formatText("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return formatText("%02d:%02d", seconds / 60, seconds % 60);
}

std::string formatTime01(std::uint32_t epochSeconds) {
  const std::time_t moment = epochSeconds;
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) return formatText("%02d:%02d:%02d", 0, 0, 0);
  return formatText("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
}
