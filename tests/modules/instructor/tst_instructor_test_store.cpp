/*
 * Checks the cleaning that makes exam data storable, from single values and long texts up to whole
 * maps and tasks. firestoreSafeTask is the way in for a task and also slims its snapshot. What a
 * snapshot keeps depends on its kind: the vlan and diagram snapshots keep a chosen set of keys, an
 * unknown generated kind keeps less, and a catalogue snapshot keeps unfamiliar keys too. The
 * expected key lists are alphabetical, which is the order keysOf gets from the cleaned maps.
 */
#include "support/test_main.h"
#include "modules/instructor/services/instructor_test_store.h"

#include <QTest>

#include <limits>
#include <nlohmann/json.hpp>

using namespace veltaro::cloud;

namespace {

InstructorTaskRef generatedTask(const Map &snapshot)
{
    InstructorTaskRef task;
    task.id = "vlan_5";
    task.title = "VLAN";
    task.points = 10;
    task.setSnapshot(snapshot);
    return task;
}

// Returns a reference instead of a copy, so the cleaned task has to stay in a variable for as long
// as the result is used.
const Map &snapshotOf(const Map &cleanedTask)
{
    return cleanedTask.at("snapshot").toMap();
}

QStringList keysOf(const Map &map)
{
    QStringList keys;
    for (const auto &[key, value] : map)
        keys.append(key);
    return keys;
}

} // namespace

class TestInstructorTestStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mapKeysAndNonFiniteNumbers()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Outer blanks are trimmed before a key is judged: "a " becomes "a", while a lone blank
        // becomes empty and its entry is dropped. Keys with a slash or an asterisk go together
        // with their values, in nested maps as well.
        const Map in{{"a ", 1}, {"b/c", 2}, {" ", 3}, {"d", nan},
                     {"inner", Map{{"q*", 1}, {"r", 2}, {"inf", std::numeric_limits<double>::infinity()}}}};
        const Map out = InstructorTestStore::firestoreSafeMap(in);
        QCOMPARE(keysOf(out), QStringList({"a", "d", "inner"}));
        QCOMPARE(out.at("a"), Value(1));
        QCOMPARE(out.at("d"), Value());  // NaN becomes null, the entry stays
        QCOMPARE(out.at("inner"), Value(Map{{"inf", Value()}, {"r", 2}}));
        // NaN is unequal to itself, so a plain comparison could not show that it is still there.
        QVERIFY(std::isnan(in.at("d").toDouble()));  // the argument is not changed
    }

    void timesMarkersAndNestedLists()
    {
        const Map in{
            {"stamp", Timestamp::fromMillis(1234)},
            {"beforeEpoch", Timestamp{-1}},
            {"marker", Value::serverTimestamp()},
            {"lists", Array{Array{Value(1), Value(2)}, Array{Value(3)}, Value("x")}},
            {"deep", Array{Map{{"k]", 1}, {"t", Timestamp::fromMillis(5)}}}},
        };
        const Map out = InstructorTestStore::firestoreSafeMap(in);
        // Times become plain numbers in milliseconds, and one before the epoch keeps its sign.
        QCOMPARE(out.at("stamp"), Value(1234));
        QCOMPARE(out.at("beforeEpoch"), Value(-1));
        QVERIFY(out.at("marker").isString());
        // A list directly inside a list becomes JSON text. A map inside a list stays a map and has
        // its own entries cleaned, as "deep" shows.
        QCOMPARE(out.at("lists"), Value(Array{Value("[1,2]"), Value("[3]"), Value("x")}));
        QCOMPARE(out.at("deep"), Value(Array{Map{{"t", 5}}}));
    }

    void toEncodableConvertsOneValue()
    {
        QCOMPARE(InstructorTestStore::toEncodableFirestore(std::numeric_limits<double>::infinity()), Value());
        QCOMPARE(InstructorTestStore::toEncodableFirestore(2.5), Value(2.5));
        // The content of the inner list is converted too, so the time appears as a plain 7 within
        // the text.
        QCOMPARE(InstructorTestStore::toEncodableFirestore(Array{Array{Value(Timestamp::fromMillis(7))}}),
                 Value(Array{Value("[7]")}));
        QCOMPARE(InstructorTestStore::toEncodableFirestore(Map{{" k ", 1}, {"a~", 2}}), Value(Map{{"k", 1}}));
    }

    void cutTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("cut");

        QTest::newRow("short") << "abc" << 3 << "abc";
        QTest::newRow("long") << "abcd" << 3 << QString("abc") + QChar(0x2026);
        // The emoji takes the third and fourth unit, so a cut after 3 would leave half of it. The
        // cut moves back to 2, and the ellipsis does not count towards the maximum.
        QTest::newRow("not inside a surrogate pair") << QString("ab") + QString::fromUtf16(u"\U0001F600") + "c" << 3
                                                     << QString("ab") + QChar(0x2026);
    }

    void cutTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, cut);
        QCOMPARE(InstructorTestStore::cutText(text, max), cut);
    }

    void generatedSnapshotKeepsItsKeysWithCutTexts()
    {
        const Map snapshot{{"gk", "vlan"}, {"seed", 5}, {"prompt", QString(1500, u'p')},
                           {"expected", QString(2000, u'e')}, {"givenState", Map{{"x", 1}}},
                           {"hsTitle", "Teil"}, {"extra", "dropped"}, {"mode", nullptr}};
        const Map task = InstructorTestStore::firestoreSafeTask(generatedTask(snapshot));
        QCOMPARE(task.at("kind"), Value("generated"));
        QCOMPARE(task.at("points"), Value(10));
        const Map &slim = snapshotOf(task);
        QCOMPARE(keysOf(slim), QStringList({"expected", "gk", "hsTitle", "prompt", "seed"}));
        // 1200 characters are kept and the ellipsis makes 1201.
        QCOMPARE(slim.at("prompt").toString().size(), 1201);
        QVERIFY(slim.at("prompt").toString().endsWith(QChar(0x2026)));
        QCOMPARE(slim.at("expected").toString(), QString(2000, u'e'));  // exactly at the limit: whole

        const Map exact = InstructorTestStore::slimSnapshot(Map{{"gk", "dns"}, {"prompt", QString(1200, u'p')}});
        QCOMPARE(exact.at("prompt").toString(), QString(1200, u'p'));
    }

    void diagramSnapshotKeepsItsSolutionAndStart()
    {
        const Map solution{{"title", "  Bibliothek "}, {"nodes", Array{Map{{"id", "n1"}}}}};
        const Map start{{"title", "Bibliothek"}, {"nodes", Array{}}};
        const Map slim = InstructorTestStore::slimSnapshot(
            Map{{"diagramKind", "umlClass"}, {"expectedJson", solution}, {"startJson", start}, {"scenarioTitle", ""},
                {"positions", Map{{"n1", 3}}}, {"givenState", Map{}}, {"legacy", 1}});
        QCOMPARE(keysOf(slim), QStringList({"diagramKind", "expectedJson", "scenarioTitle", "startJson"}));
        // Solution and start stay as they were, down to the blanks around the title. The empty
        // scenarioTitle is filled with the diagram's title, trimmed.
        QCOMPARE(slim.at("expectedJson"), Value(solution));
        QCOMPARE(slim.at("startJson"), Value(start));
        QCOMPARE(slim.at("scenarioTitle"), Value("Bibliothek"));
    }

    void catalogueSnapshotKeepsItsContent()
    {
        const Map snapshot{{"frage", QString(9000, u'f')}, {"kategorie", "Netz"}, {"bild", "a.png"},
                           {"antworten", Array{Map{{"text", "A"}, {"korrekt", true}}}}, {"expectedJson", Map{}},
                           {"table", Array{}}};
        const Map slim = InstructorTestStore::slimSnapshot(snapshot);
        // Without gk or diagramKind the content passes through, apart from expectedJson and table,
        // and the question text has a much higher limit of 8000.
        QCOMPARE(keysOf(slim), QStringList({"antworten", "bild", "frage", "kategorie"}));
        QCOMPARE(slim.at("frage").toString(), QString(8000, u'f') + QChar(0x2026));

        // A seed without a generated kind is a catalogue snapshot too.
        const Map seeded = InstructorTestStore::slimSnapshot(Map{{"seed", 3}, {"expected", "x"}, {"other", 1}});
        // "other" survives here, whereas the generated vlan snapshot lost its "extra" key.
        QCOMPARE(keysOf(seeded), QStringList({"expected", "other", "seed"}));
    }

    void unknownGeneratedKindKeepsOnlyWhatIdentifiesIt()
    {
        const Map slim = InstructorTestStore::slimSnapshot(
            Map{{"gk", "futureKind"}, {"seed", 9}, {"difficulty", "hard"}, {"prompt", QString(500, u'p')},
                {"expected", "42"}, {"extra", 1}, {"catalogId", "ap1"}});
        // Even the expected answer is dropped for a kind that is not known, and the prompt is cut
        // at 400 instead of 1200 characters.
        QCOMPARE(keysOf(slim), QStringList({"catalogId", "difficulty", "gk", "prompt", "seed"}));
        QCOMPARE(slim.at("prompt").toString(), QString(400, u'p') + QChar(0x2026));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorTestStore)
#include "tst_instructor_test_store.moc"
