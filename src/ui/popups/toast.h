#pragma once

#include <string_view>

#include "data/hub_tags.h"
#include "platform/engine/actions/action.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/scene/node.h"

/// The tag of the text toast on the running scene.
inline constexpr int TAG_TOAST = tag::Toast;

/// A short message on a dark rounded strip that fades in, stays a few seconds and fades out by itself. A toast
/// replaces the toast shown under the same tag, and nothing else.
class KvToast : public engine::Node {
 public:
  /// Where a text toast stands: near the bottom (y 150) or near the top.
  enum Postion : int { POSTION_TOP = 0, POSTION_BOTTOM = 1 };
  static constexpr int Z_ORDER = zorder::Toast;

  static KvToast* create() { return engine::make<KvToast>(); }

  /// A text that wraps at `width` (half the visible width when 0), shown for `seconds` under `TAG_TOAST`.
  static KvToast* show(std::string_view text, Postion position = POSTION_BOTTOM,
                       engine::VAlign alignment = engine::VAlign::Center, float seconds = 3, float width = 0);
  /// Any node; a tag of -1 replaces nothing. Seconds not above 0 mean 3; null actions mean fades of 0.5 s.
  static KvToast* show(engine::Node* node, int tag, float seconds, engine::ActionRef in = nullptr,
                       engine::ActionRef out = nullptr);
};
