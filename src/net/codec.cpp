#include "net/codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "keys.h"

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
  static const Map map = makeMap(keys::ND_KEY, keys::ND_DCT);
  return map;
}

const Map& inverse() {
  static const Map map = makeMap(keys::ND_DCT, keys::ND_KEY);
  return map;
}

void apply(const Map& map, std::string& text) {
  for (char& c : text) c = map[static_cast<std::uint8_t>(c)];
}

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t NotBase64 = 0xFF;
constexpr std::uint8_t Padding = 0xFE;

/// Base64 and the substitution in one pass: the Base64 alphabet and padding as the substitution turns them.
struct Tables {
  std::array<char, 64> encode{};
  char pad = '=';
  /// For a transmitted character, the sextet of the Base64 character it stands for, `Padding` or `NotBase64`.
  std::array<std::uint8_t, 256> decode{};

  Tables() {
    for (std::size_t i = 0; i < 64; ++i) encode[i] = forward()[static_cast<std::uint8_t>(Base64Alphabet[i])];
    pad = forward()[static_cast<std::uint8_t>('=')];
    for (int c = 0; c < 256; ++c) {
      const char plain = inverse()[c];
      const std::size_t at = Base64Alphabet.find(plain);
      decode[c] = at != std::string_view::npos ? static_cast<std::uint8_t>(at) : plain == '=' ? Padding : NotBase64;
    }
  }
};

const Tables& tables() {
  static const Tables instance;
  return instance;
}

/// The standard Base64 of `bytes`, each output character substituted.
std::string encode(std::string_view bytes, const Tables& t) {
  std::string text((bytes.size() + 2) / 3 * 4, t.pad);
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  char* out = text.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, out += 4) {
    const std::uint32_t triple = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
    out[0] = t.encode[triple >> 18];
    out[1] = t.encode[(triple >> 12) & 63];
    out[2] = t.encode[(triple >> 6) & 63];
    out[3] = t.encode[triple & 63];
  }
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    const std::uint32_t triple = std::uint32_t(in[i]) << 16 | (rest == 2 ? std::uint32_t(in[i + 1]) << 8 : 0);
    out[0] = t.encode[triple >> 18];
    out[1] = t.encode[(triple >> 12) & 63];
    if (rest == 2) out[2] = t.encode[(triple >> 6) & 63];
  }
  return text;
}

/// The bytes of substituted standard Base64 (whole groups of four, at most two padding characters at the very end),
/// or nothing when the text is not that.
std::optional<std::string> decode(std::string_view text, const Tables& t) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t end = text.size();
  for (int pad = 0; pad < 2 && end > 0 && t.decode[static_cast<std::uint8_t>(text[end - 1])] == Padding; ++pad) --end;
  const std::size_t whole = end / 4 * 4;
  const std::size_t tail = end - whole;  // 0, 2 or 3 characters of a padded group; 1 cannot be
  if (tail == 1) return std::nullopt;
  std::string bytes(whole / 4 * 3 + (tail > 0 ? tail - 1 : 0), '\0');
  const auto* in = reinterpret_cast<const std::uint8_t*>(text.data());
  char* out = bytes.data();
  std::uint32_t invalid = 0;
  for (std::size_t i = 0; i < whole; i += 4, out += 3) {
    const std::uint32_t a = t.decode[in[i]], b = t.decode[in[i + 1]], c = t.decode[in[i + 2]], d = t.decode[in[i + 3]];
    invalid |= (a | b | c | d) & 0xC0;
    const std::uint32_t quad = a << 18 | b << 12 | c << 6 | d;
    out[0] = static_cast<char>(quad >> 16);
    out[1] = static_cast<char>(quad >> 8);
    out[2] = static_cast<char>(quad);
  }
  if (tail > 0) {
    const std::uint32_t a = t.decode[in[whole]], b = t.decode[in[whole + 1]];
    const std::uint32_t c = tail == 3 ? t.decode[in[whole + 2]] : 0;
    invalid |= (a | b | c) & 0xC0;
    const std::uint32_t quad = a << 18 | b << 12 | c << 6;
    out[0] = static_cast<char>(quad >> 16);
    if (tail == 3) out[1] = static_cast<char>(quad >> 8);
  }
  if (invalid != 0) return std::nullopt;
  return bytes;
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

std::string nd_encipher(std::string text) { return encode(text, tables()); }

std::string nd_decipher(std::string text) {
  std::optional<std::string> bytes = decode(text, tables());
  if (!bytes) return nd_deobfuscation(std::move(text));
  bytes->resize(std::min(bytes->find('\0'), bytes->size()));
  return std::move(*bytes);
}
