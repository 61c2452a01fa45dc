#pragma once

#include <memory>

#include "platform/engine/render/sdl_renderer.h"
#include "platform/engine/scene/layer.h"

namespace engine::testing_render {

inline constexpr Color Red{255, 0, 0};
inline constexpr Color Green{0, 255, 0};
inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Opaque{0, 0, 0, 255};

/// A picture of one colour.
inline Image solid(int width, int height, Color color) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(std::size_t(width) * height * 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = color.r;
    image.pixels[i + 1] = color.g;
    image.pixels[i + 2] = color.b;
    image.pixels[i + 3] = color.a;
  }
  return image;
}

/// A 4 x 4 picture of four colours, a quarter each, read from the top left.
inline Image quarters(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight) {
  Image image;
  image.width = image.height = 4;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Color c = y < 2 ? (x < 2 ? topLeft : topRight) : (x < 2 ? bottomLeft : bottomRight);
      image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return image;
}

/// Draws a scene of `size` world units into as many pixels.
class SceneShot {
 public:
  explicit SceneShot(Size size = {64, 64})
      : size_(size), renderer_(SdlRenderer::offscreen(int(size.width), int(size.height))) {
    scene_ = Scene::create();
    scene_->setContentSize(size);
  }

  Scene& scene() { return *scene_; }
  SdlRenderer& renderer() { return *renderer_; }

  /// The pixels of one frame, rows from the top; `at(x, y)` below takes world coordinates instead.
  Image shoot() {
    renderer_->beginFrame(size_);
    scene_->visit(*renderer_, DrawState{});
    renderer_->endFrame();
    image_ = renderer_->readPixels();
    return image_;
  }
  /// The pixel at world point (x, y) of the last shot.
  Color at(float x, float y) const { return image_.at(int(x), int(size_.height - 1 - y)); }

 private:
  Size size_;
  std::unique_ptr<SdlRenderer> renderer_;
  Ref<Scene> scene_;
  Image image_;
};

}  // namespace engine::testing_render
