/*
 * A touch widget made of two pictures, one selected flag and one listener slot. Both pictures come
 * from the same TextureSource, since loadTextures takes a single one for the pair. createInstance
 * returns a box with no pictures loaded and leaves the rest to copyProperties.
 */
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/widgets/picture.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A box that a tap ticks or clears; it reports each change.
class CheckBox : public Widget {
 public:
  // Selected is 0, so an event cast to bool reads the opposite of isSelected().
  enum class Event { Selected = 0, Unselected = 1 };
  using Listener = std::function<void(CheckBox* sender, Event event)>;

  CheckBox();
  static CheckBox* create() { return make<CheckBox>(); }
  static CheckBox* create(std::string_view background, std::string_view cross,
                          TextureSource source = TextureSource::File);

  void loadTextures(std::string_view background, std::string_view cross, TextureSource source = TextureSource::File);
  bool isSelected() const { return selected_; }
  /// Reports nothing: only taps do.
  void setSelected(bool selected);
  void addEventListener(const Object* owner, Listener listener);

  void setContentSize(Size size) override;

 protected:
  Widget* createInstance() const override { return CheckBox::create(); }
  void copyProperties(const Widget& from) override;
  void onTouchEnded(const Touch& touch) override;
  void onEnabledChanged() override;

 private:
  void refresh();

  Picture background_;
  Picture cross_;
  Callback<CheckBox*, Event> listener_;
  bool selected_ = false;
  bool explicitSize_ = false;
};

}  // namespace engine
