#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/actions/action.h"
#include "platform/engine/core/geometry.h"

namespace engine {
class SpriteFrame;
}

/// The ready-made actions: `node->runAction(act::sequence({act::moveBy(0.2f, {0, 20}), act::removeSelf()}))`.
namespace engine::act {

ActionRef place(Vec2 position);
ActionRef show();
ActionRef hide();
ActionRef removeSelf();
/// The function is not tied to an owner: what it captures must live as long as the node that runs it.
ActionRef call(std::function<void()> function);
/// Calls with the node that runs the action.
ActionRef callWithNode(std::function<void(Node*)> function);

ActionRef delay(float seconds);
/// Moves add up: several may run on one node, and the node may be placed meanwhile.
ActionRef moveTo(float seconds, Vec2 position);
ActionRef moveBy(float seconds, Vec2 offset);
ActionRef scaleTo(float seconds, float scale);
ActionRef scaleTo(float seconds, float scaleX, float scaleY);
ActionRef scaleBy(float seconds, float factor);
/// Clockwise; `rotateTo` takes the shorter way round.
ActionRef rotateTo(float seconds, float degrees);
ActionRef rotateBy(float seconds, float degrees);
/// Fades start from the node's present opacity.
ActionRef fadeTo(float seconds, std::uint8_t opacity);
ActionRef fadeIn(float seconds);
ActionRef fadeOut(float seconds);
/// Views the node from a camera that circles its vertical axis: a card flip. At 90 degrees it is seen edge on.
ActionRef orbit(float seconds, float fromDegrees, float byDegrees);
/// Shows the frames in turn on a `Sprite`. Without frames it is over at once.
ActionRef animate(std::vector<Ref<SpriteFrame>> frames, float secondsPerFrame);

/// Null steps are skipped.
ActionRef sequence(std::vector<ActionRef> steps);
/// Runs the parts side by side, until the longest is over.
ActionRef spawn(std::vector<ActionRef> parts);
ActionRef repeat(ActionRef action, int times);
ActionRef forever(ActionRef action);
ActionRef speed(ActionRef action, float factor);
/// The action followed by its reverse.
ActionRef thereAndBack(const ActionRef& action);
/// Sets the action's tag and returns it.
ActionRef tagged(int tag, ActionRef action);

}  // namespace engine::act
