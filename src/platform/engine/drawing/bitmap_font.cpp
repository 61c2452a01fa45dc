/*
 * Reads bitmap fonts from JSON and places their glyphs for drawing. BitmapFont::load checks a file
 * in full before the font enters a shared table, where later loads find it. A label turns its text
 * into placed_ whenever text or alignment changes, in layOut, so draw only has to move and tint
 * ready glyphs. layOut needs font_, which create sets first.
 */
#include "platform/engine/drawing/bitmap_font.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/core/utf8.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/render/texture_cache.h"

namespace engine {
namespace {

std::unordered_map<std::string, Ref<BitmapFont>>& loadedFonts() {
  static std::unordered_map<std::string, Ref<BitmapFont>> fonts;
  return fonts;
}

// The folder keeps its slash, so that a file name can be appended: "a/b.fnt" gives "a/", and a
// bare name gives nothing.
std::string folderOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

/// A decimal code point, all digits.
bool parseCodePoint(const std::string& key, char32_t& character) {
  // The largest code point, 1114111, has seven digits, so longer keys are refused and std::stoul
  // can neither overflow nor throw.
  if (key.empty() || key.size() > 7 ||
      !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  character = char32_t(std::stoul(key));
  return character <= 0x10FFFF;
}

}  // namespace

BitmapFont* BitmapFont::load(std::string_view file) {
  auto& fonts = loadedFonts();
  // Only fonts that loaded are found here; a failed one is read, and logged, again on the next
  // call.
  if (auto found = fonts.find(std::string(file)); found != fonts.end()) return found->second;
  const std::optional<std::string> bytes = files().read(file);
  if (!bytes) {
    logBadResource(file, "the bitmap font is missing");
    return nullptr;
  }
  const std::optional<JsonView> json = JsonView::parse(*bytes);
  if (!json || !json->isObject() || !(*json)["texture"].isString() || !(*json)["glyphs"].isObject() ||
      (*json)["lineHeight"].asFloat() <= 0) {
    logBadResource(file, "the bitmap font is malformed");
    return nullptr;
  }
  Ref<BitmapFont> font = makeRef<BitmapFont>();
  font->lineHeight_ = (*json)["lineHeight"].asFloat();
  font->base_ = (*json)["base"].asFloat();
  for (const auto& [key, value] : (*json)["glyphs"].members()) {
    char32_t character = 0;
    if (!parseCodePoint(key, character) || !value.isArray() || value.size() != 7) {
      logBadResource(file, fmt::format("the glyph \"{}\" is not [x, y, w, h, xoffset, yoffset, advance]", key));
      return nullptr;
    }
    Glyph glyph;
    glyph.rect = {{value[0].asFloat(), value[1].asFloat()}, {value[2].asFloat(), value[3].asFloat()}};
    glyph.offset = {value[4].asFloat(), value[5].asFloat()};
    glyph.advance = value[6].asFloat();
    font->glyphs_[character] = glyph;
  }
  font->texture_ = textureCache().get(folderOf(file) + (*json)["texture"].asString());
  if (!font->texture_) {
    logBadResource(file, "the bitmap font's texture cannot be read");
    return nullptr;
  }
  // This check needs the texture's size, so it comes after loading. A glyph may touch the edge but
  // not pass it.
  for (const auto& [character, glyph] : font->glyphs_) {
    const Rect& r = glyph.rect;
    if (r.left() < 0 || r.bottom() < 0 || r.size.width < 0 || r.size.height < 0 ||
        r.right() > font->texture_->getWidth() || r.top() > font->texture_->getHeight()) {
      logBadResource(file, fmt::format("the glyph {} lies outside the texture", std::uint32_t(character)));
      return nullptr;
    }
  }
  // Stored last, so no half-read font is ever shared. The table's reference keeps the returned
  // pointer valid.
  fonts[std::string(file)] = font;
  return font;
}

const BitmapFont::Glyph* BitmapFont::find(char32_t character) const {
  const auto found = glyphs_.find(character);
  return found == glyphs_.end() ? nullptr : &found->second;
}

BitmapLabel::BitmapLabel() { setAnchorPoint(anchor::Center); }

BitmapLabel* BitmapLabel::create(std::string_view text, std::string_view fontFile) {
  BitmapFont* font = BitmapFont::load(fontFile);
  if (!font) return nullptr;
  BitmapLabel* label = make<BitmapLabel>();
  label->font_ = font;
  label->text_ = text;
  label->layOut();
  return label;
}

void BitmapLabel::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  layOut();
}

void BitmapLabel::setAlignment(HAlign alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  layOut();
}

void BitmapLabel::layOut() {
  placed_.clear();
  // First pass: each line's glyphs from a pen at x 0, with the line's width.
  struct Line {
    // Index into placed_ of the line's first glyph. The line ends where the next one starts, so an
    // empty line has an empty range.
    std::size_t first;
    float width;
  };
  std::vector<Line> lines{{0, 0}};
  std::string_view rest = text_;
  float pen = 0;
  while (!rest.empty()) {
    const char32_t character = utf8::takeFront(rest);
    if (character == '\n') {
      lines.back().width = pen;
      lines.push_back({placed_.size(), 0});
      pen = 0;
      continue;
    }
    const BitmapFont::Glyph* glyph = font_->find(character);
    if (!glyph) glyph = font_->find('?');
    // A font without '?' skips the character, which then takes no width either.
    if (!glyph) continue;
    // y is counted down from the line's top for now.
    placed_.push_back({glyph->rect, {pen + glyph->offset.x, glyph->offset.y + glyph->rect.size.height}});
    pen += glyph->advance;
  }
  lines.back().width = pen;
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  const float lineHeight = font_->getLineHeight();
  const float height = lineHeight * float(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::size_t end = l + 1 < lines.size() ? lines[l + 1].first : placed_.size();
    float shift = 0;
    // Lines of widths 30 and 10 differ by 20: the short one moves by 10 when centred, by 20 when
    // right-aligned.
    if (alignment_ == HAlign::Center) shift = (width - lines[l].width) / 2;
    if (alignment_ == HAlign::Right) shift = width - lines[l].width;
    const float top = height - lineHeight * float(l);
    for (std::size_t i = lines[l].first; i < end; ++i) {
      // Turns y upwards. With two lines of height 10, the first has its top at 20; a glyph 6 high
      // with offset 2 was stored at 8, so its bottom lies at 12.
      placed_[i].position = {placed_[i].position.x + shift, top - placed_[i].position.y};
    }
  }
  // Empty text still counts as one line above, so its height is set to 0 here.
  setContentSize({width, text_.empty() ? 0 : height});
}

void BitmapLabel::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  Color color = getColor();
  color.a = state.opacity;
  for (const Placed& glyph : placed_) {
    Transform at = state.transform;
    // Only the offset changes; the axes keep the node's turn and scale for each glyph.
    at.offset = state.transform.apply(glyph.position);
    renderer.drawTexture(*font_->getTexture(), glyph.source, at, glyph.source.size, color);
  }
}

}  // namespace engine
