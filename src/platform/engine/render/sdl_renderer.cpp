/*
 * Draws triangles, lines, clips and stencils through SDL, into a window or a surface in memory.
 * toPixels turns world positions into pixels, and lines become quads that go through
 * drawTriangles. Textures are uploaded when first drawn, cached under this renderer's token, and
 * freed by a sweep once they have gone. A stencil draws its mask into a texture and its content
 * onto the real target; endStencil then puts back the old pixels where the mask keeps the content
 * out. After a change of target the clip must be set anew with applyClip before more is drawn.
 */
#include "platform/engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/engine/core/log.h"

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

/// Renderers tell their uploads apart by a number that is never used twice, since a new renderer may be given the
/// address of one that has gone.
const void* nextOwnerToken() {
  // Starts at 1, so that the null owner of a texture not yet uploaded matches no renderer.
  static std::atomic<std::uintptr_t> next{1};
  return reinterpret_cast<const void*>(next++);
}

/// Each pixel repeated across, down, or both.
Image doubled(const Image& image, bool across, bool down) {
  Image result;
  result.width = image.width * (across ? 2 : 1);
  result.height = image.height * (down ? 2 : 1);
  result.pixels.resize(std::size_t(result.width) * result.height * 4);
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      // Across, a picture 2 wide becomes 4 wide, and x 0, 1, 2, 3 read columns 0, 0, 1, 1.
      const int from = ((down ? y / 2 : y) * image.width + (across ? x / 2 : x)) * 4;
      std::memcpy(&result.pixels[(std::size_t(y) * result.width + x) * 4], &image.pixels[std::size_t(from)], 4);
    }
  }
  return result;
}

/// The SDL renderer behind both kinds of target.
class SdlRendererImpl final : public SdlRenderer {
 public:
  // Takes ownership of both. surface is null for a window; otherwise it is the memory that the
  // renderer draws into.
  SdlRendererImpl(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  // Textures go before the renderer that made them, and the renderer before the surface it draws
  // into. Texture objects may keep a stale handle, but its token matches no later renderer.
  ~SdlRendererImpl() override {
    for (Stencil& stencil : stencils_) SDL_DestroyTexture(stencil.mask);
    for (SDL_Texture* mask : spareMasks_) SDL_DestroyTexture(mask);
    if (composite_) SDL_DestroyTexture(composite_);
    for (Upload& upload : uploads_) SDL_DestroyTexture(upload.handle);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  void beginFrame(Size visible) override {
    visible_ = visible;
    // The output size is read once a frame, so toPixels and the masks agree on it until the next
    // frame even if the window is resized.
    output_ = getOutputSize();
    clips_.clear();
    // Takes back the masks of stencils that were begun but not ended.
    releaseStencils();
    SDL_SetRenderTarget(renderer_, nullptr);
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  void endFrame() override {
    releaseStencils();
    SDL_SetRenderTarget(renderer_, nullptr);
    // SDL may queue drawing. Offscreen nothing is presented, so this flush is what brings the
    // frame into the surface.
    SDL_RenderFlush(renderer_);
    if (++framesSinceSweep_ >= 60) sweepUploads();
  }

  void present() override {
    if (!surface_) SDL_RenderPresent(renderer_);
  }

  Size getOutputSize() const override {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {float(width), float(height)};
  }

  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                     BlendMode blend) override {
    // With an empty clip SDL's own clip is off, so drawing has to stop here.
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    SDL_Texture* handle = texture ? uploaded(*texture) : nullptr;
    if (texture && !handle) return;
    xy_.resize(vertices.size() * 2);
    uv_.resize(vertices.size() * 2);
    colors_.resize(vertices.size());
    // Scaled by the texture's own size, not the upload's: in a picture 2 wide that was doubled to
    // 4, uv.x 1 gives 0.5, which is the middle of both.
    const float uScale = texture ? 1.0f / std::max(1, texture->getWidth()) : 0;
    const float vScale = texture ? 1.0f / std::max(1, texture->getHeight()) : 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vertex& vertex = vertices[i];
      const Vec2 pixel = toPixels(vertex.position);
      xy_[i * 2] = pixel.x;
      xy_[i * 2 + 1] = pixel.y;
      uv_[i * 2] = vertex.uv.x * uScale;
      uv_[i * 2 + 1] = vertex.uv.y * vScale;
      colors_[i] = {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
    }
    // SDL takes the blend mode from the texture if there is one, otherwise from the renderer's
    // draw state.
    if (handle) {
      SDL_SetTextureBlendMode(handle, sdlBlend(blend));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    // Does something only while a stencil's mask is being drawn.
    growMaskBounds(xy_);
    // Drops an incomplete last triangle: 8 indices draw 6.
    const int count = int(indices.size() / 3 * 3);
    SDL_RenderGeometryRaw(renderer_, handle, xy_.data(), sizeof(float) * 2, colors_.data(), sizeof(SDL_Color),
                          uv_.data(), sizeof(float) * 2, int(vertices.size()), indices.data(), count, 2);
  }

  void drawLine(Vec2 from, Vec2 to, Color color, float width) override {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length <= 0) return;
    // At least one pixel wide, so that hairlines show at any scale.
    const float pixelWidth = std::max(width * output_.width / std::max(1.0f, visible_.width), 1.0f);
    const float half = pixelWidth * visible_.width / std::max(1.0f, output_.width) / 2;
    // Perpendicular to the line and half its thickness long; the division by length needs the
    // check for zero above.
    const Vec2 side = Vec2{-along.y, along.x} * (half / length);
    const Vertex quad[4] = {
        {from - side, {}, color}, {to - side, {}, color}, {to + side, {}, color}, {from + side, {}, color}};
    static constexpr std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, quad, indices, BlendMode::Normal);
  }

  void pushClip(const Rect& world) override {
    Rect clip = world;
    if (!clips_.empty()) clip = intersect(clips_.back(), world);
    clips_.push_back(clip);
    applyClip();
  }

  void popClip() override {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
  }

  Rect clipBounds() const override { return clips_.empty() ? Rect{{}, visible_} : clips_.back(); }

  // The calls must come in the order beginStencilMask, beginStencilContent, endStencil, since the
  // second one moves the target back from the mask.
  void beginStencilMask() override {
    Stencil stencil;
    // The target to return to, which need not be the window: it can be the mask of an outer
    // stencil.
    stencil.under = SDL_GetRenderTarget(renderer_);
    stencil.mask = takeMask();
    // Pushed even without a mask, so that the two later calls still find their own entry.
    stencils_.push_back(stencil);
    if (!stencil.mask) return;
    SDL_SetRenderTarget(renderer_, stencil.mask);
    // Cleared to transparent without blending, since a reused mask still holds its old pixels and
    // compose judges by alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    applyClip();
  }

  void beginStencilContent(float alphaThreshold, bool inverted) override {
    if (stencils_.empty()) return;
    Stencil& stencil = stencils_.back();
    stencil.threshold = std::clamp(alphaThreshold, 0.0f, 1.0f);
    stencil.inverted = inverted;
    // From here on, triangles no longer widen maskBounds.
    stencil.masking = false;
    SDL_SetRenderTarget(renderer_, stencil.under);
    applyClip();
    // Only pixels that the content may reach need work: those inside the clip and, when the content shows outside
    // the mask, inside what the mask covered.
    SDL_Rect region = targetRect();
    // applyClip has just set the clip for this target, so SDL returns it in whole pixels.
    if (!clips_.empty()) SDL_RenderGetClipRect(renderer_, &region);
    if (clipEmpty_) region = {};
    // Inverted, content outside the mask's bounds stays as drawn and needs no work. Not inverted,
    // everything outside the mask must be put back, so the region stays the whole clip.
    if (inverted && !SDL_IntersectRect(&region, &stencil.maskBounds, &region)) region = {};
    stencil.region = region;
    // What lies beneath is kept, to be put back wherever the mask does not let the content through.
    if (stencil.mask && region.w > 0 && region.h > 0) stencil.before = readTarget(region);
  }

  void endStencil() override {
    if (stencils_.empty()) return;
    Stencil stencil = std::move(stencils_.back());
    stencils_.pop_back();
    // before is empty when the region was empty or could not be read; the content then stays as
    // drawn.
    if (stencil.mask && !stencil.before.empty()) {
      const Image after = readTarget(stencil.region);
      // SDL reads from the present target, so the mask has to become the target for a moment.
      SDL_SetRenderTarget(renderer_, stencil.mask);
      const Image mask = readTarget(stencil.region);
      SDL_SetRenderTarget(renderer_, stencil.under);
      // A failed read gives an empty image, which this comparison keeps away from compose.
      if (after.pixels.size() == stencil.before.pixels.size() && mask.pixels.size() == after.pixels.size()) {
        compose(stencil, after, mask);
      }
    }
    // Kept for the next stencil rather than destroyed, which saves making a texture for each one.
    if (stencil.mask) spareMasks_.push_back(stencil.mask);
    applyClip();
  }

  Image readPixels() override {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // Reads the window or surface even while a stencil mask is the target, then returns to that
    // target.
    SDL_SetRenderTarget(renderer_, nullptr);
    Image image = readTarget(targetRect());
    SDL_SetRenderTarget(renderer_, target);
    applyClip();
    return image;
  }

 private:
  // One stencil from beginStencilMask to endStencil. Stencils nest, and the last entry is the one
  // in progress.
  struct Stencil {
    SDL_Texture* under = nullptr;
    SDL_Texture* mask = nullptr;
    /// While the mask is drawn: the pixels it covers so far.
    bool masking = true;
    SDL_Rect maskBounds{0, 0, 0, 0};
    /// The pixels that the content may change, and what they held before it.
    SDL_Rect region{0, 0, 0, 0};
    Image before;
    float threshold = 0;
    bool inverted = false;
  };

  // The reference is weak, so this list does not keep a texture alive; sweepUploads uses it to see
  // which have gone.
  struct Upload {
    WeakRef<const Texture> texture;
    SDL_Texture* handle = nullptr;
  };

  // Flips y, as SDL counts from the top. With 480x320 units on 960x640 pixels, (120, 80) becomes
  // (240, 640 - 160) = (240, 480).
  Vec2 toPixels(Vec2 world) const {
    const float sx = output_.width / std::max(1e-6f, visible_.width);
    const float sy = output_.height / std::max(1e-6f, visible_.height);
    return {world.x * sx, output_.height - world.y * sy};
  }

  static Rect intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.left(), b.left());
    const float bottom = std::max(a.bottom(), b.bottom());
    const float right = std::min(a.right(), b.right());
    const float top = std::min(a.top(), b.top());
    // Rectangles apart give a size of zero, and a further clip inside such a one stays empty.
    return {{left, bottom}, {std::max(0.0f, right - left), std::max(0.0f, top - bottom)}};
  }

  void applyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    const Rect& clip = clips_.back();
    // World top is the smaller pixel y, so the top left corner gives the rectangle's origin.
    const Vec2 topLeft = toPixels({clip.left(), clip.top()});
    const Vec2 bottomRight = toPixels({clip.right(), clip.bottom()});
    SDL_Rect rect;
    rect.x = int(std::lround(topLeft.x));
    rect.y = int(std::lround(topLeft.y));
    // The edges are rounded, not the width, so clips that share an edge meet without a gap or
    // overlap: edges at 10.4 and 20.6 give 10 and 21, a width of 11.
    rect.w = int(std::lround(bottomRight.x)) - rect.x;
    rect.h = int(std::lround(bottomRight.y)) - rect.y;
    // SDL takes an empty rectangle as no clip at all.
    clipEmpty_ = rect.w <= 0 || rect.h <= 0;
    SDL_RenderSetClipRect(renderer_, clipEmpty_ ? nullptr : &rect);
  }

  SDL_Texture* uploaded(const Texture& texture) {
    Texture::Upload& upload = texture.upload();
    // A texture has room for one upload. One marked with another renderer's token counts as
    // absent, and its place is taken below.
    if (upload.owner == token_ && upload.handle) return static_cast<SDL_Texture*>(upload.handle);
    const Image* pixels = &texture.getImage();
    if (pixels->empty()) return nullptr;
    // SDL's software renderer samples a side of exactly two pixels wrongly; twice the pixels look the same.
    Image widened;
    if (software_ && (pixels->width == 2 || pixels->height == 2)) {
      widened = doubled(*pixels, pixels->width == 2, pixels->height == 2);
      pixels = &widened;
    }
    const Image& image = *pixels;
    SDL_Texture* handle =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    // Nothing is recorded on failure, so the next drawing tries again.
    if (!handle) {
      logWarning("Cannot upload the texture {} ({}x{}): {}", texture.getName(), image.width, image.height,
                 SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(handle, nullptr, image.pixels.data(), image.width * 4);
    upload.owner = token_;
    upload.handle = handle;
    // This list owns the handle; the texture only carries a copy for quick lookup.
    uploads_.push_back({WeakRef<const Texture>(&texture), handle});
    return handle;
  }

  /// Frees the copies of textures that have gone.
  void sweepUploads() {
    framesSinceSweep_ = 0;
    // Called from endFrame once 60 frames have passed, so a copy may outlive its texture for a
    // while.
    std::erase_if(uploads_, [](const Upload& upload) {
      if (upload.texture.get()) return false;
      SDL_DestroyTexture(upload.handle);
      return true;
    });
  }

  // Masks have the size of the output, so toPixels and the clip hold for them unchanged. Spares of
  // another size, left from before a resize, are destroyed on the way.
  SDL_Texture* takeMask() {
    const int width = int(output_.width);
    const int height = int(output_.height);
    while (!spareMasks_.empty()) {
      SDL_Texture* mask = spareMasks_.back();
      spareMasks_.pop_back();
      int w = 0;
      int h = 0;
      SDL_QueryTexture(mask, nullptr, nullptr, &w, &h);
      if (w == width && h == height) return mask;
      SDL_DestroyTexture(mask);
    }
    SDL_Texture* mask = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          std::max(1, width), std::max(1, height));
    if (!mask) logWarning("Cannot make a stencil target: {}", SDL_GetError());
    return mask;
  }

  // Hands the masks back without composing; for stencils left open at a frame's start or end.
  void releaseStencils() {
    for (Stencil& stencil : stencils_) {
      if (stencil.mask) spareMasks_.push_back(stencil.mask);
    }
    stencils_.clear();
  }

  /// The whole of the present target.
  SDL_Rect targetRect() const {
    int width = 0;
    int height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
      SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
      SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    return {0, 0, width, height};
  }

  /// A rectangle of the present target, without regard to the clip.
  Image readTarget(const SDL_Rect& rect) {
    Image image;
    if (rect.w <= 0 || rect.h <= 0) return image;
    image.width = rect.w;
    image.height = rect.h;
    image.pixels.resize(std::size_t(rect.w) * rect.h * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool read =
        SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), rect.w * 4) == 0;
    // Done before the result is checked, so that the clip is back after a failed read too.
    applyClip();
    if (!read) {
      logWarning("Cannot read the drawn pixels: {}", SDL_GetError());
      return {};
    }
    return image;
  }

  /// Widens the present mask's bounds by triangles in pixels.
  void growMaskBounds(std::span<const float> xy) {
    if (stencils_.empty() || !stencils_.back().masking || xy.empty()) return;
    float left = xy[0], right = xy[0], top = xy[1], bottom = xy[1];
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
      left = std::min(left, xy[i]);
      right = std::max(right, xy[i]);
      top = std::min(top, xy[i + 1]);
      bottom = std::max(bottom, xy[i + 1]);
    }
    // Rounded outwards, so that partly covered pixels count: 10.2 to 20.5 gives x 10 and width 21
    // - 10 = 11.
    SDL_Rect drawn{int(std::floor(left)), int(std::floor(top)), 0, 0};
    drawn.w = int(std::ceil(right)) - drawn.x;
    drawn.h = int(std::ceil(bottom)) - drawn.y;
    const SDL_Rect whole = targetRect();
    // Triangles wholly outside the target leave the bounds as they were.
    if (!SDL_IntersectRect(&drawn, &whole, &drawn)) return;
    SDL_Rect& bounds = stencils_.back().maskBounds;
    if (bounds.w <= 0 || bounds.h <= 0) {
      bounds = drawn;
    } else {
      SDL_UnionRect(&bounds, &drawn, &bounds);
    }
  }

  /// Puts back the pixels from before the content wherever the mask keeps the content out, and writes the result
  /// over the target. Done on the CPU, since an alpha threshold is no blend mode.
  void compose(const Stencil& stencil, const Image& after, const Image& mask) {
    // A threshold of 0.5 gives 127.5, rounded up to 128: alpha 128 is inside, 127 is not.
    const int threshold = int(std::ceil(stencil.threshold * 255));
    Image result = after;
    for (std::size_t i = 0; i < result.pixels.size(); i += 4) {
      const int alpha = mask.pixels[i + 3];
      // At threshold 0 the plain comparison would count every pixel as inside, so there any alpha
      // above 0 is asked for.
      const bool inside = stencil.threshold <= 0 ? alpha > 0 : alpha >= threshold;
      // Puts back pixels outside the mask or, when inverted, those inside it.
      if (inside == stencil.inverted) std::memcpy(&result.pixels[i], &stencil.before.pixels[i], 4);
    }
    int w = 0;
    int h = 0;
    if (composite_) SDL_QueryTexture(composite_, nullptr, nullptr, &w, &h);
    // The texture is kept between stencils and made anew only when the region's size changes.
    if (!composite_ || w != result.width || h != result.height) {
      if (composite_) SDL_DestroyTexture(composite_);
      composite_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, result.width,
                                     result.height);
      if (!composite_) return;
    }
    SDL_UpdateTexture(composite_, nullptr, result.pixels.data(), result.width * 4);
    // Without blending the copy replaces the pixels, alpha included; the old picture would
    // otherwise show through.
    SDL_SetTextureBlendMode(composite_, SDL_BLENDMODE_NONE);
    // The region is already cut to the clip. endStencil sets the clip again afterwards.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, composite_, nullptr, &stencil.region);
  }

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  bool software_ = false;
  // Marks the uploads of this renderer in Texture::Upload::owner.
  const void* token_ = nextOwnerToken();
  Size visible_{1, 1};
  Size output_{1, 1};
  std::vector<Rect> clips_;
  // Set by applyClip when the clip holds no whole pixel.
  bool clipEmpty_ = false;
  std::vector<Stencil> stencils_;
  std::vector<SDL_Texture*> spareMasks_;
  SDL_Texture* composite_ = nullptr;
  std::vector<Upload> uploads_;
  int framesSinceSweep_ = 0;
  // Scratch arrays for drawTriangles, kept as members so that their memory is reused from call to
  // call.
  std::vector<float> xy_;
  std::vector<float> uv_;
  std::vector<SDL_Color> colors_;
};

}  // namespace

// Tries an accelerated renderer first, then a software one; null when neither can be made. Both
// are asked for target textures, which the stencil masks need.
std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) {
    logWarning("No accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer) {
    logWarning("The window has no renderer: {}", SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRendererImpl>(renderer, nullptr);
}

// Draws in software into a surface of its own, at least 1x1. The surface passes to the renderer
// object on success and is freed here on failure.
std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logWarning("Cannot make an offscreen target of {}x{}: {}", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    logWarning("Cannot make an offscreen renderer: {}", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRendererImpl>(renderer, surface);
}

}  // namespace engine
