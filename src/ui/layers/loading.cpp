/*
 * Keeps a touch-blocking wait overlay on the running scene. createWithTag searches for one under
 * the tag and builds it only if there is none, and remove relies on the same search. Building
 * loads the sprite sheet, shows a still first frame and schedules timeoutShow to start the
 * animation. onRemoved cancels that schedule and releases the sheet and its texture.
 */
#include "ui/layers/loading.h"

#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/render/texture_cache.h"
#include "platform/engine/scene/stage.h"
#include "ui/character_animation_builder.h"
#include "ui/layers/pop_base.h"

namespace {

constexpr std::string_view kSheet = "loading.plist";
constexpr std::string_view kTexture = "loading.png";
constexpr int kSpinnerFrames = 12;
constexpr float kSpinnerDelay = 0.2f;
constexpr float kSecondsPerFrame = 0.1f;
constexpr std::string_view kShowKey = "loading_show";

// The scene's overlay under that tag; other nodes, such as a toast, may share the tag.
KvLoading* overlayOf(engine::Scene& scene, int tag) {
  for (engine::Node* child : scene.getChildren()) {
    if (child->getTag() != tag) continue;
    if (auto* loading = dynamic_cast<KvLoading*>(child)) return loading;
  }
  return nullptr;
}

}  // namespace

KvLoading* KvLoading::create() { return createWithTag(TAG_LOADING); }

KvLoading* KvLoading::createWithTag(int tag) {
  engine::Scene* scene = engine::runningScene();
  // Without a running scene there is nowhere to put the overlay, so callers must be ready for
  // null.
  if (!scene) return nullptr;
  // One overlay per tag: a single removal after the replies must unlock the screen.
  if (KvLoading* present = overlayOf(*scene, tag)) return present;
  KvLoading* loading = engine::makeWith<KvLoading>(&KvLoading::init);
  if (!loading) return nullptr;
  loading->setSwallowTouch(true);
  scene->addChild(loading, Z_ORDER, tag);
  return loading;
}

void KvLoading::remove(int tag) {
  // The search covers the scene running at the time of this call, so an overlay left on another
  // scene is not found.
  engine::Scene* scene = engine::runningScene();
  if (!scene) return;
  if (KvLoading* loading = overlayOf(*scene, tag)) scene->removeChild(loading);
}

bool KvLoading::init() {
  setContentSize({640, 640});
  setPosition({0, 90});
  engine::spriteFrames().addSheet(kSheet);
  spinner_ = engine::Sprite::createWithFrameName("load1.png");
  // If the frame is missing, the overlay still works as a touch barrier, only without a spinner.
  if (spinner_) {
    const engine::Size window = engine::visibleSize();
    spinner_->setPosition({window.width / 2, window.height / 2});
    addChild(spinner_);
  }
  scheduleOnce(kShowKey, kSpinnerDelay, [this](float elapsed) { timeoutShow(elapsed); });
  return true;
}

void KvLoading::setSwallowTouch(bool swallow) {
  if (!swallow) {
    setOpacity(255);
    return;
  }
  setTouchListener(swallowEveryTouch());
}

void KvLoading::timeoutShow(float /*elapsed*/) {
  if (!spinner_) return;
  // Keeps a repeated call from running two animations on the same sprite.
  spinner_->stopAllActions();
  // Another overlay may have let the sheet go when it was removed.
  engine::spriteFrames().addSheet(kSheet);
  // Twelve frames at 0.1 s each make one turn last 1.2 s.
  engine::ActionRef turn = KvCharacterAnimationBuilder::sharedBuilder()->animationWithFrame(
      "load%d.png", 1, kSpinnerFrames, kSecondsPerFrame);
  if (turn) spinner_->runAction(engine::act::forever(turn));
}

void KvLoading::timeoutWork(float /*elapsed*/) { KvNetworkMgr::getInstance()->sendMessage("{}", msg::MSG_HEARTBEAT); }

void KvLoading::onRemoved() {
  // The scheduled call captures this overlay, so it must not stay pending once the overlay is
  // removed.
  unschedule(kShowKey);
  engine::spriteFrames().removeSheet(kSheet);
  engine::textureCache().remove(kTexture);
}
