#pragma once

#include <QString>

#include <optional>

struct DownloadTime {
    qint64 hours = 0;
    int minutes = 0;
    double seconds = 0;  // the exact transfer time
};

// Transfer time from a size in powers of 1024 bytes and a speed in powers of 1000 bit/s, rounded
// up to whole minutes; and the number reader of the unit calculators.
class DownloadTimeCalc {
public:
    // None for a negative size, a speed of 0 or less, or a time too large to round.
    static std::optional<DownloadTime> compute(int sizeExp, int speedExp, double size, double speed);
    // Trimmed, "," read as ".", blanks removed; plain decimal notation with an optional exponent.
    static std::optional<double> parseNumber(const QString &text);
    // Whole values without decimals, others as the shortest text that reads back the same.
    static QString formatAmount(double value);
    static QString sizeUnitLabel(int exp);
    static QString speedUnitLabel(int exp);
    // The exact seconds as the calculator shows them, with a decimal comma.
    static QString formatSeconds(double seconds);
};
