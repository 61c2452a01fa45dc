/*
 * Draws small node trees and compares single pixels with the colours expected there: drawing
 * order, opacity, pose, filled layers, nine-slice stretching and clipping. Most scenes are built
 * from tinted squares made by block, so a pixel's colour tells which node was drawn last at that
 * point. A test often changes one property after the first shot and shoots again, which also
 * proves that the change reaches a tree already drawn. Sample points are chosen a few units to
 * either side of an edge.
 */
#include <gtest/gtest.h>

#include "platform/engine/drawing/clipping_node.h"
#include "platform/engine/drawing/clipping_rect.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/nine_slice.h"
#include "platform/engine/drawing/sprite.h"
#include "render_test_support.h"

namespace engine {
namespace {

using namespace testing_render;

// Makes a rectangle of one colour, centred on the position. The picture is white because a tint
// multiplies it, which leaves exactly the given colour.
Sprite* block(Color color, Size size, Vec2 position) {
  Sprite* sprite = Sprite::createWithImage(solid(2, 2, White));
  sprite->setColor(color);
  // The picture is 2 units a side, so a width of 20 needs a scale of 10.
  sprite->setScale(size.width / 2, size.height / 2);
  sprite->setPosition(position);
  return sprite;
}

TEST(RenderNodes, ChildrenDrawByZThenOrderOfAddingAndBelowZeroBehindTheirParent) {
  SceneShot shot;
  Scene& scene = shot.scene();
  scene.addChild(block(Green, {20, 20}, {12, 12}), 1);
  scene.addChild(block(Red, {20, 20}, {12, 12}), 0);  // added later, but lower
  scene.addChild(block(Blue, {20, 20}, {40, 12}), 0);
  scene.addChild(block(Red, {20, 20}, {40, 12}), 0);  // same z, added later: in front

  Sprite* parent = block(Red, {20, 20}, {32, 48});
  // The scale that block set would also enlarge the children. With scale 1 and a content size of
  // 20 x 20 the parent covers the same area, while its children keep their own units.
  parent->setScale(1);
  parent->setContentSize({20, 20});
  // (10, 10) is the middle of the parent, which spans 22 to 42 across the scene. This child spans
  // 17 to 47, so column 20 shows it alone and column 24 lies under the parent.
  Sprite* behind = block(Blue, {30, 30}, {10, 10});
  Sprite* front = block(Green, {6, 6}, {10, 10});
  parent->addChild(behind, -1);
  parent->addChild(front);
  scene.addChild(parent);
  shot.shoot();
  EXPECT_EQ(shot.at(12, 12), Green);
  EXPECT_EQ(shot.at(40, 12), Red);
  EXPECT_EQ(shot.at(32 - 8, 48), Red);    // the parent over the child behind it
  EXPECT_EQ(shot.at(32 - 12, 48), Blue);  // the child behind, where the parent does not reach
  EXPECT_EQ(shot.at(32, 48), Green);      // the child in front

  // The new z must re-sort children that were already added and drawn: the blue child now covers
  // its parent.
  behind->setLocalZOrder(1);
  shot.shoot();
  EXPECT_EQ(shot.at(32 - 8, 48), Blue);
}

TEST(RenderNodes, TintAndOpacityAndCascadingOpacity) {
  SceneShot shot;
  Node* parent = Node::create();
  parent->setOpacity(128);
  Sprite* tinted = block(Color{255, 128, 0}, {16, 16}, {10, 10});
  Sprite* faded = block(White, {16, 16}, {30, 10});
  faded->setOpacity(128);
  Sprite* child = block(White, {16, 16}, {50, 10});
  parent->addChild(child);
  shot.scene().addChild(tinted);
  shot.scene().addChild(faded);
  shot.scene().addChild(parent);
  shot.shoot();
  EXPECT_EQ(shot.at(10, 10), (Color{255, 128, 0}));
  // White at 128 of 255 over black leaves 128.
  EXPECT_NEAR(shot.at(30, 10).r, 128, 2);
  EXPECT_EQ(shot.at(50, 10), White);  // opacity does not cascade unless asked

  parent->setCascadeOpacity(true);
  child->setOpacity(128);
  shot.shoot();
  // The two opacities multiply: 255 x 128/255 x 128/255 is about 64.
  EXPECT_NEAR(shot.at(50, 10).g, 64, 2);
}

struct PoseCase {
  const char* name;
  // In degrees, clockwise when positive: 90 takes the red quarter from the top left to the top
  // right.
  float rotation;
  Vec2 scale;
  /// Where the picture's red top left quarter lands, as a corner of the drawn square: x then y, -1 or 1.
  Vec2 redCorner;
};

class RenderPoseTest : public testing::TestWithParam<PoseCase> {};

TEST_P(RenderPoseTest, RotationAndNegativeScaleMoveTheQuartersOfThePicture) {
  const PoseCase& c = GetParam();
  SceneShot shot;
  Sprite* sprite = Sprite::createWithImage(quarters(Red, Green, Blue, White));
  sprite->setPosition({32, 32});
  // The 4 x 4 picture becomes 32 units a side, so a point 8 units from the centre on both axes is
  // the middle of a quarter. The case's signs give mirrored poses their negative scale.
  sprite->setScale(8 * c.scale.x, 8 * c.scale.y);
  sprite->setRotation(c.rotation);
  shot.scene().addChild(sprite);
  shot.shoot();
  EXPECT_EQ(shot.at(32 + 8 * c.redCorner.x, 32 + 8 * c.redCorner.y), Red);
  // The neighbouring quarter must not be red, or a picture drawn in red all over would pass.
  EXPECT_NE(shot.at(32 - 8 * c.redCorner.x, 32 + 8 * c.redCorner.y), Red);
}

INSTANTIATE_TEST_SUITE_P(Poses, RenderPoseTest,
                         testing::Values(PoseCase{"Upright", 0, {1, 1}, {-1, 1}},
                                         PoseCase{"QuarterTurnClockwise", 90, {1, 1}, {1, 1}},
                                         PoseCase{"HalfTurn", 180, {1, 1}, {1, -1}},
                                         PoseCase{"MirroredX", 0, {-1, 1}, {1, 1}},
                                         PoseCase{"MirroredY", 0, {1, -1}, {-1, -1}}),
                         [](const auto& info) { return info.param.name; });

TEST(RenderNodes, ColorLayerFillsItsRectangleOnlyOnceFilled) {
  SceneShot shot;
  ColorLayer* layer = make<ColorLayer>();
  // The layer spans the left half, so column 40 stays background even after the fill.
  layer->setContentSize({32, 64});
  shot.scene().addChild(layer);
  shot.shoot();
  EXPECT_EQ(shot.at(10, 10), Opaque);
  layer->fill(Color{0, 0, 255, 255});
  shot.shoot();
  EXPECT_EQ(shot.at(10, 10), Blue);
  EXPECT_EQ(shot.at(40, 10), Opaque);
}

TEST(RenderNodes, NineSliceKeepsItsCornersAndStretchesTheRest) {
  // A 6 x 6 picture: red corners of 2 x 2, green edges, a blue middle.
  Image picture = solid(6, 6, Green);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool edgeX = x < 2 || x >= 4;
      const bool edgeY = y < 2 || y >= 4;
      const Color c = edgeX && edgeY ? Red : (!edgeX && !edgeY ? Blue : Green);
      // Pixels are four bytes each, row by row, so x 5 in row 1 starts at (1 x 6 + 5) x 4 = 44.
      // Red, green and blue are written one by one, and the alpha from solid is kept.
      std::copy_n(&c.r, 1, &picture.pixels[(y * 6 + x) * 4]);
      picture.pixels[(y * 6 + x) * 4 + 1] = c.g;
      picture.pixels[(y * 6 + x) * 4 + 2] = c.b;
    }
  }
  SceneShot shot;
  // No insets are passed; the expected colours rely on the 6 x 6 frame being cut into thirds of 2
  // units.
  NineSlice* slice = NineSlice::createWithFrame(SpriteFrame::create(make<Texture>(std::move(picture))));
  ASSERT_TRUE(slice);
  slice->setAnchorPoint(anchor::BottomLeft);
  slice->setPosition({4, 4});
  slice->setContentSize({50, 30});
  shot.scene().addChild(slice);
  shot.shoot();
  EXPECT_EQ(shot.at(5, 5), Red);  // corners stay 2 x 2
  // The slice spans 4 to 54 across and 4 to 34 up, so its top right corner begins exactly at (52,
  // 32).
  EXPECT_EQ(shot.at(52, 32), Red);
  EXPECT_EQ(shot.at(8, 5), Green);  // a stretched edge
  EXPECT_EQ(shot.at(5, 20), Green);
  EXPECT_EQ(shot.at(29, 19), Blue);    // the stretched middle
  EXPECT_EQ(shot.at(55, 20), Opaque);  // nothing past its size
}

TEST(RenderNodes, ScissorClipKeepsChildrenInsideItsRectangle) {
  SceneShot shot;
  ClippingRect* clip = ClippingRect::create({20, 20});
  clip->setPosition({10, 10});
  // In the scene this child spans -10 to 50 on both axes, well past the clip's 10 to 30 on every
  // side.
  clip->addChild(block(Red, {60, 60}, {10, 10}));
  shot.scene().addChild(clip);
  shot.shoot();
  EXPECT_EQ(shot.at(15, 15), Red);
  EXPECT_EQ(shot.at(35, 15), Opaque);
  EXPECT_EQ(shot.at(15, 5), Opaque);

  clip->setClippingEnabled(false);
  shot.shoot();
  // The same child reaches here, so it was the clip that kept this pixel black before.
  EXPECT_EQ(shot.at(35, 15), Red);
}

TEST(RenderNodes, SpriteStencilClipsAndInvertedClipsTheOtherWay) {
  SceneShot shot;
  shot.scene().addChild(block(Green, {64, 64}, {32, 32}));
  // The stencil is opaque on its left half only.
  Image mask = solid(4, 4, Color{0, 0, 0, 0});
  for (int y = 0; y < 4; ++y) {
    // Only the alpha byte of the two left columns is set; the stencil's colour plays no part in
    // the checks.
    for (int x = 0; x < 2; ++x) mask.pixels[(y * 4 + x) * 4 + 3] = 255;
  }
  Sprite* stencil = Sprite::createWithImage(std::move(mask));
  // The stencil spans 16 to 48, with its opaque half ending at 32. The samples at 24, 40 and 5
  // therefore test its opaque half, its transparent half and the area it does not cover.
  stencil->setScale(8);
  stencil->setPosition({32, 32});
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  clip->addChild(block(Red, {64, 64}, {32, 32}));
  shot.scene().addChild(clip);
  shot.shoot();
  EXPECT_EQ(shot.at(24, 32), Red);
  EXPECT_EQ(shot.at(40, 32), Green);
  EXPECT_EQ(shot.at(5, 5), Green);

  clip->setInverted(true);
  shot.shoot();
  EXPECT_EQ(shot.at(24, 32), Green);
  EXPECT_EQ(shot.at(40, 32), Red);
  // Points beyond the stencil count as not passing, so inverting shows the content there too.
  EXPECT_EQ(shot.at(5, 5), Red);
}

}  // namespace
}  // namespace engine
