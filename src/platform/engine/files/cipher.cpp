/*
 * Enciphers and deciphers buffers in place and keeps the key for resources. Both directions go
 * through run, which hands the bulk of the data to a vector form picked once for the processor and
 * the remaining blocks to the scalar functions. Blocks are independent, so the split does not show
 * in the result as long as the vector and scalar rounds stay identical.
 */
#include "platform/engine/files/cipher.h"

#include <mutex>

#include "keys.h"
#include "platform/engine/files/cipher_lanes.h"

namespace engine::cipher {

namespace wide {
// Reached only through vectorForm, on a processor that reports AVX2.
std::size_t blocksPerStep();
void encipher(std::uint8_t* blocks, std::size_t steps, const Key& key);
void decipher(std::uint8_t* blocks, std::size_t steps, const Key& key);
}  // namespace wide

namespace {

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
  // Undoes encipherBlock from its end: sum starts at the value it finished with, and z is restored
  // before y, because z was changed last, using the new y.
  std::uint32_t y = load(block), z = load(block + 4), sum = DecipherStart;
  for (int i = 0; i < Cycles; ++i) {
    z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
    sum -= Delta;
  }
  store(block, y);
  store(block + 4, z);
}

using Steps = void (*)(std::uint8_t*, std::size_t, const Key&);

// The three members must come from the same width, since the functions count their work in steps
// of blocksPerStep blocks.
struct Form {
  std::size_t blocksPerStep;
  Steps encipher;
  Steps decipher;
};

// The widest vector form that this processor runs.
const Form& vectorForm() {
  static const Form form = __builtin_cpu_supports("avx2")
                               ? Form{wide::blocksPerStep(), wide::encipher, wide::decipher}
                               : Form{Lanes<4>::BlocksPerStep, Lanes<4>::encipher, Lanes<4>::decipher};
  return form;
}

// Whole steps of the vector form first, then block by block.
void run(std::span<std::uint8_t> data, const Key& key, Steps steps, void (*block)(std::uint8_t*, const Key&)) {
  std::uint8_t* bytes = data.data();
  const std::size_t blocks = data.size() / BlockSize;
  const std::size_t perStep = vectorForm().blocksPerStep;
  // With four lanes a step is 16 blocks. 300 bytes hold 37 blocks: two steps cover 32, five go
  // singly, and the last 4 bytes stay unchanged.
  const std::size_t whole = blocks / perStep;
  if (whole > 0) steps(bytes, whole, key);
  for (std::size_t i = whole * perStep; i < blocks; ++i) block(bytes + i * BlockSize, key);
}

std::mutex keyMutex;
Key configuredKey = keys::File;

}  // namespace

void encipher(std::span<std::uint8_t> data, const Key& key) { run(data, key, vectorForm().encipher, encipherBlock); }

void decipher(std::span<std::uint8_t> data, const Key& key) { run(data, key, vectorForm().decipher, decipherBlock); }

bool isEnciphered(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) {
    // Only ASCII letters are lowered, so the result does not depend on the locale.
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
  // The reference is to this thread's copy, so it outlives the lock, but the thread's next call
  // overwrites what it refers to.
  return copy;
}

void setResourceKey(const Key& key) {
  const std::lock_guard lock(keyMutex);
  // A thread that already holds a reference sees the new key only after it calls resourceKey
  // again.
  configuredKey = key;
}

}  // namespace engine::cipher
