#pragma once

#include <map>
#include <string>

#include "pack/canvas.h"

namespace pack {

/// The game's one palette: named colours read from a text file of `name #rrggbb[aa]` lines.
class Palette {
 public:
  static Palette read(const std::string& path);

  /// A palette name or a literal "#rrggbb" / "#rrggbbaa"; throws a message naming the unknown colour.
  Color get(const std::string& name) const;

 private:
  std::map<std::string, Color> colors_;
};

/// Parses "#rrggbb" or "#rrggbbaa"; false when the text is neither.
bool parseHexColor(const std::string& text, Color& color);

}  // namespace pack
