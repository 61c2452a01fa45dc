#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

/// Takes one character off the front of a non-empty text. A byte that starts no valid character gives `Replacement`.
char32_t takeFront(std::string_view& text);

std::string encode(char32_t character);

/// The number of characters.
std::size_t length(std::string_view text);

/// The first `count` characters.
std::string_view firstCharacters(std::string_view text, std::size_t count);

/// The whole characters within the first `bytes` bytes.
std::string_view firstBytes(std::string_view text, std::size_t bytes);

/// The text without the bytes that belong to no valid character.
std::string validOnly(std::string_view text);

}  // namespace engine::utf8
