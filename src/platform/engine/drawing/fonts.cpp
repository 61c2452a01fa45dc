/*
 * Opens SDL_ttf fonts on demand and turns lines of text into white images whose alpha is the glyph
 * coverage. The fonts sit in one FontState behind its mutex and stay open until it is destroyed,
 * so pointers from systemFont outlast the lock and a change of path. measureText and renderText
 * take no lock. stampAlpha merges such images into a target.
 */
#include "platform/engine/drawing/fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

#include "platform/engine/core/log.h"
#include "platform/engine/render/image_file.h"

namespace engine {
namespace {

struct FontState {
  ~FontState() {
    for (const auto& [key, font] : open) TTF_CloseFont(font);
    // The fonts must be closed before the library shuts down.
    if (TTF_WasInit()) TTF_Quit();
  }

  std::mutex mutex;
  std::string path{DefaultFontPath};
  // Keyed by path, pixel size and outline; the outline belongs there because it is set on the font
  // itself.
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
  // Holds paths that would not open, so that each is tried and logged once.
  std::set<std::string> failed;
};

FontState& state() {
  static FontState fonts;
  return fonts;
}

}  // namespace

void setFontPath(std::string path) {
  const std::lock_guard lock(state().mutex);
  state().path = std::move(path);
}

std::string getFontPath() {
  const std::lock_guard lock(state().mutex);
  return state().path;
}

TTF_Font* systemFont(int pixelSize, int outline) {
  FontState& fonts = state();
  const std::lock_guard lock(fonts.mutex);
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (fonts.failed.insert("").second) logWarning("Text cannot be drawn: {}", TTF_GetError());
    return nullptr;
  }
  pixelSize = std::clamp(pixelSize, 1, 1000);
  const auto key = std::make_tuple(fonts.path, pixelSize, outline);
  if (auto found = fonts.open.find(key); found != fonts.open.end()) return found->second;
  if (fonts.failed.contains(fonts.path)) return nullptr;
  TTF_Font* font = TTF_OpenFont(fonts.path.c_str(), pixelSize);
  if (!font) {
    fonts.failed.insert(fonts.path);
    logBadResource(fonts.path, fmt::format("the font cannot be opened ({}); labels stay empty", TTF_GetError()));
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts.open[key] = font;
  return font;
}

float measureText(TTF_Font* font, std::string_view line) {
  if (!font || line.empty()) return 0;
  int width = 0;
  int height = 0;
  // A string_view need not end in a zero byte, which SDL_ttf expects.
  const std::string text(line);
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return float(width);
}

Image renderText(TTF_Font* font, std::string_view line) {
  if (!font || line.empty()) return {};
  const std::string text(line);
  Image image = takeSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  // Glyphs are white; only the coverage matters, and the node's colour tints it.
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
  }
  return image;
}

void stampAlpha(Image& target, const Image& source, int x, int y) {
  for (int row = 0; row < source.height; ++row) {
    const int ty = y + row;
    // Parts that fall outside the target are skipped, so x and y may be negative.
    if (ty < 0 || ty >= target.height) continue;
    for (int column = 0; column < source.width; ++column) {
      const int tx = x + column;
      if (tx < 0 || tx >= target.width) continue;
      // Four bytes a pixel, alpha last: row 1, column 2 of an image 10 wide is byte 51.
      const std::uint8_t alpha = source.pixels[(std::size_t(row) * source.width + column) * 4 + 3];
      std::uint8_t* pixel = &target.pixels[(std::size_t(ty) * target.width + tx) * 4];
      pixel[0] = pixel[1] = pixel[2] = 255;
      // The stronger coverage wins, so overlapping stamps do not add up: 100 and 180 give 180.
      pixel[3] = std::max(pixel[3], alpha);
    }
  }
}

}  // namespace engine
