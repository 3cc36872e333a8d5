#pragma once
// The sample's own random numbers: SplitMix64, the same sequence on every machine and run.
#include <cstdint>
#include <span>
#include <string_view>

namespace catalogue_tool {

class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number in [low, high].
  int Between(int low, int high) { return low + int(Next() % std::uint64_t(high - low + 1)); }
  // A number in [0, 1), from the top 53 bits.
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[std::size_t(Next() % items.size())];
  }
  // A generator of its own for one part of the sample, so that parts do not disturb each other.
  Prng Fork(std::uint64_t salt) { return Prng(Next() ^ (salt * 0xD1B54A32D192ED03ull)); }

 private:
  std::uint64_t state_;
};

}  // namespace catalogue_tool
