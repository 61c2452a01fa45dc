#include "net/codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "keys.h"
#include "platform/engine/files/base64.h"

namespace {

using Map = std::array<char, 256>;

/// The per-character effect of the substitution: each character of `from` becomes its partner in `to` at the first
/// position where it occurs; characters outside `from` stay. Every position is replaced once, so a character that
/// maps to another one of `from` is not mapped again.
Map makeMap(std::string_view from, std::string_view to) {
  Map map{};
  std::array<bool, 256> taken{};
  for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(c);
  const std::size_t count = std::min(from.size(), to.size());
  for (std::size_t i = 0; i < count; ++i) {
    const auto c = static_cast<std::uint8_t>(from[i]);
    if (taken[c]) continue;
    taken[c] = true;
    map[c] = to[i];
  }
  return map;
}

const Map& forward() {
  static const Map map = makeMap(keys::BodyAlphabet, keys::BodySubstitutes);
  return map;
}

const Map& inverse() {
  static const Map map = makeMap(keys::BodySubstitutes, keys::BodyAlphabet);
  return map;
}

void apply(const Map& map, std::string& text) {
  for (char& c : text) c = map[static_cast<std::uint8_t>(c)];
}

constexpr std::array<bool, 256> makeAlphabet() {
  std::array<bool, 256> in{};
  for (int c = 'A'; c <= 'Z'; ++c) in[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) in[c] = true;
  for (int c = '0'; c <= '9'; ++c) in[c] = true;
  in['+'] = in['/'] = true;
  return in;
}

constexpr std::array<bool, 256> Alphabet = makeAlphabet();

/// Standard Base64: whole groups of four, only alphabet characters, and at most two "=" at the very end.
bool isBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  std::size_t end = text.size();
  for (int pad = 0; pad < 2 && end > 0 && text[end - 1] == '='; ++pad) --end;
  bool valid = true;
  for (std::size_t i = 0; i < end; ++i) valid &= Alphabet[static_cast<std::uint8_t>(text[i])];
  return valid;
}

}  // namespace

std::string nd_enobfuscation(std::string text) {
  apply(forward(), text);
  return text;
}

std::string nd_deobfuscation(std::string text) {
  apply(inverse(), text);
  return text;
}

std::string nd_encipher(std::string text) { return nd_enobfuscation(engine::base64::encode(text)); }

std::string nd_decipher(std::string text) {
  std::string base64 = nd_deobfuscation(std::move(text));
  if (!isBase64(base64)) return base64;
  std::string bytes = engine::base64::decode(base64);
  if (const void* zero = std::memchr(bytes.data(), 0, bytes.size())) {
    bytes.resize(static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()));
  }
  return bytes;
}
