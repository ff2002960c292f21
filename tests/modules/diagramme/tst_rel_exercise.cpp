/*
 * Checks the catalogue of relational scenarios and the generator that turns one of them into an
 * exercise. A generated exercise carries a prompt, a solution and a start model as JSON; the
 * solution is laid out and the start model is stripped according to the difficulty. The catalogue
 * is held against a table of counts, and generated solutions go back through
 * RelModelExerciseChecker. Since exercises must be reproducible from a seed, several tests run a
 * second generator with the same seed, repeat the expected draws by hand and compare the next
 * value of both. An added, dropped or reordered draw in the generator therefore breaks them.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/rel_check.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/rel_model_editor.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

using diagramtest::copyOf;
using diagramtest::seedWithFirstDraw;
using diagramtest::shuffleDraws;

// Finds a catalogue entry by title. The tests take their own copy of the story or document before
// they change anything.
const auto &scenario(const QString &title)
{
    return diagramtest::scenarioIn(RelScenarios::all(), title);
}

// Scenario row: title, tables, foreign keys, columns, columns outside the key, link table.
struct Counts {
    const char *title;
    // The field keys counts foreign keys, not primary ones. The field plain counts columns outside
    // the primary key, so a foreign key column can be among them: Firma has 6 columns, 2 of them
    // primary keys, which leaves 4, including Mitarbeiter.abteilungsNr.
    int tables, keys, columns, plain;
    // Name of the first table with at least two primary key columns and two foreign key columns;
    // empty if the scenario has none.
    const char *link;
};

// The rows must stand in the order of the catalogue and be as many as its entries. A new scenario
// needs its row at the same place, and the totals and pool sizes in poolsByTableCount change with
// it.
constexpr Counts kCounts[] = {
    {"Firma", 2, 1, 6, 4, ""},                   {"Bibliothek", 3, 2, 9, 5, "Ausleihe"},
    {"Onlineshop", 4, 3, 12, 7, "Bestellposition"}, {"Schule", 5, 4, 16, 10, "Belegung"},
    {"Autovermietung", 5, 4, 18, 13, ""},        {"Krankenhaus", 5, 4, 17, 11, ""},
    {"Projektfirma", 5, 5, 16, 10, "Mitarbeit"}, {"Fitness", 6, 5, 19, 12, "Teilnahme"},
    {"Cafeteria", 2, 1, 6, 4, ""},               {"Streaming", 3, 2, 9, 5, "Wiedergabe"},
    {"Hotel", 4, 3, 14, 10, ""},                 {"Flughafen", 5, 4, 14, 8, "Buchung"},
    {"Apotheke", 5, 4, 16, 11, ""},              {"Versicherung", 3, 2, 11, 8, ""},
    {"Fahrschule", 3, 2, 10, 7, ""},             {"Theater", 4, 3, 13, 9, ""},
    {"Lager", 4, 3, 11, 7, ""},                  {"Event", 4, 3, 12, 8, ""},
    {"Nachrichtenportal", 4, 3, 11, 7, ""},      {"Fahrradwerkstatt", 5, 4, 15, 10, ""},
    {"Buergeramt", 4, 3, 11, 7, ""},             {"Tierarztpraxis", 5, 4, 13, 7, "Verordnung"},
    {"Crowdfunding", 4, 3, 11, 7, ""},           {"Paketstation", 4, 3, 11, 7, ""},
    {"Lernplattform", 5, 4, 13, 7, "Absolvierung"}, {"Mitfahrzentrale", 5, 4, 13, 7, "Buchung"},
    {"Foodtruck", 5, 4, 14, 8, "Bestellposition"}, {"SmartHomeZentrale", 6, 5, 13, 5, "SzeneGeraet"},
    {"SportvereinDB", 5, 4, 12, 6, "Teilnahme"}, {"Buchhandlung", 5, 4, 13, 7, "Position"},
    {"Wetterstation", 4, 3, 12, 8, ""},
};

} // namespace

class TestRelExercise : public QObject {
    Q_OBJECT

private slots:
    // Every scenario has the numbers of its row, keeps its place in the order, resolves and
    // marks its foreign keys, and passes the checker against itself.
    void catalogueConventions()
    {
        QSet<QString> titles;
        // Starts below the first index, so that row 0 passes the strict comparison.
        qsizetype previousRow = -1;
        for (const RelScenario &s : RelScenarios::all()) {
            QVERIFY2(!titles.contains(s.title()), qPrintable(s.title()));
            titles.insert(s.title());
            QVERIFY(!s.story.contains(u'\n'));
            const auto row = std::find_if(std::begin(kCounts), std::end(kCounts),
                                          [&](const Counts &c) { return s.title() == QLatin1String(c.title); });
            QVERIFY2(row != std::end(kCounts), qPrintable(s.title()));
            // Strictly rising rows rule out a swapped order. Together with the equal sizes checked
            // in poolsByTableCount, this pairs the scenarios and rows one to one.
            QVERIFY(row - std::begin(kCounts) > previousRow);
            previousRow = row - std::begin(kCounts);
            const RelModelDocument &d = s.document;
            QCOMPARE(d.tables.size(), row->tables);
            QCOMPARE(d.foreignKeys.size(), row->keys);
            int columns = 0, plain = 0, marked = 0;
            QString link;
            for (qsizetype i = 0; i < d.tables.size(); ++i) {
                const RelTable &table = d.tables[i];
                // Ids follow the position, starting at t1. Other tests rely on this when they ask
                // for "t3" or "t4" as the link table.
                QCOMPARE(table.id, QStringLiteral("t%1").arg(i + 1));
                int keys = 0, foreign = 0;
                for (const RelColumn &col : table.columns) {
                    QVERIFY(QStringList({"INTEGER", "TEXT", "REAL", "DATE"}).contains(col.type));
                    // The marks are added as 0 or 1. A column that is both primary and foreign
                    // key, as in a link table, counts in both sums.
                    keys += col.isPrimaryKey;
                    foreign += col.isForeignKey;
                }
                QVERIFY2(keys >= 1, qPrintable(table.name));
                // The first match stays, so a second link table in a scenario would not change the
                // result.
                if (link.isEmpty() && keys >= 2 && foreign >= 2)
                    link = table.name;
                columns += static_cast<int>(table.columns.size());
                plain += static_cast<int>(table.columns.size()) - keys;
                marked += foreign;
            }
            QCOMPARE(columns, row->columns);
            QCOMPARE(plain, row->plain);
            // There are as many marked columns as foreign keys; the loop below then checks that
            // each key starts at a marked one.
            QCOMPARE(marked, row->keys);
            QCOMPARE(link, QString::fromLatin1(row->link));
            for (qsizetype i = 0; i < d.foreignKeys.size(); ++i) {
                const RelForeignKey &key = d.foreignKeys[i];
                QCOMPARE(key.id, QStringLiteral("fk%1").arg(i + 1));
                // Catalogue keys have no sides yet; polishLayout sets them for the solution.
                QVERIFY(!key.fromSide && !key.toSide);
                const RelTable *from = d.tableById(key.fromTableId);
                const RelTable *to = d.tableById(key.toTableId);
                QVERIFY(from && to);
                QVERIFY(from->columnIndexByName(key.fromColumn) >= 0);
                QVERIFY(from->columns[from->columnIndexByName(key.fromColumn)].isForeignKey);
                QVERIFY(to->columnIndexByName(key.toColumn) >= 0);
                // A key refers to the whole primary key of its table, so that it is unique.
                QVERIFY2(to->columns[to->columnIndexByName(key.toColumn)].isPrimaryKey,
                         qPrintable(s.title() + u' ' + key.id));
                // One primary key column in the target means that a link table such as Ausleihe,
                // whose key has two, cannot be referred to.
                QCOMPARE(std::count_if(to->columns.cbegin(), to->columns.cend(),
                                       [](const RelColumn &c) { return c.isPrimaryKey; }),
                         1);
            }
            QCOMPARE(RelModelExerciseChecker::check(d, copyOf(d)).correct, 3);
        }
    }

    // Every table the checker compares is named by the task at every difficulty, and so is every
    // column it compares by name, before the closing hint ("Namen frei wählen" names no column
    // "name"): the others count by their marks. A model that names all of
    // those its own way solves every exercise.
    void tasksNameWhatTheCheckerCompares()
    {
        for (const RelScenario &s : RelScenarios::all()) {
            for (InstructorDifficulty level : kInstructorDifficulties) {
                // Several seeds per level, because the start model differs with the draws and a
                // stated column may be named by the start board alone.
                for (quint64 seed = 1; seed <= 6; ++seed) {
                    SeededRandom random(seed);
                    const DiagramExerciseSpec spec = RelModelExerciseGenerator::generate(random, level, {}, s.title());
                    const RelModelDocument expected = RelModelDocument::fromJson(spec.expectedJson);
                    const RelModelDocument start = RelModelDocument::fromJson(spec.startJson);
                    const QString where = s.title() + QStringLiteral(" level %1 seed %2").arg(int(level)).arg(seed);
                    const QString story = diagramtest::storyOf(spec.prompt);
                    // Plays a learner who keeps the names that count and invents the rest. Tables
                    // keep their names, while columns that are not stated get the prefix "eigen_".
                    RelModelDocument own = copyOf(expected);
                    QHash<QString, QString> renamed;
                    for (RelTable &table : own.tables) {
                        QVERIFY2(diagramTextNames(story, table.name), qPrintable(where + u' ' + table.name));
                        const RelTable *onBoard = start.tableById(table.id);
                        for (RelColumn &c : table.columns) {
                            if (c.nameStated) {
                                // A stated name has to be visible to the learner, either in the
                                // story or on the same table of the start board. The board may
                                // lack that table, hence the test for null first.
                                QVERIFY2(diagramTextNames(story, c.name) ||
                                             (onBoard && onBoard->columnIndexByName(c.name) >= 0),
                                         qPrintable(where + u' ' + c.name));
                                continue;
                            }
                            // Recorded before the rename below, since the entry is filed under the
                            // old name. The table id is part of it because column names repeat: in
                            // Firma both tables have an abteilungsNr.
                            renamed.insert(table.id + u'.' + c.name, QStringLiteral("eigen_") + c.name);
                            c.name = QStringLiteral("eigen_") + c.name;
                        }
                    }
                    // Keys refer to columns by name, so both ends have to follow the rename. In
                    // Firma at hard, t2.abteilungsNr → t1.abteilungsNr becomes eigen_abteilungsNr
                    // at both ends. A name that was not renamed is its own default and stays.
                    for (RelForeignKey &key : own.foreignKeys) {
                        key.fromColumn = renamed.value(key.fromTableId + u'.' + key.fromColumn, key.fromColumn);
                        key.toColumn = renamed.value(key.toTableId + u'.' + key.toColumn, key.toColumn);
                    }
                    QVERIFY2(RelModelExerciseChecker::check(expected, own).solved(), qPrintable(where));
                }
            }
        }
        // Hard keeps only what the text says: Firma names its tables and plain columns, not its keys.
        SeededRandom random(2);
        const RelModelDocument firma = RelModelDocument::fromJson(
            RelModelExerciseGenerator::generate(random, InstructorDifficulty::hard, {}, QStringLiteral("Firma"))
                .expectedJson);
        QStringList stated;
        for (const RelTable &t : firma.tables)
            for (const RelColumn &c : t.columns)
                stated << c.name + u':' + QString::number(c.nameStated);
        // Three columns of Abteilung, then three of Mitarbeiter, each with its flag as 0 or 1. The
        // three zeros are the two primary keys and the foreign key, which therefore count by their
        // marks.
        QCOMPARE(stated, QStringList({"abteilungsNr:0", "name:1", "ort:1", "mitarbeiterNr:0", "name:1", "abteilungsNr:0"}));
    }

    void firmaSummaryAndLayout()
    {
        SeededRandom random(3);
        const DiagramExerciseSpec spec =
            RelModelExerciseGenerator::generate(random, InstructorDifficulty::hard, {}, QStringLiteral(" Firma "));
        QCOMPARE(spec.solutionSummary, QStringLiteral("Tabellen: Abteilung, Mitarbeiter\n"
                                                      "Fremdschlüssel: Mitarbeiter.abteilungsNr → Abteilung.abteilungsNr"));
        // Hard leaves an empty board: the title stays, tables and keys are gone.
        QCOMPARE(QString::fromStdString(spec.startJson.dump()),
                 QStringLiteral(R"({"title":"Firma","tables":[],"foreignKeys":[]})"));
        const RelModelDocument expected = RelModelDocument::fromJson(spec.expectedJson);
        QCOMPARE(expected.foreignKeys[0].fromSide, DiagramNesw::w);
        QCOMPARE(expected.foreignKeys[0].toSide, DiagramNesw::e);
        SeededRandom ref(3);
        // Level and title were both given, yet the draws for them are still made: one of 3 levels,
        // then one of all scenarios. Emptying the board at hard draws nothing more, so the two
        // generators agree afterwards.
        ref.nextInt(3);
        ref.nextInt(RelScenarios::all().size());
        QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        // Without foreign keys the summary ends in a dash instead of an empty line.
        QVERIFY(RelModelExerciseGenerator::summary({}).endsWith(QStringLiteral("Fremdschlüssel: –")));
    }

    void difficultyDrawIsAlwaysMade()
    {
        // A seed whose first draw gives 1, which has to select medium. One run is told the level
        // and the other draws it, and both must end with the same exercise and the same generator
        // state. Skipping the draw for a given level would shift the scenario draw after it.
        const quint64 seed = seedWithFirstDraw(1);
        SeededRandom a(seed), b(seed);
        const DiagramExerciseSpec given = RelModelExerciseGenerator::generate(a, InstructorDifficulty::medium);
        const DiagramExerciseSpec drawn = RelModelExerciseGenerator::generate(b, std::nullopt);
        QVERIFY(given.startJson == drawn.startJson);
        QCOMPARE(given.solutionSummary, drawn.solutionSummary);
        QCOMPARE(a.nextUInt32(), b.nextUInt32());
    }

    void storyScrubbing()
    {
        // The bracketed hint goes together with the space before it, so no double space remains.
        // Easy stops there; medium adds a closing line that asks the learner to derive the tables.
        const QString story = QStringLiteral("Zoo: Tiere (n:m) leben in Gehegen.");
        QCOMPARE(RelModelExerciseGenerator::scrubStory(story, InstructorDifficulty::easy),
                 QStringLiteral("Zoo: Tiere leben in Gehegen."));
        QCOMPARE(RelModelExerciseGenerator::scrubStory(story, InstructorDifficulty::medium),
                 QStringLiteral("Zoo: Tiere leben in Gehegen.\nLeiten Sie Tabellen, Schlüssel und Beziehungen aus der "
                                "Domäne ab – Namen frei wählen."));
        const QString tier = scenario(QStringLiteral("Tierarztpraxis")).story;
        QVERIFY(!RelModelExerciseGenerator::scrubStory(tier, InstructorDifficulty::easy).contains(QStringLiteral("n:m")));
        const QStringList medium = RelModelExerciseGenerator::scrubStory(tier, InstructorDifficulty::medium).split(u'\n');
        QCOMPARE(medium.size(), 2);
        QVERIFY(!medium[0].contains(QStringLiteral("n:m")));
        QVERIFY(medium[1].startsWith(QStringLiteral("Leiten Sie Tabellen")));
        // A story whose only line would go stays whole.
        QVERIFY(RelModelExerciseGenerator::scrubStory(QStringLiteral("Zoo hat die Spalten a und b."),
                                                      InstructorDifficulty::hard)
                    .startsWith(QStringLiteral("Zoo hat die Spalten a und b.\n")));
    }

    // The draws of the stripping steps, in number and order, for seeds that take each branch.
    void stripDraws()
    {
        const RelModelDocument firma = scenario(QStringLiteral("Firma")).document;
        const RelModelDocument shop = scenario(QStringLiteral("Onlineshop")).document;
        // In each block the ref generator makes just the draws that strip is expected to make;
        // comparing the next values at the end shows whether the two kept in step.
        for (quint64 seed = 1; seed <= 40; ++seed) {
            // Medium on Onlineshop: the link table goes, maybe one more.
            SeededRandom random(seed), ref(seed);
            RelModelDocument start = copyOf(shop);
            RelModelExerciseGenerator::strip(start, shop, InstructorDifficulty::medium, random);
            QVERIFY(!start.tableById(QStringLiteral("t4")));
            // One draw decides whether a second table goes. If so, the three tables left are
            // shuffled and one is dropped, leaving 2; the number of keys then depends on which one
            // it was. If not, one key remains of three, as the other two went with the link table.
            if (ref.nextBool()) {
                shuffleDraws(ref, 3);
                QCOMPARE(start.tables.size(), 2);
            } else {
                QCOMPARE(start.tables.size(), 3);
                QCOMPARE(start.foreignKeys.size(), 1);
            }
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());

            // Medium on Firma (no link table, two tables): one table and its key go.
            SeededRandom r2(seed), ref2(seed);
            RelModelDocument firmaStart = copyOf(firma);
            RelModelExerciseGenerator::strip(firmaStart, firma, InstructorDifficulty::medium, r2);
            // No yes-or-no draw comes first here: without a link table, strip goes straight to
            // shuffling the two tables.
            shuffleDraws(ref2, 2);
            QCOMPARE(firmaStart.tables.size(), 1);
            QVERIFY(firmaStart.foreignKeys.isEmpty());
            QCOMPARE(r2.nextUInt32(), ref2.nextUInt32());

            // Easy on Onlineshop.
            SeededRandom r3(seed), ref3(seed);
            RelModelDocument easy = copyOf(shop);
            RelModelExerciseGenerator::strip(easy, shop, InstructorDifficulty::easy, r3);
            // Kind and count are drawn before the branch, in this order. Count is 0 or 1 and each
            // branch adds its own minimum to it.
            const auto kind = ref3.nextInt(3);
            const auto count = ref3.nextInt(2);
            int columns = 0, marks = 0;
            for (const RelTable &table : std::as_const(easy.tables)) {
                columns += static_cast<int>(table.columns.size());
                for (const RelColumn &col : table.columns)
                    marks += col.isForeignKey;
            }
            // Kind 0 removes one or two foreign keys and leaves the columns marked, so the learner
            // has to draw the lines again.
            if (kind == 0) {
                shuffleDraws(ref3, 3);
                QCOMPARE(easy.foreignKeys.size(), 3 - (count + 1));
                QCOMPARE(marks, 3);
            } else if (kind == 1) {
                // The picked marked columns, in the order of the shuffle; only kundenNr is no key.
                QList<int> pairs = {0, 1, 2};
                // The numbers stand for the three marked columns, with 0 for kundenNr. The two
                // others belong to a primary key, so they lose their mark but are not dropped. For
                // kundenNr one more draw decides, where 0 drops the column. With count 1 and the
                // shuffled order 2, 0, 1, columns 2 and 0 are picked: one mark remains, and 11 or
                // 12 columns.
                ref3.shuffle(pairs);
                int dropped = 0;
                for (qsizetype i = 0; i <= count; ++i) {
                    if (pairs[i] == 0)
                        dropped += ref3.nextInt(2) == 0;
                }
                QCOMPARE(marks, 3 - (count + 1));
                QCOMPARE(columns, 12 - dropped);
                QCOMPARE(easy.foreignKeys.size(), 3);
            } else {
                // Kind 2 shuffles the seven columns outside the primary keys and drops two or
                // three, leaving 10 or 9 of 12. A further draw decides whether one foreign key
                // goes too, again picked by a shuffle of three.
                shuffleDraws(ref3, 7);
                QCOMPARE(columns, 12 - (count + 2));
                if (ref3.nextBool()) {
                    shuffleDraws(ref3, 3);
                    QCOMPARE(easy.foreignKeys.size(), 2);
                }
            }
            QCOMPARE(r3.nextUInt32(), ref3.nextUInt32());
        }
    }

    // The link table goes first and alone in a three-table model, without a draw; the
    // polished keys get sides whose lines run through no table (facing ones ran through the
    // link table itself).
    void bibliothekMediumAndLayout()
    {
        const RelModelDocument bib = scenario(QStringLiteral("Bibliothek")).document;
        SeededRandom random(5), ref(5);
        RelModelDocument start = copyOf(bib);
        RelModelExerciseGenerator::strip(start, bib, InstructorDifficulty::medium, random);
        QCOMPARE(start.tables.size(), 2);
        QVERIFY(!start.tableById(QStringLiteral("t3")));
        // Both keys of Bibliothek start at the link table, so they go with it.
        QVERIFY(start.foreignKeys.isEmpty());
        QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        RelModelDocument expected = copyOf(bib);
        RelModelExerciseGenerator::polishLayout(expected);
        // Taken after polishLayout, as the routes depend on the sides it sets. The list runs
        // parallel to the foreign keys, which is why one index serves both.
        const QList<QList<QPointF>> lines = relFkPolylines(expected);
        for (qsizetype k = 0; k < expected.foreignKeys.size(); ++k) {
            const RelForeignKey &key = expected.foreignKeys[k];
            QVERIFY(key.fromSide && key.toSide);
            const RelTable *from = expected.tableById(key.fromTableId);
            const RelTable *to = expected.tableById(key.toTableId);
            QList<QRectF> others;
            // The two end tables are left out by address, since from and to point into this same
            // list. Iterating a non-const QList could detach it and move the tables, and then
            // neither address would match; std::as_const prevents that.
            for (const RelTable &t : std::as_const(expected.tables))
                if (&t != from && &t != to)
                    others << t.rect();
            QCOMPARE(diagramPathCuts(lines[k], from->rect(), to->rect(), others), 0);
        }
    }

    void poolsByTableCount()
    {
        QCOMPARE(RelScenarios::all().size(), qsizetype(std::size(kCounts)));
        // The pools overlap: the ten scenarios with four tables are in both easy and medium. Easy
        // has 16 with up to four tables, medium 25 with four or more, and 15 equals the number of
        // rows with five or six tables.
        QCOMPARE(RelModelExerciseGenerator::poolFor(InstructorDifficulty::easy).size(), 16);
        QCOMPARE(RelModelExerciseGenerator::poolFor(InstructorDifficulty::medium).size(), 25);
        QCOMPARE(RelModelExerciseGenerator::poolFor(InstructorDifficulty::hard).size(), 15);
        qsizetype tables = 0, keys = 0;
        for (const RelScenario &s : RelScenarios::all()) {
            tables += s.document.tables.size();
            keys += s.document.foreignKeys.size();
        }
        QCOMPARE(tables, 133);
        QCOMPARE(keys, 103);
        SeededRandom random(1);
        // The level is left to the draw while the title fixes the scenario. The prompt opens with
        // the story's own first word, not with the title.
        QVERIFY(RelModelExerciseGenerator::generate(random, std::nullopt, {}, QStringLiteral("Fitness"))
                    .prompt.startsWith(QStringLiteral("Fitnessstudio:")));
        for (const RelScenario &s : RelModelExerciseGenerator::poolFor(InstructorDifficulty::easy))
            QVERIFY(s.document.tables.size() <= 4);
        for (const RelScenario &s : RelModelExerciseGenerator::poolFor(InstructorDifficulty::medium))
            QVERIFY(s.document.tables.size() >= 4);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestRelExercise)
#include "tst_rel_exercise.moc"
