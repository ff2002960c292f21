// Zoomed out, the software renderer fills a rectangle's border in whole device pixels and rounds
// each edge on its own: a border thinner than a device pixel lost whole edges between pixels (a
// flowchart box without its left edge at half zoom, a selected box without its top). Every
// editor's box, selected and not, dragged, at scales and places between pixels, shows all four
// edges (and the software renderer draws them at all: a selected class box's rounded header band
// crashed it at a quarter zoom).

#include "support/test_main.h"
#include "diagram_gesture_fixture.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include <functional>

class TestDiagramBoxEdges : public QObject, public DiagramGestureFixture {
    Q_OBJECT

    // The first visible item below `from` (depth first) that `match` takes.
    static QQuickItem *find(QQuickItem *from, const std::function<bool(QQuickItem *)> &match)
    {
        for (QQuickItem *child : from->childItems()) {
            if (!child->isVisible())
                continue;
            if (match(child))
                return child;
            if (QQuickItem *found = find(child, match))
                return found;
        }
        return nullptr;
    }
    static QObject *border(QQuickItem *rect) { return rect->property("border").value<QObject *>(); }
    // The box's frame: the largest bordered rectangle of the element.
    static QQuickItem *frameOf(QQuickItem *element)
    {
        QQuickItem *best = nullptr;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            for (QQuickItem *child : i->childItems()) {
                if (!child->isVisible())
                    continue;
                // A rectangle without a border reports the default pen, 1 wide and black.
                if (qstrcmp(child->metaObject()->className(), "QQuickRectangle") == 0 && border(child)->property("width").toReal() > 0
                    && border(child)->property("color").value<QColor>() != QColor(Qt::black)
                    && (!best || child->width() * child->height() > best->width() * best->height()))
                    best = child;
                walk(child);
            }
        };
        walk(element);
        return best;
    }
    // The largest frame of the board's elements that are (not) selected.
    static QQuickItem *frameOn(QQuickItem *canvas, bool selected)
    {
        QQuickItem *best = nullptr;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            for (QQuickItem *child : i->childItems()) {
                if (!child->isVisible())
                    continue;
                if (child->property("draggable").isValid() && child->property("selected").toBool() == selected) {
                    QQuickItem *frame = frameOf(child);
                    if (frame && (!best || frame->width() * frame->height() > best->width() * best->height()))
                        best = frame;
                } else {
                    walk(child);
                }
            }
        };
        walk(canvas);
        return best;
    }
    static int distance(QRgb a, QColor b)
    {
        return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
    }

    // Half the size of the port a selected box shows at the middle of each side, in board units.
    static constexpr qreal kPort = 14;

    // The sides of the frame not drawn: along each side (leaving out its middle, where a
    // selected box shows its port), the border's colour within three pixels.
    QStringList lostSides(QQuickItem *frame) const
    {
        const QImage image = m_app->grab().convertToFormat(QImage::Format_RGB32);
        const QRectF r = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
        const qreal scale = r.width() / frame->width();
        const qreal radius = std::min(frame->property("radius").toReal(), std::min(frame->width(), frame->height()) / 2) * scale;
        const QColor line = border(frame)->property("color").value<QColor>();
        const QColor inside = frame->property("color").value<QColor>();
        // Drawn smoothly between two pixels, a line of one pixel shows at about half its strength.
        const int near = std::max(60, distance(inside.rgb(), line) * 2 / 3);
        // Each side from its start to its end; `at` is its outer row or column of pixels.
        struct Side {
            const char *name;
            bool vertical;
            qreal at, from, to;
            int inward;
        };
        const Side sides[] = {{"left", true, r.left(), r.top(), r.bottom(), 1},
                              {"right", true, r.right() - 1, r.top(), r.bottom(), -1},
                              {"top", false, r.top(), r.left(), r.right(), 1},
                              {"bottom", false, r.bottom() - 1, r.left(), r.right(), -1}};
        QStringList lost;
        for (const Side &side : sides) {
            int hits = 0;
            int samples = 0;
            for (qreal t = 0.05; t < 0.95; t += 0.03) {
                const qreal a = side.from + t * (side.to - side.from);
                // Not at the corners' last pixels, nor under the port.
                if (a < side.from + 2 || a > side.to - 2 || std::abs(a - (side.from + side.to) / 2) < 2 + kPort * scale)
                    continue;
                // In a rounded corner the edge lies inward on its arc.
                const qreal intoCorner = std::max(side.from + radius - a, a - (side.to - radius));
                const qreal inset = intoCorner > 0 ? radius - std::sqrt(std::max(0.0, radius * radius - intoCorner * intoCorner)) : 0;
                const qreal at = side.at + side.inward * inset;
                int best = 3 * 255;
                for (int d = -3; d <= 3; ++d) {
                    const int x = int(std::floor(side.vertical ? at + d : a));
                    const int y = int(std::floor(side.vertical ? a : at + d));
                    if (image.rect().contains(x, y))
                        best = std::min(best, distance(image.pixel(x, y), line));
                }
                hits += best < near;
                ++samples;
            }
            if (samples > 0 && hits * 4 < samples * 3)
                lost << QString::fromLatin1(side.name);
        }
        return lost;
    }

private Q_SLOTS:
    void initTestCase()
    {
        startApp({});
        if (m_app->window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            QSKIP("drawn by another renderer");
    }
    void cleanupTestCase() { stopApp(); }
    void cleanup() { closeAll(); }

    // The structogram draws its blocks as shapes, which keep their thin lines.
    void everyBoxKeepsItsFourEdges_data() { editorRows(0, editorCount() - 1); }
    void everyBoxKeepsItsFourEdges()
    {
        QFETCH(int, index);
        const Editor &e = editor(index);
        openNew(e);
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        QVERIFY(canvas);
        // Two boxes: the first one no longer selected once the second is added.
        addElement(e);
        addElement(e);
        QQuickItem *moved = nullptr;
        QTRY_VERIFY((moved = frameOn(canvas, true)) && frameOn(canvas, false));
        // The second one dragged clear of the first, which the palette placed it beside.
        QVERIFY(m_app->renderFrame());
        const QPointF from = sceneCentre(moved);
        m_app->glide(from, from + QPointF(320, 40), 8);
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, (from + QPointF(320, 40)).toPoint());
        QTRY_VERIFY(frameOn(canvas, true) && sceneCentre(frameOn(canvas, true)).x() > from.x() + 200);
        QTest::qWait(300); // the drop's transitions
        // The board's grid lines are not what is looked for.
        QQuickItem *grid = find(item(QStringLiteral("board")), [](QQuickItem *i) {
            return qstrcmp(i->metaObject()->className(), "DiagramGridPainter") == 0;
        });
        QVERIFY(grid);
        grid->setVisible(false);
        QObject *view = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(view);
        QStringList faults;
        // (Further out a box is a few pixels, mostly its rounded corners.)
        for (qreal scale : {0.25, 0.35, 0.5, 0.75}) {
            for (qreal offset : {0.0, 0.2, 0.4, 0.6, 0.8}) {
                QVERIFY(QMetaObject::invokeMethod(view, "setTransform", Q_ARG(qreal, scale),
                                                  Q_ARG(QPointF, QPointF(offset, offset * 1.5))));
                QVERIFY(m_app->renderFrame());
                for (bool selected : {false, true}) {
                    QQuickItem *frame = frameOn(canvas, selected);
                    QVERIFY(frame);
                    const QStringList lost = lostSides(frame);
                    if (!lost.isEmpty())
                        faults << QStringLiteral("%1 at %2 +%3: %4").arg(selected ? "selected" : "unselected").arg(scale).arg(offset).arg(lost.join(u','));
                }
            }
        }
        grid->setVisible(true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }
};

VELTARO_TEST_MAIN(TestDiagramBoxEdges)
#include "tst_diagram_box_edges.moc"
