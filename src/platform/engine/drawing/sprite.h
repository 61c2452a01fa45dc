#pragma once

#include <string>
#include <string_view>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// A rectangle of a texture.
class SpriteFrame : public Object {
 public:
  /// `rect` is in texture pixels from the top left.
  SpriteFrame(Texture* texture, const Rect& rect) : texture_(texture), rect_(rect) {}
  static SpriteFrame* create(Texture* texture, const Rect& rect) { return make<SpriteFrame>(texture, rect); }
  /// The whole texture.
  static SpriteFrame* create(Texture* texture);

  Texture* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  Size getSize() const { return rect_.size; }

 private:
  Ref<Texture> texture_;
  Rect rect_;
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
  /// Null when the frame is.
  static Sprite* createWithFrame(SpriteFrame* frame);
  /// The whole texture; null when the texture is.
  static Sprite* createWithTexture(Texture* texture);
  /// From pixels in memory; null when the image is empty.
  static Sprite* createWithImage(Image image);

  /// Each returns false, and keeps the old picture, when the new one cannot be had.
  bool setPicture(std::string_view file);
  bool setFrameName(std::string_view name);
  /// Also sets the content size to the frame's. Null shows nothing.
  void setFrame(SpriteFrame* frame);
  SpriteFrame* getFrame() const { return frame_; }
  /// The name of the file or frame that is shown.
  const std::string& getPictureName() const { return pictureName_; }

  BlendMode getBlendMode() const { return blend_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

 protected:
  void draw(Renderer& renderer, const DrawState& state) override;
  /// The colour to draw with: the node's tint at the opacity it is drawn with.
  Color drawColor(const DrawState& state) const;

 private:
  Ref<SpriteFrame> frame_;
  std::string pictureName_;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
