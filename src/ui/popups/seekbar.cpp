/*
 * Turns touches on a row of pictures into a number from 0 to the count of cells. Each cell stacks
 * a grey "off" picture under an "on" picture, and a value is shown by hiding or showing the upper
 * ones. Touches are mapped to a cell by cellAt() and passed to setProcCurrent(), which updates the
 * pictures, the stored value and the listener together.
 */
#include "ui/popups/seekbar.h"

#include <algorithm>

#include "platform/engine/input/touch.h"

KvSeekbar* KvSeekbar::create(std::string_view off, std::string_view on, float gap, unsigned count) {
  KvSeekbar* bar = engine::make<KvSeekbar>();
  return bar->init(off, on, gap, count) ? bar : nullptr;
}

bool KvSeekbar::init(std::string_view off, std::string_view on, float gap, unsigned count) {
  // At least one cell is needed, since the drag handler reads the first and last entries of
  // onPictures_.
  if (count == 0) return false;
  count_ = count;
  current_ = 0;
  onPictures_.clear();
  float x = 0;
  engine::Size cell;
  for (unsigned i = 0; i < count; ++i) {
    engine::Sprite* offPicture = engine::Sprite::create(off);
    engine::Sprite* onPicture = engine::Sprite::create(on);
    if (!offPicture || !onPicture) return false;
    // The cell takes the larger width and height of the two pictures, so both fit when centred in
    // it.
    cell = {std::max(offPicture->getWidth(), onPicture->getWidth()),
            std::max(offPicture->getHeight(), onPicture->getHeight())};
    engine::Node* holder = engine::Node::create();
    holder->setAnchorPoint({0, 0});
    holder->setContentSize(cell);
    x = static_cast<float>(i) * (gap + cell.width);
    holder->setPosition({x, 0});
    offPicture->setColor({150, 150, 150, 255});
    // The on-picture is added second and so covers the off-picture while it is visible.
    for (engine::Sprite* picture : {offPicture, onPicture}) {
      picture->setPosition({cell.width / 2, cell.height / 2});
      holder->addChild(picture);
    }
    addChild(holder);
    onPictures_.emplace_back(onPicture);
  }
  // After the loop x is the left edge of the last cell. Three cells 20 wide with a gap of 4 start
  // at 0, 24 and 48, which makes the row 68 wide.
  setContentSize({x + cell.width, cell.height});

  engine::TouchListener listener;
  listener.swallows = false;
  listener.began = [this](const engine::Touch& touch) {
    const int hit = cellAt(touch.location);
    if (hit < 0) return false;
    // Cells count from 0 and values from 1, so touching the third cell, index 2, sets 3. A touch
    // alone gives at least 1; reaching 0 takes a drag past the left end.
    setProcCurrent(static_cast<unsigned>(hit) + 1, false);
    return true;
  };
  listener.moved = [this](const engine::Touch& touch) {
    const int hit = cellAt(touch.location);
    if (hit >= 0) {
      setProcCurrent(static_cast<unsigned>(hit) + 1, false);
      return;
    }
    // Off the row: past either end fills it or empties it.
    const auto edgeOf = [&](const engine::Sprite& picture, float fraction) {
      const engine::Rect box = picture.getBoundingBox();
      return picture.getParent()->convertToWorldSpace({box.left() + fraction * box.size.width, 0}).x;
    };
    if (touch.location.x > edgeOf(*onPictures_.back(), 1)) setProcCurrent(count_, false);
    if (touch.location.x < edgeOf(*onPictures_.front(), 0)) setProcCurrent(0, false);
  };
  listener.ended = [](const engine::Touch&) {};
  listener.cancelled = [](const engine::Touch&) {};
  setTouchListener(std::move(listener));

  // Forced because current_ is already 0; otherwise the call would return early and leave every
  // on-picture showing.
  setProcCurrent(0, true);
  return true;
}

int KvSeekbar::cellAt(engine::Vec2 world) const {
  for (std::size_t i = 0; i < onPictures_.size(); ++i) {
    const engine::Sprite& picture = *onPictures_[i];
    // Each box is relative to its own holder, so the point is converted for each cell. Visibility
    // is not checked, so cells that are switched off can be hit too.
    if (picture.getBoundingBox().contains(picture.getParent()->convertToNodeSpace(world))) return static_cast<int>(i);
  }
  return -1;
}

void KvSeekbar::setProcCurrent(unsigned value, bool force) {
  if (!force && value == current_) return;
  for (std::size_t i = 0; i < onPictures_.size(); ++i) onPictures_[i]->setVisible(i < value);
  // Stored before the listener runs, so getProcCurrent() already gives the new value inside it.
  current_ = value;
  listener_(this, value);
}

void KvSeekbar::setListener(Listener listener, const engine::Object* owner) {
  listener_ = engine::Callback<KvSeekbar*, unsigned>(owner ? owner : this, std::move(listener));
}
