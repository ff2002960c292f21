/*
 * Produces wrong answers for the catalogue exercises, checks each with the checker of its diagram
 * kind, passes the result through DiagramCheckWords and searches the texts for leftover internal
 * keys. A wrong answer is either the start board or the solution with its names changed by
 * renameAll; checkAs parses both JSON documents into the typed document that the checker takes. A
 * second, table-driven test feeds hand-written key texts to DiagramCheckWords::words and compares
 * the wording exactly. The source assets are set up before the first test and dropped after the
 * last.
 */
#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/diagram_check_words.h"
#include "modules/diagramme/models/er_check.h"
#include "modules/diagramme/models/rel_check.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_check.h"

#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

// What a learner reads after a wrong check: the diagram's own names, never a checker's keys.
namespace {

template <class Doc, class Checker>
DiagramExerciseCheckResult checkAs(const ordered_json &expected, const ordered_json &given)
{
    return Checker::check(Doc::fromJson(expected), Doc::fromJson(given));
}

// The practice check of the editors of a kind.
DiagramExerciseCheckResult check(DiagramKind kind, const ordered_json &expected, const ordered_json &given)
{
    switch (kind) {
    case DiagramKind::er: return checkAs<ErDiagramDocument, ErDiagramExerciseChecker>(expected, given);
    case DiagramKind::rel: return checkAs<RelModelDocument, RelModelExerciseChecker>(expected, given);
    case DiagramKind::useCase: return checkAs<UcDocument, UseCaseDiagramExerciseChecker>(expected, given);
    case DiagramKind::classDiagram: return checkAs<ClassDiagramDocument, ClassDiagramExerciseChecker>(expected, given);
    case DiagramKind::sequence: return checkAs<SeqDocument, SeqDiagramExerciseChecker>(expected, given);
    case DiagramKind::state: return checkAs<StateDocument, StateDiagramExerciseChecker>(expected, given);
    case DiagramKind::activity: return checkAs<ActivityDocument, ActivityDiagramExerciseChecker>(expected, given);
    // These two kinds have no checker here, so they leave the switch and give a default result.
    case DiagramKind::pap:
    case DiagramKind::struktogramm: break;
    }
    return {};
}

// Every name of a document with a suffix: each element is then missing once and extra once.
void renameAll(ordered_json &value)
{
    if (value.is_object()) {
        for (auto &[key, entry] : value.items()) {
            // "Kunde" becomes "Kunde neu". An empty name or label stays empty, so an unlabelled
            // element does not gain a label. A changed entry is finished; any other value is
            // searched further, however deeply it is nested.
            if ((key == "name" || key == "label") && entry.is_string() && !entry.get<std::string>().empty())
                entry = entry.get<std::string>() + " neu";
            else
                renameAll(entry);
        }
    } else if (value.is_array()) {
        for (ordered_json &item : value)
            renameAll(item);
    }
}

// "association:kunde-bestellen", "Komposition:projekt->aufgabe:1/1..*", "kunde->bestellen".
const QRegularExpression &keyPattern()
{
    // The first alternative wants letters, a colon with no blank after it and two runs joined by a
    // hyphen: "association:kunde-bestellen" matches, while "Assoziation: Reset-Link anfordern"
    // does not, because of the blank. The second wants "->" between two non-blanks, so the
    // readable "→" does not match.
    static const QRegularExpression pattern(QStringLiteral("\\p{L}+:[^\\s:,;]+-[^\\s:,;]+|[^\\s]->[^\\s]"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

class TestDiagramCheckWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { diagramtest::useSourceAssets(); }
    void cleanupTestCase() { diagramtest::dropSourceAssets(); }

    // Every catalogue of every kind at every level: the start board (parts missing) and the
    // solution with every name changed (each part missing and extra), read as the learner
    // reads them.
    void wrongDrawingsReadInWords()
    {
        QStringList faults;
        int wrong = 0;
        diagramtest::forEachCatalogueExercise(7, [&](DiagramKind kind, const diagramtest::DiagramGenerator &generator,
                                                     const QString &title, InstructorDifficulty level,
                                                     const DiagramExerciseSpec &spec) {
            ordered_json renamed = spec.expectedJson;
            renameAll(renamed);
            for (const ordered_json &given : {spec.startJson, renamed}) {
                const DiagramExerciseCheckResult raw = check(kind, spec.expectedJson, given);
                if (raw.solved()) // the names were the learner's to choose
                    continue;
                // Counted after the solved drawings are skipped, so the number tells how many
                // results were really read.
                ++wrong;
                const DiagramExerciseCheckResult shown = DiagramCheckWords(spec.expectedJson, given).result(raw);
                for (const DiagramPartScore &part : shown.parts) {
                    for (const QString &text : {part.given, part.expected}) {
                        const QRegularExpressionMatch m = keyPattern().match(text);
                        if (m.hasMatch())
                            faults.append(generator.name + u' ' + title + u'/' + instructorDifficultyName(level) +
                                          u' ' + part.label + QStringLiteral(": ") + m.captured());
                    }
                }
            }
        });
        // Without this floor the test would also pass if the walk visited nothing or every drawing
        // came out as solved.
        QVERIFY(wrong > 500);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 40).join(u'\n')));
    }

    void keysInWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("class relations")
            << "fehlt: Komposition:projekt->aufgabe:1/1..*, Assoziation:bestellung-kunde:1..*/ · extra: "
               "Vererbung:lehrer->person:/"
            << "fehlt: Komposition: Projekt → Aufgabe (1 / 1..*), Assoziation: Bestellung – Kunde (1..* / —) · extra: "
               "Vererbung: Lehrer → Person";
        QTest::newRow("use-case links")
            << "association:kursbuchen-teilnehmer, extend:gutscheineinloesen->kursbuchen"
            << "Assoziation: Kurs buchen – Teilnehmer, «extend»: Gutschein einlösen → Kurs buchen";
        // The key holds two hyphens and the second one separates the ends. Cutting at the first
        // would give "reset" and "linkanfordern-nutzer", which name no element.
        QTest::newRow("a name with a hyphen") << "association:reset-linkanfordern-nutzer"
                                             << "Assoziation: Reset-Link anfordern – Nutzer";
        QTest::newRow("an end no document names") << "association:c9-kursbuchen" << "Assoziation: c9 – Kurs buchen";
        QTest::newRow("words stay") << "Kunde: fehlt name · Beziehungen: Assoziation: Kunde→Bestellung"
                                    << "Kunde: fehlt name · Beziehungen: Assoziation: Kunde→Bestellung";
    }
    void keysInWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        const auto named = [](std::initializer_list<const char *> names) {
            ordered_json out = ordered_json::array();
            for (const char *name : names)
                out.push_back(ordered_json{{"name", name}});
            return out;
        };
        ordered_json expected, given;
        expected["classes"] = named({"Projekt", "Aufgabe", "Bestellung", "Kunde", "Lehrer"});
        expected["nodes"] = named({"Kurs buchen", "Reset-Link anfordern", "Nutzer"});
        given["classes"] = named({"Person"});
        // "Person" and "Teilnehmer" stand only in the given document, "Lehrer" and "Nutzer" only
        // in the expected one, so both must be searched. "Kurs buchen" stands in both with
        // different capitals, and the rows want the spelling of the expected document.
        given["nodes"] = named({"Teilnehmer", "Gutschein einlösen", "kurs buchen"});
        QCOMPARE(DiagramCheckWords(expected, given).words(text), words);
    }
};

// The moc include has to follow the class, since a Q_OBJECT class declared in a source file takes
// its meta-object code from there.
VELTARO_TEST_MAIN(TestDiagramCheckWords)
#include "tst_diagram_check_words.moc"
