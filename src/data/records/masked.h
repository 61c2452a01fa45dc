#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace masking {

/// A key drawn once per process, so that a number never sits in memory as the player sees it.
std::uint64_t processKey();

}  // namespace masking

/// An integer held in a transformed form: the bits are turned by the process key and rotated. Every value of the type
/// comes back exactly.
template <std::integral T>
class Masked {
 public:
  Masked() { set(0); }
  Masked(T value) { set(value); }

  T get() const { return static_cast<T>(std::rotr(bits_, Turn) ^ key()); }
  void set(T value) { bits_ = std::rotl(static_cast<Bits>(static_cast<Bits>(value) ^ key()), Turn); }

 private:
  using Bits = std::make_unsigned_t<T>;
  static constexpr int Turn = sizeof(T) * 8 / 2 - 3;

  static Bits key() {
    static const Bits value = static_cast<Bits>(masking::processKey());
    return value;
  }

  Bits bits_;
};
