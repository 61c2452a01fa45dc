#pragma once

#include <string>
#include <string_view>

#include "platform/engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The system font that labels draw with, unless the host names another.
inline constexpr std::string_view DefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// The font file of every label; a setting of the host. Labels made later use it.
void setFontPath(std::string path);
std::string getFontPath();

/// The system font at a size in pixels, opened once; null when it cannot be opened, which is logged once.
TTF_Font* systemFont(int pixelSize, int outline = 0);

/// The width of a line of text in pixels; 0 without a font.
float measureText(TTF_Font* font, std::string_view line);

/// A line of text as white pixels with coverage in alpha; empty without a font or text.
Image renderText(TTF_Font* font, std::string_view line);

/// Copies `source` onto `target` with its top left at (x, y), keeping the larger alpha where both cover a pixel.
void stampAlpha(Image& target, const Image& source, int x, int y);

}  // namespace engine
