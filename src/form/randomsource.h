#pragma once

#include <random>

namespace plinthor {

// A uniform draw from [0, 1) that replays the same sequence on every start and every platform.
class RandomSource {
  public:
    double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_{20260101u};
};

}  // namespace plinthor
