#pragma once

#include <string_view>

#include "platform/engine/scene/layer.h"

/// The scripted fight right after a new hero is created: three enemies fall on the lone hero, three allies join him,
/// and the enemies' last blows end it; then the hub opens. The fight scene plays its built-in data in the prologue
/// mode of the step player.
class KvFirstStoryScene : public engine::Layer {
 public:
  /// The fight's built-in data: "init" and "step" only.
  static const std::string_view kFightData;

  /// A new scene holding a new prologue layer.
  static engine::Scene* makeScene();
  /// The layer; 0.1 s after it is made, `releaseRes` runs once.
  static KvFirstStoryScene* create();

  /// Builds the fight scene from the built-in data and shows it in the prologue mode.
  void releaseRes(float delta);

 private:
  bool init();
};
