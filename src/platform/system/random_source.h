#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

/// Random numbers, passed in so that tests can seed them. One seed gives one sequence on every platform.
class RandomSource {
public:
    /// Seeded by the system.
    RandomSource() : RandomSource(std::random_device()()) {}
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    /// From `low` to `high`, both included. `low` must not be above `high`.
    int Integer(int low, int high) {
        const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
        return static_cast<int>(low + static_cast<std::int64_t>(engine_() % count));
    }

    bool Boolean() { return Integer(0, 1) == 0; }

    template <typename Range>
    void Shuffle(Range&& items) {
        for (int last = static_cast<int>(std::size(items)) - 1; last > 0; --last)
            std::swap(items[last], items[Integer(0, last)]);
    }

private:
    std::mt19937_64 engine_;
};
