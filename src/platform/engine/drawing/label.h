#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene/node.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// Text in the system font, in the node's colour, anchored at its middle. Its size is right straight after any change.
class Label : public Node {
 public:
  static Label* create(std::string_view text, float fontSize);

  const std::string& getText() const;
  void setText(std::string_view text);
  float getFontSize() const;
  void setFontSize(float size);
  /// The box to wrap and align the text in; a side of 0 follows the text.
  void setDimensions(Size size);
  void setHorizontalAlignment(HAlign alignment);
  void setVerticalAlignment(VAlign alignment);
  /// `opacity` is 0 to 1.
  void enableShadow(Vec2 offset, float opacity, float blur = 0);
  /// A dark rim that keeps the text legible on any background.
  void enableOutline(Color color, int width);
};

}  // namespace engine
