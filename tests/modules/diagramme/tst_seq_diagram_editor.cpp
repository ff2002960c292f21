/*
 * Exercises the sequence diagram editor without a window: where message labels, canvas edges and
 * ports fall, and how edits change the document. The label tests feed a SeqDocument to the static
 * layout functions and check the resulting rectangles, partly through a scan of the drawn scene
 * for faults. The editing tests load a document with setDocument, act as a user would by
 * selecting, dragging and dropping, and read the document back. Coordinates are pixels with y
 * growing downwards; a lifeline's x is the centre of its bar, and many expected values are
 * clamping limits worked out from such positions.
 */
#include "support/test_main.h"

#include "modules/diagramme/models/seq_diagram_editor.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"

#include "diagram_scene_test_util.h"

#include <QtTest>

using Editor = SeqDiagramEditor;

namespace {

// The default bar from 120 to 320 matches what the editor gives a new lifeline. The name repeats
// the id, so a failure message identifies the lifeline.
SeqLifeline lifeline(const QString &id, double x, double start = 120, double end = 320)
{
    SeqLifeline l;
    l.id = id;
    l.name = id;
    l.x = x;
    l.lifeStart = start;
    l.lifeEnd = end;
    return l;
}

// The label repeats the id and is therefore short; tests that care about label width overwrite it.
SeqMessage message(const QString &id, const QString &from, const QString &to, double y)
{
    SeqMessage m;
    m.id = id;
    m.fromId = from;
    m.toId = to;
    m.label = id;
    m.y = y;
    return m;
}

// Two fresh lifelines, o_1 at x 80 and o_2 at x 300.
SeqDocument twoLifelines()
{
    SeqDocument doc;
    doc.lifelines = {lifeline(QStringLiteral("o_1"), 80), lifeline(QStringLiteral("o_2"), 300)};
    return doc;
}

// Which messages each fragment holds, "f: m2 m3 | m4" (an alt's messages below its else line
// after the bar), by message y.
QStringList heldMessages(const SeqDocument &doc)
{
    // Sorted on a copy so the document keeps its order; the stable sort leaves messages of equal
    // height in list order, which makes the resulting text reproducible.
    QList<SeqMessage> byY = doc.messages;
    std::stable_sort(byY.begin(), byY.end(), [](const SeqMessage &a, const SeqMessage &b) { return a.y < b.y; });
    QStringList out;
    for (const SeqFragment &f : doc.fragments) {
        QString held = f.id + u':';
        bool split = false;
        for (const SeqMessage &m : byY) {
            // A message exactly on the top or bottom line counts as outside.
            if (m.y <= f.yStart || m.y >= f.yEnd)
                continue;
            // The bar is added once, ahead of the first message below the else line. An alt with
            // nothing below it gets no bar, and a message exactly on the line counts as above.
            if (f.kind == SeqFragmentKind::alt && m.y > f.elseY && !split) {
                held += QStringLiteral(" |");
                split = true;
            }
            held += u' ' + m.id;
        }
        out << held;
    }
    return out;
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row it added.
class TestSeqDiagramEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // A message from a (80) across b (230, its bar ending at barEnd) to c (380) at 220, beside
    // another message: its label goes above the line over the middle where that is clear, else
    // along the line off the bar or line in its way, else below the line, else, too wide for
    // any gap and with nowhere to break, beside the bar at its line's end.
    void messageLabelsKeepOffBarsAndOtherLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("barEnd");
        QTest::addColumn<QString>("other"); // "", a loop on b at 180, or a message a to c at 200
        QTest::addColumn<double>("centre");
        QTest::addColumn<double>("top");
        const QString shortText = QStringLiteral("pruefen()"), wide = QStringLiteral("einSehrLangerNachrichtenname(mitVielenParametern)");
        // A label above its line ends 4 above it, so its top is the line's y minus 4 minus the
        // label's height. Sizes come from the editor's own measurement, which keeps the numbers
        // independent of the font.
        const double above = 220 - 4 - Editor::messageLabelSize(shortText).height();
        const double halfWidth = Editor::messageLabelSize(shortText).width() / 2;
        // The middle of the line from 80 to 380 is 230, right on b, but b's bar ends at 150 and
        // does not reach the label.
        QTest::newRow("clear over the middle") << shortText << 150.0 << QString() << 230.0 << above;
        // The bar now reaches down to 320 and blocks the middle. The label slides left until its
        // right edge is at 220, 10 short of b's centre.
        QTest::newRow("along the line off the bar") << shortText << 320.0 << QString() << 220 - halfWidth << above;
        // b's bar stops at 150, but its self message at 180 starts a loop at 237, the bar's edge 7
        // right of the centre. The label's right edge stops 2 short of that, at 235.
        QTest::newRow("along the line off a loop above") << shortText << 150.0 << QStringLiteral("loop") << 235 - halfWidth << above;
        // A line at 200 leaves too little room above 220, so the label goes below with its top 4
        // under the line and stays centred at 230.
        QTest::newRow("below a line just above") << shortText << 150.0 << QStringLiteral("line") << 230.0 << 224.0;
        // Too wide for the gap on either side of b, the text starts at 390, 10 right of the
        // lifeline it points to.
        QTest::newRow("beside the bar at its end") << wide << 320.0 << QString() << 390 + Editor::messageLabelSize(wide).width() / 2
                                                   << 220 - 4 - Editor::messageLabelSize(wide).height();
    }
    void messageLabelsKeepOffBarsAndOtherLines()
    {
        QFETCH(QString, text);
        QFETCH(double, barEnd);
        QFETCH(QString, other);
        QFETCH(double, centre);
        QFETCH(double, top);
        SeqDocument doc;
        doc.lifelines = {lifeline(QStringLiteral("a"), 80), lifeline(QStringLiteral("b"), 230, 120, barEnd),
                         lifeline(QStringLiteral("c"), 380)};
        doc.messages = {message(QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("c"), 220)};
        doc.messages[0].label = text;
        // The obstacle is put in front so that the message under test stays last, where the lookup
        // below expects it.
        if (other == QLatin1String("loop"))
            doc.messages.prepend(message(QStringLiteral("l"), QStringLiteral("b"), QStringLiteral("b"), 180));
        else if (other == QLatin1String("line"))
            doc.messages.prepend(message(QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("c"), 200));
        const QRectF label = Editor::messageLabels(doc).last().rect;
        QCOMPARE(label.center().x(), centre);
        QCOMPARE(label.top(), top);
        // The size must equal that of the unwrapped text, so moving the label has not broken it
        // into lines.
        QCOMPARE(label.size(), Editor::messageLabelSize(text));
    }

    // Lifelines drawn closer than a label needs, each message "from>to@y:label", an async one
    // with its stereotype first (lifelines a, b, c, ... left to right): the last message's label
    // wraps onto lines that fit between the bars, else stands beside the bar at one of its
    // line's ends, else at the first free place along its row, right of it, else left, where no
    // other line lies nearer; else above its line's middle across the bars there. No label lies
    // on a line or another label, or nearer another line than its own, and but for the last on
    // no bar.
    void labelsOfCloseLifelinesKeepOffTheBars_data()
    {
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<QStringList>("messages");
        // In the column "where", "far right" and "far left" mean beyond other lifelines, not
        // beside an end of the message's own line.
        QTest::addColumn<QString>("where"); // "between" (with its line count), "right", "left", "far right", "far left", "over"
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("framed"); // inside a loop from 150 to 260
        const QString async = QStringLiteral("«async» ");
        // With bars at 80 and 200 and 10 kept free from each centre, 100 remain for the text, so
        // the stereotype and the label share two lines.
        QTest::newRow("wraps between neighbours") << QList<double>{80, 200} << QStringList{async + "a>b@200:[bar] laden(id)"}
                                                  << "between" << 2 << false;
        // The name holds no blank to break at, so the break falls after the opening parenthesis.
        QTest::newRow("wraps after its parenthesis")
            << QList<double>{80, 250} << QStringList{"a>b@200:pruefeVerfuegbarkeit(artikelNummer)"} << "between" << 2 << false;
        // At 80 and 180 just 80 remain between the margins, and the text needs a third line.
        QTest::newRow("wraps on three lines") << QList<double>{80, 180}
                                              << QStringList{"a>b@200:lege Kunde mit Adresse an"} << "between" << 3 << false;
        QTest::newRow("wraps below a message just above")
            << QList<double>{80, 200} << QStringList{"a>b@200:holen()", async + "b>a@228:[bar] laden(id)"} << "between" << 2 << false;
        // The middle of -380 and -80 is -230, exactly on b's bar, so the label has to move into
        // one half. Negative positions make sure that no step takes 0 for the left border.
        QTest::newRow("off a bar it passes, left of the board's origin")
            << QList<double>{-380, -230, -80} << QStringList{"a>c@200:pruefen()"} << "between" << 1 << false;
        // Lifelines 60 apart leave 40 between the margins, too little even when wrapped, so the
        // label moves outside next to the receiver.
        QTest::newRow("beside the bar it points to") << QList<double>{80, 140} << QStringList{"a>b@200:bestellen(id)"}
                                                     << "right" << 1 << false;
        // The receiver's outer side is blocked by c, 50 further on, so the label takes the free
        // side of the sender.
        QTest::newRow("beside the other end's bar") << QList<double>{160, 220, 270} << QStringList{"a>b@200:bestellen(id)"}
                                                    << "left" << 1 << false;
        // The loop reaches 40 to the right, to x 160 where b stands, which leaves the left side of
        // a for the label.
        QTest::newRow("a self message beside a close neighbour")
            << QList<double>{120, 160} << QStringList{"a>a@200:pruefen()"} << "left" << 1 << false;
        // Neighbours stand 40 apart on both sides of b and c, so neither end of the line has room
        // and the label goes past d, the last lifeline.
        QTest::newRow("along its row past a crowd")
            << QList<double>{80, 120, 160, 200} << QStringList{"b>c@200:nachricht()"} << "far right" << 1 << false;
        QTest::newRow("beside the rightmost bar, in a fragment")
            << QList<double>{80, 140} << QStringList{"a>b@200:bestellen(id)"} << "right" << 1 << true;
        // The message runs from b to a, so the bar it points to is the left one and the label goes
        // outside it on that side.
        QTest::newRow("beside the leftmost bar, in a fragment")
            << QList<double>{80, 110} << QStringList{"b>a@200:ok()"} << "left" << 1 << true;
        QTest::newRow("along its row past a crowd, in a fragment, on the board")
            << QList<double>{80, 120, 160, 200} << QStringList{"b>c@200:benachrichtigeAlleBeteiligtenSofort()"} << "far right"
            << 1 << true;
        // Five lifelines 96 apart crowd the right, while the 320 between a and b are free. The
        // next two rows differ in whether a line runs through that gap.
        const QList<double> crowdRight{80, 400, 496, 592, 688, 784};
        // Right of f the label would be about 200 from its own line, which ends at 592, but about
        // 40 from the line at 240. A reader would take it for that message's label, so it goes
        // left.
        QTest::newRow("along its row to the left, where the right lies by another line")
            << crowdRight << QStringList{"e>f@240:ok", "c>d@200:benachrichtigeAlleBeteiligtenSofort()"} << "far left" << 1 << false;
        // A line at 240 between a and b spoils the left gap in the same way, so the label falls
        // back to its own line and lies across the bars.
        QTest::newRow("over its line where along its row lies by other lines")
            << crowdRight << QStringList{"e>f@240:ok", "a>b@240:ja", "c>d@200:benachrichtigeAlleBeteiligtenSofort()"} << "over"
            << 1 << false;
    }
    void labelsOfCloseLifelinesKeepOffTheBars()
    {
        QFETCH(QList<double>, xs);
        QFETCH(QStringList, messages);
        QFETCH(QString, where);
        QFETCH(int, lines);
        QFETCH(bool, framed);
        SeqDocument doc;
        for (qsizetype i = 0; i < xs.size(); ++i)
            doc.lifelines << lifeline(QString(QChar(char16_t(u'a' + i))), xs[i]);
        for (const QString &spec : messages) {
            // For "«async» a>b@200:[bar] laden(id)", ends becomes "«async» a>b" and rest
            // "200:[bar] laden(id)". The last character before > is the sender a, and the part
            // behind it is the receiver b.
            const QString ends = spec.section(u'@', 0, 0), rest = spec.section(u'@', 1);
            SeqMessage m = message(QStringLiteral("m%1").arg(doc.messages.size()), ends.section(u'>', 0, 0).right(1),
                                   ends.section(u'>', 1), rest.section(u':', 0, 0).toDouble());
            // Everything after the first colon is the label, so further colons would stay in it.
            // The stereotype is not part of it; the kind set below brings it into the drawn text.
            m.label = rest.section(u':', 1);
            if (ends.startsWith(QStringLiteral("«async»")))
                m.kind = SeqMessageKind::async_;
            doc.messages << m;
        }
        // The frame from 150 to 260 encloses the message at 200, so its label has to lie inside
        // the frame too.
        if (framed)
            doc.fragments << SeqFragment{QStringLiteral("f"), SeqFragmentKind::loop, 150, 260, QStringLiteral("i < n"), {}, 205};
        // This is the start of the fault text that the "over" rows accept, as their label crosses
        // bars by intent. It names the last message, so other labels on bars still fail.
        const QString acrossBars = QStringLiteral("label of %1 on a life bar").arg(doc.messages.last().id);
        QStringList faults;
        // Faults that do not begin with "label of" are passed over, since these rows place
        // lifelines closer than usual and judge the labels alone.
        for (const QString &fault : scenetest::sceneFaults(scenetest::sequenceScene(doc)))
            if (fault.startsWith(QStringLiteral("label of")) && !(where == u"over" && fault.startsWith(acrossBars)))
                faults << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        const Editor::MessageLabel label = Editor::messageLabels(doc).last();
        const SeqMessage &m = doc.messages.last();
        QCOMPARE(label.text.count(u'\n') + 1, lines);
        // Wrapping may turn a blank into a break or add one, but must not lose or repeat a
        // character. With breaks and blanks removed, both texts have to be equal.
        QCOMPARE(QString(label.text).remove(u'\n').remove(u' '), Editor::messageText(m).remove(u' '));
        // Messages may run right to left, so the ends are ordered first. For a self message both
        // values are the same lifeline.
        const double lo = std::min(doc.lifelineById(m.fromId)->x, doc.lifelineById(m.toId)->x);
        const double hi = std::max(doc.lifelineById(m.fromId)->x, doc.lifelineById(m.toId)->x);
        const QString at = where + QStringLiteral(" %1..%2, %3").arg(lo).arg(hi).arg(scenetest::where(label.rect));
        // 10 from a lifeline's centre is the margin kept next to a bar, measured here from both
        // ends.
        if (where == QLatin1String("between"))
            QVERIFY2(label.rect.left() >= lo + 10 && label.rect.right() <= hi - 10, qPrintable(at));
        else if (where == QLatin1String("right"))
            QVERIFY2(label.rect.left() >= hi + 10 && label.rect.left() <= hi + 34, qPrintable(at));
        else if (where == QLatin1String("left"))
            QVERIFY2(label.rect.right() <= lo - 10 && label.rect.right() >= lo - 34, qPrintable(at));
        else if (where == QLatin1String("far left"))
            QVERIFY2(label.rect.right() <= xs[1] - 10, qPrintable(at));
        else if (where == QLatin1String("over"))
            QVERIFY2(std::abs(label.rect.center().x() - (lo + hi) / 2) < 1 && label.rect.bottom() == m.y - 4, qPrintable(at));
        else
            QVERIFY2(label.rect.left() >= xs.last() + 10, qPrintable(at));
        // On the board, and inside the frame around its line.
        const QList<Editor::MessageLabel> all = Editor::messageLabels(doc);
        // The same label list is handed to the width and the frame, so both are measured from the
        // labels just checked. At least 16 must remain to the canvas edge.
        QVERIFY2(label.rect.right() + 16 <= Editor::canvasWidth(doc, all), qPrintable(at));
        if (framed)
            QVERIFY2(Editor::fragmentTexts(doc, doc.fragments[0], Editor::fragmentRight(doc, all)).frame.contains(label.rect),
                     qPrintable(at));
    }

    // A fragment whose guard runs over the middle of a message's line just below the top: the
    // label keeps above its line, along it past the guard; where the frame's top line leaves no
    // room above, below its line.
    void labelsKeepOffFragmentGuardsAndLines_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("bottom");
        // The bottom at 226 is 4 above the line at 230, so the label moves sideways past the guard
        // instead of going below.
        QTest::newRow("along past the guard") << 230.0 << 226.0;
        // Between the frame's top at 198 and the label's bottom at 216 there are 18, too little
        // for its height. It therefore starts at 224, 4 below the line.
        QTest::newRow("below, off the top line") << 220.0 << 224 + Editor::messageLabelSize(QStringLiteral("m")).height();
    }
    void labelsKeepOffFragmentGuardsAndLines()
    {
        QFETCH(double, y);
        QFETCH(double, bottom);
        SeqDocument doc;
        doc.lifelines = {lifeline(QStringLiteral("a"), 80, 120, 400), lifeline(QStringLiteral("c"), 380, 120, 400)};
        doc.messages = {message(QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("c"), y)};
        doc.fragments = {SeqFragment{QStringLiteral("f"), SeqFragmentKind::opt, 198, 260,
                                     QStringLiteral("eine sehr lange Bedingung"), QString(), 230}};
        const QRectF guard = Editor::fragmentTexts(doc, doc.fragments[0]).guard;
        // This checks the setup: the guard must cover the line's middle at 230, or nothing would
        // push the label aside, and must end before 300 so that room remains before c.
        QVERIFY(guard.right() > 230 && guard.right() < 300);
        const QRectF label = Editor::messageLabels(doc).first().rect;
        QVERIFY2(!label.intersects(guard), qPrintable(QStringLiteral("%1 %2").arg(label.left()).arg(guard.right())));
        QCOMPARE(label.bottom(), bottom);
        const QStringList faults = scenetest::sceneFaults(scenetest::sequenceScene(doc));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A message between an alt's top and its else line, too close to both for a label above or
    // below it: the label still shows, off the bars, across a frame line rather than nowhere.
    void aLabelSqueezedBetweenFrameLinesStillShows()
    {
        SeqDocument doc;
        doc.lifelines = {lifeline(QStringLiteral("a"), 80, 120, 400), lifeline(QStringLiteral("c"), 380, 120, 400)};
        // The message at 212 lies 12 from the frame's top at 200 and 12 from the else line at 224.
        // After the gap of 4, a label has 8 on either side, which is too little.
        doc.messages = {message(QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("c"), 212)};
        doc.fragments = {SeqFragment{QStringLiteral("f"), SeqFragmentKind::alt, 200, 300, QStringLiteral("ok"), {}, 224}};
        // Confirms that the else line is drawn at the height the document gives. Had the layout
        // shifted it, the message would not be squeezed.
        QCOMPARE(Editor::fragmentTexts(doc, doc.fragments[0]).elseLineY, 224.0);
        const Editor::MessageLabel label = Editor::messageLabels(doc).first();
        QCOMPARE(label.text, QStringLiteral("m"));
        // A null rectangle would mean that no place was found and the label is left out.
        QVERIFY(!label.rect.isNull());
        for (const QRectF &bar : Editor::barRects(doc))
            QVERIFY(!label.rect.intersects(bar));
    }

    // A pass from the last pass's memo places every label where a fresh pass does, through a
    // lifeline dragged across its neighbours, a message dragged across other rows, a bar
    // shortened under its labels, a fragment added and dragged and a label renamed; a drag step
    // places only those near it.
    void labelsFromTheMemoAreThoseOfAFreshPass()
    {
        SeqDocument doc;
        // Twelve lifelines from 80 to 1620, with bars long enough to cross the rows of all 48
        // messages, the last of which is at 1268.
        for (int i = 0; i < 12; ++i)
            doc.lifelines << lifeline(QStringLiteral("l%1").arg(i), 80 + 140 * i, 120, 1400);
        quint32 seed = 7;
        // A small generator with a fixed seed gives the same scattered diagram on each run. The
        // unsigned seed wraps without trouble, and the shift leaves at most 65535, so the int is
        // not negative before the remainder is taken.
        const auto next = [&seed](int n) { return int((seed = seed * 1103515245 + 12345) >> 16) % n; };
        for (int i = 0; i < 48; ++i) {
            // Every seventh message, starting with i = 3, is a self message, so loops are sure to
            // be among the obstacles. It draws one random number fewer.
            const int from = next(12), to = i % 7 == 3 ? from : next(12);
            doc.messages << message(QStringLiteral("m%1").arg(i), QStringLiteral("l%1").arg(from),
                                    QStringLiteral("l%1").arg(to), 140 + 24 * i);
            // Between 0 and 19 letters go in as the parameter, so the labels vary in width and
            // some need to move or wrap.
            doc.messages.last().label = QStringLiteral("nachricht%1(%2)").arg(i).arg(QString(next(20), u'x'));
        }
        Editor::LabelMemo memo;
        // The first pass fills the memo; the steps below then start from the places it kept.
        Editor::messageLabels(doc, &memo);
        int most = 0;
        // The memo's pass runs first and its count is read at once. The pass without a memo serves
        // as the truth, so a stale place shows up at the step that caused it.
        const auto step = [&](const char *what) {
            const QList<Editor::MessageLabel> kept = Editor::messageLabels(doc, &memo);
            most = std::max(most, memo.placedAnew);
            QVERIFY2(kept == Editor::messageLabels(doc), what);
        };
        // Only labels near the change are placed again (a bar runs down the whole board, so
        // the labels along the lines across it); none where nothing changed.
        for (int i = 0; i < 45; ++i) {
            // 45 steps of 7 take the lifeline from 640 to 955, past its neighbours at 780 and 920,
            // so the order from left to right changes on the way.
            doc.lifelines[4].x += 7;
            step("lifeline dragged");
        }
        QVERIFY2(most < doc.messages.size(), qPrintable(QString::number(most)));
        // The peak is reset, since dragging a whole lifeline touches far more labels than dragging
        // one message does.
        most = 0;
        for (int i = 0; i < 30; ++i) {
            // Message 10 is one of the self messages. It goes from 380 to 530 and passes the six
            // rows from 404 to 524.
            doc.messages[10].y += 5;
            step("message dragged");
        }
        QVERIFY2(most <= 4, qPrintable(QString::number(most)));
        step("nothing changed");
        // An unchanged document must be answered wholly from the memo, with no label placed again.
        QCOMPARE(memo.placedAnew, 0);
        for (int i = 0; i < 20; ++i) {
            // The bar shrinks from 1400 to 600, which frees places that labels further down had to
            // avoid. The memo must notice obstacles that vanish as well as new ones.
            doc.lifelines[6].lifeEnd -= 40;
            step("bar shortened");
        }
        doc.fragments << SeqFragment{QStringLiteral("f"), SeqFragmentKind::alt, 300, 520, QStringLiteral("ok"), {}, 400};
        step("fragment added");
        for (int i = 0; i < 20; ++i) {
            // The three heights move together by 180 in all, so the frame keeps its size and its
            // lines sweep over different rows.
            doc.fragments[0].yStart += 9;
            doc.fragments[0].yEnd += 9;
            doc.fragments[0].elseY += 9;
            step("fragment dragged");
        }
        doc.messages[20].label = QStringLiteral("einVielLaengererNameAlsVorher(a, b, c)");
        step("label renamed");
        // Deleting m5 shifts the later messages one index down, so a memo tied to the index would
        // hand them a neighbour's place.
        doc.messages.removeAt(5);
        step("message deleted");
    }

    void canvasGrowsWithItsContent()
    {
        SeqDocument doc;
        // The labels are computed afresh on each call because the document changes between the
        // checks and a wide label can push the edge out.
        const auto width = [&doc] { return Editor::canvasWidth(doc, Editor::messageLabels(doc)); };
        // 900 by 700 is the smallest canvas, used even for an empty document.
        QCOMPARE(width(), 900.0);
        QCOMPARE(Editor::canvasHeight(doc), 700.0);
        doc.lifelines = {lifeline(QStringLiteral("o_1"), 1000)};
        // The canvas reaches 160 past the rightmost lifeline, here 1000 + 160.
        QCOMPARE(width(), 1160.0);
        doc.messages = {message(QStringLiteral("m_2"), QStringLiteral("o_1"), QStringLiteral("o_1"), 700)};
        // The lowest message asks for 120 below it: 700 + 120 = 820, more than the minimum of 700.
        QCOMPARE(Editor::canvasHeight(doc), 820.0);
        // Wide enough for a long label right of the rightmost bar.
        doc.messages[0].label = QStringLiteral("pruefeObDieBestellungVollstaendigIst(bestellung)");
        QVERIFY(width() > 1160);
        QVERIFY(Editor::messageLabels(doc)[0].rect.right() < width());
        SeqFragment f;
        f.id = QStringLiteral("f_3");
        f.yEnd = 900;
        doc.fragments = {f};
        // A fragment asks for 80 below its bottom line. 900 + 80 = 980 beats the message's 820, as
        // the largest demand wins.
        QCOMPARE(Editor::canvasHeight(doc), 980.0);
    }

    void portsRunEveryFortyAlongTheBar()
    {
        // The first port lies 16 below the top and the last at least 16 above the bottom: from 120
        // + 16 = 136 up to 296, since 336 would be past 304.
        QCOMPARE(Editor::portYs(lifeline(QStringLiteral("o"), 80)), (QList<double>{136, 176, 216, 256, 296}));
        // A bar of 20 has no room for both margins, so it gets a single port in its middle and can
        // still be connected.
        QCOMPARE(Editor::portYs(lifeline(QStringLiteral("o"), 80, 120, 140)), QList<double>{130});
    }

    void newLifelinesAndFragmentsTakeTheirPlaces()
    {
        Editor editor;
        QVERIFY(editor.addFragment(SeqFragmentKind::loop).isEmpty()); // no lifeline yet
        // The prefix tells an actor (a) from another lifeline (o), but the numbers run on across
        // both, so the second one is o_2.
        QCOMPARE(editor.addLifeline(true, QStringLiteral("Kunde")), QStringLiteral("a_1"));
        QCOMPARE(editor.addLifeline(false, QStringLiteral("Shop")), QStringLiteral("o_2"));
        // From 40 the search first moves to 200, 120 right of the head at 80. That is too close to
        // the one at 220, so it moves on to 340.
        editor.addLifeline(false, QStringLiteral("Rand"), 10.0);
        const auto &ls = editor.document().lifelines;
        QCOMPARE(ls[0].x, 80.0);
        QCOMPARE(ls[1].x, 220.0);
        // Clamped to 40, then right of the heads it would cover.
        QCOMPARE(ls[2].x, 340.0);
        QCOMPARE(ls[1].lifeStart, 120.0);
        QCOMPARE(ls[1].lifeEnd, 320.0);
        QCOMPARE(editor.selectedLifelineId(), std::optional(QStringLiteral("o_3")));

        const QString alt = editor.addFragment(SeqFragmentKind::alt);
        const SeqFragment *f = editor.document().fragmentById(alt);
        // The new fragment is 110 high and its else line sits in the middle, 148 + 55 = 203.
        QCOMPARE(f->yStart, 148.0);
        QCOMPARE(f->yEnd, 258.0);
        QCOMPARE(f->elseY, 203.0);
        QCOMPARE(f->guard, QStringLiteral("ok"));
        QCOMPARE(f->elseGuard, QStringLiteral("fehler"));
        // Adding a fragment moves the selection to it and drops the lifeline selected before, so a
        // following command acts on the new element.
        QCOMPARE(editor.selectedFragmentId(), std::optional(alt));
        QVERIFY(!editor.selectedLifelineId());
    }

    // Drawn to a port: at the port's y, not above 128, and 28 below any message closer than 18.
    // A new lifeline (tapped, or dropped on a head) keeps clear of the heads already there, such
    // as a practice board's given ones 150 apart; a drop on free ground stays where it fell.
    void aNewLifelineKeepsClearOfTheOthers_data()
    {
        QTest::addColumn<QList<double>>("given");
        QTest::addColumn<double>("drop"); // negative: tapped
        QTest::addColumn<double>("expected");
        const QList<double> practice{80, 230, 380, 530, 680, 830};
        // Six lifelines put the next step at 80 + 6 * 140 = 920, just 90 from the one at 830. It
        // moves to 830 + 120 = 950.
        QTest::newRow("tapped beside six given") << practice << -1.0 << 950.0;
        // Three lifelines suggest 80 + 3 * 140 = 500, which is 100 from 400 and thus too close, so
        // 520.
        QTest::newRow("tapped where the steps of 140 meet one") << QList<double>{80, 230, 400} << -1.0 << 520.0;
        QTest::newRow("dropped on a head") << QList<double>{80, 400} << 420.0 << 520.0;
        // 190 is 110 from the left head and moves to 80 + 120 = 200, which is still well clear of
        // 400.
        QTest::newRow("dropped between two, nearer the left") << QList<double>{80, 400} << 190.0 << 200.0;
        // 330 is 250 and 270 away from the two heads, so the position is kept exactly.
        QTest::newRow("dropped on free ground") << QList<double>{80, 600} << 330.0 << 330.0;
    }
    void aNewLifelineKeepsClearOfTheOthers()
    {
        QFETCH(QList<double>, given);
        QFETCH(double, drop);
        QFETCH(double, expected);
        SeqDocument doc;
        for (qsizetype i = 0; i < given.size(); ++i)
            doc.lifelines << lifeline(QStringLiteral("o_%1").arg(i + 1), given[i]);
        Editor editor;
        editor.setDocument(doc);
        // A missing position makes the editor choose the place itself, which is what a tap does;
        // zero or a negative number would be taken as a place to drop.
        const QString id = editor.addLifeline(false, QStringLiteral("Neu"), drop < 0 ? std::nullopt : std::optional(drop));
        QCOMPARE(editor.document().lifelines.last().id, id);
        QCOMPARE(editor.document().lifelines.last().x, expected);
    }

    void newMessagesKeepTheirSpacing()
    {
        Editor editor;
        editor.setDocument(twoLifelines());
        // The drop is near o_2's port at 136 each time. The second message finds that height taken
        // and goes to 164; the third is pushed from 136 to 164 and on to 192.
        for (const double expected : {136.0, 164.0, 192.0}) {
            editor.startPortDrag(QStringLiteral("o_1"), 176);
            const auto id = editor.endPortDrag(QPointF(302, 138));
            QVERIFY(id);
            QCOMPARE(editor.document().messages.last().y, expected);
            QCOMPARE(editor.document().messages.last().toId, QStringLiteral("o_2"));
            // Ending the drag must clear its state, or a rubber band would stay on the board.
            QVERIFY(!editor.dragPoint());
        }
        QCOMPARE(editor.document().messages.last().label, QStringLiteral("sync()"));

        // A bar starting high offers a port above 128: the message moves down to 128.
        SeqDocument high = twoLifelines();
        // With the top at 100 the first port is at 116, above the highest place a message may
        // take.
        high.lifelines[1].lifeStart = 100;
        editor.setDocument(high);
        editor.startPortDrag(QStringLiteral("o_1"), 136);
        editor.endPortDrag(QPointF(300, 116));
        QCOMPARE(editor.document().messages.last().y, 128.0);

        // 28 away from every port, or on the own port alone: nothing.
        editor.startPortDrag(QStringLiteral("o_1"), 136);
        // A failed drop returns nothing and leaves the document as it was; the count at the end
        // confirms that just the message at 128 exists.
        QVERIFY(!editor.endPortDrag(QPointF(80 + 28, 600)));
        editor.startPortDrag(QStringLiteral("o_1"), 296);
        QVERIFY(!editor.endPortDrag(QPointF(80, 296)));
        QVERIFY(!editor.dragPoint());
        QCOMPARE(editor.document().messages.size(), 1);
    }

    void aSelfMessageLoopsOnItsLifeline()
    {
        Editor editor;
        editor.setDocument(twoLifelines());
        // The drag starts at one port and ends at another port of the same lifeline, which is
        // enough for a self message; releasing on the starting port is not.
        editor.startPortDrag(QStringLiteral("o_1"), 136);
        const auto id = editor.endPortDrag(QPointF(80, 216));
        QVERIFY(id);
        const SeqMessage &m = editor.document().messages.last();
        QCOMPARE(m.fromId, m.toId);
        editor.selectMessage(*id);
        const auto ends = editor.selectedMessageEnds();
        // The loop leaves and re-enters at the bar's right edge, 7 from the centre at 80, and
        // comes back 22 lower.
        QCOMPARE(ends->first, QPointF(87, 216));
        QCOMPARE(ends->second, QPointF(87, 238));
        // The far side of the loop hits it.
        QCOMPARE(editor.hitMessage(QPointF(120 + 27, 226)), id);
    }

    void messageHitsReachTwentySevenAndTheEarlierWins()
    {
        Editor editor;
        SeqDocument doc = twoLifelines();
        doc.messages = {message(QStringLiteral("m_1"), QStringLiteral("o_1"), QStringLiteral("o_2"), 200),
                        message(QStringLiteral("m_2"), QStringLiteral("o_2"), QStringLiteral("o_1"), 250)};
        editor.setDocument(doc);
        // Ten away from m_2 and 40 from m_1, so the nearer line is taken although m_1 comes first
        // in the list.
        QCOMPARE(editor.hitMessage(QPointF(190, 240)), std::optional(QStringLiteral("m_2")));
        QCOMPARE(editor.hitMessage(QPointF(190, 225)), std::optional(QStringLiteral("m_1"))); // a tie
        // 172 is 28 above the line at 200 and misses, while 173 is 27 away and hits; the limit
        // itself is included.
        QVERIFY(!editor.hitMessage(QPointF(190, 172)));
        QCOMPARE(editor.hitMessage(QPointF(190, 173)), std::optional(QStringLiteral("m_1")));
    }

    void aMovedEndTakesALifelineWithinFiftySix()
    {
        Editor editor;
        SeqDocument doc = twoLifelines();
        doc.lifelines << lifeline(QStringLiteral("o_3"), 412);
        doc.messages = {message(QStringLiteral("m_4"), QStringLiteral("o_1"), QStringLiteral("o_2"), 200)};
        editor.setDocument(doc);
        editor.selectMessage(QStringLiteral("m_4"));
        // 57 beside every lifeline: nothing changes.
        editor.startRewire(false, QPointF(293, 200));
        QVERIFY(!editor.endRewire(QPointF(240, 300)));
        QCOMPARE(editor.document().messages[0].toId, QStringLiteral("o_2"));
        // Halfway between two lifelines the later one wins; the bars stretch to y + 28.
        editor.startRewire(false, QPointF(293, 200));
        // 356 is exactly 56 from both 300 and 412, so this also shows that the limit is included.
        QVERIFY(editor.endRewire(QPointF(356, 400)));
        const SeqMessage &m = editor.document().messages[0];
        QCOMPARE(m.toId, QStringLiteral("o_3"));
        QCOMPARE(m.y, 400.0);
        QCOMPARE(editor.document().lifelines[2].lifeEnd, 428.0);
        // The sender's bar has to follow as well, since the line is level and would otherwise
        // leave from below the end of the bar.
        QCOMPARE(editor.document().lifelines[0].lifeEnd, 428.0);
        QCOMPARE(editor.selectedMessageId(), std::optional(QStringLiteral("m_4")));
        // Released high up: y 128; onto the sender's own lifeline: a self message.
        editor.startRewire(false, QPointF(405, 400));
        // 136 is 56 right of o_1 and thus just within reach. The height 90 is raised to 128, which
        // the bar starting at 120 already covers.
        editor.endRewire(QPointF(80 + 56, 90));
        QCOMPARE(editor.document().messages[0].toId, QStringLiteral("o_1"));
        QCOMPARE(editor.document().messages[0].y, 128.0);
        QCOMPARE(editor.document().lifelines[0].lifeStart, 120.0);
    }

    void theRubberBandStartsWhereTheLineStays()
    {
        Editor editor;
        SeqDocument doc = twoLifelines();
        doc.messages = {message(QStringLiteral("m_4"), QStringLiteral("o_1"), QStringLiteral("o_2"), 200)};
        editor.setDocument(doc);
        editor.startPortDrag(QStringLiteral("o_2"), 176);
        // A drag from a port begins at the lifeline's centre, not at the edge of its bar.
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(300, 176)));
        editor.endPortDrag(QPointF(0, 0));
        editor.selectMessage(QStringLiteral("m_4"));
        // true moves the sender's end, so the band is anchored at the receiver, o_2 at x 300, and
        // follows the pointer from there.
        editor.startRewire(true, QPointF(87, 200));
        QCOMPARE(editor.rubberFrom(), std::optional(QPointF(300, 200)));
        editor.endRewire(QPointF(1000, 1000));
        // A release out of reach changes no end but still has to finish the drag and remove the
        // band.
        QVERIFY(!editor.rubberFrom());
    }

    void dragsStopAtTheirLimits()
    {
        Editor editor;
        SeqDocument doc = twoLifelines();
        SeqFragment alt;
        alt.id = QStringLiteral("f_3");
        alt.kind = SeqFragmentKind::alt;
        alt.yStart = 150;
        alt.yEnd = 260;
        alt.elseY = 205;
        doc.fragments = {alt};
        editor.setDocument(doc);
        const QString o1 = QStringLiteral("o_1");
        // The bar may not rise above 108, so it moves by 12 instead of 100. Both ends shift by the
        // same amount and the length of 200 is kept.
        editor.moveBar(o1, -100);
        QCOMPARE(editor.document().lifelines[0].lifeStart, 108.0);
        QCOMPARE(editor.document().lifelines[0].lifeEnd, 308.0);
        // The top stops 48 above the bottom: 308 - 48 = 260.
        editor.moveBarTop(o1, 500);
        QCOMPARE(editor.document().lifelines[0].lifeStart, 260.0);
        // The bottom keeps the same distance from the top. With the top at 260 it is already at
        // its limit of 308 and does not move.
        editor.moveBarBottom(o1, -500);
        QCOMPARE(editor.document().lifelines[0].lifeEnd, 308.0);

        const QString f = QStringLiteral("f_3");
        // The top stops at 116, a move of 34, and the else line goes along by the same 34, from
        // 205 to 171.
        editor.moveFragment(f, -100);
        QCOMPARE(editor.document().fragments[0].yStart, 116.0);
        QCOMPARE(editor.document().fragments[0].elseY, 171.0);
        // The bottom stops 48 below the top, at 164. The else line at 171 would now lie outside,
        // so it is pulled up to 148.
        editor.moveFragmentBottom(f, -500);
        QCOMPARE(editor.document().fragments[0].yEnd, 164.0);
        QCOMPARE(editor.document().fragments[0].elseY, 148.0);
        // The else line has to stay 28 below the top, and 116 + 28 = 144 is the place left for it
        // in so low a fragment.
        editor.moveElseLine(f, 100);
        QCOMPARE(editor.document().fragments[0].elseY, 144.0);

        // Bars and fragments too short for their grips: the lower limit wins, nothing inverts.
        SeqDocument shortOnes = twoLifelines();
        shortOnes.lifelines[0].lifeStart = 110;
        shortOnes.lifelines[0].lifeEnd = 140;
        alt.yStart = 200;
        alt.yEnd = 230;
        shortOnes.fragments = {alt};
        editor.setDocument(shortOnes);
        // 48 above the bottom at 140 would be 92, above the highest allowed start of 108. The two
        // limits contradict each other, and 108 is used.
        editor.moveBarTop(o1, 30);
        QCOMPARE(editor.document().lifelines[0].lifeStart, 108.0);
        // 28 below the top at 200 gives 228, which still lies inside the fragment ending at 230.
        editor.moveElseLine(f, 40);
        QCOMPARE(editor.document().fragments[0].elseY, 228.0);
    }

    void deleteTakesTheFragmentThenTheMessageThenTheLifeline()
    {
        Editor editor;
        SeqDocument doc = twoLifelines();
        doc.messages = {message(QStringLiteral("m_3"), QStringLiteral("o_1"), QStringLiteral("o_2"), 200),
                        message(QStringLiteral("m_4"), QStringLiteral("o_2"), QStringLiteral("o_2"), 240)};
        // An activation belongs to a lifeline by its id and would be left pointing nowhere if it
        // outlived o_1.
        doc.activations = {SeqActivation{QStringLiteral("act_5"), QStringLiteral("o_1"), 150, 200}};
        SeqFragment f;
        f.id = QStringLiteral("f_6");
        doc.fragments = {f};
        editor.setDocument(doc);
        editor.selectLifeline(QStringLiteral("o_1"));
        editor.selectFragment(QStringLiteral("f_6"));
        editor.selectLifeline(QStringLiteral("o_1")); // the fragment stays selected
        // The first delete takes the fragment although the lifeline was selected last; the
        // lifeline stays selected for the next one.
        QVERIFY(editor.deleteSelected());
        QVERIFY(editor.document().fragments.isEmpty());
        QCOMPARE(editor.document().lifelines.size(), 2);
        // o_1 goes together with what hangs on it: the activation and m_3, which starts there. m_4
        // touches only o_2 and stays.
        QVERIFY(editor.deleteSelected());
        QCOMPARE(editor.document().lifelines.size(), 1);
        QCOMPARE(editor.document().messages.size(), 1);
        QVERIFY(editor.document().activations.isEmpty());
        QVERIFY(!editor.deleteSelected());
        // Two deletes need two undos, and the refused third one has left no step behind. The whole
        // document must come back, dependents included.
        QVERIFY(editor.undo());
        QVERIFY(editor.undo());
        QCOMPARE(editor.document(), doc);
    }

    void arrangeSpreadsLifelinesAndRanksMessages()
    {
        Editor editor;
        SeqDocument doc;
        // The lifelines stand in reverse order from left to right, which shows that arranging goes
        // by the list and not by their positions.
        doc.lifelines = {lifeline(QStringLiteral("a"), 500, 200, 250), lifeline(QStringLiteral("b"), 90),
                         lifeline(QStringLiteral("c"), 20)};
        // Equal y keep their list order.
        doc.messages = {message(QStringLiteral("m1"), QStringLiteral("a"), QStringLiteral("b"), 300),
                        message(QStringLiteral("m2"), QStringLiteral("b"), QStringLiteral("c"), 150),
                        message(QStringLiteral("m3"), QStringLiteral("a"), QStringLiteral("c"), 300),
                        message(QStringLiteral("m4"), QStringLiteral("c"), QStringLiteral("c"), 120),
                        message(QStringLiteral("m5"), QStringLiteral("b"), QStringLiteral("a"), 800)};
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        QList<double> xs, ys;
        for (const auto &l : editor.document().lifelines) {
            xs << l.x;
            QCOMPARE(l.lifeStart, 120.0);
        }
        // Read in list order, while the rows were given out by height: m4, m2, m1, m3, m5 at 148,
        // 214, 258, 302, 346. Rows are 44 apart, and after the self message 22 more are added for
        // its loop.
        for (const auto &m : editor.document().messages)
            ys << m.y;
        // 150 between neighbours, starting at 80.
        QCOMPARE(xs, (QList<double>{80, 230, 380}));
        // The self message m4 first: its loop takes a row of its own.
        QCOMPARE(ys, (QList<double>{258, 214, 302, 148, 346}));
        // The bars reach past the lowest message (m5, a to b).
        QCOMPARE(editor.document().lifelines[0].lifeEnd, 374.0);
        // A bar ends 28 below the lowest message that touches it: 346 + 28 = 374 for a and b.
        QCOMPARE(editor.document().lifelines[1].lifeEnd, 374.0);
        // The last message at c is m3 at 302, so this bar ends at 330.
        QCOMPARE(editor.document().lifelines[2].lifeEnd, 330.0);
    }

    // "Anordnen" re-rows the messages and takes the fragments with them: each holds what it held
    // (an alt on each side of its else line), nested ones stay nested, an empty one stays
    // between the messages around it, and a held message's label lies below its fragment's tag
    // and guard row (and below an else guard).
    void arrangeKeepsFragmentsAroundTheirMessages()
    {
        SeqDocument doc;
        doc.lifelines = {lifeline(QStringLiteral("a"), 80), lifeline(QStringLiteral("b"), 230),
                         lifeline(QStringLiteral("c"), 380)};
        doc.messages = {message(QStringLiteral("m1"), QStringLiteral("a"), QStringLiteral("b"), 140),
                        message(QStringLiteral("m2"), QStringLiteral("b"), QStringLiteral("c"), 300),
                        message(QStringLiteral("m3"), QStringLiteral("c"), QStringLiteral("b"), 330),
                        message(QStringLiteral("m4"), QStringLiteral("b"), QStringLiteral("b"), 360),
                        message(QStringLiteral("m5"), QStringLiteral("b"), QStringLiteral("a"), 700)};
        const auto fragment = [](const char *id, SeqFragmentKind kind, double top, double bottom, double elseY) {
            return SeqFragment{QString::fromLatin1(id), kind, top, bottom, QStringLiteral("g"), QStringLiteral("h"), elseY};
        };
        // The loop contains the alt and three messages, the alt splits m2 from m3 at 315, and the
        // opt lies empty between m4 and m5.
        doc.fragments = {fragment("loop", SeqFragmentKind::loop, 280, 400, 340),
                         fragment("alt", SeqFragmentKind::alt, 290, 345, 315),
                         fragment("opt", SeqFragmentKind::opt, 500, 560, 530)};
        const QStringList held{QStringLiteral("loop: m2 m3 m4"), QStringLiteral("alt: m2 | m3"), QStringLiteral("opt:")};
        // Checked before arranging, so a mistake in the setup is not mistaken for a result of the
        // move.
        QCOMPARE(heldMessages(doc), held);
        Editor editor;
        editor.setDocument(doc);
        QVERIFY(editor.arrange());
        const SeqDocument &after = editor.document();
        QCOMPARE(heldMessages(after), held);
        const SeqFragment &loop = after.fragments[0], &alt = after.fragments[1], &opt = after.fragments[2];
        QVERIFY(loop.yStart < alt.yStart && alt.yEnd < loop.yEnd);
        // m4 is a self message whose loop hangs kLoopDrop below its y, so the empty fragment has
        // to start below the loop and not merely below the line.
        QVERIFY(opt.yStart > after.messages[3].y + Editor::kLoopDrop && opt.yEnd < after.messages[4].y);
        QList<QRectF> labels;
        for (const Editor::MessageLabel &label : Editor::messageLabels(after))
            labels << label.rect;
        for (const SeqFragment &f : after.fragments)
            for (qsizetype i = 0; i < after.messages.size(); ++i) {
                const double y = after.messages[i].y;
                // A message outside must not have its label reach into the frame from either side,
                // since the label stands above or below its line and could cross where the line
                // does not.
                if (y <= f.yStart || y >= f.yEnd)
                    QVERIFY2(labels[i].bottom() < f.yStart || labels[i].top() > f.yEnd, qPrintable(f.id));
                else
                    QVERIFY2(labels[i].top() >= f.yStart + 18, qPrintable(f.id));
            }
        // m3 is the first message in the else branch, and its label must leave 18 below the else
        // line free for the else guard.
        QVERIFY(labels[2].top() >= alt.elseY + 18);

        // The catalogue's fragments likewise.
        for (const SeqScenario &s : SeqScenarios::all()) {
            // Arranging an example without fragments would compare two empty lists and prove
            // nothing.
            if (s.document.fragments.isEmpty())
                continue;
            editor.setDocument(s.document);
            QVERIFY(editor.arrange());
            // No positions are fixed here, just which messages each fragment holds, so the
            // examples can change without breaking the test.
            QCOMPARE(heldMessages(editor.document()), heldMessages(s.document));
        }
    }

    void openedFilesWidenShortBarsToTheirActivations()
    {
        SeqDocument doc;
        doc.lifelines = {lifeline(QStringLiteral("o_1"), 80, 116, 200), lifeline(QStringLiteral("o_2"), 200, 116, 200),
                         lifeline(QStringLiteral("o_3"), 300, 116, 200), lifeline(QStringLiteral("o_4"), 400, 100, 299)};
        // o_1 has two activations, one reaching far below its bar, o_2 has one short one, o_3 has
        // none, and o_4 has one on a bar already 199 long.
        doc.activations = {SeqActivation{QStringLiteral("x_5"), QStringLiteral("o_1"), 150, 170},
                           SeqActivation{QStringLiteral("x_6"), QStringLiteral("o_1"), 300, 420},
                           SeqActivation{QStringLiteral("x_7"), QStringLiteral("o_2"), 150, 170},
                           SeqActivation{QStringLiteral("x_8"), QStringLiteral("o_4"), 150, 170}};
        Editor::migrateLifeBars(doc);
        // The bar takes the earliest start and the latest end of its activations, 150 and 420.
        QCOMPARE(std::pair(doc.lifelines[0].lifeStart, doc.lifelines[0].lifeEnd), std::pair(150.0, 420.0));
        // The activation covers just 20, so the bar starts with it and is stretched to a length of
        // 200.
        QCOMPARE(std::pair(doc.lifelines[1].lifeStart, doc.lifelines[1].lifeEnd), std::pair(150.0, 350.0));
        // Without an activation there is nothing to fit to, so even a short bar keeps its place.
        QCOMPARE(std::pair(doc.lifelines[2].lifeStart, doc.lifelines[2].lifeEnd), std::pair(116.0, 200.0));
        // At 199 this bar counts as long enough and is left alone despite its activation.
        QCOMPARE(std::pair(doc.lifelines[3].lifeStart, doc.lifelines[3].lifeEnd), std::pair(100.0, 299.0));
    }

    void numberingContinuesAfterTheHighestIdAndViewOnlyRefusesEdits()
    {
        Editor editor;
        SeqDocument doc = twoLifelines();
        doc.lifelines[0].id = QStringLiteral("o_3");
        doc.lifelines[1].id = QStringLiteral("a_5");
        doc.messages = {message(QStringLiteral("m_7"), QStringLiteral("o_3"), QStringLiteral("a_5"), 200)};
        editor.setDocument(doc);
        // The highest number over lifelines and messages together is 7, so numbering goes on at 8
        // whatever the prefix.
        QCOMPARE(editor.nextSeq(), 8);
        QCOMPARE(editor.addFragment(SeqFragmentKind::opt), QStringLiteral("f_8"));

        Editor view(true);
        view.setDocument(doc);
        QVERIFY(view.addLifeline(true, QStringLiteral("X")).isEmpty());
        // Selecting still works in view-only mode. Something is therefore selected when the delete
        // below is refused, and the refusal does not come from an empty selection.
        view.selectMessage(QStringLiteral("m_7"));
        QVERIFY(!view.applyMessageDialog(QStringLiteral("m_7"), QStringLiteral("neu"), SeqMessageKind::async_, true));
        QVERIFY(!view.deleteSelected());
        QVERIFY(!view.arrange());
        QCOMPARE(view.document(), doc);
    }

    void theDialogsKeepOldTextsWhereNothingWasTyped()
    {
        Editor editor;
        SeqDocument doc = twoLifelines();
        doc.messages = {message(QStringLiteral("m_3"), QStringLiteral("o_1"), QStringLiteral("o_2"), 200)};
        SeqFragment f;
        f.id = QStringLiteral("f_4");
        f.kind = SeqFragmentKind::alt;
        f.elseGuard = QStringLiteral("fehler");
        doc.fragments = {f};
        editor.setDocument(doc);
        // The blank text keeps the old label, yet the other two changes are carried out: the kind
        // becomes return and the last argument swaps sender and receiver.
        QVERIFY(editor.applyMessageDialog(QStringLiteral("m_3"), QStringLiteral("  "), SeqMessageKind::return_, true));
        const SeqMessage &m = editor.document().messages[0];
        QCOMPARE(m.label, QStringLiteral("m_3"));
        QCOMPARE(m.kind, SeqMessageKind::return_);
        QCOMPARE(m.fromId, QStringLiteral("o_2"));
        // The new guard is trimmed. The else guard is passed in but dropped, because a loop has no
        // else branch.
        QVERIFY(editor.applyFragmentDialog(QStringLiteral("f_4"), SeqFragmentKind::loop, QStringLiteral(" each "),
                                           QStringLiteral("fehler")));
        QCOMPARE(editor.document().fragments[0].guard, QStringLiteral("each"));
        QVERIFY(editor.document().fragments[0].elseGuard.isEmpty());
        // A lifeline's blank new name is refused and reported as false, whereas the message dialog
        // with a blank label still succeeds.
        QVERIFY(!editor.renameLifeline(QStringLiteral("o_1"), QStringLiteral(" ")));
    }
};

VELTARO_TEST_MAIN(TestSeqDiagramEditor)
#include "tst_seq_diagram_editor.moc"
