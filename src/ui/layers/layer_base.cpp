#include "ui/layers/layer_base.h"

bool KvLayerBase::initWithMediator(KORVE::IMediator* mediator) {
  return initColor(engine::Color{0, 0, 0, 0}, mediator);
}

bool KvLayerBase::initColor(engine::Color color, KORVE::IMediator* mediator) {
  fill(color);
  // The application's facade is the one facade of the process.
  facade_ = KORVE::Facade::getInstance();
  mediator_ = mediator;
  return true;
}

void KvLayerBase::enterStage() {
  if (mediator_ && facade_) {
    mediator_->setViewComponent(this);
    facade_->registerMediator(mediator_);
  }
  ColorLayer::enterStage();
  // TODO: KvRookieGuideHelper::getInstance()->checkGroup() when this layer is the hub view (KvMainScene).
}

void KvLayerBase::exitStage() {
  if (mediator_ && facade_) {
    mediator_->setViewComponent(nullptr);
    facade_->removeMediator(mediator_->getMediatorName());
  }
  ColorLayer::exitStage();
}
