#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/drawing/label.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// Runs of text, each with its own colour and size, and pictures, flowed into lines and wrapped in a width. Anchored
/// at its middle; its size is right straight after any change.
class RichText : public Node {
 public:
  RichText();
  static RichText* create() { return make<RichText>(); }

  void pushText(std::string_view text, Color color = White, float fontSize = 20, std::uint8_t opacity = 255);
  /// A picture file; one that cannot be read is logged and left out.
  void pushImage(std::string_view file);
  /// Any node, such as a sprite of a sheet's frame, placed as large as its content size.
  void pushNode(Node* node);
  void pushNewLine();
  void clear();

  /// Lines break before they grow wider than this; 0 breaks only at new lines.
  void setWrapWidth(float width);
  float getWrapWidth() const { return wrapWidth_; }
  void setHorizontalAlignment(HAlign alignment);
  /// How many lines the content takes.
  int getLineCount() const { return lineCount_; }

 private:
  struct Element {
    std::string text;
    Color color;
    float fontSize = 0;
    std::uint8_t opacity = 255;
    Ref<Node> node;
    bool newLine = false;
  };

  void layOut();

  std::vector<Element> elements_;
  float wrapWidth_ = 0;
  HAlign alignment_ = HAlign::Left;
  int lineCount_ = 0;
};

}  // namespace engine
