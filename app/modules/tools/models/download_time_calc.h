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

class SeededRandom;

enum class DownloadTimeDifficulty { easy, medium, hard };

// A file size and a download speed, with the transfer time rounded up: whole seconds on easy
// (under a minute), hours and minutes on medium (under a day), days, hours and minutes on hard.
struct DownloadTimeQuestion {
    double sizeAmount = 0;
    // A power of 1024: 0 B to 4 TiB.
    int sizeExp = 0;
    double speedAmount = 0;
    // A power of 1000: 0 bit/s to 3 Gbit/s.
    int speedExp = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    DownloadTimeDifficulty difficulty = DownloadTimeDifficulty::easy;

    QString sizeLabel() const;
    QString speedLabel() const;
    bool operator==(const DownloadTimeQuestion &) const = default;
};

struct DownloadTimeCheckResult {
    bool daysOk = false;
    bool hoursOk = false;
    bool minutesOk = false;
    bool secondsOk = false;
    int expectedDays = 0;
    int expectedHours = 0;
    int expectedMinutes = 0;
    int expectedSeconds = 0;
    bool isHard = false;
    bool isEasy = false;

    // Easy: the seconds; otherwise hours and minutes, and on hard the days as well.
    bool allCorrect() const { return isEasy ? secondsOk : hoursOk && minutesOk && (!isHard || daysOk); }
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class DownloadTimeExerciseGenerator {
public:
    static DownloadTimeQuestion generate(SeededRandom &random, DownloadTimeDifficulty difficulty);
    // The question for a size and a speed, or none when its time does not suit the difficulty.
    static std::optional<DownloadTimeQuestion> build(DownloadTimeDifficulty difficulty, int sizeExp, int speedExp,
                                                     double size, double speed);
    // A selection not made is wrong; below hard the days are not asked and always right.
    static DownloadTimeCheckResult check(const DownloadTimeQuestion &question, std::optional<int> days,
                                         std::optional<int> hours, std::optional<int> minutes, std::optional<int> seconds);
};
