/*
 * Draws a set of characters into one texture and describes where they lie in JSON. The text is
 * first split into code points, then each distinct character is rendered through Fonts, laid out
 * in rows, and copied into the texture as its table entry is written. The three later loops share
 * the order of the glyph list: place i belongs to glyph i, so neither list may be sorted or
 * filtered alone.
 */
#include "pack/bitmap_font.h"

#include <fmt/format.h>
#include <json/json.h>

#include <algorithm>

namespace pack {

namespace {

// Splits UTF-8 text into its characters, each with its code point.
std::vector<std::pair<std::uint32_t, std::string>> characters(const std::string& text) {
  std::vector<std::pair<std::uint32_t, std::string>> result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, and the mask below keeps its payload bits. For E4 B8 AD the
    // length is 3 and the mask 0x0f, so the point grows from 0x4 to 0x138 to 0x4E2D.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    const std::string piece = text.substr(i, length);
    std::uint32_t point = length == 1 ? lead : lead & (0x3f >> (length - 1));
    for (std::size_t k = 1; k < piece.size(); ++k) point = (point << 6) | (static_cast<unsigned char>(piece[k]) & 0x3f);
    result.emplace_back(point, piece);
    i += length;
  }
  return result;
}

}  // namespace

BitmapFont makeBitmapFont(Recipe& recipe, const Palette& palette, Fonts& fonts, const std::string& textureName) {
  const int size = recipe.number("size", 32);
  const int outline = recipe.number("outline", 2);
  const Color ink = palette.get(recipe.text("color", "gold"));
  const Color edge = palette.get(recipe.text("edge", "ink"));
  const auto chars = characters(recipe.required("chars"));
  TTF_Font* face = fonts.text(size);

  std::vector<std::pair<std::uint32_t, Surface>> glyphs;
  for (const auto& [point, piece] : chars) {
    // A character repeated in the text gets one glyph, since the JSON table is keyed by code
    // point.
    if (std::any_of(glyphs.begin(), glyphs.end(), [p = point](const auto& g) { return g.first == p; })) continue;
    if (!TTF_GlyphIsProvided32(face, point))
      recipe.fail(fmt::format("the Chinese font has no glyph for \"{}\"", piece));
    glyphs.emplace_back(point, fonts.renderText(piece, size, ink, outline, edge));
  }

  constexpr int Padding = 2, Width = 512;
  int x = Padding, y = Padding, shelf = 0;
  std::vector<SDL_Rect> places;
  for (const auto& [point, glyph] : glyphs) {
    // Glyphs fill a row from the left until the next would cross the right margin. The next row
    // starts below the tallest glyph of this one, which is what shelf tracks.
    if (x + glyph->w + Padding > Width) {
      x = Padding;
      y += shelf + Padding;
      shelf = 0;
    }
    places.push_back({x, y, glyph->w, glyph->h});
    x += glyph->w + Padding;
    shelf = std::max(shelf, glyph->h);
  }
  // The height is known only now, once the last row has its tallest glyph.
  Surface texture = newSurface(Width, y + shelf + Padding);

  Json::Value description;
  description["texture"] = textureName;
  description["lineHeight"] = TTF_FontLineSkip(face) + 2 * outline;
  description["base"] = TTF_FontAscent(face) + outline;
  Json::Value& table = description["glyphs"];
  table = Json::objectValue;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    SDL_Surface* glyph = glyphs[i].second.get();
    // Without blending, the copy carries colour and alpha over unchanged. Blending onto the
    // transparent texture would darken the soft edges.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyph, nullptr, texture.get(), &places[i]);
    int advance = 0;
    TTF_GlyphMetrics32(face, glyphs[i].first, nullptr, nullptr, nullptr, nullptr, &advance);
    Json::Value entry(Json::arrayValue);
    // The order is fixed: x, y, width, height, two zeros, then the advance widened by the outline.
    for (int value : {places[i].x, places[i].y, places[i].w, places[i].h, 0, 0, advance + outline}) entry.append(value);
    table[std::to_string(glyphs[i].first)] = entry;
  }
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return {encodePng(texture.get()), Json::writeString(writer, description) + "\n"};
}

}  // namespace pack
