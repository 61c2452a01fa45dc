#include "data/records/masked.h"

#include <chrono>
#include <random>

namespace masking {

std::uint64_t processKey() {
  static const std::uint64_t key = [] {
    std::uint64_t drawn = 0;
    try {
      std::random_device device;
      drawn = (std::uint64_t(device()) << 32) ^ device();
    } catch (...) {
      // No entropy source: the clock still differs between runs.
      drawn = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9e3779b97f4a7c15ull;
    }
    // Zero would leave the numbers as they are.
    return drawn == 0 ? 0x5bd1e9955bd1e995ull : drawn;
  }();
  return key;
}

}  // namespace masking
