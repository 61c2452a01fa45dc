#pragma once

#include "platform/engine/core/object.h"
#include "platform/engine/scene/layer.h"

class KvRookieGuideStep;

namespace engine {
class Sprite;
}

/// One tutorial step on screen: the dim with spotlights cut into it, the guide character with her prompt, and a
/// bobbing arrow. Touches pass only inside the first spotlight; every other touch is swallowed.
class KvRookieGuide : public engine::Layer {
 public:
  enum STYLE { STYLE_CIRCLE = 0, STYLE_RECT = 1 };
  enum DIRECTION { DIRECTION_NORMAL = 0, DIRECTION_MIRRORED = 1 };
  enum ARROW_POSITION { ARROW_LEFT = 0, ARROW_RIGHT = 1, ARROW_TOP = 2, ARROW_BOTTOM = 3, ARROW_NONE = 4 };

  /// Null when the step is.
  static KvRookieGuide* create(KvRookieGuideStep* step);
  bool initWithStep(KvRookieGuideStep* step);

  /// Whether a touch at this world point reaches the screen below.
  bool passesTouch(engine::Vec2 world) const;
  /// Moves the arrow by one frame of `elapsed` seconds.
  void play(float elapsed);

  engine::Sprite* getArrow() const { return arrow_; }
  engine::Vec2 getArrowBase() const { return arrowBase_; }

 private:
  void buildDim();
  void buildPrompt();
  void buildArrow();
  void buildOutlines();

  /// Shared with the helper's table, and kept while the step is on screen even when the table has gone.
  engine::Ref<KvRookieGuideStep> step_;
  engine::Node* stencil_ = nullptr;
  engine::Sprite* firstSpot_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  engine::Vec2 arrowBase_;
};
