#include "support/test_main.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/screens/diagram_hubs.h"

#include <QLineF>
#include <QMap>
#include <QSet>

#include <nlohmann/json.hpp>

// A press on an element belongs to it in every free editor of the diagrams hub, with the real
// pointer: pressed by its header, in its middle or just inside where a line ends at its border
// (a line's catch reaches into the box there), the element moves with the pointer and no line is
// picked; while dragged it lies above everything else on the board. A palette symbol dropped
// where one stands already, or added by a tap,
// lands in free room beside it.
class TestDiagramBoardPress : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    DiagramEditorScreenModel *editor() const
    {
        return m_app->currentPage() ? m_app->currentPage()->findChild<DiagramEditorScreenModel *>() : nullptr;
    }
    scenetest::Scene scene() const
    {
        return scenetest::sceneOf(editor()->kind(), nlohmann::ordered_json::parse(editor()->documentJson().toStdString()));
    }
    static QRectF boxOf(const scenetest::Scene &scene, const QString &id)
    {
        for (const auto &[owner, box] : scene.symbols)
            if (owner == id)
                return box;
        return {};
    }
    QQuickItem *canvas() const { return item(QStringLiteral("diagramBoardCanvas")); }
    QPoint onScreen(QPointF boardPoint) const { return canvas()->mapToScene(boardPoint).toPoint(); }
    // The board's item drawn on top at a board point (the highest z, the later child among
    // equals), leaving out the handles that sit above every element.
    QQuickItem *topmostAt(QPointF point) const
    {
        QQuickItem *top = nullptr;
        for (QQuickItem *child : canvas()->childItems())
            if (child->isVisible() && child->z() < 2 && child->contains(canvas()->mapToItem(child, point))
                && (!top || child->z() >= top->z()))
                top = child;
        return top;
    }
    // The element being dragged, if any.
    QQuickItem *dragged() const
    {
        for (QQuickItem *child : canvas()->childItems())
            if (child->property("dragging").toBool())
                return child;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        noWarnings();
    }

    // The first palette symbol that can be dragged onto the board.
    static QQuickItem *paletteSymbol(QQuickItem *from)
    {
        for (QQuickItem *child : from->childItems()) {
            if (child->isVisible() && child->property("dragData").isValid() && child->width() > 0)
                return child;
            if (QQuickItem *found = paletteSymbol(child))
                return found;
        }
        return nullptr;
    }

    void aPressOnAnElementMovesIt_data()
    {
        QTest::addColumn<QString>("screen");
        DiagrammeHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles)
                if (tile.screen != u"DiagramExercisesHubScreen" && tile.screen != u"StruktogrammScreen")
                    QTest::newRow(qPrintable(tile.screen)) << tile.screen;
    }
    void aPressOnAnElementMovesIt()
    {
        QFETCH(QString, screen);
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(editor() && editor()->ready());
        // Three elements arranged: the first joined to the other two, its lines ending at its
        // border.
        const DiagramKind kind = editor()->kind();
        const auto tree = scenetest::treeDiagram(kind, 3);
        QVERIFY(tree);
        QVERIFY(editor()->openJson(QString::fromStdString(scenetest::arranged(kind, *tree)->dump())));
        QVERIFY(m_app->renderFrame());
        const scenetest::Scene start = scene();
        const auto isElement = [](const QString &id) { return !id.contains(u'.') && !id.contains(u'#'); };
        QStringList elements;
        for (const auto &[id, box] : start.symbols)
            if (isElement(id))
                elements << id;
        QCOMPARE(elements.size(), 3);
        // The use-case board's first element is an actor, which stays outside the system's frame
        // that holds the other two.
        const QString first = elements[kind == DiagramKind::useCase ? 1 : 0];
        const QString second = elements[2];
        // A lifeline moves sideways only.
        const bool sideways = kind == DiagramKind::sequence;

        // Where the presses go, from the element's box: by its header, in its middle, and 18
        // inside its border where each of its lines ends.
        const auto pressPoints = [&](const scenetest::Scene &now) {
            const QRectF box = boxOf(now, first);
            QList<std::pair<QString, QPointF>> points{{QStringLiteral("header"), QPointF(box.center().x(), box.top() + 18)},
                                                      {QStringLiteral("middle"), box.center()}};
            for (const scenetest::Scene::Line &line : now.lines) {
                if (!line.ends.contains(first) || line.path.size() < 2)
                    continue;
                for (const QPointF end : {line.path.first(), line.path.last()}) {
                    const QLineF inward(end, box.center());
                    const bool onBorder = box.adjusted(-2, -2, 2, 2).contains(end) && !box.adjusted(2, 2, -2, -2).contains(end);
                    if (onBorder)
                        points.append({QStringLiteral("line end ") + line.id, inward.pointAt(std::min(1.0, 18 / inward.length()))});
                }
            }
            return points;
        };
        const qsizetype count = pressPoints(start).size();
        if (!sideways)
            QVERIFY2(count > 2, "no line ends at the element's border");
        for (qsizetype k = 0; k < count; ++k) {
            const scenetest::Scene before = scene();
            const auto points = pressPoints(before);
            if (k >= points.size())
                break;
            const auto [where, at] = points[k];
            // The last press carries the element onto the second one.
            // Each press carries the element 40 towards the second one (where a use case stays
            // inside the system's frame), the last one onto it.
            const QLineF towards(at, boxOf(before, second).center());
            const QPointF target = k + 1 == count ? towards.p2() : towards.pointAt(40 / towards.length());
            const QPointF delta = sideways ? QPointF(target.x() - at.x(), 0) : target - at;
            QTest::mouseMove(m_app->window(), onScreen(at));
            QTest::qWait(30);
            QTest::mousePress(m_app->window(), Qt::LeftButton, {}, onScreen(at));
            for (int step = 1; step <= 8; ++step) {
                QTest::mouseMove(m_app->window(), onScreen(at + delta * step / 8.0));
                QVERIFY(m_app->renderFrame());
            }
            QQuickItem *moving = dragged();
            QVERIFY2(moving, qPrintable(where));
            // Above every other element, line and label; carried onto the second element at last.
            QCOMPARE(topmostAt(QRectF(moving->x(), moving->y(), moving->width(), moving->height()).center()), moving);
            if (k + 1 == count) {
                const QRectF overlap = QRectF(moving->x(), moving->y(), moving->width(), moving->height()) & boxOf(before, second);
                QVERIFY(!overlap.isEmpty());
                QCOMPARE(topmostAt(overlap.center()), moving);
                screenshot(QStringLiteral("carried-") + screen);
            }
            QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, onScreen(at + delta));
            QVERIFY(m_app->renderFrame());
            const QRectF was = boxOf(before, first);
            const QRectF is = boxOf(scene(), first);
            QVERIFY2(std::abs(is.x() - was.x() - delta.x()) < 1.5 && std::abs(is.y() - was.y() - delta.y()) < 1.5,
                     qPrintable(QStringLiteral("%1: moved by %2, %3 for %4, %5").arg(where).arg(is.x() - was.x())
                                    .arg(is.y() - was.y()).arg(delta.x()).arg(delta.y())));
            QTest::qWait(350); // past a double press
        }
    }

    // On a board with elements, two symbols dropped onto its first element and two palette taps
    // (where the editor picks the place) each land in free room: no box of theirs, attached
    // parts included, on a box of another element; the drops beside their drop point.
    void dropsAndTapsLandInFreeRoom_data() { aPressOnAnElementMovesIt_data(); }
    void dropsAndTapsLandInFreeRoom()
    {
        QFETCH(QString, screen);
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(editor() && editor()->ready());
        const DiagramKind kind = editor()->kind();
        const auto tree = scenetest::treeDiagram(kind, 3);
        QVERIFY(tree);
        QVERIFY(editor()->openJson(QString::fromStdString(scenetest::arranged(kind, *tree)->dump())));
        QVERIFY(m_app->renderFrame());
        const auto ownerOf = [](const QString &id) { return id.section(u'.', 0, 0); };
        QSet<QString> before;
        for (const auto &[id, box] : scene().symbols)
            before << ownerOf(id);
        QQuickItem *symbol = paletteSymbol(m_app->currentPage());
        QVERIFY(symbol);
        const QPoint from = symbol->mapToScene(QPointF(symbol->width() / 2, symbol->height() / 2)).toPoint();
        QString onto;
        for (const auto &[id, box] : scene().symbols)
            if (!id.contains(u'.') && onto.isEmpty())
                onto = id;
        const QPointF dropAt = boxOf(scene(), onto).center();
        const QPoint to = onScreen(dropAt);
        for (int drop = 0; drop < 4; ++drop) {
            if (drop < 2) {
                QTest::mousePress(m_app->window(), Qt::LeftButton, {}, from);
                for (int step = 1; step <= 10; ++step) {
                    QTest::mouseMove(m_app->window(), from + (to - from) * step / 10);
                    QVERIFY(m_app->renderFrame());
                }
                QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, to);
            } else {
                QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, from);
            }
            QVERIFY(m_app->renderFrame());
            QTest::qWait(350); // past a double press
        }
        const scenetest::Scene after = scene();
        // In the order added.
        QStringList added;
        for (const auto &[id, box] : after.symbols)
            if (!before.contains(ownerOf(id)) && !added.contains(ownerOf(id)))
                added << ownerOf(id);
        QCOMPARE(added.size(), 4);
        for (const auto &[id, box] : after.symbols) {
            if (!added.contains(ownerOf(id)))
                continue;
            for (const auto &[other, room] : after.symbols)
                QVERIFY2(ownerOf(other) == ownerOf(id) || !box.intersects(room),
                         qPrintable(id + u' ' + scenetest::where(box) + u" on " + other + u' ' + scenetest::where(room)));
        }
        // The drops beside their drop point, not far off.
        for (const QString &id : added.mid(0, 2)) {
            const QRectF box = boxOf(after, id);
            QVERIFY2(QLineF(box.center(), dropAt).length() < 4 * (box.width() + box.height()),
                     qPrintable(id + u' ' + scenetest::where(box)));
        }
    }
};

VELTARO_TEST_MAIN(TestDiagramBoardPress)
#include "tst_diagram_board_press.moc"
