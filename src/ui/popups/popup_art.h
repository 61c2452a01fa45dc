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
