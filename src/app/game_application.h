#pragma once

#include "platform/engine/core/geometry.h"
#include "platform/engine/scene/stage.h"

/// The one application object: it sets the display up at launch, hands over to the notification framework, and
/// pauses and resumes the game when it leaves and returns to the screen.
class GameApplication : public engine::Application {
 public:
  GameApplication() = default;
  ~GameApplication() override = default;

  bool startUp() override;
  void enterBackground() override;
  void enterForeground() override;

  /// Fixed width when the screen is relatively taller than the design (a strict comparison), else fixed height.
  static engine::FitPolicy fitPolicyFor(engine::Size frame);
};

/// Makes the application object; the platform glue calls this once, before the engine starts.
GameApplication* createApplicationInstance();
