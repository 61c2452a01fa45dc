#pragma once

#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/input/touch.h"

/// Marks a modal popup: a colour layer that dims the screen beneath.
class KvPopBase : public engine::ColorLayer {};

/// The dim of every modal popup.
inline constexpr engine::Color kPopupDim{0, 0, 0, 80};
/// The colour of popup texts.
inline constexpr engine::Color kPopupTextColor{143, 110, 72, 255};

/// Claims every touch, anywhere, and keeps it from what lies beneath: what a modal layer installs on itself.
inline engine::TouchListener swallowEveryTouch() {
  engine::TouchListener listener;
  listener.began = [](const engine::Touch&) { return true; };
  listener.moved = [](const engine::Touch&) {};
  listener.ended = [](const engine::Touch&) {};
  listener.cancelled = [](const engine::Touch&) {};
  listener.swallows = true;
  return listener;
}
