#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pack {

/// A colour of the palette, with its alpha.
struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  /// "#rrggbb", for SVG.
  std::string hex() const;
  /// This colour moved towards another by t (0 keeps it, 1 gives the other); alpha stays.
  Color mix(Color other, double t) const;
  Color lighter(double t) const { return mix({255, 255, 255, a}, t); }
  Color darker(double t) const { return mix({0, 0, 0, a}, t); }
};

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// A transparent 32-bit picture.
Surface newSurface(int width, int height);
/// Draws an SVG document at the size it declares.
Surface rasterise(const std::string& svg);
/// Copies `source` onto `target`, blending, with its centre at (cx, cy) and scaled to fit `box` square pixels
/// (0 keeps the size).
void paste(SDL_Surface* source, SDL_Surface* target, int cx, int cy, int box = 0);
/// The PNG file of a picture.
std::vector<std::uint8_t> encodePng(SDL_Surface* surface);

/// The two typefaces of the pack: the Chinese text face and the colour emoji face, opened once.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  TTF_Font* text(int size);
  TTF_Font* emoji();
  /// Text in `color` with an outline of `outline` pixels in `edge`; null when nothing can be drawn.
  Surface renderText(const std::string& utf8, int size, Color color, int outline, Color edge);
  /// One emoji glyph sequence in colour; fails when the face lacks its first code point.
  Surface renderEmoji(const std::string& utf8);

 private:
  std::map<int, TTF_Font*> text_;
  TTF_Font* emoji_ = nullptr;
};

}  // namespace pack
