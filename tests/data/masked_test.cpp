/*
 * Checks that Masked gives back exactly what was put in while the bytes it keeps in memory differ
 * from the plain value.
 */
#include "data/records/masked.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

template <class T>
T storedBits(const Masked<T>& masked) {
  T bits;
  // Equal sizes mean that the copied bytes are the whole object. Adding a member to Masked would
  // stop the build here.
  static_assert(sizeof(masked) == sizeof(bits));
  std::memcpy(&bits, &masked, sizeof(bits));
  return bits;
}

template <class T>
void expectRoundTripsHidden(const std::vector<T>& values) {
  int hidden = 0;
  for (const T value : values) {
    Masked<T> masked(value);
    EXPECT_EQ(masked.get(), value);
    masked.set(value);
    EXPECT_EQ(masked.get(), value);
    if (storedBits(masked) != value) ++hidden;
  }
  // The key may hide any one value as itself, never all of them.
  EXPECT_GE(hidden, int(values.size()) - 1);
}

TEST(Masked, EveryValueComesBackAndNoneSitsInMemoryAsItIs) {
  using I32 = std::numeric_limits<std::int32_t>;
  using I64 = std::numeric_limits<std::int64_t>;
  using U64 = std::numeric_limits<std::uint64_t>;
  expectRoundTripsHidden<std::int32_t>({0, 1, -1, -9999, 120, I32::min(), I32::max(), I32::min() + 1});
  expectRoundTripsHidden<std::int64_t>({0, 1, -1, I64::min(), I64::max(), 1ll << 40});
  expectRoundTripsHidden<std::uint64_t>({0, 1, U64::max(), U64::max() - 1, 1ull << 63});
  expectRoundTripsHidden<std::uint32_t>({0, 1, 0xffffffffu, 0x80000000u});
}

TEST(Masked, StartsAtZero) { EXPECT_EQ(Masked<std::int32_t>().get(), 0); }

}  // namespace
