/*
 * Writes class diagrams to PDF, loads the result back and checks its text and rendered pixels.
 * readBack() hands over both the loaded page and the area the drawing was given. The tests combine
 * that area, the page margin and the mapping of classDiagramPdfFrame() to find where a point of
 * the diagram must appear on the page.
 */
#include "support/test_main.h"

#include "modules/diagramme/services/class_diagram_pdf.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestClassDiagramPdf : public QObject {
    Q_OBJECT

    static bool blueNear(const QImage &image, QPointF at)
    {
        // Searches the 5 x 5 pixels around the point, which allows for rounding and soft line
        // edges. The point must lie at least two pixels inside the image.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
                // Greys, black and white have equal channels and never pass, so text and
                // background cannot be mistaken for the border.
                if (c.blue() - c.red() > 60 && c.blue() > c.green() + 20)
                    return true;
            }
        return false;
    }

    // The document's page written to a file in dir and loaded into pdf; area: where the page
    // put the drawing.
    static bool readBack(const ClassDiagramDocument &doc, const QString &title, const QTemporaryDir &dir,
                         QPdfDocument &pdf, QRectF &area)
    {
        const auto content = buildClassDiagramPdf(doc);
        const QByteArray bytes = DiagramPdfExporter::buildLandscapeDiagram(
            [&](QPainter &p, const QRectF &a) {
                // The area is known only while the page is being drawn, so this wrapper notes it
                // before passing the call on to the real content.
                area = a;
                content(p, a);
            },
            title);
        QFile file(dir.filePath(QStringLiteral("out.pdf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        // Closing writes out buffered bytes, which must be in the file before the PDF is loaded by
        // name. The callers declare dir before pdf, so pdf is destroyed first and the directory
        // outlasts it.
        file.close();
        return pdf.load(file.fileName()) == QPdfDocument::Error::None;
    }

private Q_SLOTS:
    void oneClassIsScaledIntoTheBox()
    {
        ClassDiagramDocument doc;
        doc.classes.append(UmlClass(QStringLiteral("c_1"), QStringLiteral("Konto"), QPointF(100, 100), false, false,
                                    std::nullopt, 200, 80));
        const QSizeF size = doc.classes[0].size();
        QCOMPARE(size, QSizeF(200, 80));
        const auto frame = classDiagramPdfFrame(doc);
        // The frame must exist before the checks below dereference it.
        QVERIFY(frame);
        // 272 x 152 diagram units, enlarged to the width or height limit, whichever comes first.
        const double scale = std::min(740.0 / 272, 430.0 / 152);
        // The width limit decides here: 740 / 272 is about 2.72 and 430 / 152 about 2.83. The 272
        // is the box width of 200 plus 36 on both sides, the 152 likewise 80 plus 72.
        QCOMPARE(frame->scale, scale);
        QCOMPARE(frame->size, QSizeF(272 * scale, 152 * scale));
        QCOMPARE(frame->map(QPointF(100, 100)), QPointF(36 * scale, 36 * scale));

        QRectF area;
        QTemporaryDir dir;
        QPdfDocument pdf;
        QVERIFY(readBack(doc, QStringLiteral("Bank"), dir, pdf, area));
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.getAllText(0).text();
        // The class was given no member list, yet "id" must appear beside its name. On failure the
        // page's whole text is printed.
        QVERIFY2(text.contains(QStringLiteral("Konto")) && text.contains(QStringLiteral("id")), qPrintable(text));
        // The box's blue border stands where the frame maps the class, from the page margin (28).
        const QImage image = pdf.render(0, pdf.pagePointSize(0).toSize());
        // The page is rendered at one pixel per point, so page coordinates can be used directly as
        // pixel positions.
        const QPointF origin(28 + area.left(), 28 + area.top());
        const QPointF corner = origin + QPointF(36 * scale, 36 * scale);
        // The scaled box is about 544 x 218, so an offset of 100 still lies on its top and left
        // edges. The third probe is the middle of the right edge, the last one a spot 10 outside
        // the left edge.
        QVERIFY(blueNear(image, corner + QPointF(100, 0)));
        QVERIFY(blueNear(image, corner + QPointF(0, 100)));
        QVERIFY(blueNear(image, corner + QPointF(200 * scale, 40 * scale)));
        QVERIFY(!blueNear(image, corner + QPointF(-10, 100)));
    }

    // Two lines meeting one side of a class leave it apart on the page as on the board (both
    // through the relation's path), not from the side's middle.
    void linesMeetingOneSideLeaveItApart()
    {
        ClassDiagramDocument doc;
        for (const auto &[id, at] : {std::pair("a", QPointF(200, 300)), {"left", QPointF(0, 0)}, {"right", QPointF(400, 0)}})
            doc.classes.append(UmlClass(QString::fromLatin1(id), QStringLiteral("K"), at, false, false, std::nullopt, 200, 80));
        for (const char *other : {"left", "right"}) {
            ClassRelation r;
            // The relation's id doubles as the id of the class it leads to, which is why toId is
            // copied from it below.
            r.id = QString::fromLatin1(other);
            r.fromId = QStringLiteral("a");
            r.toId = r.id;
            r.fromSide = ClassPortSide::n;
            r.toSide = ClassPortSide::s;
            doc.relations.append(r);
        }
        // Must run before the page is written and the paths are read, as both take the ports from
        // doc. The top side of "a" runs from 200 to 400, so the two lines are expected at its
        // quarter points, 250 and 350.
        spreadClassRelationPorts(doc);
        QRectF area;
        QTemporaryDir dir;
        QPdfDocument pdf;
        QVERIFY(readBack(doc, QStringLiteral("K"), dir, pdf, area));
        const double zoom = 4;
        const QImage image = pdf.render(0, (pdf.pagePointSize(0) * zoom).toSize());
        const auto frame = classDiagramPdfFrame(doc);
        const auto darkNear = [&](QPointF board) {
            // Board point to page point through the frame and the area's offset, then to pixels by
            // the zoom.
            const QPointF at = (QPointF(28 + area.left(), 28 + area.top()) + frame->map(board)) * zoom;
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = image.pixelColor(at.toPoint() + QPoint(dx, 0));
                // The alpha test keeps unpainted, transparent pixels from counting as dark.
                if (c.alpha() > 128 && c.lightness() < 160)
                    return true;
            }
            return false;
        };
        // 10 above the top, on the straight lines from (250, 300) and (350, 300).
        for (const ClassRelation &r : std::as_const(doc.relations)) {
            // pointAt() takes a fraction of the length, so 10 / length gives the point 10 units
            // along the first segment.
            const QList<QPointF> path = classRelationPath(doc, r);
            QVERIFY(path.first().x() == 250 || path.first().x() == 350);
            QVERIFY2(darkNear(QLineF(path.first(), path[1]).pointAt(10 / QLineF(path.first(), path[1]).length())),
                     qPrintable(r.id));
        }
        QVERIFY(!darkNear(QPointF(300, 290)));
    }

    void emptyDiagramSaysSo()
    {
        // Without classes there is no frame to map through, but the export must still give a
        // loadable PDF with a placeholder text.
        QVERIFY(!classDiagramPdfFrame(ClassDiagramDocument()));
        const QByteArray bytes = DiagramPdfExporter::buildLandscapeDiagram(buildClassDiagramPdf({}), QStringLiteral("X"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("e.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QPdfDocument pdf;
        QCOMPARE(pdf.load(file.fileName()), QPdfDocument::Error::None);
        QVERIFY(pdf.getAllText(0).text().contains(QStringLiteral("(leer)")));
    }
};

VELTARO_TEST_MAIN(TestClassDiagramPdf)
#include "tst_class_diagram_pdf.moc"
