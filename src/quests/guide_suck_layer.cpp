/*
 * Claims each touch as it begins, by answering true from a listener with the smallest priority
 * number an int can hold.
 */
#include "quests/guide_suck_layer.h"

#include <limits>

#include "platform/engine/input/touch.h"

SuckLayer* SuckLayer::create() { return engine::makeWith<SuckLayer>(&SuckLayer::init); }

bool SuckLayer::init() {
  engine::TouchListener listener;
  listener.began = [](const engine::Touch&) { return true; };
  listener.swallows = true;
  listener.priority = std::numeric_limits<int>::min();
  setTouchListener(std::move(listener));
  return true;
}
