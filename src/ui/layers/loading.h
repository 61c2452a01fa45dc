#pragma once

#include "data/hub_tags.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"

/// The tag of the loading overlay on the running scene.
inline constexpr int TAG_LOADING = tag::Loading;
/// The tag of the overlay that waits for a purchase to be checked.
inline constexpr int TAG_PURCHASE_LOADING = tag::PurchaseOverlay;

/// The modal loading overlay: a spinner that turns 0.2 s after it appears, over a layer that swallows every touch.
/// There is at most one per tag on the running scene; a reply handler takes it away with `remove`.
class KvLoading : public engine::Layer {
 public:
  static constexpr int Z_ORDER = zorder::Loading;

  /// Puts the overlay on the running scene, or returns the one already there.
  static KvLoading* create();
  /// The same under another tag, such as `TAG_PURCHASE_LOADING`.
  static KvLoading* createWithTag(int tag);
  /// Removes the running scene's overlay of that tag; anything else under the tag stays.
  static void remove(int tag = TAG_LOADING);

  /// With true every touch is claimed and swallowed; with false the layer only turns opaque.
  void setSwallowTouch(bool swallow);
  /// Starts the spinner.
  void timeoutShow(float elapsed);
  /// Sends a heartbeat.
  void timeoutWork(float elapsed);

  engine::Sprite* getSpinner() const { return spinner_; }

 protected:
  bool init();
  void onRemoved() override;

 private:
  engine::Ref<engine::Sprite> spinner_;
};
