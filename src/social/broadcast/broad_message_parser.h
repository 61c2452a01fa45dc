#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/geometry.h"

/// One coloured run of a broadcast as the marquee shows it.
struct KvBroadPiece {
  /// Numbered from 0 in the order shown.
  int tag = 0;
  std::string text;
  engine::Color color = engine::White;
  float fontSize = 26;
  std::uint8_t opacity = 255;

  bool operator==(const KvBroadPiece&) const = default;
};

/// Turns the JSON text of one server-wide broadcast (push 10001) into the coloured pieces of the marquee. Names and
/// free texts are written by players: they are only ever shown, cut to a sensible length and stripped of bytes that
/// are no text, and never used as a format.
class KvBroadMessageParser {
 public:
  /// Broadcast kinds, the "type" of the JSON.
  enum Type : int {
    VipLevel = 1,
    CardDrawn = 2,
    CardCompounded = 3,
    HeroEvolved = 4,
    CardEvolved = 5,
    SkillDrawn = 6,
    ArenaWin = 7,
    PlayerText = 8,
    SystemText = 9,
    TenCardsDrawn = 10,
  };
  static constexpr float FontSize = 26;
  /// The most characters shown of one text that a player wrote; a longer one ends in "...".
  static constexpr std::size_t MaxPlayerCharacters = 120;

  static KvBroadMessageParser* getInstance();

  /// The pieces of one broadcast; none for a text that is not a JSON object and for a type outside 1 to 10. Keys of
  /// a wrong JSON type read as missing, and the pieces of a card or skill that the tables lack are left out.
  std::vector<KvBroadPiece> parseContent(std::string_view text) const;
};
