#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// The width of a fragment of text in world units.
using Measure = std::function<float(std::string_view)>;

/// Whether a line may end between the two characters: anywhere beside a CJK character, after a space, but never
/// before closing or after opening punctuation.
bool canBreakBetween(char32_t before, char32_t after);

/// How many bytes of `text` go on a line that has `room` left: up to the last break at which the text still fits,
/// without the spaces there. On an empty line a fragment wider than the room is cut between characters, so that at
/// least one character is placed; on a line that has something, 0 means "start a new line".
std::size_t fitOnLine(std::string_view text, float room, bool lineEmpty, const Measure& measure);

/// `text` without the spaces at its front.
std::string_view skipSpaces(std::string_view text);

/// The lines of `text`: broken at each '\n' and, when `width` is above 0, wherever a line would be wider.
std::vector<std::string> wrap(std::string_view text, float width, const Measure& measure);

}  // namespace engine::text
