/*
 * Generates exercise prompts from the diagram catalogues and checks their German wording. A table
 * of titles and generator functions feeds one collector, which returns the distinct prompts with a
 * label saying where each came from. Three tests scan that collection for spelling, sentence form
 * and form of address, gathering their findings into one failure message. Two further tests call
 * generators directly, one looking for exact sentences and one checking the attribute count line.
 * The source assets are set up once before the first test and dropped after the last.
 */
#include "support/test_main.h"
#include "class_scenarios_test_util.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/activity_diagram_exercise.h"
#include "modules/diagramme/models/bpmn_diagram_exercise.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_scenarios.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/epk_diagram_exercise.h"
#include "modules/diagramme/models/er_exercise.h"
#include "modules/diagramme/models/rel_exercise.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"
#include "modules/diagramme/models/state_diagram_exercise.h"
#include "modules/diagramme/models/use_case_diagram_exercise.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

// Registers the type with Qt's meta-type system, so that the level column of mendedTexts_data()
// can hold it and QFETCH can read it back. It has to stand at global scope, outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(InstructorDifficulty)

// The task texts of every diagram exercise, as the generators give them at every difficulty,
// read as a trainee reads them: German sentences, with umlauts.
namespace {

using diagramtest::generatorOf;
using diagramtest::titlesOf;
using Generate = std::function<DiagramExerciseSpec(SeededRandom &, InstructorDifficulty, const QString &)>;

// One family of exercises behind a uniform call. The kind serves twice: as the prefix of the
// labels in allTexts() and as the key by which mendedTexts() picks its generator, so renaming one
// here means changing the rows there too.
struct Catalogue {
    QString kind;
    QStringList titles;
    Generate generate;
};

QList<Catalogue> catalogues()
{
    // The class generator takes an extra patterns flag, which does not fit the three parameters of
    // Generate, so the flag is bound here. The inner lambda captures it by value because the
    // returned function outlives the call that made it.
    const auto classes = [](bool patterns) {
        return [patterns](SeededRandom &random, InstructorDifficulty level, const QString &title) {
            return ClassDiagramExerciseGenerator::generate(random, level, {}, title, patterns);
        };
    };
    // Domain classes and patterns share a generator but are separate entries, since the flag has
    // to go with the titles it belongs to.
    return {
        {QStringLiteral("class"), titlesOf(ClassScenarios::domain()), classes(false)},
        {QStringLiteral("class patterns"), titlesOf(ClassScenarios::patterns()), classes(true)},
        {QStringLiteral("ER"), titlesOf(ErScenarios::all()), generatorOf<ErDiagramExerciseGenerator>()},
        {QStringLiteral("relational"), titlesOf(RelScenarios::all()), generatorOf<RelModelExerciseGenerator>()},
        {QStringLiteral("sequence"), titlesOf(SeqScenarios::all()), generatorOf<SeqDiagramExerciseGenerator>()},
        {QStringLiteral("use case"), titlesOf(UseCaseScenarios::all()), generatorOf<UseCaseDiagramExerciseGenerator>()},
        {QStringLiteral("activity"), titlesOf(ActivityScenarios::all()), generatorOf<ActivityDiagramExerciseGenerator>()},
        {QStringLiteral("EPK"), titlesOf(EpkScenarios::all()), generatorOf<EpkDiagramExerciseGenerator>()},
        {QStringLiteral("BPMN"), titlesOf(BpmnScenarios::all()), generatorOf<BpmnDiagramExerciseGenerator>()},
        {QStringLiteral("state"), titlesOf(StateScenarios::all()), generatorOf<StateDiagramExerciseGenerator>()},
    };
}

// Every distinct text of every catalogue at every difficulty and a few seeds, by where it comes
// from.
QList<std::pair<QString, QString>> allTexts()
{
    QList<std::pair<QString, QString>> out;
    // The list keeps the order of generation while the set answers whether a prompt has been seen.
    // A prompt that comes out the same for several seeds or levels is kept once, under the label
    // of the first place that gave it.
    QSet<QString> seen;
    for (const Catalogue &c : catalogues()) {
        for (const QString &title : c.titles) {
            for (const InstructorDifficulty level : kInstructorDifficulties) {
                for (quint64 seed = 1; seed <= 3; ++seed) {
                    // A fresh generator per prompt makes each text depend on its own seed, level
                    // and title alone, not on how many prompts were made before it. A finding can
                    // thus be reproduced in isolation.
                    SeededRandom random(seed);
                    const QString text = c.generate(random, level, title).prompt;
                    if (!seen.contains(text)) {
                        seen.insert(text);
                        // The label reads like "ER Flughafen/" followed by the name of the
                        // difficulty. The seed is left out, so different seeds of one exercise
                        // share a label.
                        out.append({c.kind + u' ' + title + u'/' + instructorDifficultyName(level), text});
                    }
                }
            }
        }
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and pairs mendedTexts() with
// mendedTexts_data() by name.
class TestDiagramTaskTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once ahead of the test functions, so the assets are in place before a catalogue is
    // first asked for its titles.
    void initTestCase()
    {
        diagramtest::useSourceAssets();
    }

    // Qt Test calls this after the last test function, also when one of them has failed.
    void cleanupTestCase()
    {
        diagramtest::dropSourceAssets();
    }

    // A word spelled with ae, oe or ue beside its own umlaut form in the same text ("Geraete"
    // beside "Geräten") is a slip of the catalogue; identifiers such as geraetId stand alone.
    void umlautsAreSpelledOneWay()
    {
        // Digits and underscores count as part of a word, so an identifier such as geraet_id2
        // stays in one piece and is not compared by its fragments.
        static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression spelledOut(QStringLiteral("ae|oe|ue"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜß]"));
        // QVERIFY2 leaves the function at the first failure, so findings are collected and checked
        // once at the end. One run then lists them together.
        QStringList faults;
        for (const auto &[where, text] : allTexts()) {
            QStringList plain, umlauted;
            for (auto it = word.globalMatch(text); it.hasNext();) {
                // Each word goes into exactly one of the two lists. One that holds an umlaut or ß
                // counts as umlauted even if it also contains ae, oe or ue.
                const QString w = it.next().captured();
                (w.contains(umlaut) ? umlauted : plain).append(w);
            }
            for (const QString &p : std::as_const(plain)) {
                // This is only a cheap filter. Ordinary words such as "neue" or "Steuer" contain
                // ue and pass it, but they become a finding only if an umlauted word of the same
                // text matches them below.
                if (!p.contains(spelledOut))
                    continue;
                for (const QString &u : std::as_const(umlauted)) {
                    // The comparison is made on normalised keys and in both directions, so the
                    // outcome does not hang on which of the two spellings is passed first.
                    const QString pk = diagramLabelKey(p), uk = diagramLabelKey(u);
                    if (diagramKeyInflects(pk, uk) || diagramKeyInflects(uk, pk))
                        faults.append(where + QStringLiteral(": ") + p + QStringLiteral(" beside ") + u);
                }
            }
        }
        // A word used several times in a text, or in the texts of several seeds, yields the same
        // line again.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // What a check can tell of a note in place of a sentence: a preposition left before a
    // bracket or the end of a clause once a hint is scrubbed ("stehen in (aktiviert)."), a
    // sentence that opens with a connector's name or runs on arrows ("XOR kritisch/normal.",
    // "A → B"), and a list of names with bare numbers ("weitere Attribute: Szene 1.").
    void textsReadAsSentences()
    {
        // Each entry pairs the wording for the failure message with the pattern that finds it. The
        // multiline option lets ^ and $ match at each line of a prompt, not just at its two ends.
        // The patterns are case-sensitive: the missing verb is recognised by a second capitalised
        // article straight after the noun, as in "Ein Kunde Jede Bestellung".
        const QList<std::pair<QString, QRegularExpression>> notes = {
            {QStringLiteral("a preposition before a mark"),
             QRegularExpression(QStringLiteral("\\b(?:in|zu|mit|von|für)\\s*[(.;,:]"))},
            {QStringLiteral("a connector for a sentence"),
             QRegularExpression(QStringLiteral("(?:^|[.:;]\\s+)(?:XOR|AND|OR|Join|Merge)\\b"),
                                QRegularExpression::MultilineOption)},
            {QStringLiteral("arrows"), QRegularExpression(QStringLiteral("→|->"))},
            {QStringLiteral("a relation kind scrubbed to a phrase"),
             QRegularExpression(QStringLiteral("\\b(?:steht|stehen) in (?:einer )?Beziehung|\\bin einer Beziehung\\b"))},
            {QStringLiteral("a sentence without its verb"),
             QRegularExpression(QStringLiteral("\\b(?:Ein|Eine|Jeder|Jede|Jedes) \\p{Lu}\\p{L}* (?:Ein|Eine|Jeder|Jede|Jedes) "),
                                QRegularExpression::UseUnicodePropertiesOption)},
            {QStringLiteral("names with bare numbers"),
             QRegularExpression(QStringLiteral(":\\s*\\p{Lu}\\p{L}*\\s+\\d+\\s*(?:[,.]|$)"),
                                QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption)},
        };
        QStringList faults;
        for (const auto &[where, text] : allTexts()) {
            for (const auto &[what, pattern] : notes) {
                // Only the first hit of a pattern in a text is reported, so a text can show
                // further ones after a correction.
                const QRegularExpressionMatch m = pattern.match(text);
                if (m.hasMatch())
                    faults.append(where + QStringLiteral(": ") + what + QStringLiteral(" at \"") +
                                  text.mid(qMax<qsizetype>(0, m.capturedStart() - 30), 60) + u'"');
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // One form of address in each text: "Erstelle …" beside "Leiten Sie …" is neither.
    void textsAddressTheTraineeOneWay()
    {
        // The closing word boundary keeps the two forms apart: "Verbinde" matches, while
        // "Verbinden" in "Verbinden Sie" does not, because an n follows.
        static const QRegularExpression du(
            QStringLiteral("\\b(?:du|dich|dir|dein\\w*|[Ee]rstelle|[Kk]ennzeichne|[Vv]erbinde|[Mm]odelliere|[Zz]eichne|"
                           "[Ee]rgänze|[Ll]ege|[Ss]etze|[Ll]eite|[Ww]ähle|[Oo]rdne|[Ff]üge|[Bb]eschrifte)\\b"),
            QRegularExpression::UseUnicodePropertiesOption);
        // Case matters here, since a lower-case "ihre" is an ordinary pronoun and says nothing
        // about how the trainee is addressed.
        static const QRegularExpression sie(QStringLiteral("\\b\\p{L}+en Sie\\b|\\bIhre?[nmrs]?\\b"),
                                            QRegularExpression::UseUnicodePropertiesOption);
        QStringList faults;
        for (const auto &[where, text] : allTexts()) {
            const QRegularExpressionMatch d = du.match(text), s = sie.match(text);
            // A text that uses one form, or addresses nobody, passes. The message quotes the first
            // hit of each form.
            if (d.hasMatch() && s.hasMatch())
                faults.append(where + QStringLiteral(": \"") + d.captured() + QStringLiteral("\" beside \"") + s.captured() + u'"');
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The mended texts themselves, as a trainee meets them in practice.
    void mendedTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<InstructorDifficulty>("level");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("ER many-to-many") << "ER" << "SmartHomeZentrale" << InstructorDifficulty::medium
                                         << "Ein Bewohner aktiviert mehrere Szenen, eine Szene wird von mehreren "
                                            "Bewohnern aktiviert.";
        // Title and level are those of the row before, so both sentences are expected in the same
        // prompt.
        QTest::newRow("ER umlauts") << "ER" << "SmartHomeZentrale" << InstructorDifficulty::medium
                                    << "Ein Raum enthält mehrere Geräte.";
        QTest::newRow("ER subject first") << "ER" << "Flughafen" << InstructorDifficulty::hard
                                          << "Ein Pilot steuert mehrere Flugzeuge, jedes Flugzeug wird von genau einem "
                                             "Piloten gesteuert.";
        QTest::newRow("relational, one address") << "relational" << "Firma" << InstructorDifficulty::medium
                                                 << "Erstellen Sie die Tabellen Abteilung und Mitarbeiter, kennzeichnen "
                                                    "Sie die Schlüssel und verbinden Sie die Tabellen.";
        QTest::newRow("class relation in words") << "class" << "Onlineshop" << InstructorDifficulty::hard
                                                 << "Ein Kunde gibt eine oder mehrere Bestellungen auf; jede Bestellung "
                                                    "gehört zu genau einem Kunden.";
        QTest::newRow("EPK incident") << "EPK" << "Incident" << InstructorDifficulty::easy
                                      << "Ist die Störung kritisch, laufen die Funktionen „Eskalation“ und „Kunde "
                                         "anrufen“ gleichzeitig (AND).";
    }
    void mendedTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(InstructorDifficulty, level);
        QFETCH(QString, sentence);
        for (const Catalogue &c : catalogues()) {
            // Equality rather than a prefix test keeps a "class" row from also running against
            // "class patterns".
            if (c.kind != kind)
                continue;
            // The seed is fixed, so a row checks one reproducible prompt. The sentence must occur
            // in it literally, punctuation and quotation marks included.
            SeededRandom random(1);
            const QString text = c.generate(random, level, title).prompt;
            QVERIFY2(text.contains(sentence), qPrintable(text));
        }
    }

    // The count line past easy: one sentence, its numbers with their nouns.
    void erAttributeCountsReadAsASentence()
    {
        for (quint64 seed = 1; seed <= 8; ++seed) {
            SeededRandom random(seed);
            const QString text = ErDiagramExerciseGenerator::generate(random, InstructorDifficulty::medium, {},
                                                                      QStringLiteral("SmartHomeZentrale"))
                                     .prompt;
            // Takes what follows the last line break, or the whole prompt if there is none.
            const QString last = text.section(u'\n', -1);
            // A prompt whose last line does not speak of key attributes has no count line to
            // check.
            if (!last.contains(QStringLiteral("Schlüsselattribut")))
                continue;
            QVERIFY2(last.startsWith(QStringLiteral("Jede Entität erhält ein Schlüsselattribut (PK); außerdem erhält ")),
                     qPrintable(last));
            // The count has to close the line, full stop included, as in "1 weiteres Attribut." or
            // "3 weitere Attribute.".
            QVERIFY2(QRegularExpression(QStringLiteral("(?:1 weiteres Attribut|\\d weitere Attribute)\\.$")).match(last).hasMatch(),
                     qPrintable(last));
        }
    }
};

// The test class is declared in a source file, so the code moc generates for Q_OBJECT has to be
// included after it, as the next line does.
VELTARO_TEST_MAIN(TestDiagramTaskTexts)
#include "tst_diagram_task_texts.moc"
