#pragma once

#include <string>
#include <string_view>

#include "data/records/base_item.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/widgets/widget.h"

/// The light detail panel that a package cell shows while a finger rests on it: the facts of any item, without
/// buttons, slots or bonds. The owner places, shows and hides it; each `show` refills it from the item it is given.
class KvDetail : public engine::ColorLayer {
 public:
  static KvDetail* create();
  bool init();

  /// The layout to fill; the package cell passes "zel_equip_detail_1.json".
  KvDetail* setJsonFile(std::string_view fileName);
  const std::string& getJsonFile() const { return jsonFile_; }

  /// Fills the panel for `item`; `job` is the viewer's job, for the equipment job bonus. An item without a detail
  /// record or of an unknown type leaves the panel empty.
  void show(KvServerBaseItemInfo* item, int job);

  /// The filled layout; null while the panel is empty.
  engine::Widget* getLayout() const { return layout_; }

 private:
  std::string jsonFile_;
  engine::Ref<engine::Widget> layout_;
};
