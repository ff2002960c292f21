/*
 * Turns the kind list of the header into names and arrays and converts between names and the two
 * enumerations. All of it rests on the values running from 0 without gaps, which lets one number
 * index the name table and stand for the same exercise in both enumerations.
 */
#include "services/exercise_kind.h"

#include <QHash>

namespace {

// Indexed by the enumeration value; both enumerations share it.
#define VELTARO_KIND_NAME(name) #name,
// kCount is a number written by hand: a longer list fails to compile here, a shorter one would
// leave null pointers at the end.
constexpr std::array<const char *, ExerciseKinds::kCount> kNames = {VELTARO_EXERCISE_KINDS(VELTARO_KIND_NAME)};
#undef VELTARO_KIND_NAME

template <class Kind>
std::array<Kind, ExerciseKinds::kCount> enumerate()
{
    std::array<Kind, ExerciseKinds::kCount> kinds{};
    for (int i = 0; i < ExerciseKinds::kCount; ++i)
        kinds[std::size_t(i)] = static_cast<Kind>(i);
    return kinds;
}

} // namespace

namespace ExerciseKinds {

const std::array<ExerciseScoreKind, kCount> &allScoreKinds()
{
    static const auto kinds = enumerate<ExerciseScoreKind>();
    return kinds;
}

const std::array<ExerciseStreakKind, kCount> &allStreakKinds()
{
    static const auto kinds = enumerate<ExerciseStreakKind>();
    return kinds;
}

QString nameOf(ExerciseScoreKind kind)
{
    return QString::fromLatin1(kNames[std::size_t(kind)]);
}

QString nameOf(ExerciseStreakKind kind)
{
    return QString::fromLatin1(kNames[std::size_t(kind)]);
}

std::optional<ExerciseScoreKind> scoreKindFromName(const QString &name)
{
    static const QHash<QString, ExerciseScoreKind> byName = [] {
        QHash<QString, ExerciseScoreKind> map;
        for (ExerciseScoreKind kind : allScoreKinds())
            map.insert(nameOf(kind), kind);
        return map;
    }();
    // The match is exact, including upper and lower case.
    const auto it = byName.constFind(name);
    if (it == byName.constEnd())
        return std::nullopt;
    return *it;
}

ExerciseStreakKind streakKindOf(ExerciseScoreKind kind)
{
    return static_cast<ExerciseStreakKind>(int(kind));
}

ExerciseScoreKind scoreKindOf(ExerciseStreakKind kind)
{
    return static_cast<ExerciseScoreKind>(int(kind));
}

} // namespace ExerciseKinds
