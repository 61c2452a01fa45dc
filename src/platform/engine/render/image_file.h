#pragma once

#include <string>
#include <string_view>

#include "platform/engine/render/renderer.h"

struct SDL_Surface;

namespace engine {

/// The pixels of an SDL surface of any format, as RGBA; the surface is freed. Empty for null.
Image takeSurface(SDL_Surface* surface);

/// Decodes the bytes of a PNG or JPEG picture; empty when they are not one. Safe from any thread.
Image decodeImage(std::string_view bytes);

/// Reads and decodes a picture of the resources. Empty, with a log line naming the file, when it is absent or
/// malformed. Safe from any thread.
Image loadImage(std::string_view file);

/// Writes the image as a PNG file, through a temporary name; false, with a log line, when it cannot.
bool savePng(const Image& image, const std::string& path);

}  // namespace engine
