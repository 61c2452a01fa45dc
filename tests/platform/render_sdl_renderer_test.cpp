/*
 * Drives the SDL renderer directly, without scenes or nodes, and checks the pixels of an offscreen
 * target. The fixture's frame function wraps a test's draw calls in a begun and ended frame and
 * returns the picture. World coordinates run upward from the bottom left while image rows run
 * downward from the top, so a world height y is read near row 64 - y. Clips and stencils are
 * stacks within a frame: what a test pushes or begins it also pops or ends, in reverse order.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/sdl_renderer.h"

namespace engine {
namespace {

constexpr Color Red{255, 0, 0};
constexpr Color Green{0, 255, 0};
constexpr Color Blue{0, 0, 255};
constexpr Color Clear{0, 0, 0, 0};
constexpr Color Opaque{0, 0, 0, 255};

// A transform without turn or scale, which puts a shape's bottom left corner at (x, y).
Transform at(float x, float y) { return {{1, 0}, {0, 1}, {x, y}}; }

/// A 4 x 4 picture of four colours, a quarter each, read from the top left.
Image quarters(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight) {
  Image image;
  image.width = image.height = 4;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Color c = y < 2 ? (x < 2 ? topLeft : topRight) : (x < 2 ? bottomLeft : bottomRight);
      image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return image;
}

// Lists pixels row by row from the top left. The number of colours must be a multiple of the
// width, as the height is their quotient.
Image pixelsOf(std::initializer_list<Color> colors, int width) {
  Image image;
  image.width = width;
  image.height = int(colors.size()) / width;
  for (Color c : colors) image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
  return image;
}

class SdlRendererTest : public testing::Test {
 protected:
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::offscreen(64, 64);

  // The pixels are read after endFrame, when the drawing is complete. The default visible size
  // makes one world unit one pixel.
  Image frame(const std::function<void(Renderer&)>& draw, Size visible = {64, 64}) {
    renderer->beginFrame(visible);
    draw(*renderer);
    renderer->endFrame();
    return renderer->readPixels();
  }
};

TEST_F(SdlRendererTest, WorldUnitsMapToPixelsWithYUpAndTheVisibleSizeFillingTheTarget) {
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->getOutputSize(), (Size{64, 64}));
  const Image image = frame([](Renderer& r) { r.fillRect(at(8, 8), {16, 16}, Red); });
  ASSERT_EQ(image.width, 64);
  // The square spans 8 to 24 both ways, so it shows in the lower rows; row 16 would be lit only if
  // y ran downward.
  EXPECT_EQ(image.at(16, 64 - 16), Red);
  EXPECT_EQ(image.at(16, 16), Opaque);
  EXPECT_EQ(image.at(30, 64 - 16), Opaque);

  // Half as many world units as pixels: everything doubles.
  const Image scaled = frame([](Renderer& r) { r.fillRect(at(0, 0), {16, 16}, Green); }, {32, 32});
  // The 16 unit square now covers columns 0 to 31 and rows 32 to 63, and the four samples lie just
  // inside and just outside those edges.
  EXPECT_EQ(scaled.at(1, 62), Green);
  EXPECT_EQ(scaled.at(30, 33), Green);
  EXPECT_EQ(scaled.at(34, 62), Opaque);
  EXPECT_EQ(scaled.at(1, 30), Opaque);
}

TEST_F(SdlRendererTest, TexturesDrawUprightTintedAndUploadOncePerRenderer) {
  const Texture texture(quarters(Red, Green, Blue, White), "quarters");
  const Image image = frame([&](Renderer& r) { r.drawTexture(texture, {{0, 0}, {4, 4}}, at(0, 0), {64, 64}, White); });
  EXPECT_EQ(image.at(10, 10), Red);  // the texture's top left row at the top
  EXPECT_EQ(image.at(50, 10), Green);
  EXPECT_EQ(image.at(10, 50), Blue);
  EXPECT_EQ(image.at(50, 50), White);
  // Kept to see whether later draws upload the texture again.
  void* const handle = texture.upload().handle;
  ASSERT_NE(handle, nullptr);

  const Image tinted = frame([&](Renderer& r) {
    // The source rectangle is the white quarter, counted from the texture's top left, so the
    // result is the tint itself.
    r.drawTexture(texture, {{2, 2}, {2, 2}}, at(0, 0), {64, 64}, Color{255, 0, 255, 255});
  });
  EXPECT_EQ(tinted.at(32, 32), (Color{255, 0, 255, 255}));
  EXPECT_EQ(texture.upload().handle, handle);

  // Half opacity over black.
  const Image faded = frame([&](Renderer& r) {
    r.drawTexture(texture, {{2, 2}, {2, 2}}, at(0, 0), {64, 64}, Color{255, 255, 255, 128});
  });
  EXPECT_NEAR(faded.at(32, 32).r, 128, 2);

  // Two pixels a side, which SDL's software renderer needs help with.
  const Texture small(pixelsOf({Red, Green, Blue, White}, 2));
  const Image fromSmall = frame([&](Renderer& r) {
    r.drawTexture(small, {{0, 0}, {2, 2}}, at(0, 0), {64, 64}, White);
  });
  EXPECT_EQ(fromSmall.at(10, 10), Red);
  EXPECT_EQ(fromSmall.at(50, 10), Green);
  EXPECT_EQ(fromSmall.at(10, 50), Blue);
  EXPECT_EQ(fromSmall.at(50, 50), White);

  auto other = SdlRenderer::offscreen(8, 8);
  other->beginFrame({8, 8});
  other->drawTexture(texture, {{0, 0}, {4, 4}}, at(0, 0), {8, 8}, White);
  other->endFrame();
  EXPECT_EQ(other->readPixels().at(1, 1), Red);
  // The texture remembers one upload; drawing it with a second renderer replaces the handle of the
  // first.
  EXPECT_NE(texture.upload().handle, handle);
}

TEST_F(SdlRendererTest, AdditiveBlendingAddsTheSourceWeightedByItsAlpha) {
  const Image image = frame([](Renderer& r) {
    r.fillRect(at(0, 0), {64, 64}, Color{100, 0, 0, 255});
    // This texture is destroyed when the lambda returns, before endFrame, so a draw may not rely
    // on the object living until the frame ends.
    const Texture dot(pixelsOf({Color{0, 200, 100, 128}}, 1));
    r.drawTexture(dot, {{0, 0}, {1, 1}}, at(0, 0), {64, 64}, White, BlendMode::Additive);
  });
  const Color c = image.at(32, 32);
  EXPECT_EQ(c.r, 100);
  // 200 x 128/255 is about 100, and likewise 100 gives 50 in blue. The red already there is kept
  // in full, where ordinary blending would have halved it.
  EXPECT_NEAR(c.g, 100, 2);
  EXPECT_NEAR(c.b, 50, 2);
}

TEST_F(SdlRendererTest, ClipsIntersectAndAnEmptyClipDrawsNothing) {
  const Image image = frame([](Renderer& r) {
    r.pushClip({{0, 0}, {32, 64}});
    r.pushClip({{16, 0}, {48, 32}});
    // The clips span 0 to 32 and 16 to 64 across, which leaves 16 to 32; upward the lower 32 units
    // remain.
    EXPECT_EQ(r.clipBounds(), (Rect{{16, 0}, {16, 32}}));
    r.fillRect(at(0, 0), {64, 64}, Red);
    r.popClip();
    r.pushClip({{40, 40}, {10, 10}});  // outside the outer clip
    r.fillRect(at(0, 0), {64, 64}, Green);
    r.popClip();
    r.popClip();
    r.drawLine({0, 60}, {64, 60}, Blue, 2);
  });
  EXPECT_EQ(image.at(20, 50), Red);
  EXPECT_EQ(image.at(10, 50), Opaque);
  EXPECT_EQ(image.at(20, 20), Opaque);
  // Row 20 is world height 43, inside the clip that was pushed last. Green here would mean that an
  // empty intersection was taken for no clip at all.
  EXPECT_EQ(image.at(45, 20), Opaque);
  EXPECT_EQ(image.at(45, 4), Blue);  // the clips are gone again
}

// One mask strength and threshold, and which half of the frame should show the content. The mask
// covers the left half only.
struct StencilCase {
  const char* name;
  // From 0 to 255, while the threshold runs from 0 to 1: an alpha of 100 is about 0.39 and fails
  // 0.5.
  std::uint8_t maskAlpha;
  float threshold;
  bool inverted;
  bool leftShows;
  bool rightShows;
};

class SdlStencilTest : public SdlRendererTest, public testing::WithParamInterface<StencilCase> {};

TEST_P(SdlStencilTest, KeepsContentWhereTheMaskPassesAndTheBackgroundElsewhere) {
  const StencilCase& c = GetParam();
  const Image image = frame([&](Renderer& r) {
    r.fillRect(at(0, 0), {64, 64}, Green);
    // The order matters: what is drawn after beginStencilMask forms the mask, what follows
    // beginStencilContent is cut by it, and endStencil puts the result over the green already
    // there.
    r.beginStencilMask();
    r.fillRect(at(0, 0), {32, 64}, Color{255, 255, 255, c.maskAlpha});
    r.beginStencilContent(c.threshold, c.inverted);
    r.fillRect(at(0, 0), {64, 64}, Red);
    r.endStencil();
  });
  EXPECT_EQ(image.at(10, 32), c.leftShows ? Red : Green);
  EXPECT_EQ(image.at(50, 32), c.rightShows ? Red : Green);
}

// With alpha 100 under a threshold of 0.5 nothing passes, so the content shows nowhere, or
// everywhere when inverted. At threshold 0 an alpha of 20 passes but the unmasked half does not,
// so an alpha must be above the threshold, not equal to it.
INSTANTIATE_TEST_SUITE_P(Cases, SdlStencilTest,
                         testing::Values(StencilCase{"Opaque", 255, 0.5f, false, true, false},
                                         StencilCase{"Inverted", 255, 0.5f, true, false, true},
                                         StencilCase{"BelowThreshold", 100, 0.5f, false, false, false},
                                         StencilCase{"BelowThresholdInverted", 100, 0.5f, true, true, true},
                                         StencilCase{"AnyAlphaAtZero", 20, 0, false, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SdlRendererTest, StencilsNestAndTheMaskIsNotShown) {
  const Image image = frame([](Renderer& r) {
    r.beginStencilMask();
    r.fillRect(at(0, 0), {32, 64}, White);
    r.beginStencilContent(0.5f, false);
    // The inner stencil is part of the outer one's content, so red must pass both masks: the left
    // half and the bottom half.
    r.beginStencilMask();
    r.fillRect(at(0, 0), {64, 32}, White);
    r.beginStencilContent(0.5f, false);
    r.fillRect(at(0, 0), {64, 64}, Red);
    r.endStencil();
    r.endStencil();
  });
  EXPECT_EQ(image.at(10, 50), Red);  // left and bottom
  // Inside the outer mask but above the inner one; white here would mean that a mask was drawn to
  // the frame.
  EXPECT_EQ(image.at(10, 10), Opaque);
  EXPECT_EQ(image.at(50, 50), Opaque);
}

TEST_F(SdlRendererTest, StencilContentStaysInsideTheClip) {
  const Image image = frame([](Renderer& r) {
    r.fillRect(at(0, 0), {64, 64}, Green);
    r.pushClip({{0, 0}, {32, 64}});
    r.beginStencilMask();
    r.fillRect(at(16, 16), {32, 32}, White);
    // Inverted, so without the clip red would fill everything around the mask, the right half
    // included.
    r.beginStencilContent(0.5f, true);
    r.fillRect(at(0, 0), {64, 64}, Red);
    r.endStencil();
    r.popClip();
  });
  EXPECT_EQ(image.at(4, 4), Red);      // clip in, mask out
  EXPECT_EQ(image.at(20, 32), Green);  // under the mask
  EXPECT_EQ(image.at(40, 32), Green);  // outside the clip
  // Outside the mask, where inverted content would show; the clip alone keeps it green.
  EXPECT_EQ(image.at(60, 4), Green);
}

}  // namespace
}  // namespace engine
