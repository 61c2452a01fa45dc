#include "platform/engine/files/cipher.h"

#include <bit>
#include <cstring>
#include <mutex>

#include "keys.h"

namespace engine::cipher {
namespace {

constexpr std::uint32_t Delta = 0x9E3779B9u;
constexpr int Cycles = 16;
constexpr std::uint32_t DecipherStart = Delta * Cycles;  // 0xE3779B90 modulo 2^32
constexpr std::size_t BlockSize = 8;
// Blocks that the vector path handles in one step: two vectors of four lanes each for y and z.
constexpr std::size_t Lanes = 8;

std::uint32_t load(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
         std::uint32_t(bytes[3]) << 24;
}

void store(std::uint8_t* bytes, std::uint32_t word) {
  bytes[0] = std::uint8_t(word);
  bytes[1] = std::uint8_t(word >> 8);
  bytes[2] = std::uint8_t(word >> 16);
  bytes[3] = std::uint8_t(word >> 24);
}

void encipherBlock(std::uint8_t* block, const Key& k) {
  std::uint32_t y = load(block), z = load(block + 4), sum = 0;
  for (int i = 0; i < Cycles; ++i) {
    sum += Delta;
    y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
    z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
  }
  store(block, y);
  store(block + 4, z);
}

void decipherBlock(std::uint8_t* block, const Key& k) {
  std::uint32_t y = load(block), z = load(block + 4), sum = DecipherStart;
  for (int i = 0; i < Cycles; ++i) {
    z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
    sum -= Delta;
  }
  store(block, y);
  store(block + 4, z);
}

// Eight blocks side by side: lane i of y and z holds the words of block i. On a little-endian host the words are
// loaded as they lie and split by a shuffle; elsewhere they are gathered byte by byte.
using Vec = std::uint32_t __attribute__((vector_size(4 * Lanes)));
using Index = std::int32_t __attribute__((vector_size(4 * Lanes)));
constexpr Index Evens = {0, 2, 4, 6, 8, 10, 12, 14};
constexpr Index Odds = {1, 3, 5, 7, 9, 11, 13, 15};
constexpr Index Low = {0, 8, 1, 9, 2, 10, 3, 11};
constexpr Index High = {4, 12, 5, 13, 6, 14, 7, 15};

void gather(const std::uint8_t* blocks, Vec& y, Vec& z) {
  if constexpr (std::endian::native == std::endian::little) {
    Vec a, b;
    std::memcpy(&a, blocks, sizeof a);
    std::memcpy(&b, blocks + sizeof a, sizeof b);
    y = __builtin_shuffle(a, b, Evens);
    z = __builtin_shuffle(a, b, Odds);
  } else {
    for (std::size_t i = 0; i < Lanes; ++i) {
      y[i] = load(blocks + i * BlockSize);
      z[i] = load(blocks + i * BlockSize + 4);
    }
  }
}

void scatter(std::uint8_t* blocks, const Vec& y, const Vec& z) {
  if constexpr (std::endian::native == std::endian::little) {
    const Vec a = __builtin_shuffle(y, z, Low);
    const Vec b = __builtin_shuffle(y, z, High);
    std::memcpy(blocks, &a, sizeof a);
    std::memcpy(blocks + sizeof a, &b, sizeof b);
  } else {
    for (std::size_t i = 0; i < Lanes; ++i) {
      store(blocks + i * BlockSize, y[i]);
      store(blocks + i * BlockSize + 4, z[i]);
    }
  }
}

void encipherLanes(std::uint8_t* blocks, const Key& k) {
  Vec y, z;
  gather(blocks, y, z);
  std::uint32_t sum = 0;
  for (int i = 0; i < Cycles; ++i) {
    sum += Delta;
    y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
    z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
  }
  scatter(blocks, y, z);
}

void decipherLanes(std::uint8_t* blocks, const Key& k) {
  Vec y, z;
  gather(blocks, y, z);
  std::uint32_t sum = DecipherStart;
  for (int i = 0; i < Cycles; ++i) {
    z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
    sum -= Delta;
  }
  scatter(blocks, y, z);
}

template <void (*LanesStep)(std::uint8_t*, const Key&), void (*BlockStep)(std::uint8_t*, const Key&)>
void run(std::span<std::uint8_t> data, const Key& key) {
  std::uint8_t* bytes = data.data();
  const std::size_t blocks = data.size() / BlockSize;
  std::size_t block = 0;
  for (; block + Lanes <= blocks; block += Lanes) LanesStep(bytes + block * BlockSize, key);
  for (; block < blocks; ++block) BlockStep(bytes + block * BlockSize, key);
}

std::mutex keyMutex;
Key configuredKey = keys::File;

}  // namespace

void encipher(std::span<std::uint8_t> data, const Key& key) { run<encipherLanes, encipherBlock>(data, key); }

void decipher(std::span<std::uint8_t> data, const Key& key) { run<decipherLanes, decipherBlock>(data, key); }

bool isEnciphered(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  for (const std::string_view extension : {".png", ".jpg", ".jpeg", ".txt", ".json"}) {
    if (lower.find(extension) != std::string::npos) return true;
  }
  return false;
}

const Key& resourceKey() {
  // The key is set once by the host before anything is read; readers on other threads take a copy under the lock.
  thread_local Key copy;
  const std::lock_guard lock(keyMutex);
  copy = configuredKey;
  return copy;
}

void setResourceKey(const Key& key) {
  const std::lock_guard lock(keyMutex);
  configuredKey = key;
}

}  // namespace engine::cipher
