#include "support/test_main.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "modules/diagramme/services/diagram_store.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QPointer>

#include "widgets/line_layer_item.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// Two boxes far apart and one association with both multiplicities.
const char *kTwoBoxes = R"({"title": "Zwei", "classes": [
  {"id": "c_1", "name": "Kunde", "position": {"dx": 96, "dy": 120}, "boxWidth": 180, "boxHeight": 110},
  {"id": "c_2", "name": "Konto", "position": {"dx": 600, "dy": 120}, "boxWidth": 180, "boxHeight": 110}],
  "relations": [{"id": "r_1", "fromId": "c_1", "toId": "c_2", "kind": "association", "fromMult": "1",
                 "toMult": "0..*", "fromSide": "e", "toSide": "w"}]})";

} // namespace

// The class editor's board driven with the mouse the way a user moves it: a pixel or fifteen at
// a time, with frames in between. Boxes and labels follow the pointer to the end of the drag, a
// port dot on a box border stays for a press from inside the box, and the keyboard reaches
// every toolbar stop and the saved diagrams.
class TestClassDiagramBoard : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    QObject *model() const { return pageObject("classDiagramModel"); }
    QPointF sceneCentre(QQuickItem *i) const { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)); }
    QPointF scenePos(const QString &name) const { return item(name)->mapToScene(QPointF(0, 0)); }
    void glide(QPointF from, QPointF to, double step, bool press) { m_app->glide(from, to, step, press); }
    void openTwoBoxes() { openBoard(QString::fromUtf8(kTwoBoxes)); }
    void openBoard(const QString &json)
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ClassDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ClassDiagramScreen")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenNew")));
        QTest::qWait(250); // opening transition
        QVERIFY(m_app->clickCentre(item(QStringLiteral("diagramOpenNew"))));
        QTRY_VERIFY(model()->property("ready").toBool());
        bool opened = false;
        QMetaObject::invokeMethod(model(), "openJson", Q_RETURN_ARG(bool, opened),
                                  Q_ARG(QString, json), Q_ARG(QString, QString()));
        QVERIFY(opened);
        QTRY_VERIFY(showing(QStringLiteral("class_c_2")));
        QVERIFY(m_app->renderFrame());
    }
    // The relation's two multiplicity chips where the line as drawn afresh from the document
    // puts them.
    void multiplicitiesSitOnTheirLine(const QString &id)
    {
        QString json;
        QVERIFY(QMetaObject::invokeMethod(model(), "documentJson", Q_RETURN_ARG(QString, json)));
        const ClassDiagramDocument doc = ClassDiagramDocument::fromJson(nlohmann::ordered_json::parse(json.toStdString()));
        const auto r = std::find_if(doc.relations.cbegin(), doc.relations.cend(),
                                    [&id](const ClassRelation &relation) { return relation.id == id; });
        QVERIFY(r != doc.relations.cend());
        const QList<QPointF> path = classRelationPath(doc, *r);
        for (const bool fromEnd : {true, false}) {
            QQuickItem *chip = item((fromEnd ? QStringLiteral("multFrom_") : QStringLiteral("multTo_")) + id);
            QVERIFY(chip);
            const QPointF place = classMultCentre(path, fromEnd, r->multLabel(fromEnd), fromEnd ? r->fromMult : r->toMult);
            QVERIFY2(QLineF(QPointF(chip->x() + chip->width() / 2, chip->y() + chip->height() / 2), place).length() < 0.5,
                     qPrintable(chip->objectName()));
        }
    }
    void closeEditor()
    {
        QTest::mouseMove(m_app->window(), QPoint(2, 700));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        // A failed test's editor must not stand under the next one's.
        if (m_app->navigatorDepth() > 1)
            closeEditor();
        noWarnings();
    }

    // A box follows the pointer to the end of the drag, and the board does not pan under it.
    void aBoxFollowsTheWholeDrag_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<QPointF>("delta");
        QTest::newRow("1 px steps") << 1.0 << QPointF(60, 40);
        QTest::newRow("15 px steps") << 15.0 << QPointF(150, 105);
    }
    void aBoxFollowsTheWholeDrag()
    {
        QFETCH(double, step);
        QFETCH(QPointF, delta);
        openTwoBoxes();
        QPointer<QQuickItem> box = item(QStringLiteral("class_c_1"));
        const QPointF before = scenePos(QStringLiteral("class_c_1"));
        const QPointF other = scenePos(QStringLiteral("class_c_2"));
        const QPointF grab = sceneCentre(box) + QPointF(0, 20);
        glide(grab, grab + delta, step, true);
        QVERIFY(box); // the same delegate all along
        const QPointF moved = scenePos(QStringLiteral("class_c_1")) - before;
        QVERIFY2(QLineF(moved, delta).length() <= 1.5,
                 qPrintable(QStringLiteral("moved by %1, %2").arg(moved.x()).arg(moved.y())));
        QCOMPARE(scenePos(QStringLiteral("class_c_2")), other);
        const QVariantMap row = model()->property("classes").toList().first().toMap();
        QVERIFY(std::abs(row.value(QStringLiteral("x")).toDouble() - (96 + delta.x())) <= 1.5);
        // Both multiplicities sit where their place along the moved line puts them.
        multiplicitiesSitOnTheirLine(QStringLiteral("r_1"));
        // One drag is one undo step.
        QVERIFY(model()->property("canUndo").toBool());
        QMetaObject::invokeMethod(model(), "undo");
        QTRY_COMPARE(scenePos(QStringLiteral("class_c_1")), before);
        closeEditor();
    }

    // A box dragged onto another relation's line bends it round the box, and that relation's
    // multiplicities move with the bent line at once (they stayed beside the straight one).
    void aBoxDraggedOntoALineMovesItsMultiplicities()
    {
        openBoard(QStringLiteral(R"({"title": "Drei", "classes": [
  {"id": "c_1", "name": "Kunde", "position": {"dx": 96, "dy": 120}, "boxWidth": 180, "boxHeight": 110},
  {"id": "c_2", "name": "Konto", "position": {"dx": 600, "dy": 120}, "boxWidth": 180, "boxHeight": 110},
  {"id": "c_3", "name": "Bank", "position": {"dx": 348, "dy": 400}, "boxWidth": 180, "boxHeight": 110}],
  "relations": [{"id": "r_1", "fromId": "c_1", "toId": "c_2", "kind": "association", "fromMult": "1",
                 "toMult": "0..*", "fromSide": "e", "toSide": "w"}]})"));
        multiplicitiesSitOnTheirLine(QStringLiteral("r_1"));
        const QPointF grab = sceneCentre(item(QStringLiteral("class_c_3"))) + QPointF(0, 20);
        glide(grab, grab + QPointF(0, -270), 15, true);
        QVERIFY(m_app->renderFrame());
        const QVariantMap rel = model()->property("relations").toList().first().toMap();
        QVERIFY(rel.value(QStringLiteral("fromEnd")).toPointF() != rel.value(QStringLiteral("end")).toPointF());
        multiplicitiesSitOnTheirLine(QStringLiteral("r_1"));
        closeEditor();
    }

    // A resize handle sits on its edge of the selected box and carries that edge with the
    // pointer, also where the edge moves the box's corner (the handles ride along with it).
    void aResizeHandleCarriesItsEdge_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("nw") << QStringLiteral("nw") << QPointF(-30, -20) << QRectF(66, 100, 210, 130);
        QTest::newRow("se") << QStringLiteral("se") << QPointF(40, 30) << QRectF(96, 120, 220, 140);
        QTest::newRow("sw") << QStringLiteral("sw") << QPointF(-20, 25) << QRectF(76, 120, 200, 135);
    }
    void aResizeHandleCarriesItsEdge()
    {
        QFETCH(QString, edge);
        QFETCH(QPointF, delta);
        QFETCH(QRectF, expected);
        openTwoBoxes();
        QQuickItem *box = item(QStringLiteral("class_c_1"));
        QVERIFY(m_app->clickCentre(box));
        const QString name = QStringLiteral("resize_") + edge;
        QTRY_VERIFY(showing(name));
        QVERIFY(m_app->renderFrame());
        const auto corner = [&](QQuickItem *b) {
            const QPointF f(edge.contains(u'w') ? 0 : edge.contains(u'e') ? 1 : 0.5,
                            edge.contains(u'n') ? 0 : edge.contains(u's') ? 1 : 0.5);
            return b->mapToScene(QPointF(f.x() * b->width(), f.y() * b->height()));
        };
        const QPointF from = sceneCentre(item(name));
        QVERIFY(QLineF(from, corner(box)).length() <= 1);
        glide(from, from + delta, 1, true);
        const QVariantMap row = model()->property("classes").toList().first().toMap();
        const QRectF got(row.value("x").toDouble(), row.value("y").toDouble(), row.value("w").toDouble(),
                         row.value("h").toDouble());
        QVERIFY2(std::abs(got.x() - expected.x()) <= 1.5 && std::abs(got.y() - expected.y()) <= 1.5
                     && std::abs(got.width() - expected.width()) <= 1.5
                     && std::abs(got.height() - expected.height()) <= 1.5,
                 qPrintable(QStringLiteral("%1 %2 %3 x %4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
        QVERIFY(m_app->renderFrame());
        QVERIFY(QLineF(sceneCentre(item(name)), corner(box)).length() <= 1);
        closeEditor();
    }

    // A box at its greatest height cuts off the members it cannot hold; a box they fit in is
    // not clipped.
    void onlyAnOverfullBoxClipsItsMembers()
    {
        nlohmann::json members = nlohmann::json::array();
        for (int i = 0; i < 45; ++i)
            members.push_back({{"name", "feld" + std::to_string(i)}, {"type", "int"}, {"kind", "attribute"}});
        const nlohmann::json doc = {
            {"title", "Voll"},
            {"classes", {{{"id", "c_1"}, {"name", "Voll"}, {"position", {{"dx", 96}, {"dy", 120}}}, {"members", members}},
                         {{"id", "c_2"}, {"name", "Leer"}, {"position", {{"dx", 600}, {"dy", 120}}}}}},
            {"relations", nlohmann::json::array()}};
        openBoard(QString::fromStdString(doc.dump()));
        const auto body = [this](const char *box) {
            return item(QString::fromLatin1(box))->findChild<QQuickItem *>(QStringLiteral("classBody"));
        };
        QVERIFY(body("class_c_1") && body("class_c_2"));
        QVERIFY(body("class_c_1")->clip());
        QVERIFY(!body("class_c_2")->clip());
        closeEditor();
    }

    // The member columns painted as one text each look exactly like the rows painted one by
    // one; a signature too wide for its column, or rows of two fonts, take the rows.
    void joinedMemberColumnsPaintLikeRows()
    {
        const auto member = [](const char *name, const char *type, const char *kind, bool isAbstract) {
            return nlohmann::json{{"name", name}, {"type", type}, {"kind", kind}, {"visibility", "private_"},
                                  {"isAbstract", isAbstract}};
        };
        const nlohmann::json doc = {
            {"title", "Zeilen"},
            {"classes",
             {{{"id", "c_1"}, {"name", "Konto"}, {"position", {{"dx", 96}, {"dy", 120}}}, {"boxWidth", 260},
               {"boxHeight", 200}, {"isAbstract", true},
               {"members", {member("nummer", "String", "attribute", false), member("saldo", "double", "attribute", false),
                            member("x", "int", "attribute", false), member("buchen", "void", "method", false),
                            member("pruefen", "bool", "method", true)}}},
              {{"id", "c_2"}, {"name", "Schmal"}, {"position", {{"dx", 600}, {"dy", 120}}}, {"boxWidth", 140},
               {"members", {member("eineSehrLangeBezeichnung", "String", "attribute", false)}}}}},
            {"relations", nlohmann::json::array()}};
        openBoard(QString::fromStdString(doc.dump()));
        QQuickItem *const box = item(QStringLiteral("class_c_1"));
        QQuickItem *const attributes = box->findChild<QQuickItem *>(QStringLiteral("attributeTable"));
        QQuickItem *const methods = box->findChild<QQuickItem *>(QStringLiteral("methodTable"));
        QVERIFY(attributes && methods);
        QVERIFY(attributes->property("joined").toBool());
        QVERIFY(!methods->property("joined").toBool());
        const QRect area = box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).toAlignedRect();
        const auto painted = [&] {
            QTest::mouseMove(m_app->window(), QPoint(2, 700));
            return m_app->renderFrame() ? m_app->window()->grabWindow().copy(area) : QImage();
        };
        const QImage joined = painted();
        QVERIFY(!joined.isNull());
        attributes->setProperty("joined", false);
        const QList<QQuickItem *> cells = attributes->childItems();
        QVERIFY(std::any_of(cells.begin(), cells.end(), [](QQuickItem *i) { return i->objectName() == "memberRow_2"; }));
        QCOMPARE(painted(), joined);

        // A signature too wide for its column: the rows elide one by one.
        QVERIFY(!item(QStringLiteral("class_c_2"))->findChild<QQuickItem *>(QStringLiteral("attributeTable"))->property("joined").toBool());
        closeEditor();
    }

    // The box's face painted as one node looks exactly like the items it stands for, on boxes
    // plain, selected, abstract (italic methods), an interface, overfull (members cut) and too
    // narrow for a signature (its rows elide one by one), at the board's scales.
    void thePaintedFaceLooksLikeTheBoxItems()
    {
        const auto member = [](const std::string &name, const char *type, const char *kind, bool isAbstract = false) {
            return nlohmann::json{{"name", name}, {"type", type}, {"kind", kind}, {"visibility", "private_"},
                                  {"isAbstract", isAbstract}};
        };
        nlohmann::json many = nlohmann::json::array();
        for (int i = 0; i < 12; ++i)
            many.push_back(member("feld" + std::to_string(i), "int", "attribute"));
        const auto box = [](const char *id, const char *name, int x, int y, nlohmann::json members) {
            return nlohmann::json{{"id", id}, {"name", name}, {"position", {{"dx", x}, {"dy", y}}}, {"members", members}};
        };
        nlohmann::json classes = {
            box("c_1", "Konto", 96, 120,
                {member("nummer", "String", "attribute"), member("saldo", "double", "attribute"),
                 member("buchen", "void", "method")}),
            box("c_2", "Form", 420, 120, {member("flaeche", "double", "method", true), member("umfang", "double", "method", true)}),
            box("c_3", "Zahlbar", 96, 330, {member("zahlen", "void", "method")}),
            box("c_4", "Voll", 420, 330, many),
            box("c_5", "Schmal", 740, 120, {member("eineSehrLangeBezeichnung", "String", "attribute")})};
        classes[1]["isAbstract"] = true;
        classes[2]["isInterface"] = true;
        classes[3]["boxHeight"] = 120;
        classes[4]["boxWidth"] = 140;
        const nlohmann::json doc = {{"title", "Flaechen"}, {"classes", classes}, {"relations", nlohmann::json::array()}};
        openBoard(QString::fromStdString(doc.dump()));
        QVERIFY(m_app->clickCentre(item(QStringLiteral("class_c_1"))));
        QTRY_VERIFY(showing(QStringLiteral("resize_se")));
        QTest::mouseMove(m_app->window(), QPoint(2, 700));
        QVERIFY(m_app->renderFrame());
        // A resize centres the header anew, its texts laid out once.
        QVERIFY(QMetaObject::invokeMethod(model(), "resizeClass", Q_ARG(QString, QStringLiteral("c_1")),
                                          Q_ARG(QString, QStringLiteral("e")), Q_ARG(QPointF, QPointF(37, 0))));
        // At rest, so that the box's dots do not come back between two of the images.
        QVERIFY(QMetaObject::invokeMethod(model(), "endDrag"));
        QObject *shown = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(shown);
        const QPointF at = shown->property("translation").toPointF();
        for (const qreal scale : {1.0, 0.45, 1.7}) {
            QVERIFY(QMetaObject::invokeMethod(shown, "setTransform", Q_ARG(qreal, scale), Q_ARG(QPointF, at)));
            for (const char *name : {"class_c_1", "class_c_2", "class_c_3", "class_c_4", "class_c_5"}) {
                QQuickItem *const b = item(QString::fromLatin1(name));
                QQuickItem *const face = b->findChild<QQuickItem *>(QStringLiteral("classFace"));
                QVERIFY(face && face->property("active").toBool());
                QVERIFY(face->parentItem()->property("paintsHeader").toBool());
                const QRect area = b->mapRectToScene(QRectF(0, 0, b->width(), b->height())).toAlignedRect()
                                       & QRect(QPoint(), m_app->window()->size());
                if (area.width() < 20 || area.height() < 20)
                    continue;
                const auto painted = [&] {
                    return m_app->renderFrame() ? m_app->window()->grabWindow().copy(area) : QImage();
                };
                const QImage one = painted();
                QVERIFY(!one.isNull());
                face->setProperty("painting", false);
                const QImage items = painted();
                face->setProperty("painting", true);
                // The smoothing of the band's rounded corners and of a glyph's edge row zoomed
                // in may differ by a shade; a band of another shade differs in thousands of
                // pixels, a text or rule out of place clearly in hundreds.
                const auto [some, clearly] = differing(one, items);
                QVERIFY2(some <= 150 && clearly <= 8, qPrintable(QStringLiteral("%1 at %2: %3 pixels differ, %4 clearly")
                                                                     .arg(name).arg(scale).arg(some).arg(clearly)));
            }
        }
        closeEditor();
    }

    // A box dragged or resized with the mouse hides its port dots while it moves (and a resize
    // the handles it does not drag); a pause and the drop show the dots again on the middles of
    // its sides where it then stands, and the release all handles.
    void aMovedBoxShowsItsDotsAgainAtAPauseAndTheDrop()
    {
        openTwoBoxes();
        QQuickItem *box = item(QStringLiteral("class_c_1"));
        QVERIFY(m_app->clickCentre(box));
        QTRY_VERIFY(showing(QStringLiteral("resize_se")));
        const auto dotsShowing = [&](bool shown) {
            for (const char *side : {"n", "e", "s", "w"})
                if (showing(QStringLiteral("port_c_1_") + QLatin1String(side)) != shown)
                    return false;
            return true;
        };
        QTRY_VERIFY(dotsShowing(true));
        const auto eastDotOnItsSide = [&] {
            QQuickItem *dot = item(QStringLiteral("port_c_1_e"));
            return QLineF(sceneCentre(dot), box->mapToScene(QPointF(box->width(), box->height() / 2))).length() < 1;
        };
        for (const char *grip : {"box", "resize_se"}) {
            QPoint at = (grip == QLatin1String("box") ? sceneCentre(box) : sceneCentre(item(QLatin1String(grip)))).toPoint();
            QTest::mouseMove(m_app->window(), at);
            QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
            for (int pause = 0; pause < 2; ++pause) {
                for (int step = 0; step < 8; ++step) {
                    at += QPoint(6, 4);
                    QElapsedTimer sinceMove;
                    sinceMove.start();
                    QTest::mouseMove(m_app->window(), at);
                    QVERIFY(m_app->renderFrame());
                    // Past the drag threshold, and no pause yet on a busy machine.
                    if (step > 1 && sinceMove.elapsed() < 100)
                        QVERIFY2(dotsShowing(false), grip);
                    if (grip != QLatin1String("box"))
                        QVERIFY(showing(QLatin1String(grip)) && !showing(QStringLiteral("resize_nw")));
                }
                QTRY_VERIFY(dotsShowing(true));
                QVERIFY2(eastDotOnItsSide(), grip);
            }
            QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at);
            QTRY_VERIFY(dotsShowing(true));
            QVERIFY2(eastDotOnItsSide(), grip);
            QVERIFY(showing(QStringLiteral("resize_nw")) && showing(QStringLiteral("resize_se")));
        }
        const QVariantMap row = model()->property("classes").toList().first().toMap();
        QCOMPARE(QPointF(row.value("x").toDouble(), row.value("y").toDouble()), QPointF(96 + 96, 120 + 64));
        // Handles that go while one is dragged (the selection cleared under the pointer) all
        // come back with the next selection.
        QPoint at = sceneCentre(item(QStringLiteral("resize_se"))).toPoint();
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
        for (int step = 0; step < 4; ++step) {
            at += QPoint(6, 4);
            QTest::mouseMove(m_app->window(), at);
        }
        QTRY_VERIFY(!showing(QStringLiteral("resize_nw")));
        QVERIFY(QMetaObject::invokeMethod(model(), "selectClass", Q_ARG(QString, QString())));
        QTRY_VERIFY(!showing(QStringLiteral("resize_se")));
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at);
        QVERIFY(m_app->clickCentre(box));
        QTRY_VERIFY(showing(QStringLiteral("resize_se")));
        QVERIFY(showing(QStringLiteral("resize_nw")));
        closeEditor();
    }

    // The opaque middle that hides the lines beneath a box paints nothing of its own: a box,
    // selected or not, looks the same with it and without it.
    void theOpaqueFillLeavesTheBoxUnchanged()
    {
        openTwoBoxes();
        QVERIFY(m_app->clickCentre(item(QStringLiteral("class_c_1"))));
        QTRY_VERIFY(showing(QStringLiteral("resize_se")));
        for (const char *name : {"class_c_1", "class_c_2"}) {
            QQuickItem *const box = item(QString::fromLatin1(name));
            QQuickItem *const fill = box->findChild<QQuickItem *>(QStringLiteral("classFill"));
            QVERIFY(fill && fill->isVisible());
            const QRect area = box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).toAlignedRect();
            const auto painted = [&] {
                return m_app->renderFrame() ? m_app->window()->grabWindow().copy(area) : QImage();
            };
            const QImage with = painted();
            QVERIFY(!with.isNull());
            fill->setVisible(false);
            QCOMPARE(painted(), with);
            fill->setVisible(true);
        }
        closeEditor();
    }

    // Relations far from the view leave the line layers and come back when the view reaches
    // them; those near it stay.
    void farRelationsLeaveTheLineLayers()
    {
        const nlohmann::json doc = {
            {"title", "Weit"},
            {"classes", {{{"id", "c_1"}, {"name", "A"}, {"position", {{"dx", 96}, {"dy", 120}}}},
                         {{"id", "c_2"}, {"name", "B"}, {"position", {{"dx", 600}, {"dy", 120}}}},
                         {{"id", "c_3"}, {"name", "C"}, {"position", {{"dx", 6000}, {"dy", 4000}}}},
                         {{"id", "c_4"}, {"name", "D"}, {"position", {{"dx", 6600}, {"dy", 4000}}}}}},
            {"relations", {{{"id", "r_near"}, {"fromId", "c_1"}, {"toId", "c_2"}, {"kind", "association"}},
                           {{"id", "r_far"}, {"fromId", "c_3"}, {"toId", "c_4"}, {"kind", "inheritance"}}}}};
        openBoard(QString::fromStdString(doc.dump()));
        const QList<LineLayerItem *> layers = m_app->currentPage()->findChildren<LineLayerItem *>();
        QCOMPARE(layers.size(), 2);
        const auto ids = [](const LineLayerItem *layer) {
            QStringList out;
            for (const LineDrawing &line : layer->lines())
                out << line.id;
            return out;
        };
        const QRectF home = model()->property("view").toRectF();
        QVERIFY(home.isValid() && home.right() < 3000);
        for (const LineLayerItem *layer : layers)
            QVERIFY2(!ids(layer).contains("r_far"), qPrintable(ids(layer).join(',')));
        QVERIFY(ids(layers.first()).contains("r_near") || ids(layers.last()).contains("r_near"));
        model()->setProperty("view", QRectF(5800, 3800, home.width(), home.height()));
        QVERIFY(ids(layers.first()).contains("r_far") || ids(layers.last()).contains("r_far"));
        model()->setProperty("view", home);
        closeEditor();
    }

    // A multiplicity label follows its drag too (along its line), and stays the same item.
    void aMultiplicityLabelFollowsItsDrag()
    {
        openTwoBoxes();
        QPointer<QQuickItem> chip = item(QStringLiteral("multTo_r_1"));
        QVERIFY(chip);
        const double t0 = model()->property("relations").toList().first().toMap().value("toT").toDouble();
        const QPointF other = scenePos(QStringLiteral("class_c_2"));
        const QPointF from = sceneCentre(chip);
        // Towards the middle of its range, wherever the board placed it.
        const double way = t0 < 0.78 ? 1 : -1;
        glide(from, from + QPointF(way * 60, 0), 1, true);
        QVERIFY(chip);
        const double t1 = model()->property("relations").toList().first().toMap().value("toT").toDouble();
        QVERIFY2(way * (t1 - t0) > 0.05, qPrintable(QStringLiteral("t %1 -> %2").arg(t0).arg(t1)));
        QCOMPARE(scenePos(QStringLiteral("class_c_2")), other);
        closeEditor();
    }

    // From inside the box onto the dot on its border and a little past the border: the dots
    // stay after the grace period, and a press there draws a relation.
    void aPortDotOnTheBorderStaysForAPressFromInside()
    {
        openTwoBoxes();
        QQuickItem *box = item(QStringLiteral("class_c_1"));
        const QPointF inside = sceneCentre(box);
        glide(QPointF(inside.x(), 800), inside, 15, false);
        QTRY_VERIFY(showing(QStringLiteral("port_c_1_s")));
        const QPointF dot = sceneCentre(item(QStringLiteral("port_c_1_s")));
        glide(inside, dot + QPointF(0, 6), 1, false);
        QTest::qWait(kDiagramHoverGraceMs + 200);
        QVERIFY(showing(QStringLiteral("port_c_1_s")));

        const QPointF target = sceneCentre(item(QStringLiteral("class_c_2"))) + QPointF(0, 55);
        glide(dot + QPointF(0, 6), target, 8, true);
        QTRY_COMPARE(model()->property("relations").toList().size(), 2);
        closeEditor();
    }

    // Tab goes through every shown toolbar stop and the app bar and comes back, never resting
    // on a hidden item.
    void tabReachesEveryToolbarStopAndComesBack()
    {
        openTwoBoxes();
        QWindow *w = m_app->window();
        QStringList seen;
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(w, Qt::Key_Tab);
            QQuickItem *focus = m_app->window()->activeFocusItem();
            QVERIFY(focus);
            QVERIFY2(focus->isVisible(), qPrintable(QStringLiteral("hidden stop %1").arg(focus->objectName())));
            seen << focus->objectName();
        }
        for (const char *stop : {"paletteClass", "paletteInterface", "relationKind", "arrangeButton", "saveButton",
                                 "pdfButton", "codeButton"})
            QVERIFY2(seen.count(QString::fromLatin1(stop)) >= 2, qPrintable(seen.join(u',')));
        closeEditor();
    }

    // The open dialog's saved rows take the focus, and Enter opens one.
    void enterOpensASavedDiagramFromTheKeyboard()
    {
        const auto doc = nlohmann::ordered_json::parse(kTwoBoxes);
        QCoro::waitFor(DiagramStore::save(doc, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Zwei")));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ClassDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ClassDiagramScreen")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenRow_0")));
        QTest::qWait(250);
        QQuickItem *row = item(QStringLiteral("diagramOpenRow_0"));
        for (int i = 0; i < 6 && !row->hasActiveFocus(); ++i)
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
        QVERIFY(row->hasActiveFocus());
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QTRY_VERIFY(model()->property("ready").toBool());
        QCOMPARE(model()->property("title").toString(), QStringLiteral("Zwei"));
        QCOMPARE(model()->property("classes").toList().size(), 2);
        closeEditor();
    }
};

VELTARO_TEST_MAIN(TestClassDiagramBoard)
#include "tst_class_diagram_board.moc"
