#pragma once

#include "utils/seeded_random.h"

#include <QList>
#include <QString>

#include <optional>

using Eui64Bytes = QList<int>;

enum class Eui64Ask { macToEui, euiToMac };

// The generator picks by position, so the order is fixed.
enum class Eui64GivenStyle { euiBytes, iidHextets, linkLocal };

// Conversions between a MAC, its modified EUI-64, the interface identifier's hextets and the
// link-local address, and a reader for every usual way of typing them.
class Eui64Codec {
public:
    static Eui64Bytes macToEui64(const Eui64Bytes &mac);
    // Bytes 4 and 5 are dropped unread; check() only passes identifiers that hold FF FE there.
    static Eui64Bytes eui64ToMac(const Eui64Bytes &eui);
    static QString formatBytes(const Eui64Bytes &bytes);
    static QString formatHextets(const Eui64Bytes &eui);
    static QString linkLocal(const Eui64Bytes &eui);
    static QString compressHextets(const QList<int> &hextets);
    // 6 bytes, 8 bytes or none.
    static std::optional<Eui64Bytes> parseFlexible(const QString &text);
    static QString normalizeInput(const QString &text);
};

struct Eui64Question {
    Eui64Bytes mac;
    Eui64Ask ask = Eui64Ask::macToEui;
    Eui64GivenStyle givenStyle = Eui64GivenStyle::euiBytes;

    Eui64Bytes eui64() const { return Eui64Codec::macToEui64(mac); }
    QString macLabel() const { return Eui64Codec::formatBytes(mac); }
    QString euiLabel() const { return Eui64Codec::formatBytes(eui64()); }
    QString iidLabel() const { return Eui64Codec::formatHextets(eui64()); }
    QString linkLocalLabel() const { return Eui64Codec::linkLocal(eui64()); }
    QString givenLabel() const;
    bool operator==(const Eui64Question &) const = default;
};

struct Eui64CheckResult {
    bool ok = false;
    QString expected;
    int correctParts = 0;
    int totalParts = 0;
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class Eui64ExerciseGenerator {
public:
    static Eui64Question generate(SeededRandom &random);
    static Eui64CheckResult check(const Eui64Question &question, const QString &answer);
};
