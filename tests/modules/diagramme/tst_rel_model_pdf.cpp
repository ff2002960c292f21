/*
 * Builds relational models in memory, renders their listing to PDF and checks the text extracted
 * from the finished pages. The short listings go through pageText(), which accepts one-page
 * documents alone, and then through squeezed(), so the expected strings hold no spaces. The long
 * listing uses the shared pdftest helpers instead, because it has to span several pages and needs
 * the page count as well as the words. The tests share no state; each one fills its own document.
 */
#include "support/test_main.h"

#include "diagram_pdf_test_util.h"
#include "modules/diagramme/services/rel_model_pdf.h"

#include <QFile>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The relational editor's PDF listing, read back from the written page.
class TestRelModelPdf : public QObject {
    Q_OBJECT

    static QString pageText(const RelModelDocument &doc, const QString &language)
    {
        const QByteArray bytes =
            DiagramPdfExporter::buildLandscapeDiagram(buildRelModelListingPdf(doc, language), doc.title);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("listing.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        // QFile buffers what is written, so the file has to be closed before QPdfDocument opens it
        // by path; otherwise the reader could meet a truncated PDF.
        file.close();
        QPdfDocument pdf;
        // A file that does not load and a listing that spills onto a second page both end as an
        // empty string. The callers therefore see such a failure as missing text, not as an error
        // of its own.
        if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() != 1)
            return {};
        return pdf.getAllText(0).text();
    }

    // Text extraction may break lines or drop spaces differently: compare without white space.
    static QString squeezed(QString text)
    {
        // Expected strings are compared against this form, so they must be written without blanks
        // too: the heading "Foreign keys" is looked for as "Foreignkeys".
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }

private Q_SLOTS:
    void listsTablesWithMarksAndTheForeignKeys()
    {
        RelModelDocument doc;
        doc.title = QStringLiteral("Shop");
        doc.tables.append(RelTable(QStringLiteral("t_1"), QStringLiteral("Kunde"), QPointF(),
                                   QList<RelColumn>{{QStringLiteral("id"), QStringLiteral("INTEGER"), true, false},
                                                    {QStringLiteral("name"), QStringLiteral("VARCHAR(50)"), false, false}}));
        // Between them the two tables cover the key marks: the flags true/false give PK, true/true
        // give PK/FK, false/true give FK, and false/false leaves a plain column.
        doc.tables.append(RelTable(QStringLiteral("t_2"), QStringLiteral("Bestellung"), QPointF(300, 0),
                                   QList<RelColumn>{{QStringLiteral("nr"), QStringLiteral("INTEGER"), true, true},
                                                    {QStringLiteral("kunde_id"), QStringLiteral("INTEGER"), false, true}}));
        RelForeignKey fk;
        fk.id = QStringLiteral("fk_1");
        fk.fromTableId = QStringLiteral("t_2");
        fk.toTableId = QStringLiteral("t_1");
        fk.fromColumn = QStringLiteral("kunde_id");
        fk.toColumn = QStringLiteral("id");
        doc.foreignKeys.append(fk);
        // The copy keeps its valid start, Bestellung.kunde_id, but points to a table id that is
        // not in the document and names no target column. It must still be listed, with a question
        // mark for each unknown half: "Bestellung.kunde_id→?.?".
        RelForeignKey dangling = fk;
        dangling.toTableId = QStringLiteral("gone");
        dangling.toColumn.clear();
        doc.foreignKeys.append(dangling);

        const QString text = squeezed(pageText(doc, QStringLiteral("de")));
        for (const char *part : {"Shop", "Tabelle", "Kunde", "PKid", "nameVARCHAR(50)", "PK/FKnr", "FKkunde_id",
                                 "Fremdschlüssel", "Bestellung.kunde_id→Kunde.id", "Bestellung.kunde_id→?.?"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(QString::fromUtf8(part) + u'\n' + text));
        // This negative check would also pass on the empty string that a failed read gives; it
        // means something because the loop above has already found the expected texts.
        QVERIFY(!text.contains(QStringLiteral("(keine)")));

        const QString english = squeezed(pageText(doc, QStringLiteral("en")));
        QVERIFY2(english.contains(QStringLiteral("Table")) && english.contains(QStringLiteral("Foreignkeys")),
                 qPrintable(english));
    }

    void withoutForeignKeysSaysNone()
    {
        RelModelDocument doc;
        doc.tables.append(RelTable(QStringLiteral("t_1"), QStringLiteral("Raum"), QPointF()));
        const QString text = squeezed(pageText(doc, QStringLiteral("es")));
        QVERIFY2(text.contains(QStringLiteral("Tabla")) && text.contains(QStringLiteral("Clavesforáneas"))
                     && text.contains(QStringLiteral("(keine)")),
                 qPrintable(text));
    }

    // A listing longer than a page goes on over further pages: every table card with its
    // columns and every foreign key is printed once, none cut at the page's foot.
    void aLongListingGoesOnOverMorePages()
    {
        RelModelDocument doc;
        doc.title = QStringLiteral("Gross");
        for (int i = 1; i <= 150; ++i)
            doc.tables.append(RelTable(QStringLiteral("t_%1").arg(i), QStringLiteral("Tabelle%1").arg(i), QPointF(),
                                       QList<RelColumn>{{QStringLiteral("id"), QStringLiteral("INTEGER"), true},
                                                        {QStringLiteral("spalte%1").arg(i), QStringLiteral("TEXT")},
                                                        {QStringLiteral("ref%1").arg(i), QStringLiteral("INTEGER"), false, true}}));
        for (int i = 1; i <= 200; ++i) {
            RelForeignKey fk;
            fk.id = QStringLiteral("fk_%1").arg(i);
            // The remainder keeps both ends within t_1 to t_150, so each key finds its tables: i =
            // 1 joins t_2 to t_8, i = 150 joins t_1 to t_1, and i = 200 joins t_51 to t_51.
            fk.fromTableId = QStringLiteral("t_%1").arg(i % 150 + 1);
            fk.toTableId = QStringLiteral("t_%1").arg((i * 7) % 150 + 1);
            // No table has a column of this name, so the word can come from the key's own row
            // alone and can be counted there.
            fk.fromColumn = QStringLiteral("schluessel%1").arg(i);
            fk.toColumn = QStringLiteral("id");
            doc.foreignKeys.append(fk);
        }
        // Declared before the PDF, so the folder is removed only after the document object is
        // gone.
        QTemporaryDir dir;
        auto pdf = pdftest::readBack(buildRelModelListingPdf(doc, QStringLiteral("de")), dir, doc.title);
        QVERIFY(pdf);
        QVERIFY2(pdf->pageCount() >= 4, qPrintable(QString::number(pdf->pageCount())));
        const QString text = pdftest::allText(*pdf);
        // The word boundaries keep "spalte1" from being counted inside "spalte10" or "spalte150".
        // Asking for exactly one hit catches a row that was lost at a page break as well as one
        // printed on both pages.
        const auto once = [&](const QString &word) {
            return text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))) == 1;
        };
        for (int i = 1; i <= 150; ++i)
            QVERIFY2(once(QStringLiteral("spalte%1").arg(i)) && once(QStringLiteral("ref%1").arg(i)),
                     qPrintable(QString::number(i)));
        for (int i = 1; i <= 200; ++i)
            QVERIFY2(once(QStringLiteral("schluessel%1").arg(i)), qPrintable(QString::number(i)));
        // The keys' heading belongs to the start of their section and is not repeated when the
        // keys run on over a page break.
        QCOMPARE(text.count(QStringLiteral("Fremdschlüssel")), 1);
        // Further pages start at their top, without the title block.
        QVERIFY(!pdf->getAllText(1).text().contains(QStringLiteral("Gross")));
    }
};

VELTARO_TEST_MAIN(TestRelModelPdf)
#include "tst_rel_model_pdf.moc"
