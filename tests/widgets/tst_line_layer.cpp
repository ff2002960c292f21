#include "support/test_main.h"
#include "widgets/line_layer_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

LineDrawing line(const QString &id, QPointF a, QPointF b, QColor color = QColor(0x42, 0x42, 0x42))
{
    return {id, {LineShape::stroke({a, b}, color, 4, Qt::FlatCap)}};
}

} // namespace

// The line layer in a window: what it draws, and that a change rebuilds only the lines
// whose drawing differs.
class TestLineLayer : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickWindow> m_window;
    LineLayerItem *m_layer = nullptr;

    bool frame()
    {
        QSignalSpy swapped(m_window.get(), &QQuickWindow::frameSwapped);
        m_window->update();
        return swapped.wait(5000);
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(Qt::white);
        m_window->resize(200, 200);
        m_layer = new LineLayerItem(m_window->contentItem());
        m_layer->setSize(QSizeF(200, 200));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void changesRebuildOnlyTheirLines()
    {
        QList<LineDrawing> lines;
        for (int i = 0; i < 10; ++i)
            lines << line(QString::number(i), QPointF(10, 10 + 18 * i), QPointF(190, 10 + 18 * i));
        m_layer->setLines(lines);
        QVERIFY(frame());
        QCOMPARE(m_layer->lastRebuilt(), 10);

        // One line moved, the same set given again: one rebuilt.
        lines[3] = line(QStringLiteral("3"), QPointF(10, 70), QPointF(150, 120));
        m_layer->setLines(lines);
        QVERIFY(frame());
        QCOMPARE(m_layer->lastRebuilt(), 1);

        // Nothing changed: not even a pass over the nodes.
        m_layer->setLines(lines);
        QVERIFY(frame());
        QCOMPARE(m_layer->lastRebuilt(), 1);

        // Removed and reordered lines are no new drawings.
        lines.removeAt(0);
        std::swap(lines[0], lines[1]);
        m_layer->setLines(lines);
        QVERIFY(frame());
        QCOMPARE(m_layer->lastRebuilt(), 0);
        QCOMPARE(m_layer->lines().size(), 9);
    }

    void drawsTheLinesAndForgetsRemovedOnes()
    {
        m_layer->setLines({line(QStringLiteral("a"), QPointF(20, 50), QPointF(180, 50), Qt::red),
                           line(QStringLiteral("b"), QPointF(20, 150), QPointF(180, 150), Qt::blue)});
        QVERIFY(frame());
        QImage image = m_window->grabWindow();
        QCOMPARE(image.pixelColor(100, 50), QColor(Qt::red));
        QCOMPARE(image.pixelColor(100, 150), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::white));

        // Line "b" moved down, "a" gone.
        m_layer->setLines({line(QStringLiteral("b"), QPointF(20, 170), QPointF(180, 170), Qt::blue)});
        QVERIFY(frame());
        image = m_window->grabWindow();
        QCOMPARE(image.pixelColor(100, 50), QColor(Qt::white));
        QCOMPARE(image.pixelColor(100, 150), QColor(Qt::white));
        QCOMPARE(image.pixelColor(100, 170), QColor(Qt::blue));
    }

    // A layer away from the window's corner: a line added after the first frame lies where the
    // layer is, like the lines it began with.
    void linesAddedLaterFollowTheLayersPlace()
    {
        m_layer->setPosition(QPointF(0, 100));
        m_layer->setSize(QSizeF(200, 100));
        m_layer->setLines({line(QStringLiteral("a"), QPointF(20, 10), QPointF(180, 10), Qt::red)});
        QVERIFY(frame());
        m_layer->setLines({line(QStringLiteral("a"), QPointF(20, 10), QPointF(180, 10), Qt::red),
                           line(QStringLiteral("b"), QPointF(20, 50), QPointF(180, 50), Qt::blue)});
        QVERIFY(frame());
        const QImage image = m_window->grabWindow();
        QCOMPARE(image.pixelColor(100, 110), QColor(Qt::red));
        QCOMPARE(image.pixelColor(100, 150), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(100, 50), QColor(Qt::white));
    }

    // A layer away from the window's origin that got its first line after a frame without any
    // (an empty board drawn upon) draws it where the layer is.
    void firstLineAfterAnEmptyFrameFollowsTheLayer()
    {
        auto *holder = new QQuickItem(m_window->contentItem());
        holder->setPosition(QPointF(0, 60));
        m_layer->setParentItem(holder);
        m_layer->setSize(QSizeF(200, 140));
        QVERIFY(frame());
        m_layer->setLines({line(QStringLiteral("a"), QPointF(20, 30), QPointF(180, 30), Qt::red)});
        QVERIFY(frame());
        const QImage image = m_window->grabWindow();
        QCOMPARE(image.pixelColor(100, 90), QColor(Qt::red));
        QCOMPARE(image.pixelColor(100, 30), QColor(Qt::white));
    }

    // A layer in a clipping item (a board's view): nothing of its lines shows past the clip,
    // neither a line that runs out of it nor one wholly outside.
    void linesStayWithinTheClip()
    {
        auto *view = new QQuickItem(m_window->contentItem());
        view->setSize(QSizeF(200, 100));
        view->setClip(true);
        m_layer->setParentItem(view);
        m_layer->setSize(QSizeF(200, 200));
        m_layer->setLines({line(QStringLiteral("out"), QPointF(100, 20), QPointF(100, 190), Qt::red),
                           line(QStringLiteral("below"), QPointF(20, 150), QPointF(180, 150), Qt::blue)});
        QVERIFY(frame());
        const QImage image = m_window->grabWindow();
        QCOMPARE(image.pixelColor(100, 50), QColor(Qt::red));
        for (const QPoint p : {QPoint(100, 120), QPoint(100, 180), QPoint(50, 150), QPoint(150, 150)})
            QVERIFY2(image.pixelColor(p) == QColor(Qt::white), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }

    // Long lines are painted in tiles along them: the window shows what painting each line
    // whole shows, also on a zoomed board whose tiles meet between device pixels, and after
    // a line moved.
    void tiledLinesPaintWhatWholeLinesPaint_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<double>("zoom");
        QTest::newRow("at the origin") << QPointF(0, 0) << 1.0;
        QTest::newRow("zoomed, between pixels") << QPointF(3.3, 7.6) << 1.37;
        QTest::newRow("zoomed out") << QPointF(-5.5, 2.25) << 0.62;
    }
    void tiledLinesPaintWhatWholeLinesPaint()
    {
        QFETCH(QPointF, at);
        QFETCH(double, zoom);
        m_window->resize(560, 420);
        m_layer->setSize(QSizeF(900, 700));
        m_layer->setTransformOrigin(QQuickItem::TopLeft);
        m_layer->setPosition(at);
        m_layer->setScale(zoom);
        const QColor grey(0x42, 0x42, 0x42);
        QList<LineDrawing> lines{
            {QStringLiteral("diagonal"), {LineShape::stroke({{10, 20}, {540, 400}}, grey, 2.6, Qt::FlatCap)}},
            {QStringLiteral("route"),
             {LineShape::stroke({{20, 300}, {300, 300}, {300, 30}, {520, 30}}, QColor(0x19, 0x76, 0xD2), 1.5, Qt::SquareCap),
              LineShape::fill({{520, 30}, {508, 24}, {508, 36}}, grey),
              LineShape::label(QRectF(250, 120, 100, 18), 4, QColor(0x8E, 0x24, 0xAA), QStringLiteral("0..*"),
                               Qt::white, 9, QFont::Bold)}},
            {QStringLiteral("dashed"), {LineShape::dashed({500, 10}, {40, 380}, 7, 11, Qt::red, 1.6)}},
            {QStringLiteral("level dashes"), {LineShape::dashed({40, 330}, {520, 330}, 7, 11, Qt::darkGreen, 1.6)}},
            {QStringLiteral("translucent"), {LineShape::stroke({{30, 60}, {530, 250}}, QColor(0, 0x91, 0xFC, 72), 12, Qt::RoundCap)}}};
        const auto whole = [&] {
            QImage image(m_window->size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.translate(at);
            p.scale(zoom, zoom);
            for (const LineDrawing &d : std::as_const(lines)) {
                p.save();
                paintLineDrawingOnScreen(p, d, QRectF(-1000, -1000, 3000, 3000));
                p.restore();
            }
            return image;
        };
        // Pixels apart by more than the rounding of clipped and unclipped blending (a pixel
        // painted twice, by two tiles, is 60 apart).
        const auto differing = [](const QImage &a, const QImage &b) {
            int n = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
                    n += d > 6;
                }
            return n;
        };
        m_layer->setLines(lines);
        QVERIFY(frame());
        QImage shown = m_window->grabWindow();
        QCOMPARE(differing(shown, whole()), 0);

        // The line moving across the dashed one repaints it there: from the dashes, then
        // from the picture the dashed tiles keep of themselves.
        for (const QPointF end : {QPointF(200, 410), QPointF(230, 405), QPointF(260, 400)}) {
            lines[0].shapes[0].points[1] = end;
            m_layer->setLines(lines);
            QVERIFY(frame());
            shown = m_window->grabWindow();
            QCOMPARE(differing(shown, whole()), 0);
        }
    }

    void repeatedIdsAreKeptApart()
    {
        // Two cables between the same devices share the id their ends give them.
        m_layer->setLines({line(QStringLiteral("x"), QPointF(20, 50), QPointF(180, 50), Qt::red),
                           line(QStringLiteral("x"), QPointF(20, 150), QPointF(180, 150), Qt::blue)});
        QVERIFY(frame());
        QCOMPARE(m_layer->lines().size(), 2);
        QVERIFY(m_layer->lines()[0].id != m_layer->lines()[1].id);
        const QImage image = m_window->grabWindow();
        QCOMPARE(image.pixelColor(100, 50), QColor(Qt::red));
        QCOMPARE(image.pixelColor(100, 150), QColor(Qt::blue));
    }
};

VELTARO_TEST_MAIN(TestLineLayer)
#include "tst_line_layer.moc"
