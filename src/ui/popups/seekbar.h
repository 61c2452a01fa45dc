#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/core/callback.h"
#include "platform/engine/drawing/sprite.h"

/// A row of on/off cells that the player sets by touching or dragging, such as a volume bar. Its value is the number
/// of cells switched on.
class KvSeekbar : public engine::Sprite {
 public:
  using Listener = std::function<void(KvSeekbar*, unsigned)>;

  /// Null when a picture is missing or there are no cells.
  static KvSeekbar* create(std::string_view off, std::string_view on, float gap, unsigned count);
  virtual bool init(std::string_view off, std::string_view on, float gap, unsigned count);

  /// Shows the value and tells the listener; the same value again does so only when forced.
  void setProcCurrent(unsigned value, bool force);
  unsigned getProcCurrent() const { return current_; }
  unsigned getProcCount() const { return count_; }
  /// With an owner, the listener does not run once the owner has gone.
  void setListener(Listener listener, const engine::Object* owner = nullptr);

 private:
  /// The cell whose on-picture holds the point, or -1.
  int cellAt(engine::Vec2 world) const;

  unsigned count_ = 0;
  unsigned current_ = 0;
  std::vector<engine::Ref<engine::Sprite>> onPictures_;
  engine::Callback<KvSeekbar*, unsigned> listener_;
};
