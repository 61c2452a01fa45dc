/*
 * Creates an entry box styled by its kind and places it where a layout's placeholder widget
 * stands.
 */
#include "guild/popups/input_box.h"

namespace guild_input {
namespace {

struct Style {
  engine::Size size;
  engine::Color color;
  int maxLength;
};

constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kInkGreen{24, 245, 123, 255};
// Legible on the 640 x 960 design; a box font of 6 cannot be read there.
constexpr float kFontSize = 22;
/// Above the layout.
constexpr int kBoxZ = 20;

constexpr Style styleOf(Kind kind) {
  // Only `LongText` gets the wide white box; names, passwords and ids share the narrower green
  // one.
  return kind == Kind::LongText ? Style{{270, 50}, kWhite, kLongLength} : Style{{240, 50}, kInkGreen, kShortLength};
}

}  // namespace

engine::EditBox* overPlaceholder(engine::Node& popup, engine::Widget& layout, std::string_view anchorName, Kind kind) {
  engine::Widget* mark = layout.findWidget(anchorName);
  if (mark == nullptr) return nullptr;
  const Style style = styleOf(kind);
  engine::EditBox* box = engine::EditBox::create(style.size);
  box->setFontSize(kFontSize);
  box->setFontColor(style.color);
  box->setMaxLength(style.maxLength);
  if (kind == Kind::Password) box->setInputFlag(engine::EditBox::InputFlag::Password);
  if (kind == Kind::Id) box->setInputMode(engine::EditBox::InputMode::Numeric);
  // Box and placeholder may differ in size, so they are lined up at their anchor points.
  box->setAnchorPoint(mark->getAnchorPoint());
  const engine::Node* parent = mark->getParent();
  const engine::Vec2 world = parent != nullptr ? parent->convertToWorldSpace(mark->getPosition()) : mark->getPosition();
  // The placeholder's position is relative to its own parent while the box becomes a child of the
  // popup. With an unscaled parent at world (100, 200), a mark at (30, 40) is at world (130, 240),
  // which is then expressed in the popup's space.
  box->setPosition(popup.convertToNodeSpace(world));
  popup.addChild(box, kBoxZ);
  return box;
}

}  // namespace guild_input
