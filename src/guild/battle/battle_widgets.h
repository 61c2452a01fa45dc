#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/geometry.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"

/// What the guild-battle screens share in drawing their widgets.
namespace guild::battle {

/// A widget that can be pressed is shown full, one that cannot is grey.
inline constexpr engine::Color kWhite{255, 255, 255, 255};
inline constexpr engine::Color kGrey{100, 100, 100, 255};

/// The label's text; nothing for a label that is missing or gone.
inline void setText(engine::Text* label, const std::string& value) {
  if (label != nullptr) label->setString(value);
}
inline void setText(const engine::WeakRef<engine::Text>& label, const std::string& value) {
  setText(label.get(), value);
}
/// The text of the label `name` inside `parent`.
inline void setText(engine::Widget* parent, std::string_view name, const std::string& value) {
  if (parent != nullptr) setText(parent->findWidget<engine::Text>(name), value);
}

}  // namespace guild::battle
