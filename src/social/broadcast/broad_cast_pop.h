#pragma once

#include <vector>

#include "platform/engine/drawing/rich_text.h"
#include "platform/engine/drawing/sprite.h"
#include "social/broadcast/broad_message_parser.h"

/// The marquee under the hub's title bar: each queued broadcast scrolls once from the right edge to beyond the left,
/// at 50 points a second, the next one only after it has gone. Its cover frames it when it stands above a screen
/// that covers the whole hub.
class KvBroadCastPop : public engine::Sprite {
 public:
  static constexpr const char* Background = "broadcast_bkg.png";
  static constexpr const char* Cover = "ui_corps_broadcast_bkg.png";
  /// The tag of the scroll action on the rich text.
  static constexpr int ScrollTag = -62966;
  /// Seconds per point of the way: the text crosses w + 640 points.
  static constexpr float SecondsPerPoint = 0.02f;
  static constexpr float DesignWidth = 640;

  /// Null when the background is missing.
  static KvBroadCastPop* create();

  void setCoverVisible(bool visible);
  /// Starts the oldest queued broadcast unless one is still scrolling. A broadcast is used up when it is taken, also
  /// when it shows nothing.
  void showMessage();

  bool isScrolling() const;
  engine::RichText* getRichText() const { return richText_; }
  engine::Sprite* getCover() const { return cover_; }
  /// The pieces of the broadcast shown last.
  const std::vector<KvBroadPiece>& getPieces() const { return pieces_; }

 private:
  bool init();

  engine::Ref<engine::RichText> richText_;
  engine::Ref<engine::Sprite> cover_;
  std::vector<KvBroadPiece> pieces_;
};
