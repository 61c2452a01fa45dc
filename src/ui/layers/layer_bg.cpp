/*
 * Adds a centred, endlessly turning picture to the plain layer base. If the picture cannot be
 * loaded, the layer still initialises, just without a backdrop.
 */
#include "ui/layers/layer_bg.h"

#include <algorithm>

#include "platform/engine/actions/actions.h"
#include "platform/engine/scene/stage.h"

KvLayerBg* KvLayerBg::create(KORVE::IMediator* mediator) {
  return engine::makeWith<KvLayerBg>(&KvLayerBg::initWithMediator, mediator);
}

bool KvLayerBg::initWithMediator(KORVE::IMediator* mediator) {
  if (!KvLayerBase::initWithMediator(mediator)) return false;
  backdrop_ = engine::Sprite::create("battle_9.jpg");
  if (!backdrop_) return true;
  const engine::Size visible = engine::visibleSize();
  const engine::Size picture = backdrop_->getContentSize();
  // Large enough to cover the screen at every angle while it turns.
  if (picture.width > 0 && picture.height > 0) {
    // The larger ratio decides: an 800 by 600 screen and a 1000 by 500 picture give 0.8 and 1.2,
    // so the scale is 1.8.
    backdrop_->setScale(1.5f * std::max(visible.width / picture.width, visible.height / picture.height));
  }
  const engine::Vec2 origin = engine::stage().getVisibleOrigin();
  backdrop_->setPosition({origin.x + visible.width / 2, origin.y + visible.height / 2});
  addChild(backdrop_);
  backdrop_->runAction(engine::act::forever(engine::act::rotateBy(720, 360)));
  return true;
}
