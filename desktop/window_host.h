#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/geometry.h"
#include "platform/engine/render/sdl_renderer.h"
#include "platform/engine/scene/stage.h"

namespace korve::desktop {

/// A resizable window that shows the stage's picture at its own proportions, with black bars where the window's
/// differ, and feeds the stage the mouse, fingers, the wheel and typed text.
class WindowHost {
 public:
  /// Opens a window whose picture is `width` × `height` pixels. Null, with `problem` set, when it cannot.
  static std::unique_ptr<WindowHost> open(int width, int height, std::string& problem);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  engine::Size pictureSize() const { return picture_; }

  /// Runs frames until the window is closed or the process is told to end (SIGTERM arrives as a quit event).
  void run(engine::Application& application);

 private:
  WindowHost(SDL_Window* window, std::unique_ptr<engine::SdlRenderer> renderer, engine::Size picture);

  void handle(const SDL_Event& event, engine::Application& application);
  void handleWindow(const SDL_WindowEvent& event, engine::Application& application);
  void handleKey(const SDL_KeyboardEvent& event);
  /// Places the picture in the middle of the window, as large as its proportions allow.
  void placePicture();
  /// A point of the window, in its own coordinates, in world units; nothing outside the picture unless `clamp`.
  std::optional<engine::Vec2> toWorld(float x, float y, bool clamp) const;
  /// A rectangle in world units as the window's own coordinates.
  SDL_Rect toWindow(const engine::Rect& world) const;
  void showKeyboard(const engine::Rect& area);

  SDL_Window* window_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  engine::Size picture_;
  /// Where the picture lies, in output pixels; empty until the first frame places it.
  SDL_FRect area_{0, 0, 0, 0};
  bool running_ = true;
  bool hidden_ = false;
  bool mouseDown_ = false;
  std::string composition_;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace korve::desktop
