#include "support/test_main.h"
#include "widgets/line_layer_item.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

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
