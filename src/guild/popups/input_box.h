#pragma once

#include <string_view>

#include "platform/engine/scene/node.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/widget.h"

/// The entry boxes of the guild's input popups, laid over the text placeholders of their layouts.
namespace guild_input {

enum class Kind {
  /// The notice or the declaration: 48 characters.
  LongText,
  /// The guild's name: 10 characters.
  Name,
  /// A password, shown as stars: 10 characters.
  Password,
  /// A guild id, digits only: 10 characters.
  Id,
};

/// The most characters of each kind of box.
inline constexpr int kLongLength = 48;
inline constexpr int kShortLength = 10;

/// A box of the kind over the layout's widget `anchorName`, with its anchor point and world position, added to
/// `popup` above the layout. Null when the layout has no such widget.
engine::EditBox* overPlaceholder(engine::Node& popup, engine::Widget& layout, std::string_view anchorName, Kind kind);

/// Reads a box's text; an absent box reads as empty.
inline std::string textOf(const engine::EditBox* box) { return box != nullptr ? box->getText() : std::string(); }

}  // namespace guild_input
