/*
 * Builds structogram documents by hand or from JSON and checks them from three sides: reading and
 * lookup in the document, the editor's numbering, insertion, deletion and undo, and the page the
 * PDF export draws. The editor gets its document through setDocument, and its results are judged
 * by block ids, texts and undo counts. For the PDF, the page is read back and each text is turned
 * into a rectangle, so that positions can be compared. Each test makes its own documents and
 * editor, so no state passes between them.
 */
#include "support/test_main.h"

#include "diagram_pdf_test_util.h"
#include "modules/diagramme/models/struktogramm_editor.h"
#include "modules/diagramme/services/struktogramm_pdf.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Keeps the key order of the text, which the round trip through dump() relies on. Malformed JSON
// already fails in parse, with the library's own exception and not a DiagramFormatError.
StruktogrammDocument read(const std::string &text)
{
    return StruktogrammDocument::fromJson(ordered_json::parse(text));
}

StruktoBlock statement(const char *id, const char *text = "x")
{
    return {QString::fromLatin1(id), StruktoBlockKind::statement, QString::fromUtf8(text)};
}

// The exported page of a document, read back with Qt PDF.
std::unique_ptr<QPdfDocument> exported(const StruktogrammDocument &doc, const QString &language, QTemporaryDir &dir)
{
    return pdftest::readBack(struktogrammPdf(doc, language), dir, doc.title);
}

// The page's text without line breaks and blanks (the reader breaks runs of glyphs apart),
// with each kept character's index in the page's own text.
QString pageText(QPdfDocument &pdf, QList<int> *indices = nullptr)
{
    const QString all = pdf.getAllText(0).text();
    QString out;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i] == u'\r' || all[i] == u'\n' || all[i] == u' ')
            continue;
        out += all[i];
        // Both lists grow in step, so the k-th kept character stands at indices[k] of the page's
        // own text: "a b" gives "ab" with 0 and 2.
        if (indices)
            indices->append(i);
    }
    return out;
}

// Where a text stands on the page; an empty rectangle when it is not there.
QRectF where(QPdfDocument &pdf, QString text)
{
    // The page text is searched without blanks, so the wanted text must lose its own or "Milch
    // da?" would never match. Only the first occurrence counts; callers need texts that appear
    // once.
    text.remove(u' ');
    QList<int> indices;
    const qsizetype at = pageText(pdf, &indices).indexOf(text);
    if (at < 0)
        return {};
    const int first = indices[at];
    const int last = indices[at + text.size() - 1];
    // The length is measured in the page's own text, skipped characters included. With one blank
    // on the page, "Milch da?" has 8 kept characters but spans 9, and a count of 8 would cut off
    // the last glyph.
    return pdf.getSelectionAtIndex(0, first, last - first + 1).boundingRectangle();
}

} // namespace

// The structogram document, its editor core and its PDF drawing.
class TestStruktogramm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A lookup on a const document reads: a copy sharing its nested lists keeps sharing them,
    // while a write through the writing lookup leaves the copy as it was.
    void lookupsReadWithoutCopying()
    {
        const StruktoBlock inner(QStringLiteral("s_2"), StruktoBlockKind::statement, QStringLiteral("x = 1"));
        StruktogrammDocument doc(QStringLiteral("T"), {StruktoBlock(QStringLiteral("s_1"), StruktoBlockKind::whileLoop,
                                                                    QStringLiteral("x < 3"), {}, {}, {inner})});
        StruktogrammDocument copy = doc;
        // The const reference selects the reading lookup. Called on copy itself, findById would be
        // the writing one, which the last step of this test uses.
        const StruktogrammDocument &shown = copy;
        QVERIFY(shown.findById(QStringLiteral("s_2")));
        QCOMPARE(copy.root.constData(), doc.root.constData());
        // The non-const first() detaches the root list, so the root pointers have to be compared
        // before this line. The detached blocks still share their loopBody, which is what is
        // compared here.
        QCOMPARE(copy.root.first().loopBody.constData(), doc.root.first().loopBody.constData());
        copy.findById(QStringLiteral("s_2"))->text = QStringLiteral("x = 2");
        QCOMPARE(doc.findById(QStringLiteral("s_2"))->text, QStringLiteral("x = 1"));
    }

    void defaultsAndReading()
    {
        const StruktogrammDocument made;
        QCOMPARE(made.title, QStringLiteral("Struktogramm"));
        QCOMPARE(made.root, (QList<StruktoBlock>{statement("s_1", "Start")}));
        // Reading adds no starter block: a missing title falls back to the default, but a missing
        // root stays empty, unlike the default-constructed document with its one "Start" block.
        const StruktogrammDocument empty = read("{}");
        QCOMPARE(empty.title, QStringLiteral("Struktogramm"));
        QVERIFY(empty.root.isEmpty());
        // An unknown kind reads as a statement that keeps its lists; envelope keys are dropped.
        const std::string text =
            R"({"title":"T","root":[{"id":"a","kind":"statement","text":"","thenBody":[],"elseBody":[],)"
            R"("loopBody":[{"id":"b","kind":"forLoop","text":"f","thenBody":[],"elseBody":[],"loopBody":[]}]}]})";
        // substr(1) drops the opening brace so that the envelope keys can be put in front of the
        // same object. Comparing the dump as text also pins the order of the keys and that empty
        // lists are written out.
        QCOMPARE(read(R"({"_velId":"T","_velKind":"velSTRUKT",)" + text.substr(1)).toJson().dump(), text);
        // Three kinds of leniency in one input: the unknown kind "loop" becomes a statement, the 1
        // in loopBody is skipped because it is no block, and the block "b" without a text gets an
        // empty one.
        const StruktogrammDocument odd = read(R"({"root":[{"id":"a","kind":"loop","loopBody":[1,{"id":"b"}]}]})");
        QCOMPARE(odd.root[0].kind, StruktoBlockKind::statement);
        QCOMPARE(odd.root[0].loopBody.size(), 1);
        QCOMPARE(odd.root[0].loopBody[0].text, QString());
    }

    // Each row is well-formed JSON, so the failure has to come from reading the document and not
    // from the parser. A missing text is accepted elsewhere, but a text of the wrong type is not.
    void wrongShapesFailTheRead_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("id missing") << R"({"root":[{"kind":"statement"}]})";
        QTest::newRow("id a number") << R"({"root":[{"id":1}]})";
        QTest::newRow("text a number") << R"({"root":[{"id":"a","text":2}]})";
        QTest::newRow("body an object") << R"({"root":[{"id":"a","thenBody":{}}]})";
        QTest::newRow("root a text") << R"({"root":"x"})";
        QTest::newRow("title a list") << R"({"title":[]})";
        // Starts with one plain block and wraps it in 50 loops, one per pass, so the chain under
        // root is 51 blocks long.
        QString deep = QStringLiteral(R"({"id":"x"})");
        for (int i = 0; i < 50; ++i)
            deep = QStringLiteral(R"({"id":"x","kind":"whileLoop","loopBody":[%1]})").arg(deep);
        QTest::newRow("nested 50 deep") << QStringLiteral(R"({"root":[%1]})").arg(deep);
    }
    void wrongShapesFailTheRead()
    {
        QFETCH(QString, json);
        // Passes only for this exception type; a JSON library error escaping from the read would
        // fail the row.
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, read(json.toStdString()));
    }

    void idsAreListedInPreOrderAndSearchedAsTheyAreDefined()
    {
        // create() derives the ids of the child blocks from the parent's: s_2 gets s_2_t for the
        // then side and s_2_e for the else side.
        StruktogrammDocument doc(QStringLiteral("T"), {StruktoBlock::create(StruktoBlockKind::ifElse, QStringLiteral("s_2")),
                                                       statement("s_3")});
        QCOMPARE(doc.allIds(), (QStringList{"s_2", "s_2_t", "s_2_e", "s_3"}));
        QCOMPARE(doc.root[0].thenBody[0].text, QStringLiteral("Dann"));
        QCOMPARE(doc.root[0].elseBody[0].text, QStringLiteral("Sonst"));

        // Two blocks share an id: one at the top after a loop, one inside that loop.
        StruktoBlock loop = StruktoBlock::create(StruktoBlockKind::whileLoop, QStringLiteral("s_4"));
        loop.loopBody.append(statement("dup", "inner"));
        StruktogrammDocument shared(QStringLiteral("T"), {loop, statement("dup", "outer")});
        // The search enters the loop's body before it goes on to the next block at the top, so it
        // meets "inner" first.
        QCOMPARE(shared.findById(QStringLiteral("dup"))->text, QStringLiteral("inner"));
        // Removal looks through the blocks of a list before it enters their bodies, so it takes
        // "outer", not the block findById returned. The loop keeps both children, s_4_b and the
        // inner "dup".
        QVERIFY(shared.removeById(QStringLiteral("dup")));
        QCOMPARE(shared.root.size(), 1);
        QCOMPARE(shared.root[0].loopBody.size(), 2);
        QVERIFY(!shared.removeById(QStringLiteral("nope")));
        QVERIFY(!shared.findById(QStringLiteral("nope")));

        // A branch goes with its children; a deep block leaves its parents and siblings.
        QVERIFY(doc.removeById(QStringLiteral("s_2")));
        QCOMPARE(doc.allIds(), QStringList{"s_3"});
        QVERIFY(shared.removeById(QStringLiteral("s_4_b")));
        QCOMPARE(shared.allIds(), (QStringList{"s_4", "dup"}));
    }

    void newBlocksAndNumbering()
    {
        StruktogrammEditor editor;
        // A document made from a title alone still holds the starter block s_1, so the first added
        // block becomes s_2 and stands at root[1].
        editor.setDocument(StruktogrammDocument(QStringLiteral("Nassi–Shneiderman chart")));
        QCOMPARE(editor.addRoot(StruktoBlockKind::ifElse, QStringLiteral("en")), std::optional(QStringLiteral("s_2")));
        // Refers into the editor's own list, so it is read only before the next addRoot changes
        // that list.
        const StruktoBlock &branch = editor.document().root[1];
        QCOMPARE(branch.text, QStringLiteral("Condition?"));
        // The branch blocks carry the German words for "en" as well; only the condition follows
        // the language. A loop's body block does follow it, as "Body" below shows.
        QCOMPARE(branch.thenBody[0].text, QStringLiteral("Dann"));
        QCOMPARE(branch.elseBody[0].text, QStringLiteral("Sonst"));
        editor.addRoot(StruktoBlockKind::whileLoop, QStringLiteral("en"));
        QCOMPARE(editor.document().root[2].text, QStringLiteral("while condition"));
        QCOMPARE(editor.document().root[2].loopBody[0].text, QStringLiteral("Body"));
        QCOMPARE(editor.document().root[2].loopBody[0].id, QStringLiteral("s_3_b"));
        QVERIFY(!editor.selectedId());

        StruktoBlock seven = statement("s_7");
        // An id with a suffix takes no part in the numbering. Were s_99_b counted, the next block
        // would be s_100; the highest plain id is s_7, so it is s_8.
        seven.loopBody.append(statement("s_99_b"));
        editor.setDocument(StruktogrammDocument(QStringLiteral("T"), {seven}));
        const auto id = editor.addRoot(StruktoBlockKind::ifElse, QStringLiteral("de"));
        QCOMPARE(id, std::optional(QStringLiteral("s_8")));
        QCOMPARE(editor.document().root[1].thenBody[0].id, QStringLiteral("s_8_t"));
        QCOMPARE(editor.document().root[1].elseBody[0].id, QStringLiteral("s_8_e"));
        // Undo frees the number for the next block.
        QVERIFY(editor.undo());
        QCOMPARE(editor.addRoot(StruktoBlockKind::statement, QStringLiteral("es")), std::optional(QStringLiteral("s_8")));
        QCOMPARE(editor.document().root[1].text, QStringLiteral("Proceso"));
    }

    void blocksGoIntoTheSequenceTheyAreDroppedOn()
    {
        StruktogrammEditor editor;
        editor.setDocument(StruktogrammDocument());
        editor.addRoot(StruktoBlockKind::doWhile, QStringLiteral("de"));
        // A key names a sequence as block id, bar and part, here the body of the do-while loop
        // s_2.
        const auto body = StruktoSequenceRef::fromKey(QStringLiteral("s_2|body"));
        QVERIFY(body);
        QCOMPARE(body->key(), QStringLiteral("s_2|body"));
        QVERIFY(editor.addInto(*body, StruktoBlockKind::ifElse, QStringLiteral("de")));
        QVERIFY(editor.addInto(*StruktoSequenceRef::fromKey(QStringLiteral("s_3|else")), StruktoBlockKind::statement,
                               QStringLiteral("de")));
        QCOMPARE(editor.document().root.size(), 2);
        // The ifElse lands behind s_2_b in the loop body and the statement behind s_3_e in its
        // else side. The numbers go on from nested blocks too: s_3 lies inside s_2, and the next
        // id is s_4.
        QCOMPARE(editor.document().allIds(), (QStringList{"s_1", "s_2", "s_2_b", "s_3", "s_3_t", "s_3_e", "s_4"}));
        // The key is well formed, so fromKey yields a reference; addInto refuses it because no
        // block has that id. A key without a bar already fails in fromKey.
        QVERIFY(!editor.addInto(*StruktoSequenceRef::fromKey(QStringLiteral("gone|then")), StruktoBlockKind::statement,
                                QStringLiteral("de")));
        QVERIFY(!StruktoSequenceRef::fromKey(QStringLiteral("s_2")));
        // One step for each successful insertion; neither setDocument nor the refused insertion
        // counts.
        QCOMPARE(editor.history().undoCount(), 3);
    }

    void textAndDeletion()
    {
        StruktogrammEditor editor;
        editor.setDocument(StruktogrammDocument());
        // A blank text is accepted and recorded as an undo step, yet the block keeps its old text.
        // Other texts are trimmed before they are stored.
        QVERIFY(editor.applyText(QStringLiteral("s_1"), QStringLiteral("  ")));
        QCOMPARE(editor.document().root[0].text, QStringLiteral("Start"));
        QCOMPARE(editor.history().undoCount(), 1);
        QVERIFY(editor.applyText(QStringLiteral("s_1"), QStringLiteral(" a := 1 ")));
        QCOMPARE(editor.document().root[0].text, QStringLiteral("a := 1"));

        QCOMPARE(editor.deleteSelected(), StruktogrammEditor::DeleteResult::nothing);
        editor.select(QStringLiteral("s_1"));
        // The only block of the document cannot be deleted, and the refusal leaves no undo step.
        QCOMPARE(editor.deleteSelected(), StruktogrammEditor::DeleteResult::lastBlockKept);
        QCOMPARE(editor.history().undoCount(), 2);

        editor.setDocument(StruktogrammDocument(QStringLiteral("T"), {StruktoBlock::create(StruktoBlockKind::forLoop, QStringLiteral("s_2"))}));
        // A nested list may become empty, unlike the document itself: the loop loses its only body
        // block and stays.
        editor.select(QStringLiteral("s_2_b"));
        QCOMPARE(editor.deleteSelected(), StruktogrammEditor::DeleteResult::deleted);
        QVERIFY(editor.document().root[0].loopBody.isEmpty());
        QVERIFY(!editor.selectedId());
        // s_2 exists before and after the undo, so the selection goes because undo clears it, not
        // because its block vanished.
        editor.select(QStringLiteral("s_2"));
        QVERIFY(editor.undo());
        QCOMPARE(editor.document().root[0].loopBody.size(), 1);
        QVERIFY(!editor.selectedId());
        QVERIFY(editor.redo());
        QVERIFY(editor.document().root[0].loopBody.isEmpty());
    }

    void thePdfDrawsLoopsIndentedAndBranchWordsInTheLanguage()
    {
        QTemporaryDir dir;
        StruktoBlock repeat(QStringLiteral("r"), StruktoBlockKind::doWhile, QStringLiteral("bis fertig"),
                            {}, {}, {statement("b1", "Kaffee kochen")});
        StruktoBlock loop(QStringLiteral("w"), StruktoBlockKind::whileLoop, QStringLiteral("solange Durst"),
                          {}, {}, {statement("b2", "Tasse trinken")});
        StruktoBlock branch(QStringLiteral("i"), StruktoBlockKind::ifElse, QStringLiteral("Milch da?"),
                            {statement("t", "Milch nehmen")}, {});
        const StruktogrammDocument doc(QStringLiteral("Kaffee"), {repeat, loop, branch});
        auto pdf = exported(doc, QStringLiteral("es"), dir);
        QVERIFY(pdf);
        // With the variable set, the page is also saved as an image for viewing; the checks do not
        // depend on it.
        if (const QString shots = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR"); !shots.isEmpty())
            pdf->render(0, QSize(1190, 842)).save(shots + QStringLiteral("/struktogramm-pdf.png"));
        const QString all = pageText(*pdf);
        QVERIFY(all.contains(QStringLiteral("Struktogramm(Nassi-Shneiderman)")));
        // The two branch words stand next to each other once blanks are removed. The heading
        // checked above stays German although the language is Spanish.
        QVERIFY(all.contains(QStringLiteral("síno")));
        QVERIFY(!all.contains(QStringLiteral("nein")));

        const QRectF body = where(*pdf, QStringLiteral("Kaffee kochen"));
        const QRectF foot = where(*pdf, QStringLiteral("bis fertig"));
        const QRectF head = where(*pdf, QStringLiteral("solange Durst"));
        const QRectF inner = where(*pdf, QStringLiteral("Tasse trinken"));
        // Has to come before the comparisons: a text that was not found gives a rectangle of
        // zeros, and a missing body with bottom 0 would pass as lying above the condition.
        QVERIFY(!body.isEmpty() && !foot.isEmpty() && !head.isEmpty() && !inner.isEmpty());
        // The do-while body above its condition, the while body below its head; both by 14 pt.
        QVERIFY(body.bottom() < foot.top());
        QVERIFY(head.bottom() < inner.top());
        // Page coordinates grow downwards and to the right, so a positive difference means
        // indented. The tolerance allows for left edges that are not reported at exactly 14 pt.
        QVERIFY(qAbs(body.left() - foot.left() - 14) < 1.5);
        QVERIFY(qAbs(inner.left() - head.left() - 14) < 1.5);
        // The condition heads the branch; its yes side lies below it on the left.
        const QRectF condition = where(*pdf, QStringLiteral("Milch da?"));
        const QRectF yes = where(*pdf, QStringLiteral("Milch nehmen"));
        QVERIFY(condition.bottom() < yes.top() && yes.left() < condition.left());
    }
};

VELTARO_TEST_MAIN(TestStruktogramm)
#include "tst_struktogramm.moc"
