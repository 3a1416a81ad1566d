#pragma once

#include <cstdint>

namespace korva::plantdb {

// The demo generator's own pseudo-random source (xoshiro256** seeded through SplitMix64). Every draw
// is plain integer arithmetic, so a seed gives the same plant on every machine and library version,
// which the standard distributions do not promise.
class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) {
    for (auto& word : state_) word = splitMix(seed);
  }

  std::uint64_t next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }

  // Uniform in [0, n); n > 0.
  std::uint32_t below(std::uint32_t n) {
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
  }

  // Uniform in [low, high].
  int between(int low, int high) {
    return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low + 1)));
  }

  // True with the given chance in thousandths.
  bool chancePerMille(int perMille) { return static_cast<int>(below(1000)) < perMille; }

  // Roughly normal (sum of four uniforms), in hundredths: mean and spread in hundredths.
  int bellHundredths(int mean, int spread) {
    int sum = 0;
    for (int i = 0; i < 4; ++i) sum += static_cast<int>(below(2001)) - 1000;
    return mean + sum * spread / 2000;
  }

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  std::uint64_t state_[4];
};

}  // namespace korva::plantdb
