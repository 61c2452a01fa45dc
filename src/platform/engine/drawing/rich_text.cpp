/*
 * Flows text runs, nodes and line breaks into lines and places the pieces as protected children.
 * Changes to the elements, the wrap width or the alignment end in layOut, which rebuilds
 * everything from elements_, so no partial layout survives a change. The first pass cuts the
 * elements into lines and adds up their sizes; the second sets positions, as it needs the final
 * width and height. Pushed nodes are placed again by each layout, while the labels for text are
 * made anew.
 */
#include "platform/engine/drawing/rich_text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/drawing/fonts.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/text_layout.h"

namespace engine {
namespace {

struct Fragment {
  Node* node;
  Size size;
};

// The width is the sum of the fragments' widths, the height that of the tallest one. A line
// without fragments has height 0 unless a '\n' in a text ended it.
struct Line {
  std::vector<Fragment> fragments;
  float width = 0;
  float height = 0;
};

}  // namespace

RichText::RichText() { setAnchorPoint(anchor::Center); }

void RichText::pushText(std::string_view text, Color color, float fontSize, std::uint8_t opacity) {
  elements_.push_back({std::string(text), color, fontSize, opacity, nullptr, false});
  layOut();
}

void RichText::pushImage(std::string_view file) {
  if (Sprite* sprite = Sprite::create(file)) pushNode(sprite);
}

void RichText::pushNode(Node* node) {
  if (!node) return;
  elements_.push_back({{}, {}, 0, 255, node, false});
  layOut();
}

void RichText::pushNewLine() {
  elements_.push_back({{}, {}, 0, 255, nullptr, true});
  layOut();
}

void RichText::clear() {
  elements_.clear();
  layOut();
}

void RichText::setWrapWidth(float width) {
  if (width == wrapWidth_) return;
  wrapWidth_ = width;
  layOut();
}

void RichText::setHorizontalAlignment(HAlign alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  layOut();
}

void RichText::layOut() {
  // Taken out without clean-up: a pushed node keeps its actions when the text flows again.
  for (Node* fragment : getProtectedChildren()) fragment->detach();
  // With infinite room everything fits, so without a wrap width only explicit breaks start a line.
  const float room = wrapWidth_ > 0 ? wrapWidth_ : std::numeric_limits<float>::infinity();
  std::vector<Line> lines(1);
  const auto place = [&](Node* node, Size size) {
    Line& line = lines.back();
    line.fragments.push_back({node, size});
    line.width += size.width;
    line.height = std::max(line.height, size.height);
  };
  const auto breakLine = [&] { lines.emplace_back(); };

  for (const Element& element : elements_) {
    if (element.newLine) {
      breakLine();
      continue;
    }
    if (element.node) {
      const Size size = element.node->getContentSize();
      // A node wider than the room still goes on an empty line, since another break would not help
      // it. With room 100 and 70 taken, a node 40 wide makes 110 and starts a new line.
      if (!lines.back().fragments.empty() && lines.back().width + size.width > room) breakLine();
      place(element.node, size);
      continue;
    }
    TTF_Font* font = systemFont(std::max(1, int(std::lround(element.fontSize))));
    if (!font) continue;
    const float lineHeight = float(TTF_FontLineSkip(font));
    const text::Measure measure = [font](std::string_view fragment) { return measureText(font, fragment); };
    std::string_view paragraphs = element.text;
    while (true) {
      const std::size_t newline = paragraphs.find('\n');
      std::string_view rest = paragraphs.substr(0, newline);
      while (!rest.empty()) {
        const bool empty = lines.back().fragments.empty();
        const std::size_t taken = text::fitOnLine(rest, room - lines.back().width, empty, measure);
        // Nothing more fits behind what the line holds. The retry meets an empty line, where
        // fitOnLine takes at least one character, so the loop ends.
        if (taken == 0) {
          breakLine();
          rest = text::skipSpaces(rest);
          continue;
        }
        std::string_view fragment = rest.substr(0, taken);
        rest.remove_prefix(taken);
        // Spaces are dropped only where the text wraps. The end of a paragraph keeps its spaces,
        // because the next element may go on along the same line.
        if (!rest.empty()) {
          while (!fragment.empty() && fragment.back() == ' ') fragment.remove_suffix(1);
        }
        Label* label = Label::create(fragment, element.fontSize);
        label->setColor(element.color);
        label->setOpacity(element.opacity);
        place(label, {measureText(font, fragment), lineHeight});
        if (!rest.empty()) {
          breakLine();
          rest = text::skipSpaces(rest);
        }
      }
      if (newline == std::string_view::npos) break;
      // An empty paragraph still takes up a line of text: "a\n\nb" gives three lines, the middle
      // one as high as the font's line skip.
      if (lines.back().height == 0) lines.back().height = lineHeight;
      breakLine();
      paragraphs.remove_prefix(newline + 1);
    }
  }
  // A break at the very end opens a line that nothing fills, and it is not counted: "a\n" takes
  // one line.
  if (lines.back().fragments.empty() && lines.size() > 1 && lines.back().height == 0) lines.pop_back();

  float width = 0;
  float height = 0;
  for (const Line& line : lines) {
    width = std::max(width, line.width);
    height += line.height;
  }
  // The wrap width is the box to align in: a line of 60 in a width of 100 starts at 20 when
  // centred and at 40 when set right. Without it the widest line is the box.
  if (wrapWidth_ > 0) width = wrapWidth_;
  lineCount_ = elements_.empty() ? 0 : int(lines.size());
  setContentSize({width, height});
  // Lines hang from the top; the fragments of a line stand on its bottom.
  float top = height;
  for (const Line& line : lines) {
    float x = 0;
    if (alignment_ == HAlign::Center) x = (width - line.width) / 2;
    if (alignment_ == HAlign::Right) x = width - line.width;
    // Y grows upwards, so the bottom of one line is the top of the next. Heights 20 and 30 start
    // from 50 and give bottoms 30 and 0.
    const float bottom = top - line.height;
    for (const Fragment& fragment : line.fragments) {
      fragment.node->setAnchorPoint(anchor::BottomLeft);
      fragment.node->setPosition({x, bottom});
      addProtectedChild(fragment.node);
      x += fragment.size.width;
    }
    top = bottom;
  }
}

}  // namespace engine
