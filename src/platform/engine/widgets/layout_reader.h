#pragma once

#include <string_view>

#include "platform/engine/widgets/widget.h"

namespace engine {

/// Builds widget trees from layout files (`zel_*.json`): `{"size": [w, h], "root": WIDGET}`.
class LayoutReader {
 public:
  /// The root widget, or null with a log line naming the file when it is absent or malformed.
  static Widget* load(std::string_view file);
  /// The same from the text of a layout; `name` is what log lines call it.
  static Widget* parse(std::string_view text, std::string_view name);
};

}  // namespace engine
