/*
 * Packs pictures onto one texture in rows and writes a property list of where each one landed.
 * Sheet::build first fixes every rectangle, because the texture can be created only when its final
 * width and height are known. A second pass, in name order, then draws each frame and writes its
 * entry. Both passes address frames by their index in frames_, so the two sort orders can differ.
 */
#include "pack/sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace pack {

namespace {

constexpr int Padding = 2;
constexpr int MaxWidth = 1024;

std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // Escaping one character at a time never escapes its own output: "a&b" becomes "a&amp;b".
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

void Sheet::add(std::string frameName, Surface picture) {
  frames_.emplace_back(std::move(frameName), std::move(picture));
}

Sheet::Files Sheet::build(const std::string& textureName) const {
  std::vector<std::size_t> order(frames_.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (frames_[a].second->h != frames_[b].second->h) return frames_[a].second->h > frames_[b].second->h;
    return frames_[a].first < frames_[b].first;
  });
  int widest = 0;
  for (const auto& frame : frames_) widest = std::max(widest, frame.second->w);
  // A frame wider than MaxWidth raises the limit so that it still fits between its margins: 1500
  // pixels give 1504.
  const int limit = std::max(MaxWidth, widest + 2 * Padding);

  std::vector<SDL_Rect> places(frames_.size());
  int x = Padding, y = Padding, shelf = 0, width = 0;
  for (std::size_t index : order) {
    const SDL_Surface* picture = frames_[index].second.get();
    if (x + picture->w + Padding > limit) {
      x = Padding;
      y += shelf + Padding;
      shelf = 0;
    }
    places[index] = {x, y, picture->w, picture->h};
    x += picture->w + Padding;
    // x is already past the right-hand padding, so width includes the margin.
    width = std::max(width, x);
    shelf = std::max(shelf, picture->h);
  }
  const int height = y + shelf + Padding;

  Surface texture = newSurface(width, height);
  std::string list = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
      "  <key>texture</key><string>{}</string>\n  <key>frames</key>\n  <dict>\n",
      escapeXml(textureName));
  std::vector<std::size_t> byName(frames_.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(),
            [&](std::size_t a, std::size_t b) { return frames_[a].first < frames_[b].first; });
  for (std::size_t index : byName) {
    SDL_Surface* picture = frames_[index].second.get();
    SDL_Rect place = places[index];
    // Copies pixels with their alpha unchanged instead of blending them into the texture. The
    // setting stays on the stored picture, although build is const.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(picture, nullptr, texture.get(), &place);
    list += fmt::format("    <key>{}</key><string>{} {} {} {}</string>\n", escapeXml(frames_[index].first), place.x,
                        place.y, place.w, place.h);
  }
  list += "  </dict>\n</dict>\n</plist>\n";
  return {encodePng(texture.get()), list};
}

}  // namespace pack
