/*
 * Turns picture files into RGBA images and back with SDL and SDL_image. Loading runs from
 * loadImage through decodeImage to takeSurface, and a picture that fails to read or decode comes
 * out as an empty Image. Saving encodes into a string first, so the file is written only once the
 * PNG is complete.
 */
#include "platform/engine/render/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/engine/core/log.h"
#include "platform/engine/files/files.h"

namespace engine {
namespace {

// The write callback of savePng's stream, whose data1 points to the string. SDL expects the number
// of items written, not bytes.
size_t appendToString(SDL_RWops* context, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::string*>(context->hidden.unknown.data1);
  bytes->append(static_cast<const char*>(data), size * count);
  return count;
}

// Frees the stream alone; the string belongs to savePng.
int closeWriter(SDL_RWops* context) {
  SDL_FreeRW(context);
  return 0;
}

}  // namespace

Image takeSurface(SDL_Surface* surface) {
  Image image;
  if (!surface) return image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row, since SDL may pad its rows: pitch can exceed width * 4, while Image packs
  // them.
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(&image.pixels[std::size_t(row) * rgba->w * 4],
                static_cast<const char*>(rgba->pixels) + row * rgba->pitch, std::size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

Image decodeImage(std::string_view bytes) {
  if (bytes.empty()) return {};
  // The stream reads the bytes in place; the 1 passed to IMG_Load_RW closes it, on failure too.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  return takeSurface(source ? IMG_Load_RW(source, 1) : nullptr);
}

Image loadImage(std::string_view file) {
  const std::optional<std::string> bytes = files().read(file);
  if (!bytes) {
    logBadResource(file, "the picture is missing");
    return {};
  }
  Image image = decodeImage(*bytes);
  if (image.empty()) logBadResource(file, "the picture cannot be decoded");
  return image;
}

bool savePng(const Image& image, const std::string& path) {
  if (image.empty()) {
    logWarning("No picture to write to {}", path);
    return false;
  }
  // The surface borrows the pixels without copying, so the image must hold width * height * 4
  // bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logWarning("Cannot write {}: {}", path, SDL_GetError());
    return false;
  }
  std::string bytes;
  SDL_RWops* writer = SDL_AllocRW();
  writer->type = SDL_RWOPS_UNKNOWN;
  writer->write = appendToString;
  writer->close = closeWriter;
  writer->hidden.unknown.data1 = &bytes;
  const bool encoded = IMG_SavePNG_RW(surface, writer, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded || !writeFile(path, bytes)) {
    logWarning("Cannot write {}: {}", path, encoded ? "the file cannot be written" : SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
