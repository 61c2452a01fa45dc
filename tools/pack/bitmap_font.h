#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pack/canvas.h"
#include "pack/palette.h"
#include "pack/recipe.h"

namespace pack {

/// A bitmap font made from the Chinese text face: one texture of glyphs and the JSON description of each.
struct BitmapFont {
  std::vector<std::uint8_t> png;
  std::string description;
};

/// Draws the characters of `chars=` at `size=` in `color=` with an `outline=` edge; `textureName` is the PNG's path
/// relative to the font's folder.
BitmapFont makeBitmapFont(Recipe& recipe, const Palette& palette, Fonts& fonts, const std::string& textureName);

}  // namespace pack
