/*
 * Checks the text rules behind the code editor and the block panel as plain functions, with texts
 * and caret positions going in and rewrites coming out. A rule that does not apply returns an
 * empty optional, so the tests distinguish "no rewrite" from a rewrite with a given text and
 * caret. Positions are counted in characters from the start of the whole text, line breaks
 * included.
 */
#include "support/test_main.h"
#include "modules/programming/models/code_editor_rules.h"
#include "utils/seeded_random.h"

#include <QTest>

using namespace CodeEditorRules;

class TestCodeEditorRules : public QObject {
    Q_OBJECT

private slots:
    void stripsPlaceholdersWhenTheCaretEntersOne()
    {
        const QString text = QStringLiteral("{\n        // Hier dein Code (Schleife 0 bis 59)\n        // your code here\n    return 0;\n}");
        // The caret on the second placeholder line strips both; it goes after the first one's blanks.
        const int onSecond = int(text.indexOf(QStringLiteral("// your")));
        const auto r = stripPlaceholders({text, onSecond, onSecond});
        QVERIFY(r);
        QCOMPARE(r->text, QStringLiteral("{\n        \n        \n    return 0;\n}"));
        // Two characters for the brace and its line break, then the eight blanks that stay in
        // front of the removed comment.
        QCOMPARE(r->caret, 2 + 8);
        // Elsewhere, or without a caret, nothing happens.
        QVERIFY(!stripPlaceholders({text, int(text.size()), int(text.size())}));
        // A position of -1 stands for having no caret.
        QVERIFY(!stripPlaceholders({text, -1, -1}));
        QVERIFY(!stripPlaceholders({QStringLiteral("return 0;"), 0, 0}));
        // A placeholder starting the line leaves an empty line.
        const auto bare = stripPlaceholders({QStringLiteral("// Tu código aquí\nx"), 0, 0});
        QCOMPARE(bare->text, QStringLiteral("\nx"));
        QCOMPARE(bare->caret, 0);
    }

    void undoesThePeriodSubstitution_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("result");  // empty: no rewrite
        QTest::addColumn<int>("newCaret");
        QTest::newRow("at the end") << "x " << "x. " << 3 << "x  " << 3;
        // The blank at index 5 had been turned into a period and a blank. The rewrite puts two
        // blanks back and leaves the caret at 7.
        QTest::newRow("inside a line") << "int x rest" << "int x. rest" << 7 << "int x  rest" << 7;
        QTest::newRow("after a bracket") << "f) " << "f). " << 4 << "" << 0;
        QTest::newRow("double blank at the end") << "x" << "x. " << 3 << "x " << 2;
        // The period was already there before the blank was typed, so it belongs to the text and
        // stays.
        QTest::newRow("a blank after a typed period") << "x." << "x. " << 3 << "" << 0;
    }
    void undoesThePeriodSubstitution()
    {
        QFETCH(QString, previous);
        QFETCH(QString, current);
        QFETCH(int, caret);
        QFETCH(QString, result);
        QFETCH(int, newCaret);
        // The earlier caret is taken as one position before the present one, in every row.
        const auto r = undoPeriodSubstitution({previous, caret - 1, caret - 1}, {current, caret, caret});
        QCOMPARE(r ? r->text : QString(), result);
        if (r)
            QCOMPARE(r->caret, newCaret);
    }

    void keyboardAids()
    {
        // The range 1 to 2 covers the b, which the two blanks replace, so the caret lands at 3.
        QCOMPARE(insertTab(QStringLiteral("ab"), 1, 2), (EditorRewrite{QStringLiteral("a  "), 3}));
        const QString open = QStringLiteral("    if (x) {");
        // The new line repeats the four blanks and gains two more after an opening brace. Without
        // the brace, as in the next check, it gets just the four.
        QCOMPARE(insertLineBreak(open, int(open.size()), int(open.size())).text, open + QStringLiteral("\n      "));
        QCOMPARE(insertLineBreak(QStringLiteral("    x;"), 6, 6).text, QStringLiteral("    x;\n    "));
        // On a line holding only blanks the brace first takes two of them away: four become two,
        // and the caret ends at 5. Behind other text, or with a single blank, nothing is removed.
        QCOMPARE(insertClosingBrace(QStringLiteral("{\n    "), 6, 6), (EditorRewrite{QStringLiteral("{\n  }"), 5}));
        QCOMPARE(insertClosingBrace(QStringLiteral("x "), 2, 2).text, QStringLiteral("x }"));
        QCOMPARE(insertClosingBrace(QStringLiteral(" "), 1, 1).text, QStringLiteral(" }"));
    }

    // The editor applies a rewrite as the one span that differs.
    void spliceBetweenTexts_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("same") << "abc" << "abc" << 3 << 0 << "";
        QTest::newRow("insert inside") << "ab" << "a  b" << 1 << 0 << "  ";
        // The texts share five characters at the front and the x at the back, so two blanks are
        // replaced by the brace.
        QTest::newRow("replace") << "a{\n    x" << "a{\n  }x" << 5 << 2 << "}";
        // The common start is matched first and uses up all three letters. The common end must not
        // count them again, or the removed length would turn negative.
        QTest::newRow("repeated letters stay one span") << "aaa" << "aaaa" << 3 << 0 << "a";
        QTest::newRow("remove at the end") << "abc" << "a" << 1 << 2 << "";
        QTest::newRow("from empty") << "" << "xy" << 0 << 0 << "xy";
    }
    void spliceBetweenTexts()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, start);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        const EditorSplice splice = spliceBetween(before, after);
        QCOMPARE(splice, (EditorSplice{start, removed, inserted}));
        // Applying the splice must reproduce the new text, whatever the expected numbers in the
        // row say.
        QCOMPARE(QString(before).replace(splice.start, splice.removed, splice.inserted), after);
    }

    // What leaving would lose: placeholder comments and blanks do not count.
    void sameCodeIgnoresPlaceholdersAndBlanks()
    {
        const QString starter = QStringLiteral("void M()\n{\n    // Hier dein Code\n}");
        QVERIFY(sameCode(starter, QStringLiteral("void M()\n{\n    \n}")));
        // Line breaks count as blanks too, so moving the brace changes nothing.
        QVERIFY(sameCode(starter, QStringLiteral("void M() {\n}\n")));
        QVERIFY(!sameCode(starter, QStringLiteral("void M()\n{\n    return;\n}")));
        // Only the known placeholder comments are ignored. A comment of the user's own is
        // something that could be lost.
        QVERIFY(!sameCode(starter, QStringLiteral("void M()\n{\n    // mein Kommentar\n}")));
    }

    void pseudocodeOrders()
    {
        const QStringList three{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        QCOMPARE(PseudocodeOrder::moved(three, 0, 3), (QStringList{"2", "3", "1"}));
        QCOMPARE(PseudocodeOrder::moved(three, 2, 0), (QStringList{"3", "1", "2"}));
        // A source index outside the list leaves the order as it is.
        QCOMPARE(PseudocodeOrder::moved(three, 5, 0), three);
        const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
        for (int seed = 0; seed < 20; ++seed) {
            SeededRandom random(seed);
            // With two entries the swapped order is the only unsolved one, so each seed must give
            // it. A single entry has no other order and comes back unchanged.
            QCOMPARE(PseudocodeOrder::shuffled(two, random), (QStringList{"b", "a"}));
            QVERIFY(PseudocodeOrder::shuffled(three, random) != three);
            QCOMPARE(PseudocodeOrder::shuffled({QStringLiteral("only")}, random), QStringList{"only"});
        }
    }
};

// These rules work on strings alone, so no window system is needed.
VELTARO_TEST_GUILESS_MAIN(TestCodeEditorRules)
#include "tst_code_editor_rules.moc"
