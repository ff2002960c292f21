#pragma once

#include <QString>

#include <optional>

struct ImageSize {
    double exact = 0;
    qint64 roundedUp = 0;
};

// File size of an uncompressed raster image from its printed size in cm, its DPI and colour
// depth, in a power-of-1024 unit.
class ImageSizeCalc {
public:
    static std::optional<double> exact(int bits, int unitExp, double dpi, double lengthCm, double widthCm);
    // None also when the exact size is too large to round.
    static std::optional<ImageSize> compute(int bits, int unitExp, double dpi, double lengthCm, double widthCm);
    static QString unitLabel(int unitExp);
    static QString formatDim(bool comma, double value);
    // Digits grouped by "." in threes.
    static QString groupThousands(qint64 value);
    // 2 decimals from 1000 on, 4 from 1 on, else 6; decimal comma.
    static QString formatExact(double value);
};

// U = R · I and P = U · I from any two of the three values.
struct UriPuiResult {
    double i = 0;
    double rOrP = 0;
    double u = 0;
    char computed = 0;  // 'u', 'i', 'r' or 'p'
};

class UriPuiMath {
public:
    static std::optional<UriPuiResult> solveUri(std::optional<double> i, std::optional<double> r, std::optional<double> u);
    static std::optional<UriPuiResult> solvePui(std::optional<double> i, std::optional<double> p, std::optional<double> u);
    static QString format(double x);
};

class SeededRandom;

enum class ImageSizeDifficulty { easy, medium, hard };

// An image's print size, resolution and colour depth, and its uncompressed size in a
// power-of-1024 unit, rounded up.
struct ImageSizeQuestion {
    double lengthCm = 0;
    double widthCm = 0;
    double dpi = 0;
    int bitDepth = 0;
    // 1 KiB, 2 MiB, 3 GiB.
    int unitExp = 1;
    qint64 answer = 0;
    ImageSizeDifficulty difficulty = ImageSizeDifficulty::easy;

    QString unit() const { return ImageSizeCalc::unitLabel(unitExp); }
    bool operator==(const ImageSizeQuestion &) const = default;
};

struct ImageSizeCheckResult {
    bool correct = false;
    qint64 expected = 0;
};

// Draw order and bounds are frozen: exams regenerate questions from stored seeds.
class ImageSizeExerciseGenerator {
public:
    static ImageSizeQuestion generate(SeededRandom &random, ImageSizeDifficulty difficulty);
    // The first blank-separated piece as a whole number: "112", "112 KiB"; "112,0" is wrong.
    static ImageSizeCheckResult check(const ImageSizeQuestion &question, const QString &text);
};
