#pragma once

// The vector form of the file cipher, for the cipher's own sources only: each includes it to build the form for the
// registers of its target, so everything here is local to the including file.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/engine/files/cipher.h"

namespace engine::cipher {
namespace {

constexpr std::uint32_t Delta = 0x9E3779B9u;
constexpr int Cycles = 16;
constexpr std::uint32_t DecipherStart = Delta * Cycles;  // 0xE3779B90 modulo 2^32
constexpr std::size_t BlockSize = 8;

inline std::uint32_t load(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
         std::uint32_t(bytes[3]) << 24;
}

inline void store(std::uint8_t* bytes, std::uint32_t word) {
  bytes[0] = std::uint8_t(word);
  bytes[1] = std::uint8_t(word >> 8);
  bytes[2] = std::uint8_t(word >> 16);
  bytes[3] = std::uint8_t(word >> 24);
}

template <std::size_t Width>
struct VectorOf;
template <>
struct VectorOf<4> {
  typedef std::uint32_t Vec __attribute__((vector_size(16)));
  typedef std::int32_t Index __attribute__((vector_size(16)));
};
template <>
struct VectorOf<8> {
  typedef std::uint32_t Vec __attribute__((vector_size(32)));
  typedef std::int32_t Index __attribute__((vector_size(32)));
};

/// `Width` blocks side by side in each of several groups: lane i of a group's y and z holds the words of block i, and
/// the groups' rounds overlap. On a little-endian host the words are loaded as they lie and split by a shuffle;
/// elsewhere they are gathered byte by byte.
template <std::size_t Width>
struct Lanes {
  using Vec = typename VectorOf<Width>::Vec;
  using Index = typename VectorOf<Width>::Index;
  // Four independent groups keep the processor busy while each round waits for the one before; more spill.
  static constexpr std::size_t Groups = 4;
  static constexpr std::size_t BlocksPerStep = Groups * Width;

  struct Group {
    Vec y, z;
  };

  static Group gather(const std::uint8_t* blocks) {
    Group group;
    if constexpr (std::endian::native == std::endian::little) {
      Vec a, b;
      std::memcpy(&a, blocks, sizeof a);
      std::memcpy(&b, blocks + sizeof a, sizeof b);
      if constexpr (Width == 4) {
        group.y = __builtin_shuffle(a, b, Index{0, 2, 4, 6});
        group.z = __builtin_shuffle(a, b, Index{1, 3, 5, 7});
      } else {
        group.y = __builtin_shuffle(a, b, Index{0, 2, 4, 6, 8, 10, 12, 14});
        group.z = __builtin_shuffle(a, b, Index{1, 3, 5, 7, 9, 11, 13, 15});
      }
    } else {
      for (std::size_t i = 0; i < Width; ++i) {
        group.y[i] = load(blocks + i * BlockSize);
        group.z[i] = load(blocks + i * BlockSize + 4);
      }
    }
    return group;
  }

  static void scatter(std::uint8_t* blocks, const Group& group) {
    if constexpr (std::endian::native == std::endian::little) {
      Vec a, b;
      if constexpr (Width == 4) {
        a = __builtin_shuffle(group.y, group.z, Index{0, 4, 1, 5});
        b = __builtin_shuffle(group.y, group.z, Index{2, 6, 3, 7});
      } else {
        a = __builtin_shuffle(group.y, group.z, Index{0, 8, 1, 9, 2, 10, 3, 11});
        b = __builtin_shuffle(group.y, group.z, Index{4, 12, 5, 13, 6, 14, 7, 15});
      }
      std::memcpy(blocks, &a, sizeof a);
      std::memcpy(blocks + sizeof a, &b, sizeof b);
    } else {
      for (std::size_t i = 0; i < Width; ++i) {
        store(blocks + i * BlockSize, group.y[i]);
        store(blocks + i * BlockSize + 4, group.z[i]);
      }
    }
  }

  /// Enciphers `steps` × `BlocksPerStep` blocks.
  static void encipher(std::uint8_t* blocks, std::size_t steps, const Key& key) {
    const Vec k0 = Vec{} + key[0], k1 = Vec{} + key[1], k2 = Vec{} + key[2], k3 = Vec{} + key[3];
    for (; steps > 0; --steps, blocks += BlocksPerStep * BlockSize) {
      Group g[Groups];
#pragma GCC unroll 8
      for (std::size_t j = 0; j < Groups; ++j) g[j] = gather(blocks + j * Width * BlockSize);
      Vec sum = Vec{};
      for (int i = 0; i < Cycles; ++i) {
        sum += Delta;
#pragma GCC unroll 8
        for (std::size_t j = 0; j < Groups; ++j) g[j].y += ((g[j].z << 4) + k0) ^ (g[j].z + sum) ^ ((g[j].z >> 5) + k1);
#pragma GCC unroll 8
        for (std::size_t j = 0; j < Groups; ++j) g[j].z += ((g[j].y << 4) + k2) ^ (g[j].y + sum) ^ ((g[j].y >> 5) + k3);
      }
#pragma GCC unroll 8
      for (std::size_t j = 0; j < Groups; ++j) scatter(blocks + j * Width * BlockSize, g[j]);
    }
  }

  static void decipher(std::uint8_t* blocks, std::size_t steps, const Key& key) {
    const Vec k0 = Vec{} + key[0], k1 = Vec{} + key[1], k2 = Vec{} + key[2], k3 = Vec{} + key[3];
    for (; steps > 0; --steps, blocks += BlocksPerStep * BlockSize) {
      Group g[Groups];
#pragma GCC unroll 8
      for (std::size_t j = 0; j < Groups; ++j) g[j] = gather(blocks + j * Width * BlockSize);
      Vec sum = Vec{} + DecipherStart;
      for (int i = 0; i < Cycles; ++i) {
#pragma GCC unroll 8
        for (std::size_t j = 0; j < Groups; ++j) g[j].z -= ((g[j].y << 4) + k2) ^ (g[j].y + sum) ^ ((g[j].y >> 5) + k3);
#pragma GCC unroll 8
        for (std::size_t j = 0; j < Groups; ++j) g[j].y -= ((g[j].z << 4) + k0) ^ (g[j].z + sum) ^ ((g[j].z >> 5) + k1);
        sum -= Delta;
      }
#pragma GCC unroll 8
      for (std::size_t j = 0; j < Groups; ++j) scatter(blocks + j * Width * BlockSize, g[j]);
    }
  }
};

}  // namespace
}  // namespace engine::cipher
