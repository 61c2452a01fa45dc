#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/drawing/label.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// A font drawn from a picture of its glyphs, read from a `.fnt` file.
class BitmapFont : public Object {
 public:
  struct Glyph {
    /// In texture pixels from the top left.
    Rect rect;
    /// From the pen's top left to the glyph's, y down.
    Vec2 offset;
    float advance = 0;
  };

  /// Read once and kept. Null, with a log line naming the file, when it or its texture is absent or malformed.
  static BitmapFont* load(std::string_view file);

  Texture* getTexture() const { return texture_; }
  float getLineHeight() const { return lineHeight_; }
  float getBase() const { return base_; }
  /// Null for a character the font lacks.
  const Glyph* find(char32_t character) const;

 private:
  Ref<Texture> texture_;
  float lineHeight_ = 0;
  float base_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

/// Text in a bitmap font, in the node's colour, anchored at its middle; lines break only at '\n'.
class BitmapLabel : public Node {
 public:
  BitmapLabel();
  /// Null, with a log line, when the font cannot be read.
  static BitmapLabel* create(std::string_view text, std::string_view fontFile);

  const std::string& getText() const { return text_; }
  void setText(std::string_view text);
  /// How lines of different widths line up.
  void setAlignment(HAlign alignment);

 protected:
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Placed {
    Rect source;
    /// Bottom left corner in the node's coordinates.
    Vec2 position;
  };

  void layOut();

  Ref<BitmapFont> font_;
  std::string text_;
  HAlign alignment_ = HAlign::Left;
  std::vector<Placed> placed_;
};

}  // namespace engine
