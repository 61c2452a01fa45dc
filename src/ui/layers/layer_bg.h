#pragma once

#include "platform/engine/drawing/sprite.h"
#include "ui/layers/layer_base.h"

/// A layer with a large backdrop that turns slowly about the middle of the screen.
class KvLayerBg : public KvLayerBase {
 public:
  static KvLayerBg* create(KORVE::IMediator* mediator = nullptr);
  bool initWithMediator(KORVE::IMediator* mediator) override;

  engine::Sprite* getBackdrop() const { return backdrop_; }

 protected:
  engine::Ref<engine::Sprite> backdrop_;
};
