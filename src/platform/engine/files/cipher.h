#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

/// The file cipher that guards the settings, the local files and the packaged resources: a 16-round block cipher on
/// 8-byte blocks, in place, with no chaining or padding; a tail of fewer than 8 bytes stays as it is.
namespace engine::cipher {

using Key = std::array<std::uint32_t, 4>;

void encipher(std::span<std::uint8_t> data, const Key& key);
void decipher(std::span<std::uint8_t> data, const Key& key);

/// Whether a resource of this path is stored enciphered: its lower-cased path contains ".png", ".jpg", ".jpeg",
/// ".txt" or ".json" anywhere.
bool isEnciphered(std::string_view path);

/// The key that the build was configured with; the host may replace it before anything is read.
const Key& resourceKey();
void setResourceKey(const Key& key);

}  // namespace engine::cipher
