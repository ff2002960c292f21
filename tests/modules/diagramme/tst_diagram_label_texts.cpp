/*
 * Checks the wording that diagrams offer and show: the cleaned list of label suggestions, the
 * answer of the label prompt, and the German, English and Spanish texts of element kinds. The
 * cases share no state and can run in any order. Each calls plain lookups or functions and
 * compares the result with literals, so a changed wording has to be changed here too. The texts of
 * kinds go through a table whose rows hold the looked-up value beside the expected one, and a
 * single body compares both language by language.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/models/label_prompt.h"

#include <QTest>

// QTest finds the type of a table column through its metatype, which addColumn and QFETCH need for
// this struct.
Q_DECLARE_METATYPE(LocalizedText)

// The labels offered as chips, the prompt's answer, and the element kinds' names and defaults.
class TestDiagramLabelTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two labels count as the same when they differ only in case or in white space, at the ends or
    // inside. The spelling met first is kept, but trimmed, and blank entries are dropped.
    void uniqueLabelsKeepTheFirstFormSortedWithoutCase()
    {
        // Ten inputs leave five labels: "KUNDE" and " kunde  " fall to "Kunde", "GiroKonto" falls
        // to the earlier "Giro Konto", and the empty and the blank string vanish.
        const QStringList in{QStringLiteral("Kunde"), QStringLiteral("  Konto "), QStringLiteral("KUNDE"),
                             QStringLiteral(" kunde  "), QStringLiteral("Giro Konto"), QStringLiteral("GiroKonto"),
                             QString(), QStringLiteral("   "), QStringLiteral("adresse"), QStringLiteral("Bank")};
        // "adresse" comes before "Bank" although a lower-case "a" has the higher code, so the
        // order ignores case as well.
        QCOMPARE(uniqueDiagramLabels(in), (QStringList{QStringLiteral("adresse"), QStringLiteral("Bank"),
                                                       QStringLiteral("Giro Konto"), QStringLiteral("Konto"),
                                                       QStringLiteral("Kunde")}));
        QCOMPARE(uniqueDiagramLabels({}), QStringList());
        // Code-unit order of the lower-case forms: "z" before "ä".
        QCOMPARE(uniqueDiagramLabels({QStringLiteral("Ärger"), QStringLiteral("Zahl")}),
                 (QStringList{QStringLiteral("Zahl"), QStringLiteral("Ärger")}));
    }

    // A blank answer and a cancelled prompt compare equal, as QCOMPARE does not tell a null
    // QString from an empty one. The trimming also removes the line break after "Konto".
    void promptGivesTrimmedTextOnlyWhenAccepted()
    {
        QCOMPARE(diagramLabelPromptResult(true, QStringLiteral("  Konto \n")), QStringLiteral("Konto"));
        QCOMPARE(diagramLabelPromptResult(true, QStringLiteral("   ")), QString());
        QCOMPARE(diagramLabelPromptResult(false, QStringLiteral("Konto")), QString());
    }

    // The lookups run while the table is being built; the body only sees two finished texts per
    // row.
    void symbolTexts_data()
    {
        QTest::addColumn<LocalizedText>("text");
        QTest::addColumn<LocalizedText>("expected");
        QTest::newRow("return message") << SeqMessageKindL10n::label(SeqMessageKind::return_)
                                        << LocalizedText{QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")};
        QTest::newRow("async message") << SeqMessageKindL10n::label(SeqMessageKind::async_)
                                       << LocalizedText{QStringLiteral("Asynchron"), QStringLiteral("Asynchronous"), QStringLiteral("Asíncrono")};
        QTest::newRow("actor") << UcNodeKindL10n::label(UcNodeKind::actor) << LocalizedText{QStringLiteral("Akteur"), QStringLiteral("Actor"), QStringLiteral("Actor")};
        QTest::newRow("use case") << UcNodeKindL10n::label(UcNodeKind::useCase)
                                  << LocalizedText{QStringLiteral("Use Case"), QStringLiteral("Use case"), QStringLiteral("Caso de uso")};
        // The default name is a bare letter and therefore the same in the three languages, unlike
        // the kind's label.
        QTest::newRow("connector default") << PapNodeKindL10n::defaultName(PapNodeKind::connector) << LocalizedText{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")};
        QTest::newRow("io label") << PapNodeKindL10n::label(PapNodeKind::io)
                                  << LocalizedText{QStringLiteral("Ein-/Ausgabe"), QStringLiteral("Input/Output"), QStringLiteral("Entrada/Salida")};
        // Label and default name are separate texts: the kind is called "Ein-/Ausgabe", but a name
        // for it starts as "Eingabe".
        QTest::newRow("io default") << PapNodeKindL10n::defaultName(PapNodeKind::io) << LocalizedText{QStringLiteral("Eingabe"), QStringLiteral("Input"), QStringLiteral("Entrada")};
        QTest::newRow("decision default") << PapNodeKindL10n::defaultName(PapNodeKind::decision)
                                          << LocalizedText{QStringLiteral("Bedingung?"), QStringLiteral("Condition?"), QStringLiteral("¿Condición?")};
        QTest::newRow("for loop default") << StruktoBlockKindL10n::defaultText(StruktoBlockKind::forLoop)
                                          << LocalizedText{QStringLiteral("für i := 1 bis n"), QStringLiteral("for i := 1 to n"), QStringLiteral("para i := 1 hasta n")};
        QTest::newRow("do-while label") << StruktoBlockKindL10n::label(StruktoBlockKind::doWhile)
                                        << LocalizedText{QStringLiteral("Do-While"), QStringLiteral("Do-while"), QStringLiteral("Do-while")};
        QTest::newRow("action default") << ActivityNodeKindL10n::defaultName(ActivityNodeKind::action)
                                        << LocalizedText{QStringLiteral("Aktivität"), QStringLiteral("Activity"), QStringLiteral("Actividad")};
        QTest::newRow("merge label") << ActivityNodeKindL10n::label(ActivityNodeKind::merge)
                                     << LocalizedText{QStringLiteral("Zusammenführung"), QStringLiteral("Merge"), QStringLiteral("Fusión")};
        QTest::newRow("final state label") << StateNodeKindL10n::label(StateNodeKind::final_)
                                           << LocalizedText{QStringLiteral("Endzustand"), QStringLiteral("Final state"), QStringLiteral("Estado final")};
        QTest::newRow("state default") << StateNodeKindL10n::defaultName(StateNodeKind::simple)
                                       << LocalizedText{QStringLiteral("Zustand"), QStringLiteral("State"), QStringLiteral("Estado")};
    }
    void symbolTexts()
    {
        QFETCH(LocalizedText, text);
        QFETCH(LocalizedText, expected);
        // Comparing field by field makes a failure name the language that differs; the first
        // mismatch ends the row.
        QCOMPARE(text.de, expected.de);
        QCOMPARE(text.en, expected.en);
        QCOMPARE(text.es, expected.es);
    }

    // The other half of the rule, that an action and a simple state do have default names, is held
    // by the rows "action default" and "state default" of symbolTexts.
    void onlyActionAndSimpleStateHaveDefaultNames()
    {
        // The kinds are listed by hand, so a new enum value is covered only once it is added here.
        for (auto k : {ActivityNodeKind::initial, ActivityNodeKind::final_, ActivityNodeKind::decision,
                       ActivityNodeKind::merge, ActivityNodeKind::fork, ActivityNodeKind::join})
            QVERIFY(ActivityNodeKindL10n::defaultName(k).isEmpty());
        for (auto k : {StateNodeKind::initial, StateNodeKind::final_, StateNodeKind::choice, StateNodeKind::fork})
            QVERIFY(StateNodeKindL10n::defaultName(k).isEmpty());
        // The language rule: anything but English and Spanish is German.
        QCOMPARE(localizedLabel(UcNodeKind::system, QStringLiteral("fr")), QStringLiteral("System"));
        // Spanish is matched by its code and gets its own text, where "fr" above falls back to the
        // German one.
        QCOMPARE(localizedLabel(UcNodeKind::system, QStringLiteral("es")), QStringLiteral("Sistema"));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output is included below, after the
// class definition it refers to.
VELTARO_TEST_GUILESS_MAIN(TestDiagramLabelTexts)
#include "tst_diagram_label_texts.moc"
