/*
 * Decides where lines of text end, knowing nothing of fonts: widths come from the Measure passed
 * in. wrap splits text into paragraphs and asks fitOnLine for one line after another; fitOnLine
 * takes its candidate places from canBreakBetween. Text is walked by UTF-8 character, but
 * positions and results are counted in bytes.
 */
#include "platform/engine/drawing/text_layout.h"

#include <algorithm>
#include <array>

#include "platform/engine/core/utf8.h"

namespace engine::text {
namespace {

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool isOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

/// Punctuation that stays with the character before it.
constexpr std::u32string_view Closing = U"，。、；：？！）》」』】〕〉”’…·～,.;:?!)]}%";
/// Punctuation that stays with the character after it.
constexpr std::u32string_view Opening = U"（《「『【〔〈“‘([{";

std::string_view trimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The ideographic space, U+3000, is E3 80 80.
  while (text.size() >= 3 && text.substr(text.size() - 3) == "\xE3\x80\x80") {
    // Plain spaces may lie before the ideographic one, so both kinds are stripped in turn until
    // neither is left.
    text.remove_suffix(3);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  }
  return text;
}

}  // namespace

bool canBreakBetween(char32_t before, char32_t after) {
  // In a run of spaces the only break is after the last, so the whole run stays on the line that
  // ends.
  if (isSpace(after)) return false;
  // Comes before the CJK rule, which would otherwise part a CJK character from the full stop after
  // it.
  if (isOneOf(after, Closing) || isOneOf(before, Opening)) return false;
  return isSpace(before) || isCjk(before) || isCjk(after);
}

std::string_view skipSpaces(std::string_view text) {
  while (!text.empty()) {
    std::string_view rest = text;
    if (!isSpace(utf8::takeFront(rest))) break;
    text = rest;
  }
  return text;
}

std::size_t fitOnLine(std::string_view text, float room, bool lineEmpty, const Measure& measure) {
  if (text.empty()) return 0;
  // Spaces at the end do not count against the room, yet they are part of the returned length.
  if (measure(trimRight(text)) <= room) return text.size();
  // The places where a line may end, in rising order, the whole text last.
  std::vector<std::size_t> breaks;
  std::string_view rest = text;
  char32_t before = utf8::takeFront(rest);
  while (!rest.empty()) {
    const std::size_t at = text.size() - rest.size();
    std::string_view next = rest;
    const char32_t after = utf8::takeFront(next);
    if (canBreakBetween(before, after)) breaks.push_back(at);
    before = after;
    rest = next;
  }
  // Widths grow with the prefix, so the last fitting break is found by halving.
  const auto fits = [&](std::size_t at) { return measure(trimRight(text.substr(0, at))) <= room; };
  // With one unit per character, "ab cd ef" has breaks at 3 and 6. In a room of 5 their trimmed
  // widths are 2 and 5, so 6 is returned.
  const auto firstTooWide = std::partition_point(breaks.begin(), breaks.end(), fits);
  if (firstTooWide != breaks.begin()) return *(firstTooWide - 1);
  if (!lineEmpty) return 0;
  // Nothing fits: cut inside the first fragment, keeping at least one character.
  std::size_t taken = 0;
  rest = text;
  while (!rest.empty()) {
    std::string_view next = rest;
    utf8::takeFront(next);
    const std::size_t at = text.size() - next.size();
    // The first character is taken without measuring, even if it is too wide; this is what lets
    // callers that loop make progress.
    if (taken > 0 && !fits(at)) break;
    taken = at;
    rest = next;
  }
  return taken;
}

std::vector<std::string> wrap(std::string_view text, float width, const Measure& measure) {
  std::vector<std::string> lines;
  while (true) {
    const std::size_t newline = text.find('\n');
    std::string_view paragraph = text.substr(0, newline);
    if (width <= 0) {
      lines.emplace_back(paragraph);
    } else {
      // The body runs at least once, so that an empty paragraph still gives an empty line.
      do {
        const std::size_t taken = fitOnLine(paragraph, width, true, measure);
        lines.emplace_back(trimRight(paragraph.substr(0, taken)));
        paragraph = skipSpaces(paragraph.substr(taken));
      } while (!paragraph.empty());
    }
    // Checked after the paragraph is added, so text that ends in '\n' gives a last empty line.
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

}  // namespace engine::text
