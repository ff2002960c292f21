#include "support/test_main.h"
#include "diagram_gesture_fixture.h"
#include "widgets/interactive_viewer.h"

#include <QElapsedTimer>

// The board gestures of the editors with the mouse, moved a few pixels at a time: an ER port
// drag asks for the relationship, a sequence message starts on an unselected lifeline's bar
// and opens by double-click, small state and activity nodes can be selected and connected, a
// moved element shows its dots again at a pause and the drop.
class TestDiagramBoardGestures : public QObject, public DiagramGestureFixture {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        noWarnings();
    }
    // ER: a drag from one entity's port dot onto another entity asks for the relationship,
    // between the drag's ends (here from the second entity, not the document's first).
    void anErPortDragAsksForTheRelationship()
    {
        const Editor &e = editor(0);
        openNew(e);
        click(QStringLiteral("paletteEntity"));
        click(QStringLiteral("paletteEntity"));
        QTRY_COMPARE(model(e.model)->property("entities").toList().size(), 2);
        const QVariantList entities = model(e.model)->property("entities").toList();
        const QString a = entities.at(0).toMap().value("id").toString();
        const QString b = entities.at(1).toMap().value("id").toString();
        // New entities come cascaded: the second one is moved clear of the first.
        QMetaObject::invokeMethod(model(e.model), "beginDrag");
        QMetaObject::invokeMethod(model(e.model), "moveEntity", Q_ARG(QString, b), Q_ARG(QPointF, QPointF(360, 40)));
        QMetaObject::invokeMethod(model(e.model), "selectEntity", Q_ARG(QString, QString()));
        QVERIFY(m_app->renderFrame());
        const QPointF from = sceneCentre(item(QStringLiteral("entity_") + b));
        const QPointF to = sceneCentre(item(QStringLiteral("entity_") + a));
        const QString side = std::abs(to.x() - from.x()) > std::abs(to.y() - from.y())
                                 ? (to.x() > from.x() ? QStringLiteral("e") : QStringLiteral("w"))
                                 : (to.y() > from.y() ? QStringLiteral("s") : QStringLiteral("n"));
        m_app->glide(from + QPointF(0, 300), from, 15, false);
        const QString port = QStringLiteral("port_%1_%2").arg(b, side);
        QTRY_VERIFY(showing(port));
        const QPointF dot = sceneCentre(item(port));
        m_app->glide(from, dot, 2, false);
        m_app->glide(dot, to, 6, true);
        QTRY_VERIFY(showing(QStringLiteral("relationDialogOk")));
        QCOMPARE(item(QStringLiteral("relationFrom"))->property("currentIndex").toInt(), 1);
        QCOMPARE(item(QStringLiteral("relationTo"))->property("currentIndex").toInt(), 0);
        click(QStringLiteral("relationDialogOk"));
        QTRY_COMPARE(model(e.model)->property("relations").toList().size(), 1);
        QCOMPARE(model(e.model)->property("relations").toList().first().toMap().value("fromEntityId").toString(), b);
    }

    // State: a press inside an unselected state beside its dots, where the square touch areas
    // of the dots reach in, moves the state instead of drawing a transition.
    void aPressBesideTheDotsMovesTheState()
    {
        const Editor &e = editor(5);
        openNew(e);
        QObject *m = model(e.model);
        click(QString::fromLatin1(e.add));
        QString id;
        QTRY_VERIFY(!(id = m->property("selectedNodeId").toString()).isEmpty());
        QMetaObject::invokeMethod(m, "selectNode", Q_ARG(QString, QString()));
        QTRY_VERIFY(m->property("selectedNodeId").toString().isEmpty());
        QVERIFY(m_app->renderFrame());
        QQuickItem *node = item(QStringLiteral("state_") + id);
        const QPointF centre = sceneCentre(node);
        m_app->glide(centre + QPointF(0, 300), centre, 15, false);
        QTRY_VERIFY(portOf(id, QStringLiteral("n")));
        const QPointF press = sceneCentre(portOf(id, QStringLiteral("n"))) + QPointF(15, 15);
        QVERIFY(node->contains(node->mapFromScene(press)));
        const QString before = documentJson(e);
        const QPointF start = node->position();
        m_app->glide(centre, press, 2, false);
        m_app->glide(press, press + QPointF(150, 90), 6, true);
        QTRY_VERIFY2(node->x() > start.x() + 100 && node->y() > start.y() + 50, qPrintable(documentJson(e)));
        QVERIFY(!documentJson(e).contains(QStringLiteral("\"fromId\"")));
    }

    // Every editor whose elements have port dots: an element dragged by the mouse hides its dots
    // while it moves; a pause and the drop show them again where it then stands.
    void aMovedElementShowsItsDotsAgainAtAPauseAndTheDrop_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QByteArray>("selected");
        QTest::newRow("ER") << 0 << QStringLiteral("entity_") << QByteArray("selectedEntityId");
        QTest::newRow("class") << 2 << QStringLiteral("class_") << QByteArray("selectedClassId");
        QTest::newRow("use case") << 4 << QStringLiteral("node_") << QByteArray("selectedNodeId");
        QTest::newRow("state") << 5 << QStringLiteral("state_") << QByteArray("selectedNodeId");
        QTest::newRow("activity") << 6 << QStringLiteral("node_") << QByteArray("selectedNodeId");
        QTest::newRow("flowchart") << 7 << QStringLiteral("symbol_") << QByteArray("selectedNodeId");
    }
    void aMovedElementShowsItsDotsAgainAtAPauseAndTheDrop()
    {
        QFETCH(int, index);
        QFETCH(QString, prefix);
        QFETCH(QByteArray, selected);
        const Editor &e = editor(index);
        openNew(e);
        QObject *m = model(e.model);
        click(QString::fromLatin1(e.add));
        QString id;
        QTRY_VERIFY(!(id = m->property(selected.constData()).toString()).isEmpty());
        QTRY_VERIFY(portOf(id, QStringLiteral("n")));
        QQuickItem *node = item(prefix + id);
        QVERIFY(node);
        const QPointF nodeBefore = node->mapToScene(QPointF()), dotBefore = sceneCentre(portOf(id, QStringLiteral("n")));
        // The north dot where the element now stands.
        const auto dotFollowed = [&] {
            QQuickItem *dot = portOf(id, QStringLiteral("n"));
            return dot && QLineF(sceneCentre(dot), dotBefore + node->mapToScene(QPointF()) - nodeBefore).length() < 1;
        };
        QPoint at = sceneCentre(node).toPoint();
        QTest::mouseMove(m_app->window(), at);
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
        for (int pause = 0; pause < 2; ++pause) {
            for (int step = 0; step < 8; ++step) {
                at += QPoint(9, 6);
                QElapsedTimer sinceMove;
                sinceMove.start();
                QTest::mouseMove(m_app->window(), at);
                QVERIFY(m_app->renderFrame());
                // Past the drag threshold, and no pause yet on a busy machine.
                if (step > 1 && sinceMove.elapsed() < 100)
                    QVERIFY2(!portOf(id, QStringLiteral("n")), "a dot shows while the element moves");
            }
            QTRY_VERIFY2(dotFollowed(), "no dot where the element stands at a pause");
        }
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at);
        QTRY_VERIFY2(dotFollowed(), "no dot where the element stands after the drop");
        const QPointF moved = node->mapToScene(QPointF()) - nodeBefore;
        QVERIFY2(moved.x() > 100 && moved.y() > 70, qPrintable(QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y())));
    }

    // No board pans a blank strip into view beside the drawing: neither a drag on the empty
    // board nor the wheel takes it past its top and left edges.
    void noBoardPansPastItsEdges_data() { editorRows(0, editorCount()); }
    void noBoardPansPastItsEdges()
    {
        QFETCH(int, index);
        const Editor &e = editor(index);
        openNew(e);
        addElement(e);
        auto *view = item(QStringLiteral("board"))->property("transformation").value<TransformationController *>();
        QVERIFY(view);
        QVERIFY(m_app->renderFrame());
        const QPointF empty = scenePoint(QPointF(860, 640));
        m_app->glide(empty, empty + QPointF(300, 120), 10, true);
        QTest::qWait(100);
        QCOMPARE(view->translation(), QPointF());
        for (const QPoint angle : {QPoint(0, 240), QPoint(240, 0)}) {
            QWheelEvent wheel(empty, m_app->window()->mapToGlobal(empty), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_app->window(), &wheel);
            QVERIFY(m_app->renderFrame());
            QCOMPARE(view->translation(), QPointF());
        }
    }

    // Sequence: the dots show while the pointer is on the bar of an unselected lifeline, a
    // press there draws a message instead of moving the bar, and a double-click on the message
    // line or its label opens "Nachricht bearbeiten".
    void aSequenceMessageFromTheBarAndItsDialogByDoubleClick()
    {
        const Editor &e = editor(3);
        openNew(e);
        click(QStringLiteral("paletteObject"));
        click(QStringLiteral("paletteObject"));
        QObject *m = model(e.model);
        QTRY_COMPARE(m->property("lifelines").toList().size(), 2);
        QMetaObject::invokeMethod(m, "selectLifeline", Q_ARG(QString, QString()));
        const QVariantMap l0 = m->property("lifelines").toList().at(0).toMap();
        const QVariantMap l1 = m->property("lifelines").toList().at(1).toMap();
        const QString a = l0.value("id").toString();
        QTRY_VERIFY(m->property("selectedLifelineId").toString().isEmpty());
        const QPointF bar = sceneCentre(item(QStringLiteral("lifeBar_") + a));
        m_app->glide(bar + QPointF(0, 300), bar, 15, false);
        const QString port = QStringLiteral("port_%1_1").arg(a);
        QTRY_VERIFY(showing(port));
        QTest::qWait(kDiagramHoverGraceMs + 100);
        QVERIFY(showing(port));
        const QPointF dot = sceneCentre(item(port));
        m_app->glide(bar, dot, 2, false);
        const QPointF target = scenePoint(QPointF(l1.value("x").toDouble(), 0));
        m_app->glide(dot, QPointF(target.x(), dot.y()), 8, true);
        QTRY_COMPARE(m->property("messages").toList().size(), 1);
        const QVariantMap after = m->property("lifelines").toList().at(0).toMap();
        QCOMPARE(after.value("x"), l0.value("x"));
        QCOMPARE(after.value("lifeStart"), l0.value("lifeStart"));
        QCOMPARE(after.value("lifeEnd"), l0.value("lifeEnd"));

        QVariantMap message = m->property("messages").toList().first().toMap();
        QMetaObject::invokeMethod(m, "applyMessageDialog", Q_ARG(QString, message.value("id").toString()),
                                  Q_ARG(QString, QStringLiteral("login()")), Q_ARG(int, 0), Q_ARG(bool, false));
        QMetaObject::invokeMethod(m, "selectMessage", Q_ARG(QString, QString()));
        const double y = m->property("messages").toList().first().toMap().value("y").toDouble();
        const double mid = (l0.value("x").toDouble() + l1.value("x").toDouble()) / 2;
        for (const double dy : {0.0, -12.0}) {
            QTest::qWait(400);
            QMetaObject::invokeMethod(m, "selectMessage", Q_ARG(QString, QString()));
            QTRY_VERIFY(m->property("selectedMessageId").toString().isEmpty());
            QVERIFY(m_app->renderFrame());
            QTest::mouseDClick(m_app->window(), Qt::LeftButton, {}, scenePoint(QPointF(mid, y + dy)).toPoint());
            QTRY_VERIFY2(showing(QStringLiteral("messageDialogOk")), qPrintable(QString::number(dy)));
            QTRY_VERIFY(focusIn(QStringLiteral("messageLabel")));
            key(Qt::Key_Escape);
            QTRY_VERIFY(!showing(QStringLiteral("messageDialogOk")));
        }
    }

    // State and activity: the handles of the small pseudo-states lie around them, so a press
    // on the node selects it (and Delete removes it); a drag from the east handle of a start
    // node makes a flow that leaves it to the east.
    void smallNodesAreSelectableAndTheirHandlesKeepTheirSide_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("state start") << 5 << QStringLiteral("paletteInitial") << QStringLiteral("state_");
        QTest::newRow("state end") << 5 << QStringLiteral("paletteFinal") << QStringLiteral("state_");
        QTest::newRow("state decision") << 5 << QStringLiteral("paletteChoice") << QStringLiteral("state_");
        QTest::newRow("activity start") << 6 << QStringLiteral("palette_initial") << QStringLiteral("node_");
        QTest::newRow("activity decision") << 6 << QStringLiteral("palette_decision") << QStringLiteral("node_");
    }
    void smallNodesAreSelectableAndTheirHandlesKeepTheirSide()
    {
        QFETCH(int, index);
        QFETCH(QString, palette);
        QFETCH(QString, prefix);
        const Editor &e = editor(index);
        const bool start = palette.endsWith(QStringLiteral("nitial"));
        openNew(e);
        QObject *m = model(e.model);
        // For a start node, a target for its flow first, away from it.
        QString other;
        if (start) {
            click(QString::fromLatin1(e.add));
            QTRY_VERIFY(!(other = m->property("selectedNodeId").toString()).isEmpty());
            QMetaObject::invokeMethod(m, "beginDrag");
            QMetaObject::invokeMethod(m, "moveNode", Q_ARG(QString, other), Q_ARG(QPointF, QPointF(300, 160)));
        }
        click(palette);
        QString id;
        QTRY_VERIFY(!(id = m->property("selectedNodeId").toString()).isEmpty() && id != other);
        QMetaObject::invokeMethod(m, "selectNode", Q_ARG(QString, QString()));
        QTRY_VERIFY(m->property("selectedNodeId").toString().isEmpty());
        QVERIFY(m_app->renderFrame());
        QQuickItem *node = item(prefix + id);
        QVERIFY2(node, qPrintable(prefix + id));
        const QPointF centre = sceneCentre(node);
        // The pointer comes to rest on the node: its handles show, and none covers its centre.
        m_app->glide(centre + QPointF(0, 300), centre, 15, false);
        QTRY_VERIFY(portOf(id, QStringLiteral("e")));
        for (const char *side : {"n", "e", "s", "w"}) {
            QQuickItem *handle = portOf(id, QString::fromLatin1(side));
            QVERIFY(handle);
            const QRectF area(handle->mapToScene(QPointF(0, 0)), QSizeF(handle->width(), handle->height()));
            QVERIFY2(!area.contains(centre), side);
        }

        // A flow from the east handle of a start node leaves it to the east.
        if (start) {
            // Onto the target's west side, where its port is.
            QQuickItem *targetItem = item(prefix + other);
            const QPointF target = targetItem->mapToScene(QPointF(6, targetItem->height() / 2));
            const QPointF dot = sceneCentre(portOf(id, QStringLiteral("e")));
            m_app->glide(centre, dot, 2, false);
            m_app->glide(dot, target, 6, true);
            QTest::qWait(400);
            for (const char *ok : {"transitionDialogOk", "flowOk"})
                if (showing(QString::fromLatin1(ok)))
                    click(QString::fromLatin1(ok));
            QTRY_VERIFY2(documentJson(e).contains(QStringLiteral("\"fromSide\":\"e\"")), qPrintable(documentJson(e)));
            QMetaObject::invokeMethod(m, index == 5 ? "selectTransition" : "selectFlow", Q_ARG(QString, QString()));
            m_app->glide(target, centre + QPointF(0, 300), 15, false);
        }

        // A press on the node selects it (a second one would open its dialog); Delete removes it.
        m_app->glide(centre + QPointF(0, 300), centre, 15, false);
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_COMPARE(m->property("selectedNodeId").toString(), id);
        key(Qt::Key_Delete);
        QTRY_VERIFY(!documentJson(e).contains(QStringLiteral("\"") + id + QStringLiteral("\"")));
    }
};

VELTARO_TEST_MAIN(TestDiagramBoardGestures)
#include "tst_diagram_board_gestures.moc"
#include <nlohmann/json.hpp>
