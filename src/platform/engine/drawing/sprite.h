#pragma once

#include <string_view>

#include "platform/engine/scene/node.h"

namespace engine {

class Texture;

/// A rectangle of a texture.
class SpriteFrame : public Object {
 public:
  Size getSize() const;
};

/// A picture, as large as its frame and anchored at its middle.
class Sprite : public Node {
 public:
  Sprite();
  /// A sprite without a picture.
  static Sprite* create() { return make<Sprite>(); }
  /// Null, with a log line, when the picture is absent or malformed.
  static Sprite* create(std::string_view file);
  /// From a loaded sheet; null, with a log line, when no sheet has the frame.
  static Sprite* createWithFrameName(std::string_view name);

  /// Each returns false, and keeps the old picture, when the new one cannot be had.
  bool setPicture(std::string_view file);
  bool setFrameName(std::string_view name);
  void setFrame(SpriteFrame* frame);
  /// The name of the file or frame that is shown.
  const std::string& getPictureName() const;
};

}  // namespace engine
