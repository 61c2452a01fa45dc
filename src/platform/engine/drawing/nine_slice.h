#pragma once

#include <string_view>

#include "platform/engine/drawing/sprite.h"

namespace engine {

/// A picture stretched to its content size with its corners, a third of each side, kept as they are.
class NineSlice : public Sprite {
 public:
  static NineSlice* create(std::string_view file);
  static NineSlice* createWithFrameName(std::string_view name);
  /// Null when the frame is.
  static NineSlice* createWithFrame(SpriteFrame* frame);

 protected:
  void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace engine
