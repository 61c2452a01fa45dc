#pragma once

#include <functional>

#include "platform/engine/scene/node.h"

#include "ui/sound.h"

/// The success picture that both evolve tabs, and the compound screen, show when their timed process finishes.
namespace jinhua_result {

/// Adds "evolution_result_success.png" to `owner` at the middle of the screen, plays the evolve sound, grows it to
/// three times its size and back, and hands the picture to `done` half a second later.
void play(engine::Node* owner, std::function<void(engine::Node*)> done);
/// The same with another picture and sound; returns the picture, or null when there is none to show.
engine::Node* play(engine::Node* owner, const char* picture, KvSound::SFX sound,
                   std::function<void(engine::Node*)> done);

}  // namespace jinhua_result
