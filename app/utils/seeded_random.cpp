/*
 * Produces a repeatable stream of numbers from one 64-bit state. A seed is mixed once into the
 * state, nextUInt32 advances it, and the other draws are built on that output, so an added or
 * dropped draw shifts what follows.
 */
#include "utils/seeded_random.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

namespace {

constexpr quint64 kMultiplier = 6364136223846793005ULL;
constexpr quint64 kIncrement = 1442695040888963407ULL;
constexpr qint64 kTwoPow32 = qint64(1) << 32;

quint64 splitMix64(quint64 x)
{
    quint64 z = x + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

SeededRandom::SeededRandom(RawSeed seed) : m_state(splitMix64(seed.value)) {}

namespace {
std::atomic<bool> clockReplaced{false};
std::atomic<quint64> replacedClock{0};
} // namespace

SeededRandom SeededRandom::fromClock()
{
    // The counter separates sources created within the same clock tick.
    static std::atomic<quint64> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos = clockReplaced ? replacedClock.load()
                                     : static_cast<quint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    const quint64 n = counter.fetch_add(1, std::memory_order_relaxed);
    return SeededRandom(RawSeed{nanos ^ splitMix64(n)});
}

void SeededRandom::replaceClock(quint64 seed)
{
    // The seed is stored before the flag, so a thread that sees the flag set also reads the new
    // seed.
    replacedClock = seed;
    clockReplaced = true;
}

quint32 SeededRandom::nextUInt32()
{
    const quint64 old = m_state;
    m_state = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<quint32>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<quint32>(old >> 59);
    // The mask turns a left shift by 32, undefined for a 32-bit value, into 0 when rot is 0.
    return (xorShifted >> rot) | (xorShifted << ((32U - rot) & 31U));
}

qint64 SeededRandom::nextInt(qint64 max)
{
    if (max < 1 || max > kTwoPow32)
        throw std::invalid_argument("SeededRandom::nextInt: max must be in 1..2^32, got " + std::to_string(max));
    const auto bound = static_cast<quint64>(max);
    // For max 3 the threshold is 1: only output 0 is refused, and the 2^32 - 1 others split evenly
    // over three remainders.
    const quint64 threshold = (quint64(1) << 32) % bound;
    for (;;) {
        const quint64 r = nextUInt32();
        if (r >= threshold)
            return static_cast<qint64>(r % bound);
    }
}

double SeededRandom::nextDouble()
{
    // Two statements fix which output is the high part; within one expression the order would be
    // unspecified.
    const quint64 high = nextUInt32() >> 5; // 27 bits
    const quint64 low = nextUInt32() >> 6;  // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0; // 2^53
}

bool SeededRandom::nextBool()
{
    return nextInt(2) == 0;
}
