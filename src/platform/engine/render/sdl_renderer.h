#pragma once

#include <memory>

#include "platform/engine/render/renderer.h"

struct SDL_Window;

namespace engine {

/// Draws through SDL's renderer: into a window, or into pixels in memory when there is no display.
class SdlRenderer : public Renderer {
 public:
  /// Null, with a log line, when the window has no usable renderer. `vsync` waits for the screen's refresh.
  static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool vsync);
  /// A software renderer of the given size in pixels that needs no display: tests and screenshots.
  static std::unique_ptr<SdlRenderer> offscreen(int width, int height);

  /// Shows the finished frame in the window; nothing for an offscreen renderer. A window's pixels are read with
  /// `readPixels` before this, since presenting leaves them undefined.
  virtual void present() = 0;
  /// The target's size in pixels, which may differ from the window's when the display scales.
  virtual Size getOutputSize() const = 0;
};

}  // namespace engine
