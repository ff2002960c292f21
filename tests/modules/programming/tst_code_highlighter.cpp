#include "support/test_main.h"
#include "modules/programming/services/code_highlighter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The colour at a position of a line, or invalid when the text there is plain.
QColor colorAt(const QTextDocument &doc, int line, int column)
{
    const QTextBlock block = doc.findBlockByNumber(line);
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length)
            return range.format.foreground().color();
    }
    return {};
}

} // namespace

class TestCodeHighlighter : public QObject {
    Q_OBJECT

private slots:
    void coloursTheRolesPerLanguage()
    {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("public static int Summe(int[] z)\n{\n    return z.Length > 0 ? 42 : 0; // fertig\n"
                                        "    string s = \"if\"; /* lang\n  noch */ x = 1;\n}"));
        CodeHighlighter highlighter(&doc, CodeLanguage::csharp);
        highlighter.rehighlight();
        using R = CodeHighlighter::Role;
        const auto is = [&](int line, int column, R role) { return colorAt(doc, line, column) == CodeHighlighter::colorOf(role, false); };
        QVERIFY(is(0, 0, R::keyword));        // public
        QVERIFY(is(0, 14, R::type));          // int
        QVERIFY(is(0, 18, R::title));         // Summe
        QVERIFY(is(2, 4, R::keyword));        // return
        QVERIFY(is(2, 27, R::number));        // 42
        QVERIFY(is(2, 37, R::comment));       // // fertig
        QVERIFY(is(3, 16, R::string));        // "if" is a string, not a keyword
        QVERIFY(is(3, 23, R::comment));       // /* lang
        QVERIFY(is(4, 2, R::comment));        // noch */ on the next line
        QVERIFY(!colorAt(doc, 4, 10).isValid());  // x after the block comment

        highlighter.setLanguage(CodeLanguage::pseudocode);
        QVERIFY(!colorAt(doc, 0, 0).isValid());
        highlighter.setLanguage(CodeLanguage::php);
        highlighter.setDark(true);
        QCOMPARE(colorAt(doc, 2, 37), CodeHighlighter::colorOf(R::comment, true));
    }

    // Long code is coloured only around the lines in view; a block comment opened on a plain
    // line still colours the shown lines it covers, and the band follows the view.
    void coloursOnlyTheBandAroundTheView()
    {
        QStringList lines(1000, QStringLiteral("int a = 1;"));
        lines[590] = QStringLiteral("/* offen");
        lines[605] = QStringLiteral("zu */ int b;");
        QTextDocument doc;
        doc.setPlainText(lines.join(QLatin1Char('\n')));
        CodeHighlighter highlighter(&doc, CodeLanguage::csharp);
        highlighter.rehighlight();
        using R = CodeHighlighter::Role;
        const QColor type = CodeHighlighter::colorOf(R::type, false);
        const QColor comment = CodeHighlighter::colorOf(R::comment, false);
        QCOMPARE(colorAt(doc, 0, 0), type);

        highlighter.showBlocks(800, 810);
        QTRY_VERIFY(!colorAt(doc, 0, 0).isValid());
        QCOMPARE(colorAt(doc, 805, 0), type);
        QCOMPARE(colorAt(doc, 600, 0), comment);  // inside the comment opened on line 590
        QCOMPARE(colorAt(doc, 605, 0), comment);
        QCOMPARE(colorAt(doc, 605, 6), type);      // int after it
        QVERIFY(!colorAt(doc, 590, 0).isValid());  // outside the band

        highlighter.showBlocks(0, 10);
        QTRY_COMPARE(colorAt(doc, 5, 0), type);
        QVERIFY(!colorAt(doc, 805, 0).isValid());
    }
};

VELTARO_TEST_MAIN(TestCodeHighlighter)
#include "tst_code_highlighter.moc"
