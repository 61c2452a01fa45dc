#pragma once

#include <string_view>

#include "platform/engine/actions/action.h"
#include "platform/engine/scene/node.h"

/// Turns numbered sprite frames of the frame cache into frame animations.
class KvCharacterAnimationBuilder : public engine::Node {
 public:
  static KvCharacterAnimationBuilder* sharedBuilder();

  /// The frames named by `pattern` (with one "%d") for each number from `first` to `last`; absent ones are skipped.
  engine::ActionRef animationWithFrame(std::string_view pattern, int first, int last, float secondsPerFrame);
  /// Frame animations are only made from the frame cache: always null.
  engine::ActionRef animationWithFile(std::string_view pattern, int first, int last, float secondsPerFrame);
};
