#include "platform/engine/scene/stage.h"

#include <algorithm>

#include "platform/engine/core/notification_center.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/render/renderer.h"

namespace engine {

namespace {

/// The black that a fade draws over the whole screen.
class Curtain : public Node {
 protected:
  void draw(Renderer& renderer, const DrawState& state) override {
    renderer.fillRect(state.transform, getContentSize(), {0, 0, 0, state.opacity});
  }
};

}  // namespace

void Stage::setFrameSize(Size size) {
  if (size.width <= 0 || size.height <= 0) return;
  frameSize_ = size;
  fitToFrame();
}

void Stage::setDesignSize(Size size, FitPolicy policy) {
  if (size.width <= 0 || size.height <= 0) return;
  designSize_ = size;
  fitPolicy_ = policy;
  fitToFrame();
}

void Stage::fitToFrame() {
  if (!designSize_) {
    visibleSize_ = frameSize_;
    return;
  }
  const Size design = *designSize_;
  if (fitPolicy_ == FitPolicy::FixedWidth) {
    visibleSize_ = {design.width, frameSize_.height * design.width / frameSize_.width};
  } else {
    visibleSize_ = {frameSize_.width * design.height / frameSize_.height, design.height};
  }
}

void Stage::runScene(Scene* scene) {
  if (!scene) return;
  if (!running_) {
    switchTo(scene);
    return;
  }
  fade_.reset();
  next_ = scene;
}

void Stage::fadeToScene(Scene* scene, float seconds) {
  if (!scene) return;
  if (!running_ || seconds <= 0) {
    runScene(scene);
    return;
  }
  next_ = scene;
  Fade fade;
  fade.duration = seconds;
  fade.curtain = makeRef<Curtain>();
  fade.curtain->setContentSize(visibleSize_);
  fade.curtain->setOpacity(0);
  fade_ = std::move(fade);
}

void Stage::stopLoop() { loopRunning_ = false; }

void Stage::switchTo(const Ref<Scene>& scene) {
  touches_.cancelAll();
  // The old scene lives to the end of the frame, after its exit hooks and clean-up have run.
  const Ref<Scene> old = running_;
  keepForFrame(old);
  if (old) {
    old->exitStage();
    old->cleanUp();
  }
  running_ = scene;
  if (running_ && !running_->isOnStage()) running_->enterStage();
}

void Stage::advanceSceneChange(float elapsed) {
  if (!fade_) {
    if (next_) {
      const Ref<Scene> next = std::move(next_);
      next_ = nullptr;
      switchTo(next);
    }
    return;
  }
  Fade& fade = *fade_;
  fade.elapsed += elapsed;
  const float half = fade.duration / 2;
  if (next_ && fade.elapsed >= half) {
    const Ref<Scene> next = std::move(next_);
    next_ = nullptr;
    switchTo(next);
  }
  if (fade.elapsed >= fade.duration) {
    fade_.reset();
    return;
  }
  // Darkening to the middle, brightening after it.
  const float darkness = fade.elapsed < half ? fade.elapsed / half : (fade.duration - fade.elapsed) / half;
  fade.curtain->setOpacity(std::uint8_t(std::clamp(darkness, 0.0f, 1.0f) * 255));
}

void Stage::runFrame(float elapsed, Renderer& renderer) {
  if (!loopRunning_) return;
  advanceSceneChange(elapsed);
  scheduler().update(elapsed);
  Node::advanceAllActions(elapsed);
  draw(renderer);
  drainFramePool();
}

void Stage::draw(Renderer& renderer) {
  renderer.beginFrame(visibleSize_);
  const DrawState root;
  if (running_) running_->visit(renderer, root);
  if (fade_) fade_->curtain->visit(renderer, root);
  renderer.endFrame();
}

void Stage::touchDown(int id, Vec2 location) {
  if (running_ && !isChangingScene()) touches_.begin(*running_, id, location);
}

void Stage::wheel(Vec2 location, float notches) {
  if (running_ && !isChangingScene()) touches_.wheel(*running_, location, notches);
}

void Stage::takeOverTouch(int id, Node* node) {
  if (node) touches_.takeOver(id, *node);
}

void Stage::shutDown() {
  touches_.cancelAll();
  next_ = nullptr;
  fade_.reset();
  if (running_) {
    const Ref<Scene> old = std::move(running_);
    running_ = nullptr;
    old->exitStage();
    old->cleanUp();
    keepForFrame(old);
  }
  scheduler().clear();
  notifications().clear();
  drainFramePool();
}

Stage& stage() {
  static auto* instance = new Stage;
  return *instance;
}

}  // namespace engine
