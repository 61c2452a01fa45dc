#pragma once

#include <functional>

#include "platform/engine/scene/node.h"

/// The success picture that both evolve tabs show when an evolve finishes.
namespace jinhua_result {

/// Adds "evolution_result_success.png" to `owner` at the middle of the screen, plays the evolve sound, grows it to
/// three times its size and back, and hands the picture to `done` half a second later.
void play(engine::Node* owner, std::function<void(engine::Node*)> done);

}  // namespace jinhua_result
