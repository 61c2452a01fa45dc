/*
 * Wraps SDL, SDL_image and SDL_ttf for the pack tools: it makes, loads, scales, joins and encodes
 * pictures, and renders text and emoji. Pictures travel as owning Surface handles, and what the
 * loaders and font calls return is first brought to ARGB8888 by toArgb. Fonts keeps the opened
 * faces for its whole life, so the raw font pointers it hands out are borrowed and end with it.
 * Failures of the libraries come out as PackError with the library's own message.
 */
#include "pack/canvas.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "pack/recipe.h"

namespace pack {

namespace {

constexpr const char* TextFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* EmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The colour emoji face holds bitmaps of this one size.
constexpr int EmojiSize = 109;

// Returns 0 for empty text or a sequence cut short, which renderEmoji treats as a missing glyph.
// F0 9F 98 80 goes through 0, 0x1F and 0x7D8 to 0x1F600.
std::uint32_t firstCodePoint(const std::string& utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  if (utf8.empty()) return 0;
  if (s[0] < 0x80) return s[0];
  const int length = s[0] >= 0xf0 ? 4 : s[0] >= 0xe0 ? 3 : 2;
  if (static_cast<int>(utf8.size()) < length) return 0;
  std::uint32_t point = s[0] & (0x3f >> (length - 1));
  for (int i = 1; i < length; ++i) point = (point << 6) | (s[i] & 0x3f);
  return point;
}

// Takes ownership of the argument and frees it even when the conversion fails. Null passes
// through, so callers test the result once for both steps.
Surface toArgb(SDL_Surface* surface) {
  if (!surface) return nullptr;
  Surface converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(surface);
  return converted;
}

// The return value counts items, not bytes, as SDL expects of a write callback.
std::int64_t writeToVector(SDL_RWops* ops, const void* data, std::size_t size, std::size_t count) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(ops->hidden.unknown.data1);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size * count);
  return static_cast<std::int64_t>(count);
}

}  // namespace

std::string Color::hex() const { return fmt::format("#{:02x}{:02x}{:02x}", r, g, b); }

Color Color::mix(Color other, double t) const {
  auto blend = [t](std::uint8_t from, std::uint8_t to) {
    // The difference is taken as int, so it may be negative: from 200 to 100 at t = 0.25 gives
    // 175. Keep t within 0 to 1, or the result can leave the range of a byte.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {blend(r, other.r), blend(g, other.g), blend(b, other.b), a};
}

Surface newSurface(int width, int height) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw PackError(fmt::format("cannot make a {}x{} picture: {}", width, height, SDL_GetError()));
  SDL_FillRect(surface.get(), nullptr, 0);
  return surface;
}

Surface rasterise(const std::string& svg) {
  // The stream reads straight from the string's buffer without copying it, so svg must live until
  // the load is done. The loader leaves the stream open, hence the close below.
  SDL_RWops* ops = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  Surface surface = toArgb(IMG_LoadSVG_RW(ops));
  SDL_RWclose(ops);
  if (!surface) throw PackError(std::string("the SVG drawing failed: ") + IMG_GetError());
  return surface;
}

void paste(SDL_Surface* source, SDL_Surface* target, int cx, int cy, int box) {
  if (!source) return;
  int width = source->w;
  int height = source->h;
  if (box > 0) {
    // The smaller ratio keeps the proportions: 200x100 in a box of 50 scales by 0.25 to 50x25.
    // Pictures smaller than the box are enlarged, and a very thin one keeps at least one pixel.
    const double scale = std::min(static_cast<double>(box) / width, static_cast<double>(box) / height);
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
  }
  SDL_Rect where{cx - width / 2, cy - height / 2, width, height};
  if (width == source->w && height == source->h) {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(source, nullptr, target, &where);
    return;
  }
  // Smooth scaling first, then an ordinary blended copy.
  Surface scaled = newSurface(width, height);
  // The stretch needs both pictures in the same 32-bit format, and the target is ARGB8888. The
  // converted copy stays owned here until the function ends, while argb merely points at it or at
  // the source.
  SDL_Surface* argb = source;
  Surface converted;
  if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
    argb = converted.get();
  }
  SDL_SoftStretchLinear(argb, nullptr, scaled.get(), nullptr);
  SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(scaled.get(), nullptr, target, &where);
}

std::vector<std::uint8_t> encodePng(SDL_Surface* surface) {
  std::vector<std::uint8_t> bytes;
  // A write-only stream that appends to the vector. Size, seek and read are stubs, so whatever is
  // saved through it must be written from front to back.
  SDL_RWops* ops = SDL_AllocRW();
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->hidden.unknown.data1 = &bytes;
  ops->size = [](SDL_RWops*) -> Sint64 { return -1; };
  ops->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    return static_cast<size_t>(writeToVector(self, data, size, count));
  };
  ops->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  // The final 1 hands the stream to SDL_image, which closes it and so runs the close callback that
  // frees it. Freeing it here as well would be a double free.
  if (IMG_SavePNG_RW(surface, ops, 1) != 0) throw PackError(std::string("PNG encoding failed: ") + IMG_GetError());
  return bytes;
}

Fonts::Fonts() {
  if (TTF_Init() != 0) throw PackError(std::string("the font library does not start: ") + TTF_GetError());
}

Fonts::~Fonts() {
  // The faces must be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : text_) TTF_CloseFont(font);
  if (emoji_) TTF_CloseFont(emoji_);
  TTF_Quit();
}

TTF_Font* Fonts::text(int size) {
  // A size seen for the first time gets a null entry, which is then filled. Later calls return the
  // same face, so a setting changed on it is seen by everyone using that size.
  auto& font = text_[size];
  if (!font) {
    font = TTF_OpenFont(TextFontPath, size);
    if (!font) throw PackError(fmt::format("the Chinese font {} cannot be opened: {}", TextFontPath, TTF_GetError()));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  return font;
}

TTF_Font* Fonts::emoji() {
  if (!emoji_) {
    emoji_ = TTF_OpenFont(EmojiFontPath, EmojiSize);
    if (!emoji_) throw PackError(fmt::format("the emoji font {} cannot be opened: {}", EmojiFontPath, TTF_GetError()));
  }
  return emoji_;
}

Surface Fonts::renderText(const std::string& utf8, int size, Color color, int outline, Color edge) {
  if (utf8.empty()) return nullptr;
  TTF_Font* font = text(size);
  // The outline is a setting of the shared face, so it is cleared before the inner text and again
  // after the outer one. makeBitmapFont reads its metrics from this same face and needs them
  // without an outline.
  TTF_SetFontOutline(font, 0);
  Surface inner = toArgb(TTF_RenderUTF8_Blended(font, utf8.c_str(), {color.r, color.g, color.b, color.a}));
  if (!inner) throw PackError(fmt::format("the text \"{}\" cannot be drawn: {}", utf8, TTF_GetError()));
  if (outline <= 0) return inner;
  TTF_SetFontOutline(font, outline);
  Surface outer = toArgb(TTF_RenderUTF8_Blended(font, utf8.c_str(), {edge.r, edge.g, edge.b, edge.a}));
  TTF_SetFontOutline(font, 0);
  if (!outer) throw PackError(fmt::format("the text \"{}\" cannot be drawn: {}", utf8, TTF_GetError()));
  // The outlined picture is larger, and centring puts the fill in the middle of it. With 44 pixels
  // outside and 40 inside, the fill starts at 22 - 20 = 2, which matches an outline of 2.
  paste(inner.get(), outer.get(), outer->w / 2, outer->h / 2);
  return outer;
}

Surface Fonts::renderEmoji(const std::string& utf8) {
  const std::uint32_t point = firstCodePoint(utf8);
  // Just the first code point is looked up, though the whole sequence is rendered below. Without
  // this test, a missing glyph could come out as the face's placeholder instead of an error.
  if (point == 0 || !TTF_GlyphIsProvided32(emoji(), point)) {
    throw PackError(fmt::format("the emoji font has no glyph for \"{}\" (U+{:04X})", utf8, point));
  }
  Surface glyph = toArgb(TTF_RenderUTF8_Blended(emoji(), utf8.c_str(), {255, 255, 255, 255}));
  if (!glyph) throw PackError(fmt::format("the emoji \"{}\" cannot be drawn: {}", utf8, TTF_GetError()));
  return glyph;
}

}  // namespace pack
