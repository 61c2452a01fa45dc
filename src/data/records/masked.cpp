#include "data/records/masked.h"

#include <random>

namespace masking {

std::uint64_t processKey() {
  static const std::uint64_t key = [] {
    std::random_device device;
    const std::uint64_t drawn = (std::uint64_t(device()) << 32) ^ device();
    // Zero would leave the numbers as they are.
    return drawn == 0 ? 0x5bd1e9955bd1e995ull : drawn;
  }();
  return key;
}

}  // namespace masking
