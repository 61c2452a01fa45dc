#pragma once

#include <string>

#include "framework/facade.h"
#include "framework/mediator.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/message_cb.h"

/// The view side of every screen: finished requests and the countdown display.
class KvLayerInterface : public KvMessageCB {
 public:
  virtual void updateFrozeTimeHint(int seconds) = 0;
};

/// A colour layer that binds its optional mediator to itself while it is on stage: the mediator is registered with
/// the facade on every entry and removed on every exit. The layer keeps the mediator alive for its whole life, so it
/// may enter the stage again after leaving it.
class KvLayerBase : public engine::ColorLayer, public KvLayerInterface {
 public:
  /// A clear layer; the mediator may be null.
  virtual bool initWithMediator(KORVE::IMediator* mediator);
  virtual bool initColor(engine::Color color, KORVE::IMediator* mediator);
  void updateUI(int /*messageId*/, const std::string& /*text*/) override {}
  void updateFrozeTimeHint(int /*seconds*/) override {}

  engine::Widget* getSubWidget() const { return subWidget_; }
  KORVE::IMediator* getMediator() const { return mediator_; }
  KORVE::IFacade* getFacade() const { return facade_; }

  void enterStage() override;
  void exitStage() override;

 protected:
  bool hasFacade() const;

  /// The application's facade; null until initialised.
  KORVE::IFacade* facade_ = nullptr;
  engine::Ref<KORVE::IMediator> mediator_;
  /// The layout that a body loaded into its content panel.
  engine::Ref<engine::Widget> subWidget_;
};
