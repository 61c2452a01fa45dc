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

bool KvLayerBase::hasFacade() const {
  // The stage may end its scene after the facade has gone, as a process or a test shuts down.
  return facade_ && facade_ == KORVE::Facade::getInstance();
}

void KvLayerBase::enterStage() {
  if (mediator_ && hasFacade()) {
    mediator_->setViewComponent(this);
    facade_->registerMediator(mediator_);
  }
  ColorLayer::enterStage();
  // The hub (KvMainScene) runs the tutorial check after this hook.
}

void KvLayerBase::exitStage() {
  if (mediator_ && hasFacade()) {
    mediator_->setViewComponent(nullptr);
    facade_->removeMediator(mediator_->getMediatorName());
  }
  ColorLayer::exitStage();
}
