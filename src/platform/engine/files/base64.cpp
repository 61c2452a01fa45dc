/*
 * Turns bytes into Base64 text and back. encode maps three bytes to four characters; decode
 * collects six bits per character through a table built at compile time from the same alphabet, so
 * the two directions cannot drift apart.
 */
#include "platform/engine/files/base64.h"

#include <array>
#include <cstdint>

namespace engine::base64 {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both marks lie above 63, so they cannot be mistaken for a sextet.
constexpr std::uint8_t Invalid = 0xFF;
constexpr std::uint8_t Space = 0xFE;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  // Needed because 0 is a real value, that of 'A'.
  table.fill(Invalid);
  for (std::size_t i = 0; i < Alphabet.size(); ++i) table[std::uint8_t(Alphabet[i])] = std::uint8_t(i);
  for (const char c : {' ', '\t', '\r', '\n'}) table[std::uint8_t(c)] = Space;
  return table;
}

constexpr std::array<std::uint8_t, 256> DecodeTable = makeDecodeTable();

}  // namespace

std::string encode(std::string_view bytes) {
  // Rounded up to whole groups and filled with the padding, so the tail below writes only its real
  // characters: 4 bytes give 6 / 3 * 4 = 8 characters.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  char* out = text.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, out += 4) {
    const std::uint32_t triple = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
    out[0] = Alphabet[triple >> 18];
    out[1] = Alphabet[(triple >> 12) & 63];
    out[2] = Alphabet[(triple >> 6) & 63];
    out[3] = Alphabet[triple & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits. The single byte "M", 0x4D, gives the sextets 19 and 16,
    // hence "TQ==".
    const std::uint32_t triple = std::uint32_t(in[i]) << 16 | (rest == 2 ? std::uint32_t(in[i + 1]) << 8 : 0);
    out[0] = Alphabet[triple >> 18];
    out[1] = Alphabet[(triple >> 12) & 63];
    if (rest == 2) out[2] = Alphabet[(triple >> 6) & 63];
  }
  return text;
}

std::string decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const std::uint8_t sextet = DecodeTable[std::uint8_t(c)];
    if (sextet == Space) continue;
    if (sextet == Invalid) break;
    bits = bits << 6 | sextet;
    if (++count == 4) {
      bytes.push_back(char(bits >> 16));
      bytes.push_back(char(bits >> 8));
      bytes.push_back(char(bits));
      bits = 0;
      count = 0;
    }
  }
  // A last group of two or three characters still carries one or two whole bytes.
  if (count == 2) {
    // Two characters hold 12 bits and three hold 18; the shifts drop the 4 or 2 spare ones. A
    // single character left over has only 6 bits and gives nothing.
    bytes.push_back(char(bits >> 4));
  } else if (count == 3) {
    bytes.push_back(char(bits >> 10));
    bytes.push_back(char(bits >> 2));
  }
  return bytes;
}

}  // namespace engine::base64
