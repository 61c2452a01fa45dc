/*
 * Holds the resource cipher against fixed results and against a plain block-by-block version kept
 * here. The cipher works in place on blocks of eight bytes and leaves a shorter tail as it is, so
 * the tests vary lengths around the block and vector step sizes. Enciphering is compared with the
 * reference before the data is deciphered again, so two errors that cancel each other cannot pass.
 * The last tests cover the default key and the choice of enciphered files by path.
 */
#include "platform/engine/files/cipher.h"

#include <gtest/gtest.h>

#include "platform/engine/files/cipher_lanes.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace engine::cipher {
namespace {

// A test below expects resourceKey() to return this same key, so the two have to change together.
constexpr Key DevelopmentKey = {0xe92c3f0c, 0x3500bd48, 0xaabfa904, 0xf4a6197e};

// One block at a time, written from the definition of the cipher.
void referenceEncipher(std::vector<std::uint8_t>& data, const Key& k) {
  // Stops where fewer than eight bytes are left: 13 bytes give one block and a tail of 5 that
  // stays unchanged.
  for (std::size_t at = 0; at + 8 <= data.size(); at += 8) {
    std::uint32_t y, z, sum = 0;
    // memcpy reads the words at any alignment, in the machine's own byte order.
    std::memcpy(&y, &data[at], 4);
    std::memcpy(&z, &data[at + 4], 4);
    for (int i = 0; i < 16; ++i) {
      sum += 0x9E3779B9u;
      y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
      // Uses the y just changed, so the two lines cannot be swapped. The sums wrap around at 32
      // bits, which unsigned arithmetic defines.
      z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    }
    std::memcpy(&data[at], &y, 4);
    std::memcpy(&data[at + 4], &z, 4);
  }
}

std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& byte : bytes) byte = std::uint8_t(random());
  return bytes;
}

std::vector<std::uint8_t> fromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  // Adding to i instead of subtracting from the size keeps an empty text from wrapping around; an
  // odd last digit is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

TEST(Cipher, KnownVectors) {
  struct Case {
    std::vector<std::uint8_t> plain;
    Key key;
    std::string_view cipher;
  };
  const Case cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, DevelopmentKey, "5a2ca08428cab831"},
      {std::vector<std::uint8_t>(8, 0), {0, 0, 0, 0}, "98f789a883802d18"},
      {{'K', 'o', 'r', 'v', 'e', '!', '!', '!'}, {1, 2, 3, 4}, "c436222668cf7e5f"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> data = c.plain;
    encipher(data, c.key);
    EXPECT_EQ(data, fromHex(c.cipher));
    decipher(data, c.key);
    EXPECT_EQ(data, c.plain);
  }
}

TEST(Cipher, MatchesTheBlockAtATimeReferenceAtEveryLength) {
  // Short inputs, lengths around one step of each vector form (16 blocks, 128 bytes, for four lanes; 32 blocks, 256
  // bytes, for eight), a tail after each, and several steps.
  const std::size_t sizes[] = {0,   1,   7,   8,   13,  56,  63,  64,  65,   71,  72,
                               120, 127, 128, 129, 255, 256, 257, 263, 1000, 4099};
  // 263 is one eight-lane step and 7 bytes of tail; 4099 is sixteen such steps and 3 bytes.
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> plain = randomBytes(size, unsigned(size));
    std::vector<std::uint8_t> expected = plain;
    referenceEncipher(expected, DevelopmentKey);
    std::vector<std::uint8_t> data = plain;
    encipher(data, DevelopmentKey);
    EXPECT_EQ(data, expected);
    decipher(data, DevelopmentKey);
    EXPECT_EQ(data, plain);
  }
}

// The processor picks the widest vector form it has; the four-lane form is checked here on its own.
TEST(Cipher, TheFourLaneFormMatchesTheReference) {
  using Form = Lanes<4>;
  const std::size_t steps = 5;
  // The form takes a number of whole steps and no tail: 5 steps of 16 blocks make 640 bytes.
  const std::vector<std::uint8_t> plain = randomBytes(steps * Form::BlocksPerStep * 8, 3);
  std::vector<std::uint8_t> expected = plain;
  referenceEncipher(expected, DevelopmentKey);
  std::vector<std::uint8_t> data = plain;
  Form::encipher(data.data(), steps, DevelopmentKey);
  EXPECT_EQ(data, expected);
  Form::decipher(data.data(), steps, DevelopmentKey);
  EXPECT_EQ(data, plain);
}

TEST(Cipher, ThirteenBytesHaveOneBlockDecipheredAndAPlainTail) {
  const std::vector<std::uint8_t> plain = randomBytes(13, 7);
  std::vector<std::uint8_t> stored = plain;
  encipher(stored, DevelopmentKey);
  EXPECT_NE(std::vector(stored.begin(), stored.begin() + 8), std::vector(plain.begin(), plain.begin() + 8));
  EXPECT_EQ(std::vector(stored.begin() + 8, stored.end()), std::vector(plain.begin() + 8, plain.end()));
  decipher(stored, DevelopmentKey);
  EXPECT_EQ(stored, plain);
}

TEST(Cipher, BlocksAreIndependent) {
  std::vector<std::uint8_t> twice = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8};
  encipher(twice, DevelopmentKey);
  // Equal blocks give equal results wherever they stand. The vector forms rely on this to work on
  // several blocks at once.
  EXPECT_TRUE(std::equal(twice.begin(), twice.begin() + 8, twice.begin() + 8));
}

TEST(Cipher, TheBuildKeyIsTheDefault) { EXPECT_EQ(resourceKey(), DevelopmentKey); }

// The ending may stand in the middle of the path or in a folder name, but its dot must be there:
// "pngfile" does not count. "abc.ExportJson" does not either, as "Export" stands between the dot
// and "Json".
TEST(Cipher, EncipheredKindsAreFoundAnywhereInThePathWhateverTheCase) {
  const std::pair<std::string_view, bool> cases[] = {
      {"a.png", true},
      {"abc.JPG.bin", true},
      {"photo.jpeg", true},
      {"Localizable.txt", true},
      {"tb_card.json", true},
      {"zel_main.JSON", true},
      {"folder.png/readme", true},
      {"abc.ExportJson", false},
      {"abc.plist", false},
      {"font.fnt", false},
      {"bgm_open.mp3", false},
      {"ZEL.configure", false},
      {"pngfile", false},
      {"", false},
  };
  for (const auto& [path, enciphered] : cases) EXPECT_EQ(isEnciphered(path), enciphered) << path;
}

}  // namespace
}  // namespace engine::cipher
