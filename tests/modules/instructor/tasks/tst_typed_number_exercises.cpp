// Every exercise that takes a typed number reads it the one way (TypedNumber): German input,
// the plain forms, and no guess at a text that means two numbers. Each exercise is asked
// through the reader its checker uses, with the texts that tell the ways of reading apart.

#include "support/test_main.h"
#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/logic/models/venn_exercise.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "modules/netzwerk/models/backup_models.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/projektmanagement/models/nutzwertanalyse.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/number_system_exercise.h"
#include "modules/tools/models/raid_calc.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

// Whether an exercise takes `text` as the answer `expected`.
using Accepts = std::function<bool(const QString &text, double expected)>;

// How an exercise reads: amounts with decimals, whole numbers, or whole numbers that allow a
// decimal part close to a whole one.
enum class Kind { decimal, whole, wholeWithin };

struct Exercise {
    const char *name;
    Kind kind;
    Accepts accepts;
};

bool same(std::optional<qint64> read, double expected)
{
    return read && double(*read) == expected;
}

const QList<Exercise> &exercises()
{
    static const QList<Exercise> list{
        {"action step, calculation", Kind::decimal,
         [](const QString &t, double e) { return HandlungsschrittGenerator::numOk(e, t); }},
        {"action step, usable hosts", Kind::whole,
         [](const QString &t, double e) {
             HsPart part;
             part.kind = HsPartKind::subnet;
             part.expectedMask = QStringLiteral("255.255.255.0");
             part.expectedUsable = qint64(e);
             part.expectedNetwork = QStringLiteral("10.0.0.0");
             part.expectedBroadcast = QStringLiteral("10.0.0.255");
             HsPartAnswer answer;
             answer.mask = part.expectedMask;
             answer.usable = t;
             answer.network = part.expectedNetwork;
             answer.broadcast = part.expectedBroadcast;
             return HandlungsschrittGenerator::subnetOk(part, answer);
         }},
        {"backup", Kind::wholeWithin, [](const QString &t, double e) { return same(BackupExerciseGenerator::parseGb(t), e); }},
        {"RAID", Kind::wholeWithin, [](const QString &t, double e) { return same(RaidCalc::parseIntGb(t), e); }},
        {"number systems", Kind::whole,
         [](const QString &t, double e) { return same(NumSysBaseX::parse(NumSysBase::decimal, t), e); }},
        {"image size", Kind::whole,
         [](const QString &t, double e) {
             ImageSizeQuestion q;
             q.answer = qint64(e);
             return ImageSizeExerciseGenerator::check(q, t).correct;
         }},
        {"trade calculation, amounts", Kind::decimal,
         [](const QString &t, double e) { return same(HandelsKalkulationGenerator::parseEuroToCents(t), std::round(e * 100)); }},
        {"contribution margin, quantity", Kind::whole,
         [](const QString &t, double e) { return same(DeckungsbeitragGenerator::parseValue(DbRow::menge, t), e); }},
        {"depreciation, total output", Kind::whole,
         [](const QString &t, double e) { return same(AbschreibungGenerator::parseValue(AfaRow::gesamtleistung, t), e); }},
        {"Venn diagram", Kind::whole, [](const QString &t, double e) { return vennEntryMatches(t, int(e)); }},
        {"utility analysis", Kind::whole,
         [](const QString &t, double e) {
             const std::optional<int> v = NutzwertKeys::parseWhole(t);
             return v && *v == e;
         }},
        {"network plan times", Kind::whole,
         [](const QString &t, double e) { return NodeUserTimes::fromTexts({t}).faz == std::optional<int>(int(e)); }},
    };
    return list;
}

struct Case {
    const char *text;
    double expected;
    bool accepted;
};

QList<Case> casesOf(Kind kind)
{
    switch (kind) {
    case Kind::decimal:
        return {{"1.250,5", 1250.5, true}, {"0,27", 0.27, true}, {" 12.5 ", 12.5, true},
                {"1.250", 1.25, false},    {"600.000", 600, false}, {"1,2,3", 1.2, false}};
    case Kind::whole:
        return {{"1250", 1250, true},  {"1.250", 1250, true}, {"12.345", 12345, true}, {"1.00", 100, false},
                {"1.00", 1, false},    {"62.0", 62, false},   {"600.000", 600, false}, {"1.250,0", 1250, false}};
    case Kind::wholeWithin:
        return {{"1250", 1250, true},     {"1.250", 1250, true},     {"1.250,0", 1250, true},
                {"600.000", 600, false},  {"600.000", 600000, false}, {"1,000", 1000, false}};
    }
    return {};
}

} // namespace

class TestTypedNumberExercises : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyExerciseReadsAlike_data()
    {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("accepted");
        for (int i = 0; i < exercises().size(); ++i) {
            for (const Case &c : casesOf(exercises().at(i).kind))
                QTest::addRow("%s: \"%s\" for %g", exercises().at(i).name, c.text, c.expected)
                    << i << QString::fromUtf8(c.text) << c.expected << c.accepted;
        }
    }
    void everyExerciseReadsAlike()
    {
        QFETCH(int, exercise);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(bool, accepted);
        QCOMPARE(exercises().at(exercise).accepts(text, expected), accepted);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestTypedNumberExercises)
#include "tst_typed_number_exercises.moc"
