/*
 * Steps through text one character at a time, with decode as the single judge of what is valid.
 * The other readers advance by the length it returns, or by one byte where it returns 0, so bad
 * input cannot stall a loop and reading resumes at the next byte. encode goes the other way.
 */
#include "platform/engine/core/utf8.h"

namespace engine::utf8 {

namespace {

/// The length in bytes of the valid character at the front, or 0 when the first byte starts none.
std::size_t decode(std::string_view text, char32_t& character) {
  // The text must not be empty, since the lead byte is read unchecked.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  std::size_t length;
  char32_t value;
  // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t least;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // Each further byte adds six bits: E2 82 AC starts with 2, then gives 0x82, then 0x20AC, the
  // euro sign.
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not characters.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  character = value;
  return length;
}

/// The length of the front character, counting a stray byte as one.
std::size_t frontLength(std::string_view text) {
  char32_t ignored;
  const std::size_t length = decode(text, ignored);
  return length ? length : 1;
}

}  // namespace

char32_t takeFront(std::string_view& text) {
  char32_t character = Replacement;
  const std::size_t length = decode(text, character);
  text.remove_prefix(length ? length : 1);
  return length ? character : Replacement;
}

std::string encode(char32_t c) {
  std::string out;
  // Values that UTF-8 cannot carry become Replacement, so the output is always valid.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // 0xE9 becomes C3 A9: its top bits, 3, go into the lead byte and its low six, 0x29, into the
    // next.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

std::size_t length(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    text.remove_prefix(frontLength(text));
    ++count;
  }
  return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count && bytes < text.size(); ++i) bytes += frontLength(text.substr(bytes));
  return text.substr(0, bytes);
}

std::string_view firstBytes(std::string_view text, std::size_t bytes) {
  std::size_t kept = 0;
  while (kept < text.size()) {
    const std::size_t next = kept + frontLength(text.substr(kept));
    // A character that straddles the limit is left out whole: "aé" cut to 2 bytes keeps only the
    // "a".
    if (next > bytes) break;
    kept = next;
  }
  return text.substr(0, kept);
}

std::string validOnly(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t ignored;
    const std::size_t length = decode(text, ignored);
    if (length) out.append(text.substr(0, length));
    text.remove_prefix(length ? length : 1);
  }
  return out;
}

}  // namespace engine::utf8
