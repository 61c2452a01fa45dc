#pragma once

#include <string_view>

#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"

/// The parts that the popups share: the standard background with its title, the message label, the button
/// pictures and the click.
namespace popup_art {

inline constexpr std::string_view kSheet = "ui_popup.plist";
inline constexpr std::string_view kBackground = "ui_popup_bkg.png";
inline constexpr std::string_view kOkNormal = "ui_popup_button_ok_1.png";
inline constexpr std::string_view kOkPressed = "ui_popup_button_ok_2.png";
inline constexpr std::string_view kCancelNormal = "ui_popup_button_cancel_1.png";
inline constexpr std::string_view kCancelPressed = "ui_popup_button_cancel_2.png";

/// Loads the popup sheet.
void loadSheet();
/// The background at the middle of the window, with the title "str_hint", added to `parent`; null without the art.
engine::Sprite* background(engine::Node& parent);
/// The wrapping message label in the middle of the background.
engine::Label* messageLabel(engine::Node& background);
/// The button click, played before a button acts.
void playClick();

}  // namespace popup_art

namespace popup_art {

/// The panel of the text list and choice list popups: `popup` takes `size` and stands in the middle of the screen,
/// with a nine-slice background of `picture` (an empty name is the standard panel) at its middle.
engine::Sprite* panel(engine::Node& popup, engine::Size size, std::string_view picture);
/// A touch that ends outside the background closes the popup with a click; touches still reach the screen beneath.
void closeOnTouchOutside(engine::Node& popup, engine::Node& background);

}  // namespace popup_art
