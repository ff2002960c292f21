#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

enum class RaidLevel { raid0, raid1, raid5, raid6, raid10 };

class RaidLevelX {
public:
    static const QList<RaidLevel> &all();
    static QString label(RaidLevel level);
    static int minDisks(RaidLevel level);
    static bool isValidDiskCount(RaidLevel level, qint64 disks);
};

// RAID arithmetic in whole gigabytes and megabytes per second. Every operation gives none for a
// disk count the level does not take, a size or speed below 1, or a product beyond 64 bits.
class RaidCalc {
public:
    static std::optional<qint64> nettoGb(qint64 disks, qint64 smallestGb, RaidLevel level);
    static QList<int> diskChoices(RaidLevel level, int maxDisks);
    static std::optional<qint64> arrayWriteMBs(qint64 disks, RaidLevel level, qint64 diskMBs);
    static std::optional<qint64> arrayReadMBs(qint64 disks, RaidLevel level, qint64 diskMBs);
    // "raid 5", "RAID5", " 5 " give RAID 5; "RAID-5" gives none.
    static std::optional<RaidLevel> parseLevel(const QString &text);
    // A whole number with an optional unit ("1000 GB", "500 MB/s" for the unit "MB/s"); none
    // unless it is within 0.001 of an integer. "1.000" is 1000 GB, as a German trainee means it.
    static std::optional<qint64> parseIntGb(const QString &text, const QString &unit = QStringLiteral("GB"));
    // "4000 GB", or for whole multiples of 1024 "4 TB (4096 GB)".
    static QString formatCapacity(qint64 gb);
};

class SeededRandom;

enum class RaidDifficulty { easy, medium, hard };

// The quantities of an array, in the order the exercise lists them; the first five are the
// capacity fields.
enum class RaidField { anzahl, groesse, brutto, netto, level, lesen, schreiben };

class RaidFieldX {
public:
    static const QList<RaidField> &all();
    // The key in stored answers: "anzahl", "groesse", ...
    static QString name(RaidField field);
    static std::optional<RaidField> fromName(const QString &name);
    static bool isCapacity(RaidField field) { return int(field) <= int(RaidField::level); }
    static QString localizedLabel(RaidField field, const QString &language);
    static QString localizedHint(RaidField field, const QString &language);
    // The unit an answer may carry: "GB" for sizes, "MB/s" for speeds, none for the disk count
    // and the level.
    static QString unit(RaidField field);
};

// One array. The gross capacity counts every disk with the smallest one, also when they differ.
struct RaidScenario {
    RaidLevel level = RaidLevel::raid0;
    QList<qint64> sizesGb;
    qint64 bruttoGb = 0;
    qint64 nettoGb = 0;
    // Hard questions only.
    std::optional<qint64> readMBs;
    std::optional<qint64> writeMBs;

    int anzahl() const { return int(sizesGb.size()); }
    qint64 groesseGb() const;
    bool mixedSizes() const;

    // Only for a disk count the level takes.
    static RaidScenario uniform(int disks, qint64 sizeGb, RaidLevel level);

    // The value in digits ("5" for RAID 5), for comparing scenarios.
    QString answerRaw(RaidField field) const;
    // The value as shown: "500 GB", "RAID 5", "400 MB/s", "250 GB / 1000 GB" for mixed sizes.
    QString valueOf(RaidField field) const;
    QString localizedValue(const QString &language, RaidField field) const;

    bool operator==(const RaidScenario &) const = default;
};

struct RaidQuestion {
    RaidScenario scenario;
    QList<RaidField> givenFields;
    QList<RaidField> askedFields;
    RaidDifficulty difficulty = RaidDifficulty::easy;
    // Hard questions: the speed of one disk the extra given lines name.
    std::optional<qint64> diskReadMBs;
    std::optional<qint64> diskWriteMBs;

    // The single-disk speeds: one line when reading and writing are alike, else two.
    QStringList extraGivenLines(const QString &language) const;
    // The given and asked fields in field order.
    QList<RaidField> visibleFields() const;

    bool operator==(const RaidQuestion &) const = default;
};

struct RaidFieldVerdict {
    RaidField field = RaidField::anzahl;
    bool ok = false;
    QString expected;
};

struct RaidCheckResult {
    bool allCorrect = false;
    // One per asked field, in asked order.
    QList<RaidFieldVerdict> fields;

    const RaidFieldVerdict *of(RaidField field) const;
    int correctCount() const;
};

// Draw order, tables and acceptance test are frozen: exams regenerate questions from stored seeds.
class RaidExerciseGenerator {
public:
    // `attempts` bounds the accepted draws of easy and medium (80 and 100 when negative);
    // after them a fixed split of the fields follows.
    static RaidQuestion generate(SeededRandom &random, RaidDifficulty difficulty, int attempts = -1);
    // A missing answer counts as empty; the language only shapes the expected texts.
    static RaidCheckResult check(const RaidQuestion &question, const QMap<RaidField, QString> &answers,
                                 const QString &language);
    // Whether the given fields fit no other uniform array of the difficulty's tables.
    static bool uniquelyDetermined(const RaidScenario &scenario, const QList<RaidField> &given, int maxDisks,
                                   const QList<qint64> &sizes);
};
