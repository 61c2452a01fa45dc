#pragma once

#include <map>
#include <string>

#include "pack/canvas.h"
#include "pack/palette.h"
#include "pack/recipe.h"

namespace pack {

/// Draws the pictures of the recipes: SVG shapes with gradients, Chinese text and colour emoji, all in the palette.
class Art {
 public:
  Art(const Palette& palette, Fonts& fonts) : palette_(palette), fonts_(fonts) {}

  /// Whether `kind` names a picture generator.
  static bool draws(const std::string& kind);
  /// The picture of one recipe line; throws a message naming the line when it cannot be made.
  Surface draw(Recipe& recipe);

 private:
  using Generator = Surface (Art::*)(Recipe&);
  static const std::map<std::string, Generator>& generators();

  Surface panel(Recipe& recipe);
  Surface button(Recipe& recipe);
  Surface frame(Recipe& recipe);
  Surface cell(Recipe& recipe);
  Surface portrait(Recipe& recipe);
  Surface emoji(Recipe& recipe);
  Surface glow(Recipe& recipe);
  Surface spark(Recipe& recipe);
  Surface ring(Recipe& recipe);
  Surface spinner(Recipe& recipe);
  Surface dim(Recipe& recipe);
  Surface close(Recipe& recipe);
  Surface bar(Recipe& recipe);
  Surface banner(Recipe& recipe);
  Surface check(Recipe& recipe);
  Surface knob(Recipe& recipe);
  Surface landscape(Recipe& recipe);
  Surface slash(Recipe& recipe);
  Surface bolt(Recipe& recipe);
  Surface word(Recipe& recipe);

  /// An SVG document of the given size around `body`.
  static std::string svgDocument(int width, int height, const std::string& defs, const std::string& body);
  Color color(Recipe& recipe, const std::string& key, const std::string& fallback);
  void caption(Recipe& recipe, SDL_Surface* picture, int defaultSize, Color edge);

  const Palette& palette_;
  Fonts& fonts_;
};

}  // namespace pack
