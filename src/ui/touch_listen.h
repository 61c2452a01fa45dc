#pragma once

#include <optional>

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/body_layer.h"

/// Makes `widget` touchable and sends its touches to `owner->buttonTouchHandler` for as long as `owner` lives; with a
/// tag, the widget takes it first. Nothing for a null widget.
template <class Owner>
void listenTo(engine::Widget* widget, Owner* owner, std::optional<int> tag = std::nullopt) {
  if (widget == nullptr || owner == nullptr) return;
  if (tag) widget->setTag(*tag);
  widget->setTouchEnabled(true);
  widget->addTouchEventListener(
      owner, [owner](engine::Widget* sender, engine::TouchEventType type) { owner->buttonTouchHandler(sender, type); });
}

/// Shows the body's back button and sends its touches to `owner` as `listenTo` does; returns the button, or null.
template <class Owner>
engine::Button* listenToBack(KvBodyLayer& body, Owner* owner, std::optional<int> tag = std::nullopt) {
  engine::Button* back = body.getBackButton();
  if (back == nullptr) return nullptr;
  back->setVisible(true);
  listenTo(back, owner, tag);
  return back;
}
