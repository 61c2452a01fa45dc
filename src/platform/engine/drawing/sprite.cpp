/*
 * Gives sprites their picture and draws it. Each way of setting a picture ends in setFrame, which
 * keeps frame, content size and picture name in step. The ways that take a name ask a shared cache
 * first and return before touching the sprite when it has no answer.
 */
#include "platform/engine/drawing/sprite.h"

#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/render/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture) {
  return texture ? create(texture, {{}, texture->getSize()}) : nullptr;
}

Sprite::Sprite() { setAnchorPoint(anchor::Center); }

Sprite* Sprite::create(std::string_view file) {
  Sprite* sprite = create();
  return sprite->setPicture(file) ? sprite : nullptr;
}

Sprite* Sprite::createWithFrameName(std::string_view name) {
  Sprite* sprite = create();
  return sprite->setFrameName(name) ? sprite : nullptr;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  Sprite* sprite = create();
  sprite->setFrame(frame);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) { return createWithFrame(SpriteFrame::create(texture)); }

Sprite* Sprite::createWithImage(Image image) {
  if (image.empty()) return nullptr;
  return createWithTexture(make<Texture>(std::move(image)));
}

bool Sprite::setPicture(std::string_view file) {
  Texture* texture = textureCache().get(file);
  if (!texture) return false;
  setFrame(SpriteFrame::create(texture));
  // Must come after setFrame, which clears the name.
  pictureName_ = file;
  return true;
}

bool Sprite::setFrameName(std::string_view name) {
  SpriteFrame* frame = spriteFrames().get(name);
  if (!frame) return false;
  setFrame(frame);
  pictureName_ = name;
  return true;
}

void Sprite::setFrame(SpriteFrame* frame) {
  frame_ = frame;
  // A frame set directly has no name, so the old one must not linger.
  pictureName_.clear();
  setContentSize(frame ? frame->getSize() : Size{});
}

Color Sprite::drawColor(const DrawState& state) const {
  Color color = getColor();
  // The alpha of the node's own colour is replaced, not multiplied.
  color.a = state.opacity;
  return color;
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_ || state.opacity == 0) return;
  // The content size is passed, not the frame's; the two differ once the size is changed after
  // setFrame.
  renderer.drawTexture(*frame_->getTexture(), frame_->getRect(), state.transform, getContentSize(), drawColor(state),
                       blend_);
}

}  // namespace engine
