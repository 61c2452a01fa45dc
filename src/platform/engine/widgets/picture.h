#pragma once

#include <string>
#include <string_view>

#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// One picture of a widget: a sprite, or a nine-slice when stretched, fitted to a size. Widgets keep it among their
/// protected children.
class Picture {
 public:
  /// Replaces the picture; an empty name removes it. Returns false, with a log line, when it cannot be had.
  bool load(Widget& owner, std::string_view name, TextureSource source, bool nineSlice, int z);
  void clear(Widget& owner);
  /// Stretches or scales the picture to `size`, times `zoom`, centred in a rectangle of that size.
  void fit(Size size, float zoom = 1) const;
  /// The picture's own size; zero without one.
  Size naturalSize() const;

  Sprite* sprite() const { return sprite_; }
  bool empty() const { return !sprite_; }
  const std::string& name() const { return name_; }
  TextureSource source() const { return source_; }
  bool isNineSlice() const { return nineSlice_; }

 private:
  Ref<Sprite> sprite_;
  std::string name_;
  Size natural_;
  TextureSource source_ = TextureSource::File;
  bool nineSlice_ = false;
};

}  // namespace engine
