/*
 * Checks the diagram drawings made for a report: first the frame that fits each diagram into its
 * box, then what the page shows. The frame gives the scale and maps board coordinates to the
 * drawing, so most page checks compute a board rectangle, map it and compare it with where the
 * text was found in the written PDF. A frame must be asked for again after its document changes.
 * Setting VELTARO_SCREENSHOT_DIR makes some tests save the page as an image as well.
 */
#include "support/test_main.h"

#include "diagram_pdf_test_util.h"

#include "diagram_scene_test_util.h"

#include "modules/diagramme/services/er_rel_diagram_pdf.h"
#include "modules/diagramme/services/seq_diagram_pdf.h"
#include "modules/diagramme/services/use_case_diagram_pdf.h"
#include "modules/diagramme/utils/diagram_link_routing.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The caller owns the folder, so that it can outlive the returned document. The area is filled
// only for tests that have to turn drawing coordinates into page coordinates.
std::unique_ptr<QPdfDocument> readBack(const DiagramPdfExporter::ContentPainter &content, QTemporaryDir &dir,
                                       QRectF *area = nullptr)
{
    return pdftest::readBack(content, dir, QStringLiteral("Bericht"), area);
}

SeqLifeline lifeline(const QString &id, const QString &name, double x)
{
    SeqLifeline l;
    l.id = id;
    l.name = name;
    l.x = x;
    return l;
}

SeqMessage message(const QString &id, const QString &from, const QString &to, const QString &label, double y)
{
    SeqMessage m;
    m.id = id;
    m.fromId = from;
    m.toId = to;
    m.label = label;
    m.y = y;
    return m;
}

// Takes the default size for the kind, because the frame and the link paths depend on a node's
// size as well as its position.
UcNode ucNode(const QString &id, UcNodeKind kind, const QString &name, QPointF at)
{
    UcNode n;
    n.id = id;
    n.kind = kind;
    n.name = name;
    n.position = at;
    n.size = ucDefaultNodeSize(kind);
    return n;
}

} // namespace

class TestReportDiagramPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sequenceFramesScaleIntoTheReportBox()
    {
        SeqDocument doc;
        // An empty document has no frame at all, so callers have to test the result before using
        // it.
        QVERIFY(!seqDiagramPdfFrame(doc));
        doc.lifelines = {lifeline(QStringLiteral("o_1"), QStringLiteral("A"), 60)};
        doc.lifelines[0].lifeEnd = 50; // the bottom stays at least 120
        auto f = seqDiagramPdfFrame(doc);
        QCOMPARE(f->minX, 10.0);
        QCOMPARE(f->bottom, 120.0);
        // The height is the 120 down to the bottom plus a margin of 16 above and below, 152 in
        // all. Filling the box's 400 with it gives the scale in the next check.
        QCOMPARE(f->size.height() / f->scale, 152.0);
        QCOMPARE(f->scale, 400.0 / 152.0);
        // A wide one is scaled by its width, and its fonts stop at 7 and 6.5 points.
        doc.lifelines << lifeline(QStringLiteral("o_2"), QStringLiteral("B"), 3000);
        f = seqDiagramPdfFrame(doc);
        // The width runs from 60 - 50 = 10 to 3000 + 50 = 3050, plus two margins of 16: 3072. That
        // makes the scale about 0.117, and fonts shrunk by it would be unreadable, hence the lower
        // limits checked next.
        QCOMPARE(f->scale, 360.0 / (3050 - 10 + 32));
        QCOMPARE(f->headFontSize(), 7.0);
        QCOMPARE(f->labelFontSize(), 6.5);
        // The frame's left edge, x = 10, lands just inside the margin, so the margin is scaled
        // along with the drawing.
        QCOMPARE(f->map(QPointF(10, 0)), QPointF(16 * f->scale, 16 * f->scale));
    }

    // Lifelines closer than their labels need, with a loop and an alt: the page prints each
    // fragment's tag and guards and each label where the board has them, no label across a
    // life line.
    void sequenceTextsLieWhereTheBoardHasThem()
    {
        SeqDocument doc;
        doc.lifelines = {lifeline(QStringLiteral("a"), QStringLiteral("Kasse"), 80),
                         lifeline(QStringLiteral("b"), QStringLiteral("Lager"), 200),
                         lifeline(QStringLiteral("c"), QStringLiteral("Bank"), 304)};
        for (SeqLifeline &l : doc.lifelines)
            l.lifeEnd = 400;
        doc.messages = {message(QStringLiteral("m1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("[bar] laden(id)"), 180),
                        message(QStringLiteral("m2"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("buchungAusfuehren()"), 290)};
        doc.messages[0].kind = SeqMessageKind::async_;
        doc.fragments = {SeqFragment{QStringLiteral("f1"), SeqFragmentKind::loop, 130, 232, QStringLiteral("i < n"), QString(), 175},
                         SeqFragment{QStringLiteral("f2"), SeqFragmentKind::alt, 240, 380, QStringLiteral("ok"),
                                     QStringLiteral("fehler"), 330}};
        const QList<SeqDiagramEditor::MessageLabel> labels = SeqDiagramEditor::messageLabels(doc);
        // The kind is put in front as a tag, and the leading guard shares the first line with it
        // while the call goes onto a second.
        QCOMPARE(labels[0].text, QStringLiteral("«async» [bar]\nladen(id)"));
        // The gap between the last two life lines is 104 wide, and this label is expected to the
        // right of the last one, at 304, instead of in the gap.
        QVERIFY(labels[1].rect.left() > 304);

        QTemporaryDir dir;
        QRectF area;
        const auto pdf = readBack(buildSeqDiagramPdf(doc), dir, &area);
        QVERIFY(pdf);
        const auto frame = seqDiagramPdfFrame(doc);
        QVERIFY(frame->scale > 0.8); // the page's fonts as large as the board's
        // Goes from board to page in two steps: the frame maps into the drawing, then the
        // drawing's place on the page is added. Both corners are mapped, so the rectangle's size
        // is scaled too.
        const auto onPage = [&](const QRectF &board) {
            const QPointF origin(28 + area.left(), 28 + area.top());
            return QRectF(origin + frame->map(board.topLeft()), origin + frame->map(board.bottomRight()));
        };
        const QString text = pdf->getAllText(0).text();
        if (const QString shots = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR"); !shots.isEmpty())
            pdf->render(0, QSize(1684, 1190)).save(shots + QStringLiteral("/report-pdf-sequence-fragments.png"));
        // Finds the first occurrence in the extracted text and returns its place on the page, or a
        // null rectangle if it is not there. Texts looked up this way must therefore not appear
        // earlier as part of another text.
        const auto printed = [&](const QString &t) {
            const qsizetype at = text.indexOf(t);
            return at < 0 ? QRectF() : pdf->getSelectionAtIndex(0, int(at), int(t.size())).boundingRectangle();
        };
        QList<std::pair<QString, QRectF>> expected;
        for (const SeqFragment &f : doc.fragments) {
            const SeqDiagramEditor::FragmentTexts texts = SeqDiagramEditor::fragmentTexts(doc, f);
            expected << std::pair{seqFragmentKindName(f.kind), texts.tag} << std::pair{u'[' + f.guard + u']', texts.guard};
            // An else guard is expected for alt alone, even though the other fragment also carries
            // a value in its last field.
            if (f.kind == SeqFragmentKind::alt)
                expected << std::pair{u'[' + f.elseGuard + u']', texts.elseGuard};
        }
        // PDF text comes back line by line, so a two-line label is looked up as two strings, each
        // held against the box of the whole label.
        for (const SeqDiagramEditor::MessageLabel &label : labels)
            for (const QString &line : label.text.split(u'\n'))
                expected << std::pair{line, label.rect};
        for (const auto &[t, board] : expected) {
            const QRectF box = printed(t);
            // The null check has to come first: a null rectangle still has a centre, and the next
            // check would then report a wrong place instead of a missing text.
            QVERIFY2(!box.isNull(), qPrintable(t + QStringLiteral(" in: ") + text));
            // Only the centre of the printed text has to lie in the box, with 2 points to spare,
            // because the extracted bounds follow the glyphs and not the layout box.
            QVERIFY2(onPage(board).adjusted(-2, -2, 2, 2).contains(box.center()), qPrintable(t));
        }
        for (const SeqDiagramEditor::MessageLabel &label : labels)
            for (const QString &line : label.text.split(u'\n'))
                for (const SeqLifeline &l : doc.lifelines) {
                    // The rectangle has no size; it serves only to send the life line's x through
                    // the same mapping as the labels.
                    const double x = onPage(QRectF(l.x, 0, 0, 0)).left();
                    // A line of text has to lie wholly to one side of each life line, not just
                    // those of its own message.
                    QVERIFY2(printed(line).right() < x || printed(line).left() > x, qPrintable(line + u' ' + l.name));
                }
    }

    // A file's two heads 30 apart print apart, as the board shows them: both names whole and
    // off each other's head.
    void sequenceHeadsOnEachOtherPrintApart()
    {
        SeqDocument doc;
        doc.lifelines = {lifeline(QStringLiteral("a"), QStringLiteral("Kasse"), 80),
                         lifeline(QStringLiteral("b"), QStringLiteral("Lager"), 110)};
        doc.messages = {message(QStringLiteral("m1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ok"), 180)};
        QTemporaryDir dir;
        const auto pdf = readBack(buildSeqDiagramPdf(doc), dir);
        QVERIFY(pdf);
        const QString text = pdf->getAllText(0).text();
        const auto printed = [&](const QString &t) {
            const qsizetype at = text.indexOf(t);
            return at < 0 ? QRectF() : pdf->getSelectionAtIndex(0, int(at), int(t.size())).boundingRectangle();
        };
        const QRectF kasse = printed(QStringLiteral("Kasse")), lager = printed(QStringLiteral("Lager"));
        QVERIFY2(!kasse.isNull() && !lager.isNull(), qPrintable(text));
        const double scale = seqDiagramPdfFrame(doc)->scale;
        // The text positions are in page points, so the board's minimum distance is multiplied by
        // the scale. One board unit is given away for rounding and glyph bounds.
        QVERIFY2(lager.center().x() - kasse.center().x() >= (SeqDiagramEditor::kHeadsApart - 1) * scale,
                 qPrintable(scenetest::where(kasse) + u' ' + scenetest::where(lager)));
    }

    // A diagram too wide for the page's text to shrink with it: its labels are placed by the
    // board's rules as large as they are printed, and each is printed inside its box, so no
    // label lies on a bar, a fragment's texts or lines, or another label.
    void aLargeSequencePrintsItsLabelsOffTheBars()
    {
        SeqDocument doc;
        const char *names[] = {"Kunde", "Webshop", "Warenkorb", "Lager", "Zahlung", "Versand"};
        // The life lines all start at the same x; arrange() below has to spread them.
        for (int i = 0; i < 6; ++i)
            doc.lifelines << lifeline(QStringLiteral("o%1").arg(i), QString::fromLatin1(names[i]), 80);
        const std::tuple<int, int, const char *> messages[] = {
            {0, 1, "bestellen(artikel)"}, {1, 3, "pruefeVerfuegbarkeit(id)"}, {3, 1, "verfuegbar"},
            {1, 2, "reservieren(menge)"}, {1, 4, "bezahlen(betrag)"},           {4, 1, "ok"},
            {1, 5, "versenden(adresse)"}, {5, 1, "sendungsnummer"},             {1, 0, "bestaetigen()"},
            {2, 2, "aktualisieren()"},    {1, 4, "rechnungErstellen()"},        {1, 0, "fertig"}};
        // Id and height both use the list's size before the message is added, so they run from m0
        // at 150 and m1 at 190 to m11 at 590. The entry {2, 2} is a message from a life line to
        // itself.
        for (const auto &[from, to, label] : messages)
            doc.messages << message(QStringLiteral("m%1").arg(doc.messages.size()), QStringLiteral("o%1").arg(from),
                                    QStringLiteral("o%1").arg(to), QString::fromLatin1(label), 150 + 40 * doc.messages.size());
        doc.fragments = {SeqFragment{QStringLiteral("f1"), SeqFragmentKind::alt, 320, 450, QStringLiteral("vorraetig"),
                                     QStringLiteral("sonst"), 390}};
        SeqDiagramEditor editor;
        editor.setDocument(doc);
        editor.arrange();
        // The arranged positions live in the editor's document, so it has to be fetched back
        // before the frame is computed; the frame of the stacked life lines would be a different
        // one.
        doc = editor.document();

        const auto frame = seqDiagramPdfFrame(doc);
        // At the lower limit the font no longer shrinks with the drawing. Measured on the board,
        // the labels are then larger than usual, and labelScale says by how much.
        QCOMPARE(frame->labelFontSize(), 6.5);
        QVERIFY(frame->labelScale > 1.2);
        // "pruefeVerfuegbarkeit(id)" fits no gap between the bars nor beside an end, and along
        // its row it would stand past the last lifeline, nearer four other lines than its own:
        // it stands above its line's middle, across the bar there, which the page does not draw
        // (the dashed life line runs behind its white). Every other label keeps off the bars.
        QStringList faults;
        // Faults that do not concern labels are passed over. The space after "m1" in the exempted
        // prefix matters: without it, m10 and m11 would be let through as well.
        for (const QString &fault : scenetest::sceneFaults(scenetest::sequenceScene(doc, frame->labelScale)))
            if (fault.startsWith(QStringLiteral("label of")) && !fault.startsWith(QStringLiteral("label of m1 on a life bar")))
                faults << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        const QRectF across = SeqDiagramEditor::messageLabels(doc, nullptr, nullptr, frame->labelScale)[1].rect;
        const double lineLeft = doc.lifelines[1].x, lineRight = doc.lifelines[3].x;
        QVERIFY2(std::abs(across.center().x() - (lineLeft + lineRight) / 2) < 1 && across.bottom() == doc.messages[1].y - 4,
                 qPrintable(scenetest::where(across)));

        QTemporaryDir dir;
        QRectF area;
        const auto pdf = readBack(buildSeqDiagramPdf(doc), dir, &area);
        QVERIFY(pdf);
        if (const QString shots = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR"); !shots.isEmpty())
            pdf->render(0, QSize(1684, 1190)).save(shots + QStringLiteral("/report-pdf-sequence-large.png"));
        const QString text = pdf->getAllText(0).text();
        const QPointF origin(28 + area.left(), 28 + area.top());
        for (const SeqDiagramEditor::MessageLabel &label : SeqDiagramEditor::messageLabels(doc, nullptr, nullptr, frame->labelScale))
            for (const QString &line : label.text.split(u'\n')) {
                // The search is case-sensitive, so "verfuegbar" is not found inside
                // "pruefeVerfuegbarkeit(id)", which would give the wrong place.
                const qsizetype at = text.indexOf(line);
                QVERIFY2(at >= 0, qPrintable(line));
                const QRectF printed = pdf->getSelectionAtIndex(0, int(at), int(line.size())).boundingRectangle();
                const QRectF box(origin + frame->map(label.rect.topLeft()), origin + frame->map(label.rect.bottomRight()));
                // Stricter than a check of the centre: the whole printed line has to fit into the
                // box, with 1 point to spare. This fails if the text is measured at one size and
                // printed at another.
                QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(printed),
                         qPrintable(line + u' ' + scenetest::where(printed) + u' ' + scenetest::where(box)));
            }
    }

    void useCaseFramesCoverBoundaryAndNodes()
    {
        UcDocument doc;
        QVERIFY(!useCaseDiagramPdfFrame(doc));
        doc.nodes = {ucNode(QStringLiteral("actor_1"), UcNodeKind::actor, QStringLiteral("Gast"), {52, 48})};
        const auto editor = useCaseDiagramPdfFrame(doc);
        // The second point is the bottom right corner, not a size, so the extent is 804 wide and
        // 556 high.
        QCOMPARE(editor->extent, QRectF(QPointF(36, 32), QPointF(840, 588)));
        // With a margin of 12 on each side the height is 556 + 24 = 580, and the default box
        // allows 430 for it.
        QCOMPARE(editor->scale, 430.0 / 580.0);
        const auto report = useCaseDiagramPdfFrame(doc, 360, 400);
        // In the report's box the width is the tighter limit: 360 / 828 is about 0.43, while 400 /
        // 580 would allow about 0.69. The drawing then fills the full 360.
        QCOMPARE(report->scale, 360.0 / 828.0);
        QCOMPARE(report->size.width(), 360.0);
    }

    // A link that goes round a use case on the board goes round it in the PDF too.
    void useCaseLinksRoundANodeAsOnTheBoard()
    {
        const UcDocument doc = scenetest::useCasesJoinedPastTheMiddle();
        const auto frame = useCaseDiagramPdfFrame(doc);
        // toSize() rounds, so one extra pixel each way keeps the far edges of the drawing on the
        // image.
        QImage image(frame->size.toSize() + QSize(1, 1), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The same painter function that fills the PDF draws straight onto an image here, because
        // a line's course can be checked by pixels but not by extracted text.
        buildUseCaseDiagramPdf(doc)(painter, QRectF(QPointF(0, 0), frame->size));
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        // Looks at the 5 × 5 pixels around the mapped point, because a thin line may land a pixel
        // or two beside it. The result runs from 0 for black to 255 for white.
        const auto darkest = [&](QPointF at) {
            const QPoint c = frame->map(at).toPoint();
            int v = 255;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    v = std::min(v, qGray(image.pixel(c + QPoint(dx, dy))));
            return v;
        };
        const auto [start, end] = diagramPathLabelSegment(ucLinkPaths(doc).first());
        // The drawn line has to pass through the middle of the segment that the board's own
        // routing gives for the label. Together with the next check this shows that the link takes
        // the detour and not both ways.
        QVERIFY(darkest((start + end) / 2) < 150);
        QVERIFY(darkest(QPointF(395, 132)) > 200); // where the straight line ran
    }

    void erFramesFollowTheOccupiedArea()
    {
        ErDiagramDocument doc;
        doc.relations = {ErRelation()};
        QVERIFY(!erDiagramPdfFrame(doc)); // relationships alone draw nothing
        doc.relations.clear();
        // The default key oval sits above the box: 150 × 104 occupied, widened by 8.
        doc.entities = {ErEntity(QStringLiteral("e_1"), QStringLiteral("Kunde"), {100, 100})};
        const auto f = erDiagramPdfFrame(doc);
        // Widening by 8 and adding a margin of 12 on each side makes 150 + 16 + 24 = 190 wide and
        // 104 + 16 + 24 = 144 high. The width limits the scale, since 360 / 190 is less than 400 /
        // 144.
        QCOMPARE(f->scale, 360.0 / 190.0);
        QCOMPARE(f->size.height() / f->scale, 144.0);
        // The occupied area starts at x = 72 after the widening, 28 to the left of the box, so the
        // entity's corner lies 28 plus the margin of 12 into the drawing.
        QCOMPARE(f->map(QPointF(100, 100)).x(), (100 - 72 + 12) * f->scale);
        // Everything left of and above 0: the far edges still count from 0.
        doc.entities = {ErEntity(QStringLiteral("e_1"), QStringLiteral("Kunde"), {-500, -400})};
        // The left edge is -500 - 28 = -528 and the right edge stays at 0, so the width is 528 +
        // 24 = 552 although the entity itself is much narrower.
        QCOMPARE(erDiagramPdfFrame(doc)->size.width() / erDiagramPdfFrame(doc)->scale, 0 - (-528.0) + 24);
    }

    void relFramesCoverTheCards()
    {
        RelModelDocument doc;
        QVERIFY(!relModelPdfFrame(doc));
        QList<RelColumn> columns;
        for (int i = 0; i < 20; ++i)
            columns << RelColumn{QStringLiteral("c%1").arg(i), QStringLiteral("INT"), i == 0, false};
        doc.tables = {RelTable(QStringLiteral("t_1"), QStringLiteral("Messwerte"), {0, 0}, columns)};
        // Twenty rows would need 40 + 20 * 22 = 480; the card is capped at 420, and the frame has
        // to follow the card and not the rows.
        QCOMPARE(doc.tables[0].size().height(), 420.0);
        const auto f = relModelPdfFrame(doc);
        // The card of 200 × 420 is widened by 8 on each side to 216 × 436, then gets its margins.
        // The height decides: 400 / 460 is about 0.87, while the width would allow 1.5.
        QCOMPARE(f->scale, std::min(360.0 / (216 + 24), 400.0 / (436 + 24)));
    }

    void everyDrawingReadsBackFromItsPdf_data()
    {
        // The number is an index into the list of painters in the test function, so a row added
        // here needs its painter at the same position there.
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("sequence, empty") << 0 << QStringList{"(leer)"};
        QTest::newRow("sequence") << 1 << QStringList{"Kunde", "Shop", "bestellen", "bestätigen"};
        QTest::newRow("sequence listing") << 2 << QStringList{"Objekte", "[Akteur] Kunde", "Nachrichten", "Synchron"};
        QTest::newRow("use case, empty") << 3 << QStringList{"(leer)"};
        QTest::newRow("use case") << 4 << QStringList{"Bibliothek", "Leser", "ausleihen", "<<include>>"};
        QTest::newRow("er, empty") << 5 << QStringList{"(leer)"};
        QTest::newRow("er") << 6 << QStringList{"Kunde", "id (PK)", "bestellt", "Bestellung"};
        QTest::newRow("relational, empty") << 7 << QStringList{"(leer)"};
        QTest::newRow("relational") << 8 << QStringList{"Kunde", "PK id : INTEGER", "kunde_id : INTEGER", "Bestellung"};
    }
    void everyDrawingReadsBackFromItsPdf()
    {
        QFETCH(int, which);
        QFETCH(QStringList, texts);
        SeqDocument seq;
        seq.lifelines = {lifeline(QStringLiteral("a_1"), QStringLiteral("Kunde"), 60),
                         lifeline(QStringLiteral("o_2"), QStringLiteral("Shop"), 240)};
        // The listing marks this life line as "[Akteur]"; the other one stays a plain object.
        seq.lifelines[0].isActor = true;
        seq.messages = {message(QStringLiteral("m_3"), QStringLiteral("a_1"), QStringLiteral("o_2"),
                                QStringLiteral("bestellen"), 150),
                        message(QStringLiteral("m_4"), QStringLiteral("o_2"), QStringLiteral("o_2"),
                                QStringLiteral("bestätigen"), 200),
                        message(QStringLiteral("m_5"), QStringLiteral("x_9"), QStringLiteral("o_2"),
                                QStringLiteral("verwaist"), 250)};
        UcDocument uc;
        uc.systemName = QStringLiteral("Bibliothek");
        uc.nodes = {ucNode(QStringLiteral("actor_1"), UcNodeKind::actor, QStringLiteral("Leser"), {52, 48}),
                    ucNode(QStringLiteral("useCase_2"), UcNodeKind::useCase, QStringLiteral("Buch ausleihen"), {184, 96}),
                    ucNode(QStringLiteral("useCase_3"), UcNodeKind::useCase, QStringLiteral("Ausweis prüfen"), {500, 96})};
        UcLink inc;
        inc.id = QStringLiteral("l_4");
        inc.fromId = QStringLiteral("useCase_2");
        inc.toId = QStringLiteral("useCase_3");
        inc.kind = UcLinkKind::include;
        uc.links = {inc};
        ErDiagramDocument er;
        er.entities = {ErEntity(QStringLiteral("e_1"), QStringLiteral("Kunde"), {60, 120}),
                       ErEntity(QStringLiteral("e_2"), QStringLiteral("Bestellung"), {400, 120})};
        ErRelation r;
        r.id = QStringLiteral("r_3");
        r.fromEntityId = QStringLiteral("e_1");
        r.toEntityId = QStringLiteral("e_2");
        r.label = QStringLiteral("bestellt");
        er.relations = {r};
        RelModelDocument rel;
        // Given no columns, this table brings its own default key column, so the foreign key's
        // target "id" exists.
        rel.tables = {RelTable(QStringLiteral("t_1"), QStringLiteral("Kunde"), {40, 40}),
                      RelTable(QStringLiteral("t_2"), QStringLiteral("Bestellung"), {340, 40},
                               QList<RelColumn>{{QStringLiteral("id"), QStringLiteral("INTEGER"), true, false},
                                                {QStringLiteral("kunde_id"), QStringLiteral("INTEGER"), false, true}})};
        RelForeignKey fk;
        fk.fromTableId = QStringLiteral("t_2");
        fk.toTableId = QStringLiteral("t_1");
        fk.fromColumn = QStringLiteral("kunde_id");
        fk.toColumn = QStringLiteral("id");
        rel.foreignKeys = {fk};
        // The order must match the row numbers 0 to 8. Each row builds the full list but writes
        // and reads back just its own entry.
        const QList<DiagramPdfExporter::ContentPainter> contents{
            buildSeqDiagramPdf({}), buildSeqDiagramPdf(seq), seqDiagramListingPdf(seq, QStringLiteral("de")),
            buildUseCaseDiagramPdf({}), buildUseCaseDiagramPdf(uc, 360, 400),
            buildErDiagramPdf({}), buildErDiagramPdf(er), buildRelModelPdf({}), buildRelModelPdf(rel)};
        QTemporaryDir dir;
        const auto pdf = readBack(contents[which], dir);
        QVERIFY(pdf);
        QCOMPARE(pdf->pageCount(), 1);
        // The size is A4 landscape in points, rounded to whole numbers.
        QCOMPARE(pdf->pagePointSize(0).toSize(), QSize(842, 595));
        const QString text = pdf->getAllText(0).text();
        for (const QString &t : texts)
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in: ") + text));
        const QString shots = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            pdf->render(0, QSize(1684, 1190)).save(shots + QStringLiteral("/report-pdf-%1.png").arg(which));
        // A message whose sender is gone leaves no label.
        QVERIFY(!text.contains(QStringLiteral("verwaist")) || which == 2);
    }
};

VELTARO_TEST_MAIN(TestReportDiagramPdf)
#include "tst_report_diagram_pdf.moc"
