#pragma once

#include <QList>
#include <QtGlobal>

#include <concepts>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// The deterministic random source of every exercise generator. Instructor exams regenerate
// tasks from stored seeds, so the same seed must give the same draws on every machine and in
// every later release: the algorithm below is frozen. Do not change a constant, the order of
// the draws or how a draw is derived from the raw outputs.
//
//   generator   PCG32, XSH-RR output, 64-bit state, multiplier 6364136223846793005,
//               increment 1442695040888963407 (fixed, odd).
//   seeding     state = SplitMix64(seed), one SplitMix64 step from the seed taken as an
//               unsigned 64-bit number (so -1 and 2^64 - 1 are the same seed). The first
//               output is computed from that state.
//   nextInt     one draw by rejection sampling, see nextInt().
//   nextDouble  two raw outputs a, b: ((a >> 5) * 2^26 + (b >> 6)) / 2^53.
//   nextBool    nextInt(2) == 0.
//   shuffle     Fisher-Yates from the last position down: for i = n-1 .. 1,
//               j = nextInt(i + 1), swap positions i and j (n - 1 draws, none for n <= 1).
//
// Security-relevant randomness (nonces, tokens, codes) does not belong here.
class SeededRandom {
public:
    template <std::integral Seed>
        requires(!std::same_as<Seed, bool>)
    explicit SeededRandom(Seed seed) : SeededRandom(RawSeed{static_cast<quint64>(seed)})
    {
    }

    // For unseeded uses such as a quiz's question order: seeded from the clock, so two
    // sources made one after the other still differ.
    static SeededRandom fromClock();

    // The next raw 32-bit output.
    quint32 nextUInt32();

    // A uniform integer in [0, max) for 1 <= max <= 2^32; any other max throws
    // std::invalid_argument. Raw outputs below 2^32 mod max are rejected (another output is
    // drawn), the accepted output is reduced modulo max. nextInt(1) yields 0 and still
    // consumes an output. The result is 64-bit because nextInt(2^32) covers every 32-bit value.
    qint64 nextInt(qint64 max);

    // A uniform double in [0, 1) with 53 random bits from two raw outputs.
    double nextDouble();

    bool nextBool();

    template <class T>
    void shuffle(QList<T> &list)
    {
        for (qsizetype i = list.size() - 1; i > 0; --i) {
            const qsizetype j = static_cast<qsizetype>(nextInt(static_cast<qint64>(i) + 1));
            if (j != i)
                list.swapItemsAt(i, j);
        }
    }

    template <class T, class Alloc>
    void shuffle(std::vector<T, Alloc> &items)
    {
        for (std::size_t i = items.size(); i-- > 1;) {
            const auto j = static_cast<std::size_t>(nextInt(static_cast<qint64>(i) + 1));
            if (j != i)
                std::iter_swap(items.begin() + static_cast<std::ptrdiff_t>(i),
                               items.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }

private:
    // From here on fromClock draws from `seed` instead of the clock (each source still its own),
    // so two processes that draw alike show alike. Only a test reaches it, through the class of
    // this name that only the tests define.
    friend struct SeededRandomTestClock;
    static void replaceClock(quint64 seed);

    struct RawSeed {
        quint64 value;
    };
    explicit SeededRandom(RawSeed seed);

    quint64 m_state;
};
