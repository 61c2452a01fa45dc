/*
 * Lays out text, turns it into white coverage textures and draws them tinted, doing each stage as
 * late as it can. The setters mark work as stale through `changed`; `layOut` wraps and measures
 * once the size or the lines are asked for, and `rasterise` makes the textures on the next draw.
 * Layout has to come first, since the pixels need its lines, widths and line height. Colours,
 * opacity and the shadow's offset are applied in `draw`, so changing them costs no new pixels.
 */
#include "platform/engine/drawing/label.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/drawing/fonts.h"
#include "platform/engine/drawing/text_layout.h"

namespace engine {
namespace {

// A size that rounds to 0 becomes 1: 0.3 gives 1, 19.6 gives 20.
int pixelSize(float fontSize) { return std::max(1, int(std::lround(fontSize))); }

/// Spreads the coverage of an image over `radius` pixels each way, in a larger image.
Image blurred(const Image& source, int radius) {
  Image result;
  result.width = source.width + radius * 2;
  result.height = source.height + radius * 2;
  // White throughout; the loops below replace the fourth byte alone, so the tint given at drawing
  // decides the colour.
  result.pixels.assign(std::size_t(result.width) * result.height * 4, 255);
  std::vector<int> alpha(std::size_t(result.width) * result.height, 0);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      alpha[std::size_t(y + radius) * result.width + x + radius] =
          source.pixels[(std::size_t(y) * source.width + x) * 4 + 3];
    }
  }
  // A box blur across, then down.
  std::vector<int> across(alpha.size(), 0);
  const int span = radius * 2 + 1;
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      int sum = 0;
      for (int d = -radius; d <= radius; ++d) {
        const int sx = x + d;
        if (sx >= 0 && sx < result.width) sum += alpha[std::size_t(y) * result.width + sx];
      }
      // Neighbours beyond the edge count as 0 but the divisor stays the full span. With radius 2,
      // a lone pixel of 255 becomes 255 / 5 = 51 across five columns here, then 51 / 5 = 10 down
      // five rows.
      across[std::size_t(y) * result.width + x] = sum / span;
    }
  }
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      int sum = 0;
      for (int d = -radius; d <= radius; ++d) {
        const int sy = y + d;
        if (sy >= 0 && sy < result.height) sum += across[std::size_t(sy) * result.width + x];
      }
      result.pixels[(std::size_t(y) * result.width + x) * 4 + 3] = std::uint8_t(sum / span);
    }
  }
  return result;
}

Image blankImage(int width, int height) {
  Image image;
  // A side of 0 becomes 1, so the image has at least one pixel, and it starts transparent.
  image.width = std::max(1, width);
  image.height = std::max(1, height);
  image.pixels.assign(std::size_t(image.width) * image.height * 4, 0);
  return image;
}

Color withOpacity(Color color, float opacity) {
  // Replaces the colour's own alpha. Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5
  // = 128.
  color.a = std::uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255 + 0.5f);
  return color;
}

}  // namespace

Label::Label() { setAnchorPoint(anchor::Center); }

Label* Label::create(std::string_view text, float fontSize) {
  Label* label = make<Label>();
  label->fontSize_ = fontSize;
  label->setText(text);
  return label;
}

Label* Label::create(std::string_view text, float fontSize, Size dimensions, HAlign alignment) {
  Label* label = create(text, fontSize);
  label->setDimensions(dimensions);
  label->setHorizontalAlignment(alignment);
  return label;
}

void Label::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  changed(true);
}

void Label::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  changed(true);
}

void Label::setDimensions(Size size) {
  if (size == dimensions_) return;
  dimensions_ = size;
  changed(true);
}

void Label::setHorizontalAlignment(HAlign alignment) {
  if (alignment == hAlign_) return;
  hAlign_ = alignment;
  changed(false);
}

void Label::setVerticalAlignment(VAlign alignment) {
  if (alignment == vAlign_) return;
  vAlign_ = alignment;
  changed(false);
}

void Label::enableShadow(Vec2 offset, float opacity, float blur) {
  shadow_ = true;
  shadowOffset_ = offset;
  shadowOpacity_ = opacity;
  // Blur is baked into a texture, so a new value needs new pixels, whereas offset and opacity are
  // read at drawing. The comparison must come before the assignment below.
  if (blur != shadowBlur_) changed(false);
  shadowBlur_ = blur;
}

// Keeps the blur and its texture, so enabling the shadow again with the same blur makes no new
// pixels.
void Label::disableShadow() { shadow_ = false; }

void Label::enableOutline(Color color, int width) {
  outlineColor_ = color;
  if (width != outlineWidth_) changed(false);
  outlineWidth_ = std::max(0, width);
}

void Label::disableOutline() {
  if (outlineWidth_ != 0) changed(false);
  outlineWidth_ = 0;
}

// `layout` is true when lines or size may differ, which also makes the node's transform out of
// date. Alignment and effects move or add pixels inside the same box, so they pass false.
void Label::changed(bool layout) {
  if (layout) {
    layoutStale_ = true;
    invalidateTransform();
  }
  pixelsStale_ = true;
}

const std::vector<std::string>& Label::getLines() const {
  layOut();
  return lines_;
}

Size Label::getContentSize() const {
  layOut();
  return {dimensions_.width > 0 ? dimensions_.width : textSize_.width,
          dimensions_.height > 0 ? dimensions_.height : textSize_.height};
}

void Label::layOut() const {
  if (!layoutStale_) return;
  // Cleared before the early return: without a font or text, the lines stay empty and the text
  // size 0 until the next change.
  layoutStale_ = false;
  lines_.clear();
  lineWidths_.clear();
  textSize_ = {};
  TTF_Font* font = systemFont(pixelSize(fontSize_));
  if (!font || text_.empty()) return;
  lineHeight_ = float(TTF_FontLineSkip(font));
  lines_ = text::wrap(text_, dimensions_.width, [font](std::string_view line) { return measureText(font, line); });
  for (const std::string& line : lines_) {
    // Kept for each line, so that `rasterise` can align lines without measuring them again.
    lineWidths_.push_back(measureText(font, line));
    textSize_.width = std::max(textSize_.width, lineWidths_.back());
  }
  textSize_.height = lineHeight_ * float(lines_.size());
}

void Label::rasterise() {
  pixelsStale_ = false;
  // Dropped before the early return below, so a label whose text was emptied draws nothing.
  glyphs_ = nullptr;
  outline_ = nullptr;
  shadowPixels_ = nullptr;
  layOut();
  if (lines_.empty()) return;
  ++rasterCount_;
  const Size size = getContentSize();
  const int width = int(std::ceil(size.width));
  const int height = int(std::ceil(size.height));
  TTF_Font* font = systemFont(pixelSize(fontSize_));
  TTF_Font* rim = outlineWidth_ > 0 ? systemFont(pixelSize(fontSize_), outlineWidth_) : nullptr;
  Image glyphs = blankImage(width, height);
  // Larger by the outline width on each side: a 100 by 24 box with a width of 2 gives 104 by 28.
  Image outline = rim ? blankImage(width + outlineWidth_ * 2, height + outlineWidth_ * 2) : Image{};
  const float block = lineHeight_ * float(lines_.size());
  float top = 0;
  // Rows count down from the top of the image. A block of 48 in a height of 100 starts at 26 when
  // centred and at 52 at the bottom.
  if (vAlign_ == VAlign::Center) top = (float(height) - block) / 2;
  if (vAlign_ == VAlign::Bottom) top = float(height) - block;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    float left = 0;
    if (hAlign_ == HAlign::Center) left = (float(width) - lineWidths_[i]) / 2;
    if (hAlign_ == HAlign::Right) left = float(width) - lineWidths_[i];
    const int x = int(std::lround(left));
    const int y = int(std::lround(top + lineHeight_ * float(i)));
    stampAlpha(glyphs, renderText(font, lines_[i]), x, y);
    // The same x and y serve both images: text rendered with an outline carries that margin on
    // each side, which `draw` takes back by shifting the rim.
    if (rim) stampAlpha(outline, renderText(rim, lines_[i]), x, y);
  }
  // Must come before `glyphs` is moved into its texture below.
  if (shadowBlur_ > 0) {
    shadowPixels_ = makeRef<Texture>(blurred(glyphs, int(std::ceil(shadowBlur_))), "label shadow");
  }
  glyphs_ = makeRef<Texture>(std::move(glyphs), "label");
  if (rim) outline_ = makeRef<Texture>(std::move(outline), "label outline");
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (pixelsStale_) rasterise();
  if (!glyphs_ || state.opacity == 0) return;
  const float opacity = float(state.opacity) / 255;
  // The pixels are as large as the box, rounded up, and hang down from its top.
  const float top = getContentSize().height;
  // Takes a top left corner with y upwards and passes on the bottom left, hence the subtraction of
  // the height. For a box 23.4 high the texture is 24, so its bottom lies at -0.6.
  const auto place = [&](const Texture& texture, Vec2 topLeft, Color color, BlendMode blend = BlendMode::Normal) {
    Transform at = state.transform;
    at.offset = state.transform.apply(Vec2{topLeft.x, topLeft.y - float(texture.getHeight())});
    renderer.drawTexture(texture, {{}, texture.getSize()}, at, texture.getSize(), color, blend);
  };
  if (shadow_) {
    // Without blur the glyph texture itself serves as the shadow, tinted black. A blurred one is
    // larger by `pad` on each side and is moved out by as much, so both line up with the text.
    const Texture& shadow = shadowPixels_ ? *shadowPixels_ : *glyphs_;
    const float pad = shadowPixels_ ? std::ceil(shadowBlur_) : 0;
    place(shadow, {shadowOffset_.x - pad, top + shadowOffset_.y + pad}, withOpacity(Black, shadowOpacity_ * opacity));
  }
  if (outline_) {
    const float rim = float(outlineWidth_);
    place(*outline_, {-rim, top + rim}, withOpacity(outlineColor_, float(outlineColor_.a) / 255 * opacity));
  }
  Color color = getColor();
  color.a = state.opacity;
  place(*glyphs_, {0, top}, color);
}

}  // namespace engine
