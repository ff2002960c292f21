#include "support/test_main.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "support/test_support.h"
#include "utils/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <stdexcept>

namespace {

// What one PDF gives when read. The defaults double as the result for a file that does not load:
// no pages, empty texts and a null image.
struct ReadBack {
    int pages = 0;
    QSizeF size;
    QString text;
    QString title;
    QImage image;
};

// Size, text and image come from the first page only; the page count tells whether there are more.
ReadBack readBack(const QString &path)
{
    QPdfDocument doc;
    ReadBack out;
    if (doc.load(path) != QPdfDocument::Error::None)
        return out;
    out.pages = doc.pageCount();
    out.size = doc.pagePointSize(0);
    out.text = doc.getAllText(0).text();
    out.title = doc.metaData(QPdfDocument::MetaDataField::Title).toString();
    // The page size in points serves as the image size in pixels, so one pixel is one point
    // (rounded) and image positions can be given in page coordinates.
    out.image = doc.render(0, out.size.toSize());
    return out;
}

// Each call in the same folder overwrites the same file, so a document must be read back before
// the next is written. The QFile closes on return, which flushes the bytes before a reader opens
// the path. The path is valid as long as the caller's QTemporaryDir lives.
QString writeTemp(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Looks for one pixel near the colour, each channel less than 24 away, since smoothed glyph edges
// and rendering rarely give the exact value. For the accent colour (0, 145, 252) this accepts red
// up to 23, green 122 to 168 and blue from 229, which leaves out the white of the page. The band
// has to lie within the image.
bool hasColourIn(const QImage &image, const QRect &band, QColor colour)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= here:
    // a band of QRect(28, 28, 120, 24) covers x 28 to 147 and y 28 to 51.
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24
                && std::abs(c.blue() - colour.blue()) < 24)
                return true;
        }
    }
    return false;
}

} // namespace

// The diagram export: the A4 landscape frame read back with Qt PDF, the file in the downloads
// folder, and what the screen is told when opening or building fails.
class TestDiagramPdfExporter : public QObject {
    Q_OBJECT

    QStringList m_opened;
    bool m_viewerWorks = true;

private Q_SLOTS:
    // QTest calls this before every test function and every table row, so neither recorded paths
    // nor a viewer set to fail carry over.
    void init()
    {
        m_opened.clear();
        m_viewerWorks = true;
        DiagramPdfExporter::setViewerForTests([this](const QString &path) {
            m_opened.append(path);
            return m_viewerWorks;
        });
    }
    // The installed function captures this object, so it is taken out after the last test while
    // the object still exists.
    void cleanupTestCase() { DiagramPdfExporter::setViewerForTests({}); }

    void frameHoldsTitleSubtitleAndContent()
    {
        QRectF area;
        // The painter callback runs before the call returns, so the captured area is filled in by
        // the time it is checked.
        const QByteArray bytes = DiagramPdfExporter::buildLandscapeDiagram(
            [&area](QPainter &painter, const QRectF &a) {
                area = a;
                painter.drawText(a.topLeft() + QPointF(0, 20), QStringLiteral("Konto"));
            },
            QStringLiteral("Bank"));
        QTemporaryDir dir;
        const ReadBack pdf = readBack(writeTemp(dir, bytes));
        QCOMPARE(pdf.pages, 1);
        // A4 landscape is 297 x 210 mm; at 72 points per 25.4 mm that is 841.89 x 595.28. Half a
        // point of tolerance allows for rounding of the page size.
        QVERIFY2(std::abs(pdf.size.width() - 841.89) < 0.5 && std::abs(pdf.size.height() - 595.28) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(pdf.size.width()).arg(pdf.size.height())));
        QCOMPARE(pdf.title, QStringLiteral("Bank"));
        QVERIFY2(pdf.text.contains(QStringLiteral("Bank")), qPrintable(pdf.text));
        QVERIFY2(pdf.text.contains(QStringLiteral("Exportiert mit Veltaro · Diagramme")), qPrintable(pdf.text));
        QVERIFY2(pdf.text.contains(QStringLiteral("Konto")), qPrintable(pdf.text));
        // The content gets the whole width inside the margins, below title, subtitle and divider.
        QCOMPARE(area.left(), 0.0);
        // The margins take 28 points on each side, leaving 785.89. As the area starts at 0, its
        // coordinates count from the margin and not from the edge of the paper, and the bottom is
        // likewise 595.28 - 56 = 539.28.
        QVERIFY(std::abs(area.width() - (841.89 - 56)) < 0.5);
        QVERIFY(std::abs(area.bottom() - (595.28 - 56)) < 0.5);
        // The sum is 55, so the content has to start between 55 and 80 points below the top
        // margin.
        QVERIFY2(area.top() > 18 + 4 + 9 + 12 + 12 && area.top() < 80, qPrintable(QString::number(area.top())));
        // The title is drawn in the accent colour, inside the top margin's band.
        QVERIFY(hasColourIn(pdf.image, QRect(28, 28, 120, 24), QColor(0x00, 0x91, 0xFC)));

        // An empty title keeps its line: the content starts at the same height.
        QRectF emptyArea;
        const QByteArray empty = DiagramPdfExporter::buildLandscapeDiagram(
            [&emptyArea](QPainter &, const QRectF &a) { emptyArea = a; }, QString());
        QCOMPARE(emptyArea, area);
        QVERIFY(readBack(writeTemp(dir, empty)).text.contains(QStringLiteral("Exportiert mit Veltaro")));
    }

    // The file goes into the downloads folder under the kind's name; a later export of the kind
    // keeps the earlier file and takes the next number, and the outcome tells whether the viewer
    // could be started.
    void exportWritesAndOpens()
    {
        // Has to outlive both exports, as the second one must find the first file in the same
        // downloads folder.
        TempAppFolders folders;
        const QString downloads = QDir(folders.root()).filePath(QStringLiteral("downloads"));
        const auto painter = [](QPainter &, const QRectF &) {};
        DiagramPdfOutcome first = QCoro::waitFor(
            DiagramPdfExporter::exportLandscapeDiagram(painter, QStringLiteral("klassendiagramm"), QStringLiteral("Bank")));
        QCOMPARE(first.status, DiagramPdfOutcome::Status::opened);
        QCOMPARE(first.path, QDir(downloads).filePath(QStringLiteral("klassendiagramm.pdf")));
        // The viewer was asked once, with the very path that the outcome reports.
        QCOMPARE(m_opened, QStringList{first.path});
        QCOMPARE(first.message.de, QStringLiteral("PDF gespeichert: ") + first.path);
        // This message has the same wording in German and English, while the one for a file that
        // did not open is translated.
        QCOMPARE(first.message.en, first.message.de);

        // The same kind name again, now with a viewer that fails: the file is still written and
        // its path reported, only status and message change.
        m_viewerWorks = false;
        DiagramPdfOutcome second = QCoro::waitFor(
            DiagramPdfExporter::exportLandscapeDiagram(painter, QStringLiteral("klassendiagramm"), QStringLiteral("Zoo")));
        QCOMPARE(second.status, DiagramPdfOutcome::Status::notOpened);
        QCOMPARE(second.path, QDir(downloads).filePath(QStringLiteral("klassendiagramm (2).pdf")));
        // The differing titles show which export each file holds, so the second cannot have
        // replaced the first.
        QCOMPARE(readBack(second.path).title, QStringLiteral("Zoo"));
        QCOMPARE(readBack(first.path).title, QStringLiteral("Bank"));
        QCOMPARE(second.message.de, QStringLiteral("PDF gespeichert, konnte aber nicht geöffnet werden: ") + second.path);
        QCOMPARE(second.message.en, QStringLiteral("PDF saved, but it could not be opened: ") + second.path);
        // Nothing but the two exports: no half-written file is left beside them.
        QCOMPARE(QDir(downloads).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("klassendiagramm (2).pdf"), QStringLiteral("klassendiagramm.pdf")}));
    }

    void newFileNamesNeverReplaceOne_data()
    {
        // An entry of "present" that ends in a slash is made as a folder, the others as files.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("free name") << QStringList{} << "a.pdf" << "a.pdf";
        QTest::newRow("taken name") << QStringList{"a.pdf"} << "a.pdf" << "a (2).pdf";
        // The lowest free number is taken, not the one after the highest: with 3 in use and 2
        // free, the new file gets 2.
        QTest::newRow("gap is filled") << QStringList{"a.pdf", "a (3).pdf"} << "a.pdf" << "a (2).pdf";
        // The number goes before the extension, or at the end of the name where there is none.
        QTest::newRow("no extension") << QStringList{"bericht"} << "bericht" << "bericht (2)";
        QTest::newRow("a folder holds the name") << QStringList{"dir/"} << "dir" << "dir (2)";
    }
    // Files already there hold "old" and the written one "new", so the contents tell whether any
    // of them was touched.
    void newFileNamesNeverReplaceOne()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        for (const QString &p : present) {
            if (p.endsWith(u'/')) {
                QVERIFY(QDir(dir.path()).mkdir(p.chopped(1)));
                continue;
            }
            QFile file(dir.filePath(p));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        QString error;
        const QString path = writeNewFileAtomically(dir.path(), name, "new", &error);
        QCOMPARE(path, dir.filePath(written));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new"));
        for (const QString &p : present) {
            QFile old(dir.filePath(p));
            if (!p.endsWith(u'/') && old.open(QIODevice::ReadOnly))
                QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    // A regular file stands where a parent folder would be needed, so "file/sub" cannot be created
    // whatever rights the user has. A read-only folder would not stop a privileged user.
    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        // Failure shows in two ways: the returned path is empty and the error text is filled.
        QVERIFY(writeNewFileAtomically(dir.filePath(QStringLiteral("file/sub")), QStringLiteral("a.pdf"), "x", &error)
                    .isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void failedBuildIsReportedAndOpensNothing()
    {
        DiagramPdfExporter::DocumentBuilder failing = []() -> QCoro::Task<QByteArray> {
            throw std::runtime_error("kein Speicher");
            // Not reached, but the co_return makes the lambda a coroutine: the exception is then
            // kept in the task and surfaces when the task is awaited, not when the builder is
            // called.
            co_return QByteArray();
        };
        const DiagramPdfOutcome outcome = QCoro::waitFor(DiagramPdfExporter::exportDocument(failing, QStringLiteral("x")));
        QCOMPARE(outcome.status, DiagramPdfOutcome::Status::failed);
        QVERIFY(outcome.path.isEmpty());
        // The text of the exception follows the translated opening unchanged, so "kein Speicher"
        // stays German in the three languages.
        QCOMPARE(outcome.message.de, QStringLiteral("PDF-Export fehlgeschlagen: kein Speicher"));
        QCOMPARE(outcome.message.en, QStringLiteral("PDF export failed: kein Speicher"));
        QCOMPARE(outcome.message.es, QStringLiteral("Error al exportar PDF: kein Speicher"));

        // The same outcome is expected when the drawing callback throws inside the landscape
        // builder instead of the document builder itself.
        const auto throwing = [](QPainter &, const QRectF &) { throw std::runtime_error("Zeichnen"); };
        const DiagramPdfOutcome drawing = QCoro::waitFor(
            DiagramPdfExporter::exportLandscapeDiagram(throwing, QStringLiteral("x"), QStringLiteral("T")));
        QCOMPARE(drawing.status, DiagramPdfOutcome::Status::failed);
        // Covers both failed exports, as the list was last cleared in init().
        QVERIFY(m_opened.isEmpty());
    }

    void pdfFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The check for an extension ignores case and leaves the name as it was typed, so
        // "Bericht.PDF" does not become "Bericht.PDF.pdf".
        QTest::newRow("has the extension, any case") << QStringLiteral("Bericht.PDF") << QStringLiteral("Bericht.PDF");
        QTest::newRow("gets the extension") << QStringLiteral("bericht") << QStringLiteral("bericht.pdf");
        // Both kinds of slash become "_", giving ".._a_b", and then the extension is added. The
        // dots may stay, since without a separator they are just part of a file name.
        QTest::newRow("separators stay in the folder") << QStringLiteral("../a\\b") << QStringLiteral(".._a_b.pdf");
    }
    void pdfFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(DiagramPdfExporter::pdfFileName(name), expected);
    }
};

// Drawing text with QPainter needs fonts and with them a GUI application object, which a guiless
// main would not provide.
VELTARO_TEST_MAIN(TestDiagramPdfExporter)
#include "tst_diagram_pdf_exporter.moc"
