/*
 * Draws a picture as a grid of three by three fragments, so that the corners hold their size while
 * the edges and the middle stretch. The factories set the frame through `Sprite` and give null
 * when that fails. `draw` works out four cut lines per axis, in the source and on the node, and
 * sends one textured rectangle per cell.
 */
#include "platform/engine/drawing/nine_slice.h"

#include <algorithm>
#include <array>

namespace engine {

NineSlice* NineSlice::create(std::string_view file) {
  NineSlice* slice = make<NineSlice>();
  return slice->setPicture(file) ? slice : nullptr;
}

NineSlice* NineSlice::createWithFrameName(std::string_view name) {
  NineSlice* slice = make<NineSlice>();
  return slice->setFrameName(name) ? slice : nullptr;
}

NineSlice* NineSlice::createWithFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  NineSlice* slice = make<NineSlice>();
  slice->setFrame(frame);
  return slice;
}

void NineSlice::draw(Renderer& renderer, const DrawState& state) {
  SpriteFrame* frame = getFrame();
  if (!frame || state.opacity == 0) return;
  const Rect& source = frame->getRect();
  const Size size = getContentSize();
  // Corners keep their size, unless the node is smaller than two of them; then they shrink alike.
  const float cornerW = source.size.width / 3;
  const float cornerH = source.size.height / 3;
  // Each axis is capped by itself. A source 30 wide has corners of 10; on a node 100 wide the
  // middle column gets 80, on one 12 wide the corners get 6 and the middle nothing.
  const float drawnW = std::min(cornerW, size.width / 2);
  const float drawnH = std::min(cornerH, size.height / 2);
  // Columns and rows: in the source from its top left, on the node from its bottom left.
  const std::array<float, 4> sourceX{source.left(), source.left() + cornerW, source.right() - cornerW, source.right()};
  const std::array<float, 4> sourceY{source.bottom(), source.bottom() + cornerH, source.top() - cornerH, source.top()};
  const std::array<float, 4> nodeX{0, drawnW, size.width - drawnW, size.width};
  // Runs downwards to match the source rows: with a height of 60 and corners of 10 it is 60, 50,
  // 10, 0.
  const std::array<float, 4> nodeY{size.height, size.height - drawnH, drawnH, 0};
  const Color color = drawColor(state);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Size fragment{nodeX[column + 1] - nodeX[column], nodeY[row] - nodeY[row + 1]};
      // Skips the middle cells when the corners use up the whole side, and everything on a node
      // without area.
      if (fragment.width <= 0 || fragment.height <= 0) continue;
      const Rect from{{sourceX[column], sourceY[row]},
                      {sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]}};
      Transform place = state.transform;
      // The lower edge of row `row` is `nodeY[row + 1]`, so the offset is the cell's bottom left
      // corner.
      place.offset = state.transform.apply(Vec2{nodeX[column], nodeY[row + 1]});
      renderer.drawTexture(*frame->getTexture(), from, place, fragment, color, getBlendMode());
    }
  }
}

}  // namespace engine
