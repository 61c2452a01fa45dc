// The eight-lane form of the file cipher, built for processors with 256-bit integer vectors. The cipher calls it
// only when the processor it runs on has them.

#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma GCC target("avx2")

#include "platform/engine/files/cipher_lanes.h"

namespace engine::cipher::wide {

std::size_t blocksPerStep() { return Lanes<8>::BlocksPerStep; }

void encipher(std::uint8_t* blocks, std::size_t steps, const Key& key) { Lanes<8>::encipher(blocks, steps, key); }

void decipher(std::uint8_t* blocks, std::size_t steps, const Key& key) { Lanes<8>::decipher(blocks, steps, key); }

}  // namespace engine::cipher::wide
