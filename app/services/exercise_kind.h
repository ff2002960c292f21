#pragma once

#include <QString>

#include <array>
#include <optional>

// The kinds under which generated exercises report their results, in their fixed order. The
// score and the best-streak stores keep two enumerations with the same values; a value's name
// is the key suffix of both stores, the counter key of the achievement statistics and the name
// of the experience activity of the same exercise.
// In two runs around networkFault, so that the experience activities can put their own
// activities in between.
#define VELTARO_EXERCISE_KINDS_FIRST(X) \
    X(netzplan) \
    X(gantt) \
    X(subnettingV4) \
    X(subnettingV6) \
    X(routing) \
    X(raid) \
    X(downloadTime) \
    X(imageSize) \
    X(chmod) \
    X(eui64) \
    X(parity) \
    X(backup) \
    X(vlan) \
    X(dns) \
    X(arp) \
    X(firewall) \
    X(numberSystems) \
    X(topology) \
    X(logic) \
    X(pcBuilder)
#define VELTARO_EXERCISE_KINDS_LAST(X) \
    X(handelsKalkulation) \
    X(deckungsbeitrag) \
    X(abschreibung) \
    X(wisoSozialversicherung) \
    X(wisoKuendigung) \
    X(wisoGeschaeftsfaehigkeit) \
    X(wisoRechtsform) \
    X(cryptoCaesar) \
    X(cryptoXor) \
    X(cryptoTlsOrder) \
    X(nutzwertanalyse) \
    X(markupXmlJson) \
    X(regex) \
    X(httpRest)
#define VELTARO_EXERCISE_KINDS(X) VELTARO_EXERCISE_KINDS_FIRST(X) X(networkFault) VELTARO_EXERCISE_KINDS_LAST(X)

#define VELTARO_ENUM_VALUE(name) name,
enum class ExerciseScoreKind { VELTARO_EXERCISE_KINDS(VELTARO_ENUM_VALUE) };
enum class ExerciseStreakKind { VELTARO_EXERCISE_KINDS(VELTARO_ENUM_VALUE) };
#undef VELTARO_ENUM_VALUE

namespace ExerciseKinds {

inline constexpr int kCount = 35;

// Every kind in enumeration order.
const std::array<ExerciseScoreKind, kCount> &allScoreKinds();
const std::array<ExerciseStreakKind, kCount> &allStreakKinds();

QString nameOf(ExerciseScoreKind kind);
QString nameOf(ExerciseStreakKind kind);
std::optional<ExerciseScoreKind> scoreKindFromName(const QString &name);

// The same exercise in the other enumeration.
ExerciseStreakKind streakKindOf(ExerciseScoreKind kind);
ExerciseScoreKind scoreKindOf(ExerciseStreakKind kind);

} // namespace ExerciseKinds
