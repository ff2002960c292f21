/*
 * Builds small state documents in code, exports them as PDF and reads the pages back through
 * QPdfDocument, to check the extracted text and, for the drawing, the rendered pixels as well. The
 * pixel checks turn board coordinates into page coordinates with the frame from
 * stateDiagramPdfFrame, shifted by 28 points plus the corner of the area that readBack reports.
 * That shift and the frame have to agree with what the exporter paints, or the probes look at the
 * wrong spot. Each export goes into a temporary directory of its own.
 */
#include "support/test_main.h"

#include "diagram_pdf_test_util.h"

#include "modules/diagramme/services/state_symbol_list_pdf.h"
#include "modules/diagramme/services/activity_state_diagram_pdf.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives the shared helper one fixed title for the exports here. Tests that only look at text leave
// area null; those that probe pixels or text boxes need it to place the content on the page.
std::unique_ptr<QPdfDocument> readBack(const DiagramPdfExporter::ContentPainter &content, QTemporaryDir &dir,
                                       QRectF *area = nullptr)
{
    return pdftest::readBack(content, dir, QStringLiteral("Zustände"), area);
}

// Looks at the 5 by 5 pixels around the point, so that rounding or a smoothed edge one or two
// pixels off still counts as a hit. A negated call therefore states that the whole square is free
// of blue.
bool blueNear(const QImage &image, QPointF at)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            // The cast cuts off the fraction: a point at x = 79.6 probes the columns 77 to 81.
            const QColor c = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
            // Blue has to stand out from both other channels, so grey, black and white, whose
            // channels are about equal, do not count.
            if (c.blue() - c.red() > 60 && c.blue() > c.green() + 20)
                return true;
        }
    return false;
}

} // namespace

class TestStateDiagramPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneStateFillsTheWidth()
    {
        StateDocument doc;
        doc.nodes.append(StateNode(QStringLiteral("s_1"), StateNodeKind::simple, QStringLiteral("Bereit"), {100, 100}));
        const auto frame = stateDiagramPdfFrame(doc);
        QVERIFY(frame);
        // The frame begins 12 board units before the state: 100 - 12 = 88.
        QCOMPARE(frame->minX, 88.0);
        QCOMPARE(frame->minY, 88.0);
        // The state is 130 wide and 56 high with 26 units around it, so the frame spans 130 + 2 *
        // 26 = 182 by 56 + 2 * 26 = 108. Stretched to a width of 360 points, one board unit
        // becomes about 1.98 points.
        const double s = 360.0 / 182;
        QCOMPARE(frame->scale, s);
        QCOMPARE(frame->size, QSizeF(360, 108 * s));
        // The 26 units are the 12 from minX to the state and 14 more that map adds, so map is not
        // just (x - minX) * scale.
        QCOMPARE(frame->map({100, 100}), QPointF(26 * s, 26 * s));

        QTemporaryDir dir;
        QRectF area;
        const auto pdf = readBack(buildStateDiagramPdf(doc), dir, &area);
        QVERIFY(pdf);
        QVERIFY(pdf->getAllText(0).text().contains(QStringLiteral("Bereit")));
        // The blue outline stands where the frame maps the state, measured from the page margin.
        const QImage image = pdf->render(0, pdf->pagePointSize(0).toSize());
        // The page was rendered at its size in points, so one pixel is one point and this position
        // can index the image directly.
        const QPointF corner = QPointF(28 + area.left(), 28 + area.top()) + frame->map({100, 100});
        // A spot on the top edge, 100 points from the corner, then the middle of the right edge
        // (130 wide, half of 56 down). The last probe is 10 points left of the outline and, with
        // the two pixels of tolerance, must find no blue there.
        QVERIFY(blueNear(image, corner + QPointF(100, 0)));
        QVERIFY(blueNear(image, corner + QPointF(130 * s, 28 * s)));
        QVERIFY(!blueNear(image, corner + QPointF(-10, 28 * s)));
    }

    void transitionsWithoutStatesLeaveTheEmptyNote()
    {
        StateDocument doc;
        doc.transitions.append(StateTransition(QStringLiteral("t_1"), QStringLiteral("a"), QStringLiteral("b"),
                                               QStringLiteral("los")));
        // The frame is measured from the states, so a transition whose two ends are missing gives
        // it no extent.
        QVERIFY(!stateDiagramPdfFrame(doc));
        QTemporaryDir dir;
        const auto pdf = readBack(buildStateDiagramPdf(doc), dir);
        QVERIFY(pdf);
        const QString text = pdf->getAllText(0).text();
        QVERIFY(text.contains(QStringLiteral("(leer)")));
        QVERIFY(!text.contains(QStringLiteral("los")));
    }

    // The page draws the board's lines and triggers: an opposite pair in its two lanes (both
    // ran on the line between the ports), and a trigger wider than twice the board's label
    // distance beside its upright line, not across it.
    void linesAndTriggersLieAsOnTheBoard()
    {
        StateDocument doc;
        doc.nodes = {StateNode(QStringLiteral("a"), StateNodeKind::simple, QStringLiteral("A"), {0, 0}),
                     StateNode(QStringLiteral("b"), StateNodeKind::simple, QStringLiteral("B"), {0, 300})};
        StateTransition down(QStringLiteral("t1"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Tür geschlossen"));
        down.fromSide = StatePortSide::s;
        down.toSide = StatePortSide::n;
        StateTransition up(QStringLiteral("t2"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("Tür geöffnet"));
        up.fromSide = StatePortSide::n;
        up.toSide = StatePortSide::s;
        down.labelSide = 1; // each on its lane's outer side
        up.labelSide = 1;
        doc.transitions = {down, up};
        const StateTransitionEndMap ends = stateTransitionEndMap(doc);
        // Both ends are at the lower side of A. If the board put them at one x, the pixel checks
        // below could not tell the two lanes from a single line.
        QVERIFY(ends["t1"].from.x() != ends["t2"].to.x());

        QTemporaryDir dir;
        QRectF area;
        const auto pdf = readBack(buildStateDiagramPdf(doc), dir, &area);
        QVERIFY(pdf);
        const auto frame = stateDiagramPdfFrame(doc);
        // Four pixels per point give the thin lines enough pixels to probe. Positions from onPage
        // are in these pixels and must be divided by scale before they are compared with anything
        // in points.
        const double scale = 4;
        const QImage image = pdf->render(0, (pdf->pagePointSize(0) * scale).toSize());
        const auto onPage = [&](QPointF board) {
            return (QPointF(28 + area.left(), 28 + area.top()) + frame->map(board)) * scale;
        };
        const auto dark = [&image](QPointF at) {
            const QColor c = image.pixelColor(at.toPoint());
            // A fully transparent pixel can have lightness 0, so without the alpha test unpainted
            // background would count as dark.
            return c.alpha() > 128 && c.lightness() < 160;
        };
        const auto darkAcross = [&](QPointF at) {
            // Probes 7 pixels side by side, under two points at this scale, so an upright line is
            // found despite rounding while the other lane stays out of reach.
            for (int dx = -3; dx <= 3; ++dx)
                if (dark(at + QPointF(dx, 0)))
                    return true;
            return false;
        };
        // Height 120 is in the gap between the states, as A ends at 56 and B begins at 300, so no
        // outline can stand in for a line.
        for (const char *id : {"t1", "t2"})
            QVERIFY2(darkAcross(onPage(QPointF(ends[id].from.x(), 120))), id);
        // 65 is half of the state's width of 130, the middle between the ports, where a single
        // line without lanes would run.
        QVERIFY(!darkAcross(onPage(QPointF(65, 120))));
        // Each trigger's printed text keeps off both lines.
        const QString text = pdf->getAllText(0).text();
        for (const QString &trigger : {down.trigger, up.trigger}) {
            // The position is handed back to the page below, so the text must stay as extracted;
            // simplified() would shift the index.
            const qsizetype at = text.indexOf(trigger);
            QVERIFY2(at >= 0, qPrintable(text));
            const QRectF box = pdf->getSelectionAtIndex(0, int(at), int(trigger.size())).boundingRectangle();
            for (const char *id : {"t1", "t2"}) {
                // The selection's box is in points, hence the division. The lines are upright, so
                // the x of one end holds for the whole line.
                const double lineX = onPage(ends[id].from).x() / scale;
                QVERIFY2(box.right() < lineX || box.left() > lineX, qPrintable(trigger));
            }
        }
    }

    void labelsAndNamesAreReadBack()
    {
        StateDocument doc;
        doc.nodes.append(StateNode(QStringLiteral("i_1"), StateNodeKind::initial, {}, {0, 0}));
        doc.nodes.append(StateNode(QStringLiteral("s_2"), StateNodeKind::simple, QStringLiteral("Offen"), {0, 120},
                                   QStringLiteral("zaehlen")));
        // A name of blanks only; the export has to get through with it.
        doc.nodes.append(StateNode(QStringLiteral("s_3"), StateNodeKind::simple, QStringLiteral("   "), {300, 120}));
        doc.nodes.append(StateNode(QStringLiteral("f_4"), StateNodeKind::final_, {}, {300, 300}));
        doc.transitions.append(StateTransition(QStringLiteral("t_5"), QStringLiteral("s_2"), QStringLiteral("s_3"),
                                               QStringLiteral("schliessen"), QStringLiteral("leer")));
        doc.transitions.append(StateTransition(QStringLiteral("t_6"), QStringLiteral("s_3"), QStringLiteral("nix"),
                                               QStringLiteral("verloren")));
        QTemporaryDir dir;
        const auto pdf = readBack(buildStateDiagramPdf(doc), dir);
        QVERIFY(pdf);
        const QString text = pdf->getAllText(0).text();
        QVERIFY2(text.contains(QStringLiteral("Offen")) && text.contains(QStringLiteral("schliessen [leer]")),
                 qPrintable(text));
        // Activities are not printed, nor labels of transitions to missing states.
        QVERIFY(!text.contains(QStringLiteral("zaehlen")));
        QVERIFY(!text.contains(QStringLiteral("verloren")));
    }

    // The editor's export: one line per state and per transition, "(keine)" for an empty list.
    void theExportListsSymbolsAndTransitions()
    {
        StateDocument doc;
        doc.nodes.append(StateNode(QStringLiteral("i_1"), StateNodeKind::initial, {}, {0, 0}));
        doc.nodes.append(StateNode(QStringLiteral("s_2"), StateNodeKind::simple, QStringLiteral("Offen"), {0, 120}));
        doc.transitions.append(StateTransition(QStringLiteral("t_3"), QStringLiteral("i_1"), QStringLiteral("s_2")));
        doc.transitions.append(StateTransition(QStringLiteral("t_4"), QStringLiteral("s_2"), QStringLiteral("weg"),
                                               QStringLiteral("los")));
        QTemporaryDir dir;
        auto pdf = readBack(stateDiagramSymbolListPdf(doc, QStringLiteral("en")), dir);
        QVERIFY(pdf);
        // The text read back has its runs of blanks collapsed.
        QString text = pdf->getAllText(0).text().simplified();
        // simplified() joins heading and entries with single blanks, so the first string also
        // checks their order. A transition without a label shows an arrow in the label's place,
        // giving "—→→", and a missing target shows as "?".
        for (const QString &line : {QStringLiteral("Symbols • Start • Offen (State)"), QStringLiteral("Transitions"),
                                    QStringLiteral("Start —→→ Offen"), QStringLiteral("Offen —los→ ?")}) {
            QVERIFY2(text.contains(line), qPrintable(line + u'\n' + text));
        }

        QTemporaryDir other;
        pdf = readBack(stateDiagramSymbolListPdf(StateDocument(), QStringLiteral("es")), other);
        QVERIFY(pdf);
        text = pdf->getAllText(0).text();
        QVERIFY(text.contains(QStringLiteral("Símbolos")));
        // One for the states and one for the transitions. The note stays German although the
        // headings follow the language passed in.
        QCOMPARE(text.count(QStringLiteral("(keine)")), 2);
    }

    // A list longer than a page goes on over further pages: every state and transition is printed once.
    void aLongListGoesOnOverMorePages()
    {
        StateDocument doc;
        // Gives 60 states but only 59 transitions, as the first state has no predecessor to come
        // from.
        for (int i = 1; i <= 60; ++i) {
            doc.nodes.append(StateNode(QStringLiteral("s_%1").arg(i), StateNodeKind::simple,
                                       QStringLiteral("Zustand %1").arg(i), {0, 0}));
            if (i > 1)
                doc.transitions.append(StateTransition(QStringLiteral("t_%1").arg(i), QStringLiteral("s_%1").arg(i - 1),
                                                       QStringLiteral("s_%1").arg(i), QStringLiteral("weiter%1").arg(i)));
        }
        QTemporaryDir dir;
        auto pdf = readBack(stateDiagramSymbolListPdf(doc, QStringLiteral("de")), dir);
        QVERIFY(pdf);
        QVERIFY2(pdf->pageCount() >= 3, qPrintable(QString::number(pdf->pageCount())));
        QString text;
        // The blank after each page keeps the last word of one page from running into the first of
        // the next.
        for (int page = 0; page < pdf->pageCount(); ++page)
            text += pdf->getAllText(page).text().simplified() + u' ';
        for (int i = 1; i <= 60; ++i) {
            // The bullet and the bracket delimit the name: "Zustand 1" alone would also be found
            // in "Zustand 10" and in the lines of the transitions.
            const QString state = QStringLiteral("• Zustand %1 (Zustand)").arg(i);
            QVERIFY2(text.count(state) == 1, qPrintable(state));
            if (i > 1) {
                const QString transition = QStringLiteral("—weiter%1→").arg(i);
                QVERIFY2(text.count(transition) == 1, qPrintable(transition));
            }
        }
        // The second page starts at its top, without the title block.
        QVERIFY(!pdf->getAllText(1).text().contains(QStringLiteral("Exportiert mit Veltaro")));
    }
};

// Painting text needs a GUI application. The .moc include below must stay, because a class with
// Q_OBJECT is declared in a .cpp file.
VELTARO_TEST_MAIN(TestStateDiagramPdf)
#include "tst_state_diagram_pdf.moc"
