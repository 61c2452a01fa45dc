/*
 * Joins an SDL window to the engine's stage: events go in, frames come out. open makes the window
 * and its renderer, and run then takes turns between handling waiting events and drawing a frame,
 * until running_ turns false. placePicture records in area_ where the picture lies, and toWorld
 * and toWindow convert through that area, so input follows the latest placed frame. The mouse and
 * the fingers share the stage's touch calls under separate ids. Text input is switched on and off
 * by the engine through callbacks that the constructor sets and the destructor clears.
 */
#include "window_host.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input/text_input.h"

namespace korve::desktop {
namespace {

// Finger ids start at 1 in nextFinger_, so the mouse never shares an id with a finger.
constexpr int MouseTouch = 0;
/// A frame that took longer, as after a pause in a debugger, counts as this long.
constexpr float LongestFrame = 0.25f;

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

std::unique_ptr<WindowHost> WindowHost::open(int width, int height, std::string& problem) {
  SDL_Window* window = SDL_CreateWindow("Korve", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    problem = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::forWindow(window, true);
  if (!renderer) {
    SDL_DestroyWindow(window);
    problem = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. From here the host owns the window
  // and destroys it.
  return std::unique_ptr<WindowHost>(new WindowHost(window, std::move(renderer), {float(width), float(height)}));
}

WindowHost::WindowHost(SDL_Window* window, std::unique_ptr<engine::SdlRenderer> renderer, engine::Size picture)
    : window_(window), renderer_(std::move(renderer)), picture_(picture) {
  // Text input runs only while an entry box has the keyboard.
  SDL_StopTextInput();
  // The callback captures this, so the destructor has to take it out again before the host goes.
  engine::textInput().setHost({[this](engine::Rect area) { showKeyboard(area); }, [] { SDL_StopTextInput(); }});
}

WindowHost::~WindowHost() {
  engine::textInput().setHost({});
  SDL_StopTextInput();
  // The renderer was made for this window, so it goes first.
  renderer_.reset();
  SDL_DestroyWindow(window_);
}

void WindowHost::run(engine::Application& application) {
  engine::Stage& stage = engine::stage();
  double last = seconds();
  while (running_) {
    SDL_Event event;
    // A hidden window or a stopped stage has no frame to draw. The wait ends after 250 ms at the
    // latest, so that a loop started again without an event is still noticed.
    const bool idle = hidden_ || !stage.isLoopRunning();
    // While hidden the loop sleeps until something happens.
    if (idle && SDL_WaitEventTimeout(&event, 250)) handle(event, application);
    while (running_ && SDL_PollEvent(&event)) handle(event, application);
    if (!running_) break;
    // Asked again, since the events just handled may have hidden the window or brought it back.
    // Moving last forward keeps the idle time out of the next frame's elapsed time.
    if (hidden_ || !stage.isLoopRunning()) {
      last = seconds();
      continue;
    }

    const double now = seconds();
    const float elapsed = std::min(float(now - last), LongestFrame);
    last = now;
    placePicture();
    stage.runFrame(elapsed, *renderer_);
    renderer_->present();

    // Vertical sync may be missing (or ignored, as by a virtual display): then cap at the stage's frame rate.
    const double spare = stage.getFrameInterval() - (seconds() - now);
    // The delay is cut to whole milliseconds: at 60 frames a second, a frame that took 5 ms leaves
    // 11.7 ms and waits 11. Below 1 ms it does not wait at all.
    if (spare > 0.001) SDL_Delay(Uint32(spare * 1000));
  }
}

void WindowHost::handle(const SDL_Event& event, engine::Application& application) {
  engine::Stage& stage = engine::stage();
  switch (event.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      handleWindow(event.window, application);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // A press on the black bars gives no point and leaves mouseDown_ false, so the motion and
      // release that follow it are dropped too.
      if (const auto world = toWorld(float(event.button.x), float(event.button.y), false)) {
        mouseDown_ = true;
        stage.touchDown(MouseTouch, *world);
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        // With clamp set toWorld always returns a point, so it can be dereferenced unchecked. A
        // drag that leaves the picture goes on along its edge.
        stage.touchMove(MouseTouch, *toWorld(float(event.motion.x), float(event.motion.y), true));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (mouseDown_ && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        stage.touchUp(MouseTouch, *toWorld(float(event.button.x), float(event.button.y), true));
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports the opposite sign, which is turned back here.
      const float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      if (const auto world = toWorld(float(event.wheel.mouseX), float(event.wheel.mouseY), false)) {
        stage.wheel(*world, notches);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      // SDL gives finger positions as fractions of the window, from 0 to 1, whereas toWorld
      // expects window coordinates.
      const float x = event.tfinger.x * float(width);
      const float y = event.tfinger.y * float(height);
      const auto known = fingers_.find(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (const auto world = toWorld(x, y, false)) {
          // Each finger that lands in the picture gets a fresh id, even if SDL uses its own finger
          // id again. Fingers that land outside never enter the map, so their later events are
          // ignored.
          const int id = nextFinger_++;
          fingers_[event.tfinger.fingerId] = id;
          stage.touchDown(id, *world);
        }
      } else if (known != fingers_.end()) {
        const engine::Vec2 world = *toWorld(x, y, true);
        if (event.type == SDL_FINGERMOTION) {
          stage.touchMove(known->second, world);
        } else {
          stage.touchUp(known->second, world);
          fingers_.erase(known);
        }
      }
      break;
    }
    case SDL_TEXTINPUT:
      // Committed text ends the composition; while composition_ holds text, handleKey leaves the
      // keys alone.
      composition_.clear();
      engine::textInput().insertText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      composition_ = event.edit.text;
      engine::textInput().setComposition(composition_);
      break;
    case SDL_KEYDOWN:
      handleKey(event.key);
      break;
    default:
      break;
  }
}

void WindowHost::handleWindow(const SDL_WindowEvent& event, engine::Application& application) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      running_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Minimizing may bring both events; the flag lets enterBackground run once, and the touches
      // be cancelled once.
      if (hidden_) break;
      hidden_ = true;
      // The stage hears of a cancel for each touch still down, because their releases will find no
      // record after this.
      if (mouseDown_) engine::stage().touchCancel(MouseTouch);
      for (const auto& [finger, id] : fingers_) engine::stage().touchCancel(id);
      mouseDown_ = false;
      fingers_.clear();
      application.enterBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Several events can mean that the window is back, and some can come while it is still
      // minimized, so the window's own flag decides.
      if (!hidden_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) break;
      hidden_ = false;
      application.enterForeground();
      break;
    default:
      break;
  }
}

// Handles the editing keys alone; typed characters arrive as SDL_TEXTINPUT events.
void WindowHost::handleKey(const SDL_KeyboardEvent& event) {
  engine::TextInput& input = engine::textInput();
  // While the input method composes, the keys are its own.
  if (!input.isKeyboardShown() || !composition_.empty()) return;
  switch (event.keysym.sym) {
    case SDLK_BACKSPACE:
      input.deleteBackward();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      input.pressReturn();
      break;
    case SDLK_v:
      if (event.keysym.mod & KMOD_CTRL) {
        char* text = SDL_GetClipboardText();
        if (text && *text) input.paste(text);
        // The clipboard text is a copy that the caller must free, whether or not it was pasted.
        SDL_free(text);
      }
      break;
    default:
      break;
  }
}

// Fits the picture into the output and centres it. A 640 by 960 picture in a 1920 by 1080 output
// gets 720 by 1080 at x 600. The scale is then 0.375 across and 1 down. SDL multiplies the
// viewport by the scale, so its x is set to 600 / 0.375 = 1600 and its width stays 1920, which
// lands on 600 and 720.
void WindowHost::placePicture() {
  const engine::Size output = renderer_->getOutputSize();
  if (output.width <= 0 || output.height <= 0) return;
  const float proportions = picture_.width / picture_.height;
  const float width = std::min(output.width, output.height * proportions);
  const float height = width / proportions;
  area_ = {(output.width - width) / 2, (output.height - height) / 2, width, height};

  // The renderer fills its whole output; scaling and shifting it in SDL puts that output on the picture's area.
  SDL_Renderer* renderer = SDL_GetRenderer(window_);
  const float scaleX = width / output.width;
  const float scaleY = height / output.height;
  SDL_RenderSetScale(renderer, scaleX, scaleY);
  const SDL_Rect viewport{int(std::lround(area_.x / scaleX)), int(std::lround(area_.y / scaleY)), int(output.width),
                          int(output.height)};
  SDL_RenderSetViewport(renderer, &viewport);
}

// Goes from window coordinates to output pixels, which differ on high-density displays, then to a
// fraction of area_, then to world units. In a 960 by 540 window with the output above, the point
// (390, 135) is pixel (780, 270) and a quarter of the way in both directions. World y grows
// upward, so it ends at three quarters of the visible height.
std::optional<engine::Vec2> WindowHost::toWorld(float x, float y, bool clamp) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const engine::Size output = renderer_->getOutputSize();
  const float pixelX = x * output.width / float(std::max(width, 1));
  const float pixelY = y * output.height / float(std::max(height, 1));
  // Until the first frame places the picture, nothing lies in it; a clamped point goes to its top left corner.
  const bool placed = area_.w > 0 && area_.h > 0;
  if (!placed && !clamp) return std::nullopt;
  float u = placed ? (pixelX - area_.x) / area_.w : 0;
  float v = placed ? (pixelY - area_.y) / area_.h : 0;
  if (clamp) {
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
  } else if (u < 0 || u > 1 || v < 0 || v > 1) {
    return std::nullopt;
  }
  const engine::Size visible = engine::stage().getVisibleSize();
  return engine::Vec2{u * visible.width, (1 - v) * visible.height};
}

// The way back from toWorld. The vertical flip makes the world's top the smaller window y, so the
// height comes out positive.
SDL_Rect WindowHost::toWindow(const engine::Rect& world) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const engine::Size output = renderer_->getOutputSize();
  const engine::Size visible = engine::stage().getVisibleSize();
  const float toWindowX = float(width) / std::max(output.width, 1.0f);
  const float toWindowY = float(height) / std::max(output.height, 1.0f);
  const auto windowX = [&](float worldX) { return (area_.x + worldX / visible.width * area_.w) * toWindowX; };
  const auto windowY = [&](float worldY) { return (area_.y + (1 - worldY / visible.height) * area_.h) * toWindowY; };
  const int left = int(windowX(world.left()));
  const int top = int(windowY(world.top()));
  return {left, top, int(windowX(world.right())) - left, int(windowY(world.bottom())) - top};
}

void WindowHost::showKeyboard(const engine::Rect& area) {
  SDL_Rect rect = toWindow(area);
  SDL_SetTextInputRect(&rect);
  // A composition left from an earlier entry would make handleKey ignore the keys of this one.
  composition_.clear();
  SDL_StartTextInput();
}

}  // namespace korve::desktop
