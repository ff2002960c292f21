// Every exercise that takes a typed number reads it the one way (TypedNumber): German input
// with its thousands points ("2.375" is 2.375,00 €), blanks between thousands, the whole-euro
// dash, the plain forms ("49.68"), the unit its task names, and a text that reads as no number
// is told so at its field instead of being scored. Each exercise is asked through the reader
// its checker uses and the field message its screen shows.

#include "support/test_main.h"
#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/bwl/models/wiso_sozialversicherung.h"
#include "modules/logic/models/venn_exercise.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "modules/netzwerk/models/backup_models.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/projektmanagement/models/nutzwertanalyse.h"
#include "modules/tools/models/image_size_calc.h"
#include "modules/tools/models/number_system_exercise.h"
#include "modules/tools/models/raid_calc.h"
#include "utils/typed_number.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

const QString kEuro = QStringLiteral("\u20ac");

// Whether an exercise takes `text` as the answer `expected`.
using Accepts = std::function<bool(const QString &text, double expected)>;

// How an exercise reads: amounts with decimals, whole numbers, or whole numbers that allow a
// decimal part close to a whole one.
enum class Kind { decimal, whole, wholeWithin };

// What the exercise's field says about a text that reads as no number (empty when it reads).
using Problem = std::function<LocalizedText(const QString &text)>;

// One row of the exercise table. The accepting function runs the exercise's own reader or checker,
// so the shared cases test what a learner's input really goes through.
struct Exercise {
    const char *name;
    Kind kind;
    QString unit;  // the unit its task names; empty: the number alone
    Accepts accepts;
    // Left empty by exercises without a message function of their own; these use the shared
    // message for their unit.
    Problem problem = {};

    LocalizedText told(const QString &text) const { return problem ? problem(text) : TypedNumber::problem(text, unit); }
};

// Rounds instead of cutting off, because a product such as 49.68 * 100 can land a hair beside the
// whole cent.
qint64 cents(double euros) { return qint64(std::llround(euros * 100)); }

// A text that was not read never matches. The comparison is made in double, so a whole number read
// from the text cannot equal a fractional expectation such as 1.2.
bool same(std::optional<qint64> read, double expected)
{
    return read && double(*read) == expected;
}

// Puts the text through the real check of a question with a single part of weight 1, so earning 1
// point means that this one answer was taken as right.
bool actionStepCalculation(const QString &unit, const QString &text, double expected)
{
    HsPart part;
    part.code = QStringLiteral("a");
    part.kind = HsPartKind::calcPower;
    part.weight = 1;
    part.expectedNumber = expected;
    part.expectedUnit = unit;
    HandlungsschrittQuestion q;
    q.parts = {part};
    HsPartAnswer answer;
    answer.number = text;
    HsAnswers answers;
    answers.set(part.code, answer);
    return HandlungsschrittGenerator::check(q, answers).earned == 1;
}

// Built once on first use and not changed afterwards. The data rows carry only an index into this
// list, so it must be the same when the rows are made and when the tests run.
const QList<Exercise> &exercises()
{
    static const QList<Exercise> list{
        {"action step, current", Kind::decimal, QStringLiteral("mA"),
         [](const QString &t, double e) { return actionStepCalculation(QStringLiteral("mA"), t, e); }},
        {"action step, costs", Kind::decimal, kEuro, [](const QString &t, double e) { return actionStepCalculation(kEuro, t, e); }},
        {"action step, usable hosts", Kind::whole, {},
         [](const QString &t, double e) {
             // The other three fields are given their expected values, so the result depends on
             // the typed number of hosts alone.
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
        {"backup", Kind::wholeWithin, QStringLiteral("GB"),
         [](const QString &t, double e) { return same(BackupExerciseGenerator::parseGb(t), e); }, BackupExerciseGenerator::numberProblem},
        {"RAID, capacity", Kind::wholeWithin, QStringLiteral("GB"),
         [](const QString &t, double e) {
             // A mirror of two equal disks holds as much as one of them, so the expected number
             // can be used directly as the disk size: two disks of 1250 GB give 1250 GB.
             RaidQuestion q;
             q.scenario = RaidScenario::uniform(2, qint64(e), RaidLevel::raid1);
             q.askedFields = {RaidField::groesse};
             return RaidExerciseGenerator::check(q, {{RaidField::groesse, t}}, QStringLiteral("de")).allCorrect;
         }},
        {"RAID, speed", Kind::wholeWithin, QStringLiteral("MB/s"),
         [](const QString &t, double e) { return same(RaidCalc::parseIntGb(t, RaidFieldX::unit(RaidField::lesen)), e); }},
        {"RAID, disks", Kind::wholeWithin, {},
         [](const QString &t, double e) { return same(RaidCalc::parseIntGb(t, RaidFieldX::unit(RaidField::anzahl)), e); }},
        {"number systems", Kind::whole, {},
         [](const QString &t, double e) { return same(NumSysBaseX::parse(NumSysBase::decimal, t), e); }},
        {"image size", Kind::whole, QStringLiteral("MiB"),
         [](const QString &t, double e) {
             // The exponent has to match the unit named for this row: 1024 to the power of 2 bytes
             // is one MiB.
             ImageSizeQuestion q;
             q.unitExp = 2;
             q.answer = qint64(e);
             return ImageSizeExerciseGenerator::check(q, t).correct;
         }},
        {"trade calculation, amounts", Kind::decimal, kEuro,
         [](const QString &t, double e) { return same(HandelsKalkulationGenerator::parseEuroToCents(t), double(cents(e))); }},
        {"depreciation, book value", Kind::decimal, AfaRowX::unit(AfaRow::buchwert),
         [](const QString &t, double e) { return same(AbschreibungGenerator::parseValue(AfaRow::buchwert, t), double(cents(e))); }},
        {"contribution margin, sales", Kind::decimal, DbRowX::unit(DbRow::umsatzerloese),
         [](const QString &t, double e) { return same(DeckungsbeitragGenerator::parseValue(DbRow::umsatzerloese, t), double(cents(e))); }},
        {"social insurance, net pay", Kind::decimal, kEuro,
         [](const QString &t, double e) {
             WisoSvQuestion q;  // no rates: the net pay is the gross pay
             q.bruttoCents = cents(e);
             q.asked = {WisoSvField::nettoCents};
             return WisoSvGenerator::check(q, {{WisoSvField::nettoCents, t}}).ok;
         }},
        {"contribution margin, quantity", Kind::whole, DbRowX::unit(DbRow::menge),
         [](const QString &t, double e) { return same(DeckungsbeitragGenerator::parseValue(DbRow::menge, t), e); }},
        {"depreciation, total output", Kind::whole, AfaRowX::unit(AfaRow::gesamtleistung),
         [](const QString &t, double e) { return same(AbschreibungGenerator::parseValue(AfaRow::gesamtleistung, t), e); }},
        {"Venn diagram", Kind::whole, {}, [](const QString &t, double e) { return vennEntryMatches(t, int(e)); }},
        {"utility analysis", Kind::whole, {},
         [](const QString &t, double e) {
             // The int is compared with the double as it stands, so an expectation of 1.2 is not
             // met by a 1.
             const std::optional<int> v = NutzwertKeys::parseWhole(t);
             return v && *v == e;
         }},
        {"network plan times", Kind::whole, {},
         [](const QString &t, double e) { return NodeUserTimes::fromTexts({t}).faz == std::optional<int>(int(e)); }},
    };
    return list;
}

// The same text may appear twice with different expectations. "1.234" is accepted as 1234 and
// refused as 1.23, which shows that the point was read as a thousands separator and not as a
// decimal point.
struct Case {
    const char *text;  // "%u" stands for the exercise's unit (nothing where it names none)
    double expected;
    bool accepted;
};

QList<Case> casesOf(Kind kind)
{
    switch (kind) {
    case Kind::decimal:
        // A point followed by three digits separates thousands, as in "2.375". It is a decimal
        // point where that cannot be meant: "49.68" has only two digits after it, and "0.250"
        // would be a thousands group after a lone zero.
        return {{"2.375", 2375, true},       {"1.940", 1940, true},    {"1.234", 1234, true},
                {"1.234", 1.23, false},      {"2.375,00", 2375, true}, {"49.68", 49.68, true},
                {"1.250.000", 1250000, true}, {"1.250,5", 1250.5, true}, {"0,27", 0.27, true},
                {" 12.5 ", 12.5, true},      {"0.250", 0.25, true},
                {"12,50 %u", 12.5, true},    {"12,50%u", 12.5, true},  {"2.375 %u", 2375, true},
                {"1 234,56", 1234.56, true}, {"1\u202F234,56 %u", 1234.56, true}, {"1.000,-", 1000, true},
                {"25,\u2013 %u", 25, true},  {"1 234,56", 1.23, false}};
    case Kind::whole:
        // Any written decimal part is refused here, even one of zeros: "1.00" is neither 100 nor
        // 1, and "1.250,0" is not 1250. The dash in "1.000,-" is no decimal part and is accepted.
        return {{"1250", 1250, true},   {"1.250", 1250, true},       {"2.375", 2375, true},   {"1.940", 1940, true},
                {"12.345", 12345, true}, {"1.250.000", 1250000, true}, {"600.000", 600000, true},
                {"600.000", 600, false}, {"1.00", 100, false},        {"1.00", 1, false},     {"62.0", 62, false},
                {"1.250,0", 1250, false}, {"1 250 %u", 1250, true},   {"1250%u", 1250, true}, {"12\u00A0345", 12345, true},
                {"1.000,-", 1000, true}, {"1 250", 125, false}};
    case Kind::wholeWithin:
        // Unlike the strict whole numbers above, "1.250,0" and "2.375,00" count as 1250 and 2375.
        // The comma remains a decimal sign, so "1,000" does not pass for 1000.
        return {{"1250", 1250, true},        {"1.250", 1250, true},   {"2.375,00", 2375, true}, {"1.250,0", 1250, true},
                {"600.000", 600000, true},   {"600.000", 600, false}, {"1,000", 1000, false},   {"1.000 %u", 1000, true},
                {"1000%u", 1000, true},      {"1 000 %u", 1000, true}, {"1.000,-", 1000, true}};
    }
    // Not reached for the three kinds above. The switch has no default, so a compiler that checks
    // enum switches can point out a kind added later without cases.
    return {};
}

// Where the exercise has no unit, "12,50 %u" would end in a blank, which the trimming removes. The
// texts are decoded as UTF-8 because some hold special spaces and dashes.
QString withUnit(const char *text, const QString &unit)
{
    return QString::fromUtf8(text).replace(QStringLiteral("%u"), unit).trimmed();
}

// Texts that read as no number in any field, each with the start of what the field says.
const QList<QPair<const char *, const char *>> unreadable{
    {"1,2,3", "Keine Zahl: nur ein Komma"},
    {"1,250.00", "Keine Zahl: nach dem Komma nur Ziffern"},
    {"1.25,5", "Keine Zahl: Punkte trennen Tausender"},
    {"2.37.5", "Keine Zahl: Punkte trennen Tausender"},
    {"12 34", "Keine Zahl: ein Leerzeichen trennt nur Tausender"},
    {"1.000,--", "Keine Zahl: erlaubt sind Ziffern"},
    {",.", "Keine Zahl: erlaubt sind Ziffern"}};

} // namespace

// Both tests cross the exercise table with a table of texts, so a new exercise is covered as soon
// as it has a row there. A failing row names the exercise in its tag.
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
            const Exercise &e = exercises().at(i);
            for (const Case &c : casesOf(e.kind)) {
                const QString text = withUnit(c.text, e.unit);
                // The expected value is part of the row name because a text can occur twice for
                // one exercise, as "600.000" does for 600000 and for 600.
                QTest::addRow("%s: \"%s\" for %g", e.name, qPrintable(text), c.expected) << i << text << c.expected << c.accepted;
            }
            // A currency sign also stands before the amount.
            if (e.unit == kEuro)
                QTest::addRow("%s: euro sign first", e.name) << i << QStringLiteral("\u20ac 1.234,56") << 1234.56 << true;
        }
    }
    void everyExerciseReadsAlike()
    {
        QFETCH(int, exercise);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(bool, accepted);
        QCOMPARE(exercises().at(exercise).accepts(text, expected), accepted);
        // A text that reads is never met with a message.
        QCOMPARE(exercises().at(exercise).told(text).de, QString());
    }

    // A text that reads as no number scores nothing and its field says why; so does a unit the
    // task does not name.
    void unreadableTextIsTold_data()
    {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("text");
        // Holds only the start of the German message, since the test compares no further than
        // that.
        QTest::addColumn<QString>("told");
        for (int i = 0; i < exercises().size(); ++i) {
            const Exercise &e = exercises().at(i);
            for (const auto &[text, told] : unreadable)
                QTest::addRow("%s: \"%s\"", e.name, text) << i << QString::fromUtf8(text) << QString::fromUtf8(told);
            // The number itself is fine here and only the unit is foreign. With mA as the unit the
            // field says "Keine Zahl in mA"; without a unit it asks for the number alone.
            QTest::addRow("%s: another unit", e.name)
                << i << QStringLiteral("123 kg")
                << (e.unit.isEmpty() ? QStringLiteral("Keine Zahl: hier nur die Zahl, ohne Einheit") : QStringLiteral("Keine Zahl in ") + e.unit);
        }
    }
    void unreadableTextIsTold()
    {
        QFETCH(int, exercise);
        QFETCH(QString, text);
        QFETCH(QString, told);
        const Exercise &e = exercises().at(exercise);
        // These are the values a careless reader would find: 1.2 by stopping at the second comma
        // of "1,2,3", 123 by dropping its commas or the "kg", and 1000 by ignoring the end of
        // "1.000,--".
        QVERIFY(!e.accepts(text, 1.2) && !e.accepts(text, 123) && !e.accepts(text, 1000));
        const LocalizedText message = e.told(text);
        // On failure the whole German message is printed, because a plain check would show only
        // that the start did not match.
        QVERIFY2(message.de.startsWith(told), qPrintable(message.de));
        // The wording is checked in German only; for English and Spanish it is enough that a text
        // exists, so a missing translation fails here.
        QVERIFY(!message.en.isEmpty() && !message.es.isEmpty());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestTypedNumberExercises)
#include "tst_typed_number_exercises.moc"
