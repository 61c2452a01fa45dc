#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/engine/files/cipher.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr std::size_t MiB = 1 << 20;

// The plain loop to beat: one block after the other, words read by copying.
void decipherBlockByBlock(std::uint8_t* data, std::size_t size, const cipher::Key& k) {
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    std::uint32_t y, z, sum = 0xE3779B90u;
    std::memcpy(&y, data + at, 4);
    std::memcpy(&z, data + at + 4, 4);
    for (int i = 0; i < 16; ++i) {
      z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
      y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
      sum -= 0x9E3779B9u;
    }
    std::memcpy(data + at, &y, 4);
    std::memcpy(data + at + 4, &z, 4);
  }
}

/// Deciphers 1 MiB with the engine's cipher and with the plain loop, alternately in each iteration, so that both
/// figures come from the same run. Target: `speedup` of at least 2.5.
void DecipherOneMiB(benchmark::State& state) {
  std::vector<std::uint8_t> data(MiB);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i * 131 + 7);
  const cipher::Key key = cipher::resourceKey();
  Clock::duration engineTime{}, plainTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    cipher::decipher(data, key);
    benchmark::DoNotOptimize(data.data());
    const auto middle = Clock::now();
    state.PauseTiming();
    decipherBlockByBlock(data.data(), data.size(), key);
    benchmark::DoNotOptimize(data.data());
    plainTime += Clock::now() - middle;
    state.ResumeTiming();
    engineTime += middle - start;
  }
  const double iterations = double(state.iterations());
  const double engineMs = std::chrono::duration<double, std::milli>(engineTime).count() / iterations;
  const double plainMs = std::chrono::duration<double, std::milli>(plainTime).count() / iterations;
  state.counters["engine_ms_per_MiB"] = engineMs;
  state.counters["plain_loop_ms_per_MiB"] = plainMs;
  state.counters["speedup"] = plainMs / engineMs;
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(MiB));
}
BENCHMARK(DecipherOneMiB)->Unit(benchmark::kMillisecond);

}  // namespace
