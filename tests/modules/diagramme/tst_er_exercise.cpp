/*
 * Tests the catalogue of ER scenarios together with the generator that turns one into a task and
 * the checker that scores an answer. The catalogue is held against a table of counts, generated
 * tasks are solved with deliberately renamed parts, and the story texts are compared after
 * scrubbing. Random behaviour is pinned by running a second SeededRandom with the same seed: the
 * test repeats on it the draws the generator should have made and then compares the next number of
 * both. A draw added, dropped or moved in the generator therefore breaks these tests even when the
 * task still looks right.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/er_check.h"
#include "modules/diagramme/models/er_exercise.h"

#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using diagramtest::copyOf;
using diagramtest::seedWithFirstDraw;
using diagramtest::shuffleDraws;

// Hands out a reference to the catalogue's entry, so a test that wants to change the document
// takes a copy of it first.
const auto &scenario(const QString &title)
{
    return diagramtest::scenarioIn(ErScenarios::all(), title);
}

// Scenario row: title, entities, relationships, plain attributes, n:m, 1:1.
struct Counts {
    // A plain character pointer lets the whole table be constexpr, which a QString member would
    // prevent; the comparison wraps it in QLatin1String.
    const char *title;
    // plain counts the attributes besides the key. Relationships between one and many have no
    // column: they are what is left of relations after manyToMany and oneToOne.
    int entities, relations, plain, manyToMany, oneToOne;
};

// The order of the rows matters as much as their numbers: the catalogue must follow it, and the
// first twenty places decide how a story has to open. Reading a row: Schule has 3 entities with 6
// plain attributes between them and 2 relationships, one of them n:m and the other 1:n or n:1. A
// new scenario needs a row at the same place as in the catalogue.
constexpr Counts kCounts[] = {
    {"Onlineshop", 4, 3, 7, 0, 0},        {"Bibliothek", 3, 2, 6, 0, 0},       {"Krankenhaus", 3, 2, 6, 0, 0},
    {"Schule", 3, 2, 6, 1, 0},            {"Zoo", 4, 3, 8, 0, 0},              {"Autovermietung", 4, 3, 8, 0, 0},
    {"Fitnessstudio", 3, 2, 6, 1, 0},     {"Flughafen", 4, 3, 8, 0, 0},        {"Museum", 3, 2, 6, 1, 0},
    {"Lieferdienst", 4, 3, 8, 0, 0},      {"Hotel", 3, 2, 6, 0, 0},            {"Universitaet", 3, 2, 6, 1, 0},
    {"Bahn", 4, 3, 8, 1, 0},              {"Apotheke", 4, 3, 8, 0, 0},         {"Sportstudio", 4, 3, 7, 0, 0},
    {"Versicherung", 3, 2, 6, 0, 0},      {"Theater", 4, 3, 7, 0, 0},          {"Fahrschule", 3, 2, 6, 0, 0},
    {"Lager", 4, 3, 7, 0, 0},             {"Eventmanagement", 4, 3, 8, 0, 0},  {"Fahrradwerkstatt", 5, 4, 8, 1, 0},
    {"Buergeramt", 4, 3, 7, 0, 1},        {"Tierarztpraxis", 4, 3, 8, 1, 0},   {"Crowdfunding", 4, 3, 8, 0, 0},
    {"Paketstation", 4, 3, 6, 0, 1},      {"Lernplattform", 4, 3, 8, 1, 0},    {"Mitfahrzentrale", 4, 3, 8, 1, 0},
    {"Foodtruck", 4, 3, 6, 1, 0},         {"SmartHomeZentrale", 4, 3, 7, 2, 0}, {"SportvereinER", 4, 3, 7, 1, 0},
};

// Accepts the four opposite pairs and, as the one corner, n with w in either order. A line from e
// to s, for example, is refused.
bool facing(DiagramNesw a, DiagramNesw b)
{
    using D = DiagramNesw;
    const QList<std::pair<D, D>> ok = {{D::e, D::w}, {D::w, D::e}, {D::s, D::n}, {D::n, D::s}, {D::n, D::w}, {D::w, D::n}};
    return ok.contains({a, b});
}

} // namespace

class TestErExercise : public QObject {
    Q_OBJECT

private slots:
    // Every scenario keeps the catalogue's conventions, has the counts of its row, keeps its
    // place in the order and passes the checker against itself.
    void catalogueConventions()
    {
        const QList<ErScenario> &all = ErScenarios::all();
        // Equal sizes, unique titles and a row for each title together mean that table and
        // catalogue match one to one; a row without a scenario would not be noticed by the loop
        // alone.
        QCOMPARE(all.size(), qsizetype(std::size(kCounts)));
        QSet<QString> titles;
        qsizetype previousRow = -1;
        for (const ErScenario &s : all) {
            QVERIFY2(!titles.contains(s.title()), qPrintable(s.title()));
            titles.insert(s.title());
            const auto row = std::find_if(std::begin(kCounts), std::end(kCounts),
                                          [&](const Counts &c) { return s.title() == QLatin1String(c.title); });
            // Must come before the row is used, since the end pointer may be neither read nor
            // taken as a place.
            QVERIFY2(row != std::end(kCounts), qPrintable(s.title()));
            const qsizetype place = row - std::begin(kCounts);
            // Starting from -1 lets place 0 pass. As the places rise strictly and both lists have
            // the same length, scenario i can only belong to row i.
            QVERIFY2(place > previousRow, qPrintable(s.title()));
            previousRow = place;
            // Entries 1-20 name every entity in their first line; 21-30 open with the domain.
            const QString first = s.story.section(u'\n', 0, 0);
            // Compared as equal truth values, so it works both ways: places 0 to 19 must have the
            // phrase, and from place 20, Fahrradwerkstatt, it must be absent.
            QCOMPARE(first.contains(QStringLiteral("gibt es die Entitäten")), place < 20);
            if (place < 20) {
                for (const ErEntity &en : s.document.entities)
                    QVERIFY2(first.contains(en.name), qPrintable(en.name));
            }
            // Cardinalities in words ("mehrere", "genau ein"), never as a mark the scrubbing takes.
            QVERIFY2(!s.story.contains(QStringLiteral("n:m")), qPrintable(s.title()));
            const ErDiagramDocument &d = s.document;
            QCOMPARE(d.entities.size(), row->entities);
            QCOMPARE(d.relations.size(), row->relations);
            int plain = 0, manyToMany = 0, oneToOne = 0;
            for (qsizetype i = 0; i < d.entities.size(); ++i) {
                const ErEntity &en = d.entities[i];
                // The ids follow the position, e1 for the first entity, so reordering the entities
                // of a scenario means renumbering them and the ends of its relationships.
                QCOMPARE(en.id, QStringLiteral("e%1").arg(i + 1));
                // One key in front and one or two plain attributes behind it. Other code in these
                // tests counts on this, for instance when it takes the size minus one as the
                // number of plain attributes.
                QVERIFY2(en.attributes.size() >= 2 && en.attributes.size() <= 3, qPrintable(en.name));
                QVERIFY2(en.attributes[0].isPrimaryKey, qPrintable(en.name));
                for (qsizetype k = 1; k < en.attributes.size(); ++k)
                    QVERIFY(!en.attributes[k].isPrimaryKey);
                plain += static_cast<int>(en.attributes.size()) - 1;
                // The word boundary stops a key name from also matching at the end of a longer
                // one, and escape() keeps characters of the name from acting as pattern signs. The
                // mark must occur exactly once, so neither a forgotten nor a repeated key line
                // passes.
                const QRegularExpression keyMark(QStringLiteral("\\b") + QRegularExpression::escape(en.attributes[0].name) +
                                                 QStringLiteral(" \\(PK\\)"));
                QVERIFY2(s.story.count(keyMark) == 1, qPrintable(en.name));
            }
            for (qsizetype i = 0; i < d.relations.size(); ++i) {
                const ErRelation &rel = d.relations[i];
                QCOMPARE(rel.id, QStringLiteral("r%1").arg(i + 1));
                QVERIFY(d.entityById(rel.fromEntityId) && d.entityById(rel.toEntityId));
                QVERIFY(rel.fromEntityId != rel.toEntityId);
                // Both sides are optional values and are read in the next step, so their presence
                // has to be settled first. The diamond has no position of its own, which leaves
                // its place to be computed from the two boxes.
                QVERIFY(rel.fromSide && rel.toSide && !rel.diamondPosition);
                QVERIFY2(facing(*rel.fromSide, *rel.toSide), qPrintable(rel.label));
                // The comparison adds 1 or 0. A relationship with one "one" and one "many" raises
                // neither counter.
                manyToMany += rel.fromCard == ErCardinality::many && rel.toCard == ErCardinality::many;
                oneToOne += rel.fromCard == ErCardinality::one && rel.toCard == ErCardinality::one;
            }
            QCOMPARE(plain, row->plain);
            QCOMPARE(manyToMany, row->manyToMany);
            QCOMPARE(oneToOne, row->oneToOne);
            // A copy of the solution must reach the score of 3. Anything less would mean that a
            // learner who draws the scenario exactly as stored still fails.
            QCOMPARE(ErDiagramExerciseChecker::check(d, copyOf(d)).correct, 3);
        }
    }

    // The checker compares entities by name, relationships by their ends, cardinalities and
    // label (a generic label such as "hat" passes too) and attributes by name where the task or
    // the board names them, else by their key mark. So every entity and every label is named by
    // the story at every difficulty (the closing hint "Namen frei wählen" names nothing, so an
    // attribute "name" is free where only the hint says "Namen"), every entity off the board has
    // its number of attributes in the text, and a diagram that names all the rest its own way
    // solves it.
    void tasksNameWhatTheCheckerCompares()
    {
        for (const ErScenario &s : ErScenarios::all()) {
            for (InstructorDifficulty level : kInstructorDifficulties) {
                // The stripping is random, so several seeds give different boards for the same
                // scenario and difficulty. The title fixes the scenario and the level is given,
                // which leaves the gaps as what varies.
                for (quint64 seed = 1; seed <= 4; ++seed) {
                    SeededRandom random(seed);
                    const DiagramExerciseSpec spec = ErDiagramExerciseGenerator::generate(random, level, {}, s.title());
                    const ErDiagramDocument expected = ErDiagramDocument::fromJson(spec.expectedJson);
                    const ErDiagramDocument start = ErDiagramDocument::fromJson(spec.startJson);
                    const QString where = s.title() + QStringLiteral(" level %1 seed %2: ").arg(int(level)).arg(seed);
                    const QString story = diagramtest::storyOf(spec.prompt);
                    // Starts as the perfect answer and then gets new names wherever the task does
                    // not state one. It is a separate copy because expected has to stay as it is
                    // for the final comparison.
                    ErDiagramDocument own = copyOf(expected);
                    for (ErEntity &entity : own.entities) {
                        QVERIFY2(diagramTextNames(story, entity.name), qPrintable(where + entity.name));
                        // Null when the entity was stripped from the board. The attribute loop
                        // below uses the same pointer to see what the learner can read there.
                        const ErEntity *onBoard = start.entityById(entity.id);
                        if (!onBoard)
                            QVERIFY2(spec.prompt.contains(entity.name + u' ' + QString::number(entity.attributes.size() - 1)),
                                     qPrintable(where + entity.name));
                        for (ErAttribute &a : entity.attributes) {
                            // A stated name is kept, since the checker compares it, but then it
                            // must be readable in the story or on the board. For an attribute
                            // whose entity is gone, the story is the remaining place.
                            if (a.nameStated) {
                                const bool shown = onBoard && std::any_of(onBoard->attributes.cbegin(), onBoard->attributes.cend(),
                                                                          [&](const ErAttribute &b) { return b.name == a.name; });
                                QVERIFY2(diagramTextNames(story, a.name) || shown, qPrintable(where + a.name));
                                continue;
                            }
                            // The prefix gives a name the task does not mention while the key mark
                            // stays. Two attributes of one entity remain different from each
                            // other, so the answer does not fail over a duplicate.
                            a.name = QStringLiteral("eigen_") + a.name;
                        }
                    }
                    for (ErRelation &r : own.relations) {
                        // Labels are stored with underscores where the story has spaces. The
                        // replacement works on a temporary copy, because replace() would otherwise
                        // change the label in the answer itself.
                        if (r.labelStated)
                            QVERIFY2(diagramTextNames(story, QString(r.label).replace(u'_', u' ')), qPrintable(where + r.label));
                        else
                            r.label = QStringLiteral("eigen");
                    }
                    // This is the point of the loop: if the checker compared a name that the task
                    // leaves open, the renamed answer would fail here.
                    QVERIFY2(ErDiagramExerciseChecker::check(expected, own).solved(), qPrintable(where));
                }
            }
        }
        // The hard Bibliothek text ends with the hint and the number of attributes of each entity.
        SeededRandom bibRandom(1);
        const QStringList bib = ErDiagramExerciseGenerator::generate(bibRandom, InstructorDifficulty::hard, {},
                                                                     QStringLiteral("Bibliothek"))
                                    .prompt.split(u'\n');
        // The first two lines are skipped, as they are not the subject here. All three entities
        // have a key and two more attributes, so the number is 3 - 1 = 2 three times.
        QCOMPARE(bib.mid(2), QStringList({QStringLiteral("Leiten Sie Entitäten, Attribute und Beziehungen aus der Domäne "
                                                         "ab – Namen frei wählen."),
                                          QStringLiteral("Jede Entität erhält ein Schlüsselattribut (PK); außerdem "
                                                         "erhält Leser 2 weitere Attribute, Ausleihe 2 weitere "
                                                         "Attribute und Medium 2 weitere Attribute.")}));
        // Medium and hard drop the attribute lines, so only the key marks of those count there.
        SeededRandom random(1);
        const ErDiagramDocument shop = ErDiagramDocument::fromJson(
            ErDiagramExerciseGenerator::generate(random, InstructorDifficulty::hard, {}, QStringLiteral("Onlineshop"))
                .expectedJson);
        // Makes sure that the key's name is not compared at this difficulty. Otherwise the failure
        // expected below would not show that the missing mark alone is noticed.
        QVERIFY(!shop.entities[0].attributes[0].nameStated);
        ErDiagramDocument keyless = copyOf(shop);
        // The name stays and only the mark goes. The entity is then short of one key, and the
        // second part of the result has to say so by entity and number.
        keyless.entities[0].attributes[0].isPrimaryKey = false;
        const DiagramExerciseCheckResult result = ErDiagramExerciseChecker::check(shop, keyless);
        QVERIFY(!result.solved());
        QVERIFY2(result.parts[1].given.contains(QStringLiteral("Kunde: fehlt 1 Schlüsselattribut(e) (PK)")),
                 qPrintable(result.parts[1].given));
        SeededRandom easyRandom(1);
        const ErDiagramDocument easy = ErDiagramDocument::fromJson(
            ErDiagramExerciseGenerator::generate(easyRandom, InstructorDifficulty::easy, {}, QStringLiteral("Onlineshop"))
                .expectedJson);
        // Easy tasks state all attribute names, so here the checker may compare each attribute by
        // its name.
        for (const ErEntity &entity : easy.entities)
            for (const ErAttribute &a : entity.attributes)
                QVERIFY2(a.nameStated, qPrintable(a.name));
    }

    void labelChoices()
    {
        const QStringList labels = ErDiagramExerciseGenerator::relationLabelChoices();
        QCOMPARE(labels.size(), 51);
        QCOMPARE(labels.first(), QStringLiteral("absolviert"));
        QCOMPARE(labels.last(), QStringLiteral("zeigt"));
        // The order follows character codes and not German dictionary rules: ä has a higher code
        // than o, so "hält" comes after "holt", where a dictionary would put it before.
        QVERIFY(labels.indexOf(QStringLiteral("hält")) > labels.indexOf(QStringLiteral("holt")));
        QCOMPARE(labels.count(QStringLiteral("hat")), 1);
        QVERIFY(!labels.contains(QString()));
        // Compares lower-case forms, so capitals do not move a label to the front. Two labels that
        // differ in case alone may stand next to each other in either order.
        for (qsizetype i = 1; i < labels.size(); ++i)
            QVERIFY(labels[i - 1].toLower() <= labels[i].toLower());
    }

    void bibliothekSummaryAndStory()
    {
        const ErScenario &s = scenario(QStringLiteral("Bibliothek"));
        // The summary sorts by name and not by the order of the document: Ausleihe comes first
        // here, although the generated hard text above begins with Leser. The relationships are
        // sorted by label in the same way, while each keeps its direction from one end to the
        // other.
        QCOMPARE(ErDiagramExerciseGenerator::summary(s.document),
                 QStringLiteral("Entitäten: Ausleihe, Leser, Medium\nBeziehungen: bezieht: Ausleihe–Medium (n zu 1); "
                                "tätigt: Leser–Ausleihe (1 zu n)"));
        QCOMPARE(ErDiagramExerciseGenerator::scrubStory(s.story, InstructorDifficulty::easy), s.story);
        const QString hint = QStringLiteral("Leiten Sie Entitäten, Attribute und Beziehungen aus der Domäne ab – Namen "
                                            "frei wählen.");
        // Medium and hard scrub alike: the line of entities and the attribute lines disappear, the
        // two relationship sentences stay and the hint closes the text. The numbers of attributes
        // are not part of it; they are added when the whole prompt is made.
        for (InstructorDifficulty d : {InstructorDifficulty::medium, InstructorDifficulty::hard})
            QCOMPARE(ErDiagramExerciseGenerator::scrubStory(s.story, d),
                     QStringLiteral("Ein Leser tätigt mehrere Ausleihen.\nJede Ausleihe bezieht sich auf genau ein "
                                    "Medium.\n") + hint);
        // An empty document keeps both headings with nothing behind them, so the result still has
        // two lines.
        QCOMPARE(ErDiagramExerciseGenerator::summary({}), QStringLiteral("Entitäten: \nBeziehungen: "));
    }

    void smartHomeStory()
    {
        const QString story = scenario(QStringLiteral("SmartHomeZentrale")).story;
        // Easy keeps all eight lines, and the n:m sentence is the seventh.
        const QStringList easy = ErDiagramExerciseGenerator::scrubStory(story, InstructorDifficulty::easy).split(u'\n');
        QCOMPARE(easy.size(), 8);
        const QString manyToMany =
            QStringLiteral("Ein Bewohner aktiviert mehrere Szenen, eine Szene wird von mehreren Bewohnern aktiviert.");
        QCOMPARE(easy[6], manyToMany);
        // Four of the eight lines remain and the hint makes five. The opening line survives here
        // because it describes the domain, whereas Bibliothek's opening lists the entities and is
        // dropped.
        QCOMPARE(ErDiagramExerciseGenerator::scrubStory(story, InstructorDifficulty::medium).split(u'\n'),
                 QStringList({QStringLiteral("Ein Smart-Home hat Räume mit Geräten; Bewohner steuern Szenen."),
                              QStringLiteral("Ein Raum enthält mehrere Geräte."), manyToMany,
                              QStringLiteral("Eine Szene schaltet mehrere Geräte."),
                              QStringLiteral("Leiten Sie Entitäten, Attribute und Beziehungen aus der Domäne ab – "
                                             "Namen frei wählen.")}));
    }

    // Both spellings of the entity line go; a line that tells a relationship keeps its words
    // and loses only its key mark.
    void storyScrubbingKeepsRelationshipLines()
    {
        const QString story = QStringLiteral("Im Lager gibt es die Entitaeten Regal und Ware.\n"
                                             "Regal hat regalNr (PK) und ort.\n"
                                             "Ein Kunde hat kundenNr (PK) und gibt mehrere Auftraege auf.");
        // The third line can be found at index 0 only if both lines above it were removed, so this
        // one comparison covers all three rules.
        QCOMPARE(ErDiagramExerciseGenerator::scrubStory(story, InstructorDifficulty::hard).split(u'\n').value(0),
                 QStringLiteral("Ein Kunde hat kundenNr und gibt mehrere Auftraege auf."));
    }

    void difficultyDrawIsAlwaysMade()
    {
        // Needs a seed whose first draw stands for medium, so that the run without a given
        // difficulty arrives at the same level as the run with one.
        const quint64 seed = seedWithFirstDraw(1);
        SeededRandom a(seed), b(seed);
        const DiagramExerciseSpec given = ErDiagramExerciseGenerator::generate(a, InstructorDifficulty::medium);
        const DiagramExerciseSpec drawn = ErDiagramExerciseGenerator::generate(b, std::nullopt);
        QVERIFY(given.startJson == drawn.startJson);
        QCOMPARE(given.prompt, drawn.prompt);
        // Equal tasks alone would not prove that both runs used the same number of draws. If a
        // given difficulty skipped its draw, the later draws would shift and one seed would lead
        // to different tasks.
        QCOMPARE(a.nextUInt32(), b.nextUInt32());
    }

    void titleRequestAndHard()
    {
        SeededRandom random(7);
        // The spaces around the title test that it is trimmed before the lookup.
        const DiagramExerciseSpec spec = ErDiagramExerciseGenerator::generate(
            random, InstructorDifficulty::hard, {}, QStringLiteral("  Bibliothek "));
        // Hard leaves no entity and no relationship on the board; title and notation remain, so
        // the start is still a readable document.
        QCOMPARE(QString::fromStdString(spec.startJson.dump()),
                 QStringLiteral(R"({"title":"Bibliothek","notation":"chen","entities":[],"relations":[]})"));
        // The whole scenario; only the marks of what hard leaves unnamed are added.
        ErDiagramDocument solution = ErDiagramDocument::fromJson(spec.expectedJson);
        // The solution differs from the catalogue by the marks of unstated names. Setting them
        // back to true makes both JSON forms comparable.
        for (ErEntity &entity : solution.entities)
            for (ErAttribute &a : entity.attributes)
                a.nameStated = true;
        for (ErRelation &r : solution.relations)
            r.labelStated = true;
        QCOMPARE(solution.taskText, spec.prompt);
        // The task text was compared with the prompt just above. The catalogue's document carries
        // none, so it has to be emptied before the two are set side by side.
        solution.taskText.clear();
        QVERIFY(solution.toJson() == copyOf(scenario(QStringLiteral("Bibliothek")).document).toJson());
        // Two draws are due although difficulty and title are both given: one of 3 for the level
        // and one over the catalogue for the scenario. Hard stripping adds none, so both
        // generators must stand at the same place afterwards.
        SeededRandom ref(7);
        ref.nextInt(3);
        ref.nextInt(ErScenarios::all().size());
        QCOMPARE(random.nextUInt32(), ref.nextUInt32());
    }

    // The draws of the stripping steps, in number and order, for seeds that take each branch.
    void stripDraws()
    {
        // The two scenarios are chosen for their size: Bibliothek has three entities and
        // SmartHomeZentrale four, which reach the two branches of the medium stripping.
        const ErDiagramDocument bib = scenario(QStringLiteral("Bibliothek")).document;
        const ErDiagramDocument home = scenario(QStringLiteral("SmartHomeZentrale")).document;
        for (quint64 seed = 1; seed <= 40; ++seed) {
            for (const ErDiagramDocument *doc : {&bib, &home}) {
                // Medium: one or two entities go with their relationships, then maybe one more.
                SeededRandom random(seed), ref(seed);
                // strip changes the document it is given and takes the untouched one as its second
                // argument, so the start has to be a copy.
                ErDiagramDocument start = copyOf(*doc);
                ErDiagramExerciseGenerator::strip(start, *doc, InstructorDifficulty::medium, random);
                const qsizetype n = doc->entities.size();
                const int removed = static_cast<int>(n - start.entities.size());
                // With more than three entities a draw decides between removing one and two. With
                // three there is no such draw and one goes, so calling nextBool() there would put
                // ref one step ahead.
                if (n > 3)
                    QCOMPARE(ref.nextBool(), removed == 2);
                else
                    QCOMPARE(removed, 1);
                shuffleDraws(ref, static_cast<int>(n));
                // An end without its entity would leave a relationship on the board that leads
                // nowhere.
                for (const ErRelation &rel : std::as_const(start.relations))
                    QVERIFY(start.entityById(rel.fromEntityId) && start.entityById(rel.toEntityId));
                // Counts in the full document what survived the loss of the entities, before a
                // further relationship may go. In Bibliothek, losing Ausleihe leaves 0 of 2,
                // because it is an end of both; losing Leser leaves 1.
                qsizetype left = 0;
                for (const ErRelation &rel : doc->relations)
                    left += start.entityById(rel.fromEntityId) && start.entityById(rel.toEntityId);
                // The order of the condition matters: with no relationship left, the right side is
                // not evaluated and no draw is made, just as in the generator.
                if (left > 0 && ref.nextBool())
                    shuffleDraws(ref, static_cast<int>(left));
                QCOMPARE(random.nextUInt32(), ref.nextUInt32());
            }
            // Easy: one of three kinds of gaps, never a key attribute.
            SeededRandom random(seed), ref(seed);
            ErDiagramDocument start = copyOf(bib);
            ErDiagramExerciseGenerator::strip(start, bib, InstructorDifficulty::easy, random);
            // Both numbers are drawn up front, in this order, whichever kind comes up. The meaning
            // of count then depends on the kind.
            const auto kind = ref.nextInt(3);
            const auto count = ref.nextInt(2);
            if (kind == 1) {
                // count + 1 relationships go: of Bibliothek's two, one is left for count 0 and
                // none for count 1.
                QCOMPARE(start.relations.size(), 2 - (count + 1));
                shuffleDraws(ref, 2);
            } else if (kind == 2) {
                // Here count + 1 relationships lose their label to the generic "Relation". For
                // count 0 another one is removed, and since one generic label is still found in
                // the single relationship left, the removed one was the one with its own label.
                shuffleDraws(ref, 2);
                int generic = 0;
                for (const ErRelation &rel : std::as_const(start.relations))
                    generic += rel.label == QLatin1String("Relation");
                QCOMPARE(generic, count + 1);
                if (count == 0) {
                    shuffleDraws(ref, 1);
                    QCOMPARE(start.relations.size(), 1);
                } else {
                    QCOMPARE(start.relations.size(), 2);
                }
            } else {
                // The six plain attributes are shuffled and count + 2 of them removed, so of nine
                // attributes in all seven or six remain. The keys take no part in the shuffle,
                // which the check inside the loop confirms. One more draw decides whether a
                // relationship goes too.
                shuffleDraws(ref, 6);
                int attributes = 0;
                for (const ErEntity &en : std::as_const(start.entities)) {
                    attributes += static_cast<int>(en.attributes.size());
                    QVERIFY(en.attributes[0].isPrimaryKey);
                }
                QCOMPARE(attributes, 9 - (count + 2));
                if (ref.nextBool()) {
                    shuffleDraws(ref, 2);
                    QCOMPARE(start.relations.size(), 1);
                }
            }
            QCOMPARE(random.nextUInt32(), ref.nextUInt32());
        }
    }

    void polishFillsMissingSides()
    {
        // Works on a copy, as the changes below would otherwise reach the shared catalogue and the
        // tests after this one.
        ErDiagramDocument doc = copyOf(scenario(QStringLiteral("Bibliothek")).document);
        doc.relations[0].fromSide.reset();
        doc.relations[0].toSide.reset();
        // The second relationship loses one side only, so the layout must find the partner of the
        // side that is still there: n for s. The first has lost both and gets e and w.
        doc.relations[1].toSide.reset();
        // Leaves the key and one plain attribute, which changes the layout from a pair to a single
        // one. The expected x is the middle of the box less half the attribute's width: 65 - 77 /
        // 2 = 26.5.
        doc.entities[0].attributes.removeAt(1);
        ErDiagramExerciseGenerator::polishLayout(doc);
        QCOMPARE(doc.relations[0].fromSide, DiagramNesw::e);
        QCOMPARE(doc.relations[0].toSide, DiagramNesw::w);
        QCOMPARE(doc.relations[1].fromSide, DiagramNesw::s);
        QCOMPARE(doc.relations[1].toSide, DiagramNesw::n);
        // The one plain attribute left sits centred below the box.
        QCOMPARE(doc.entities[0].attributes[1].offset, QPointF(26.5, 84));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestErExercise)
#include "tst_er_exercise.moc"
