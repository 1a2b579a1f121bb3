#pragma once
// The one seeded generator behind every random draw of the game. PCG32 with our own range
// mapping, so a seed replays the same draws on every standard library, compiler and device.
#include <cstdint>

namespace eng {

class Random {
 public:
  // The stream picks one of 2^63 independent sequences; the game only ever needs the default.
  static constexpr std::uint64_t DefaultStream = 0x5EEDF16u;
  static constexpr std::uint64_t DefaultSeed = 0x7042'71C0'F16E'0001ull;

  Random() { Seed(DefaultSeed); }
  explicit Random(std::uint64_t seed, std::uint64_t stream = DefaultStream) { Seed(seed, stream); }

  // The generator game code draws from; the app reseeds it from --seed before the scene starts.
  static Random& Global();

  void Seed(std::uint64_t seed, std::uint64_t stream = DefaultStream);

  // Where the sequence stands: a replay puts the generator back where the recorded fight found
  // it, whatever the menus drew before.
  struct State {
    std::uint64_t Position = 0;
    std::uint64_t Increment = 1;
    bool operator==(const State&) const = default;
  };
  State GetState() const { return {_state, _increment}; }
  // The increment of a PCG32 stream is odd; an even one read from a file is made odd.
  void SetState(const State& state) {
    _state = state.Position;
    _increment = state.Increment | 1u;
  }

  // Raw 32 random bits; every other draw is built from these.
  std::uint32_t NextUInt();

  // An int in [a, b): the top is excluded. When b <= a the answer is a and nothing is drawn.
  int Range(int a, int b);
  // A float in [a, b], both ends included (a and b may come in either order).
  float Range(float a, float b);
  // A float in [0, 1], both ends included.
  float Value01();
  // An int in 0..99.
  int Percent();
  // True when Percent() <= percent, so a roll of 0 still passes once in 100 draws.
  bool Roll(int percent);
  // +1 or -1 with equal chance (an int drawn from {0, 1}, 1 meaning +1).
  int Sign();

 private:
  // Unbiased draw in [0, bound) for bound >= 1 (multiply-and-reject, no modulo bias).
  std::uint32_t Below(std::uint32_t bound);

  std::uint64_t _state = 0;
  std::uint64_t _increment = 1;
};

}  // namespace eng
