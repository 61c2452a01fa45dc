/*
 * Reads named colours from a text file and resolves a name or hex literal to a Color. Both the
 * file reader and the lookup use parseHexColor, so a recipe may write whatever the palette file
 * may.
 */
#include "pack/palette.h"

#include <fstream>
#include <sstream>

#include "pack/recipe.h"

namespace pack {

bool parseHexColor(const std::string& text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts opaque and is replaced only by a fourth pair: #ff8000 fills three values,
  // #ff800080 all four.
  unsigned value[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const std::string pair = text.substr(1 + i * 2, 2);
    // std::stoul alone would accept a sign or leading space, so the digits are checked first.
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    value[i] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
  }
  color = {static_cast<std::uint8_t>(value[0]), static_cast<std::uint8_t>(value[1]),
           static_cast<std::uint8_t>(value[2]), static_cast<std::uint8_t>(value[3])};
  return true;
}

Palette Palette::read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw PackError(path + ": the palette cannot be read");
  Palette palette;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A comment needs # as the line's very first character.
    if (line.rfind('#', 0) == 0) continue;
    std::istringstream words(line);
    std::string name, value;
    if (!(words >> name)) continue;
    Color color;
    if (!(words >> value) || !parseHexColor(value, color)) {
      throw PackError(path + ":" + std::to_string(number) + ": expected `name #rrggbb`");
    }
    // A name given twice keeps its last colour.
    palette.colors_[name] = color;
  }
  return palette;
}

Color Palette::get(const std::string& name) const {
  Color color;
  // Literals are tried first, so they need no entry in the palette.
  if (parseHexColor(name, color)) return color;
  auto it = colors_.find(name);
  if (it == colors_.end()) throw PackError("the palette has no colour " + name);
  return it->second;
}

}  // namespace pack
