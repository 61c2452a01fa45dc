#pragma once

#include "platform/engine/drawing/color_layer.h"

/// Marks a modal popup: a colour layer that dims the screen beneath.
class KvPopBase : public engine::ColorLayer {};

/// The dim of every modal popup.
inline constexpr engine::Color kPopupDim{0, 0, 0, 80};
/// The colour of popup texts.
inline constexpr engine::Color kPopupTextColor{143, 110, 72, 255};
