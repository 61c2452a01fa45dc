#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/node.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// Text in the system font, in the node's colour, anchored at its middle. Its size is right straight after any change.
///
/// Measuring happens when the size is asked for; the pixels are made when the label is next drawn after a change of
/// text, font size, box or effect, never in a steady frame.
class Label : public Node {
 public:
  Label();
  static Label* create(std::string_view text, float fontSize);
  static Label* create(std::string_view text, float fontSize, Size dimensions, HAlign alignment = HAlign::Left);

  const std::string& getText() const { return text_; }
  void setText(std::string_view text);
  float getFontSize() const { return fontSize_; }
  void setFontSize(float size);
  /// The box to wrap and align the text in; a side of 0 follows the text.
  void setDimensions(Size size);
  Size getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(HAlign alignment);
  void setVerticalAlignment(VAlign alignment);
  HAlign getHorizontalAlignment() const { return hAlign_; }
  VAlign getVerticalAlignment() const { return vAlign_; }
  /// `opacity` is 0 to 1.
  void enableShadow(Vec2 offset, float opacity, float blur = 0);
  void disableShadow();
  /// A dark rim that keeps the text legible on any background.
  void enableOutline(Color color, int width);
  void disableOutline();

  /// The lines after wrapping.
  const std::vector<std::string>& getLines() const;
  Size getContentSize() const override;
  /// Sets the box, as `setDimensions`.
  void setContentSize(Size size) override { setDimensions(size); }

  /// How many times the pixels have been made: for tests of steady frames.
  int getRasterCount() const { return rasterCount_; }

 protected:
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  void changed(bool layout);
  void layOut() const;
  void rasterise();

  std::string text_;
  float fontSize_ = 20;
  Size dimensions_;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Top;
  bool shadow_ = false;
  Vec2 shadowOffset_;
  float shadowOpacity_ = 0;
  float shadowBlur_ = 0;
  int outlineWidth_ = 0;
  Color outlineColor_ = Black;

  mutable bool layoutStale_ = true;
  mutable std::vector<std::string> lines_;
  mutable std::vector<float> lineWidths_;
  mutable Size textSize_;
  mutable float lineHeight_ = 0;
  bool pixelsStale_ = true;
  Ref<Texture> glyphs_;
  Ref<Texture> shadowPixels_;
  Ref<Texture> outline_;
  int rasterCount_ = 0;
};

}  // namespace engine
