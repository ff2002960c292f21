#include "support/test_main.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/screens/er_diagram_screen.h"
#include "modules/diagramme/services/diagram_store.h"
#include "providers/theme_provider.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QImage>
#include <nlohmann/json.hpp>

namespace {

int g_awards = 0;

QCoro::Task<void> countingAward(std::optional<InstructorDifficulty>, QString key)
{
    if (key == u"er")
        ++g_awards;
    co_return;
}

} // namespace

// The ER editor in the real root frame: one practice task from the exercises hub through a
// wrong check to the revealed solution and a solved check, a new diagram built with the palette
// and the relationship dialog, and documents of the wrong shape.
class TestErDiagramScreen : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    QObject *model(const char *name = "erDiagramModel") const { return pageObject(name); }
    QObject *session() const { return model()->property("session").value<QObject *>(); }
    QVariantList entities() const { return model()->property("entities").toList(); }
    // Whether the board shows a dark line pixel within a pixel of a board point.
    bool darkNear(QPointF boardPoint)
    {
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        if (!canvas || !m_app->renderFrame())
            return false;
        const QImage image = m_app->grab();
        const QPoint at = canvas->mapToScene(boardPoint).toPoint();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = image.pixelColor(at + QPoint(dx, dy));
                if (c.red() < 130 && c.green() < 130 && c.blue() < 130)
                    return true;
            }
        return false;
    }

    // The editor opened on a new diagram from the open dialog, then on `json` unless it is
    // empty; null where that failed.
    ErDiagramScreenModel *openNewWithJson(const QString &json)
    {
        if (!AppNavigator::instance()->push(QStringLiteral("ErDiagramScreen"))
            || !m_app->waitForPage(QStringLiteral("ErDiagramScreen")))
            return nullptr;
        click(QStringLiteral("diagramOpenNew"));
        if (QTest::currentTestFailed())
            return nullptr;
        auto *screen = qobject_cast<ErDiagramScreenModel *>(model());
        if (!screen || !QTest::qWaitFor([screen] { return screen->ready(); }))
            return nullptr;
        return json.isEmpty() || screen->openJson(json) ? screen : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { startApp({.awarder = countingAward}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll(); // also after a failed test
        QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n')));
    }

    void aPracticeTaskFromTheHubToTheSolution()
    {
        m_app->window()->resize(1280, 1200); // the databases tiles come last
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagramExercisesHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")));
        QQuickItem *tile = nullptr;
        QTRY_VERIFY((tile = tileTitled(m_app->currentPage(), QStringLiteral("ER-Diagramm-Aufgabe"),
                                        QStringLiteral("hubTile_DiagramDifficultyScreen"))));
        QVERIFY(tile->isEnabled());
        QVERIFY(m_app->clickCentre(tile));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen")));
        m_app->window()->resize(1280, 900);
        click(QStringLiteral("difficultyCard_easy"));
        QVERIFY(m_app->waitForPage(QStringLiteral("ErDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("hasSolution").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QVERIFY(!showing(QStringLiteral("saveButton")));

        // In an exercise a new entity comes without attributes.
        const int before = entities().size();
        click(QStringLiteral("paletteEntity"));
        QTRY_COMPARE(entities().size(), before + 1);
        QVERIFY(entities().last().toMap().value("attributes").toList().isEmpty());
        screenshot(QStringLiteral("er-practice"));
        // Without its first entity the diagram surely lacks a part of the solution.
        QMetaObject::invokeMethod(model(), "selectEntity",
                                  Q_ARG(QString, entities().first().toMap().value("id").toString()));
        QMetaObject::invokeMethod(model(), "deleteSelected");

        click(QStringLiteral("practiceCheck"));
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(session()->property("solutionRevealed").toBool());
        QTRY_VERIFY(model("solutionDiagramModel"));
        QObject *solution = model("solutionDiagramModel");
        QTRY_VERIFY(solution->property("ready").toBool());
        QVERIFY(solution->property("viewOnly").toBool());
        // The solution board marks exactly what the learner's diagram lacks.
        const QStringList missing = model()->property("missingEntityIds").toStringList()
                                    + model()->property("missingRelationIds").toStringList();
        QVERIFY(!missing.isEmpty());
        for (const QVariant &e : solution->property("entities").toList() + solution->property("relations").toList())
            QCOMPARE(e.toMap().value("highlighted").toBool(), missing.contains(e.toMap().value("id").toString()));
        screenshot(QStringLiteral("er-practice-solution"));

        // The next task, solved: the points are given once, however often it is checked.
        click(QStringLiteral("practiceNext"));
        QTRY_VERIFY(!session()->property("solutionRevealed").toBool());
        const QString solutionJson = model()->property("solutionJson").toString();
        QVERIFY(QMetaObject::invokeMethod(model(), "openJson", Q_ARG(QString, solutionJson), Q_ARG(QString, QString())));
        click(QStringLiteral("practiceCheck"));
        QTRY_COMPARE(item(QStringLiteral("practiceVerdict"))->property("text").toString(), QStringLiteral("Richtig!"));
        QTRY_COMPARE(g_awards, 1);
        QMetaObject::invokeMethod(model(), "practiceCheck");
        QTest::qWait(50);
        QCOMPARE(g_awards, 1);
        closeAll();
    }

    // A new diagram: two entities from the palette (each with the key "id"), a relationship
    // from the toolbar's dialog, the entity dialog, and one undo for the arrangement.
    void buildsADiagramWithTheDialogs()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ErDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ErDiagramScreen")));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        QCOMPARE(model()->property("title").toString(), QStringLiteral("ER-Diagramm"));
        click(QStringLiteral("relationButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Mindestens zwei Entitäten nötig."));
        click(QStringLiteral("paletteEntity"));
        click(QStringLiteral("paletteEntity"));
        QTRY_COMPARE(entities().size(), 2);
        QCOMPARE(entities().first().toMap().value("name").toString(), QStringLiteral("Entität2"));
        QCOMPARE(entities().first().toMap().value("attributes").toList().first().toMap().value("name").toString(),
                 QStringLiteral("id"));
        QVERIFY(showing(QStringLiteral("attribute_e_1#0")));

        // The dialog proposes the first entity as A and the second as B; reversing swaps them
        // and leaves the cardinalities where they are.
        click(QStringLiteral("relationButton"));
        QTRY_VERIFY(showing(QStringLiteral("relationDialogOk")));
        QQuickItem *from = item(QStringLiteral("relationFrom"));
        QCOMPARE(from->property("currentIndex").toInt(), 0);
        QCOMPARE(item(QStringLiteral("relationTo"))->property("currentIndex").toInt(), 1);
        auto *popup = from->property("popup").value<QObject *>();
        QVERIFY(popup && QMetaObject::invokeMethod(popup, "open"));
        QTRY_VERIFY(popup->property("opened").toBool());
        screenshot(QStringLiteral("er-relation-dialog"));
        QVERIFY(QMetaObject::invokeMethod(popup, "close"));
        QTRY_VERIFY(!popup->property("visible").toBool());
        click(QStringLiteral("relationReverse"));
        QTRY_COMPARE(from->property("currentIndex").toInt(), 1);
        click(QStringLiteral("relationDialogOk"));
        QTRY_COMPARE(model()->property("relations").toList().size(), 1);
        const QVariantMap relation = model()->property("relations").toList().first().toMap();
        QCOMPARE(relation.value("label").toString(), QStringLiteral("hat"));
        QCOMPARE(relation.value("fromEntityId").toString(), QStringLiteral("e_2"));
        QCOMPARE(relation.value("fromCard").toString(), QStringLiteral("one"));
        QCOMPARE(relation.value("toCard").toString(), QStringLiteral("many"));
        QVERIFY(showing(QStringLiteral("diamond_r_3")));

        // The entity dialog renames and adds an attribute; a second tap on the box opens it.
        QMetaObject::invokeMethod(model(), "selectEntity", Q_ARG(QString, QStringLiteral("e_2")));
        click(QStringLiteral("editButton"));
        QTRY_VERIFY(showing(QStringLiteral("entityName")));
        auto *name = item(QStringLiteral("entityName"))->property("controller").value<TextController *>();
        QVERIFY(name);
        name->setText(QStringLiteral("Kunde"));
        click(QStringLiteral("addAttribute"));
        QTRY_VERIFY(showing(QStringLiteral("attributeName_1")));
        screenshot(QStringLiteral("er-entity-dialog"));
        click(QStringLiteral("entityDialogSave"));
        QTRY_VERIFY(!showing(QStringLiteral("entityName")));
        const QVariantMap kunde = entities().last().toMap();
        QCOMPARE(kunde.value("name").toString(), QStringLiteral("Kunde"));
        QCOMPARE(kunde.value("attributes").toList().size(), 2);
        QMetaObject::invokeMethod(model(), "arrange");
        QTRY_COMPARE(snackText(), QStringLiteral("Anordnung aktualisiert"));
        screenshot(QStringLiteral("er-editor"));
        ThemeProvider::instance()->setDarkMode(true);
        screenshot(QStringLiteral("er-editor-dark"));
        ThemeProvider::instance()->setDarkMode(false);
        // The relationship's line is drawn where the board has it, also when it was added after
        // the board had been placed on the page.
        QVariantMap left = entities().first().toMap();
        if (entities().last().toMap().value("x").toDouble() < left.value("x").toDouble())
            left = entities().last().toMap();
        const QPointF onLine(left.value("x").toDouble() + 130 + 40, left.value("y").toDouble() + 24);
        QVERIFY(darkNear(onLine));
        QVERIFY(!darkNear(onLine - QPointF(0, 12)));
        QMetaObject::invokeMethod(model(), "undo");
        QCOMPARE(entities().last().toMap().value("y").toDouble(), kunde.value("y").toDouble());

        // The first save asks for a name; the file reads back as this diagram.
        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        auto *title = item(QStringLiteral("diagramNameField"))->property("controller").value<TextController *>();
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("ER-Diagramm"));
        title->setText(QStringLiteral("Shop"));
        click(QStringLiteral("diagramNameSave"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Shop"));
        const auto saved = QCoro::waitFor(DiagramStore::list(DiagramKind::er));
        QCOMPARE(saved.size(), 1);
        const auto json = QCoro::waitFor(DiagramStore::load(DiagramKind::er, saved.first().id));
        QVERIFY(json);
        const ErDiagramDocument doc = ErDiagramDocument::fromJson(*json);
        QCOMPARE(doc.title, QStringLiteral("Shop"));
        QCOMPARE(doc.entities.size(), 2);
        QCOMPARE(doc.relations.size(), 1);
        closeAll();
    }

    // A saved file of the wrong shape: the message, then the open dialog again.
    void aRejectedFileReturnsToTheOpenDialog()
    {
        const auto bad = nlohmann::ordered_json::parse(R"({"title": "Kaputt", "entities": "keine Liste"})");
        QCoro::waitFor(DiagramStore::save(bad, std::nullopt, DiagramKind::er, QStringLiteral("Kaputt")));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ErDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ErDiagramScreen")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenList")));
        // The damaged entry, whichever row it landed in.
        const int rows = int(QCoro::waitFor(DiagramStore::list(DiagramKind::er)).size());
        for (int row = 0; row < rows; ++row) {
            QTRY_VERIFY(showing(QStringLiteral("diagramOpenName_%1").arg(row)));
            if (item(QStringLiteral("diagramOpenName_%1").arg(row))->property("text").toString() == u"Kaputt") {
                click(QStringLiteral("diagramOpenRow_%1").arg(row));
                break;
            }
        }
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Das Diagramm konnte nicht geladen werden: Es ist kein ER-Diagramm.")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenList")));
        QVERIFY(!model()->property("ready").toBool());
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        closeAll();
    }

    // The mode by precedence: a fixed document is shown read-only whatever else is asked; an
    // exam task comes from its seed (none is 0) and answers with its parts.
    void examTasksAndFixedDocuments()
    {
        auto open = [this](const QVariantMap &args) {
            QStringList out;
            if (!AppNavigator::instance()->push(QStringLiteral("ErDiagramScreen"), args)
                || !m_app->waitForPage(QStringLiteral("ErDiagramScreen"))
                || !QTest::qWaitFor([this] { return model()->property("ready").toBool(); }))
                return out;
            QString doc, answer;
            QMetaObject::invokeMethod(model(), "documentJson", Q_RETURN_ARG(QString, doc));
            QMetaObject::invokeMethod(model(), "examAnswer", Q_RETURN_ARG(QString, answer));
            out << doc << answer << (model()->property("viewOnly").toBool() ? "viewOnly" : "editable")
                << (showing(QStringLiteral("exercisePrompt")) ? "prompt" : "");
            closeAll();
            return out;
        };
        const QStringList unseeded = open({{"exam", true}, {"difficulty", "medium"}});
        const QStringList zero = open({{"exam", true}, {"difficulty", "medium"}, {"seed", 0}});
        QCOMPARE(unseeded.size(), 4);
        QCOMPARE(unseeded.first(), zero.first());
        QVERIFY(unseeded[1].contains(QStringLiteral("\"erDiagram\"")));
        QCOMPARE(unseeded.mid(2), (QStringList{"editable", "prompt"}));
        const QStringList fixed = open({{"exam", true}, {"practice", true}, {"fixedJson", zero.first()}});
        QCOMPARE(fixed.first(), zero.first());
        QCOMPARE(fixed.mid(1), (QStringList{R"({"ok":false})", "viewOnly", ""}));
    }

    // Boxes, ovals and diamonds far off screen leave the scene (the renderer walks every item
    // on every frame) and come back as the board pans to them.
    void farElementsShowOnlyNearTheView()
    {
        ErDiagramDocument doc;
        doc.entities.append(ErEntity(QStringLiteral("near"), QStringLiteral("Nah"), QPointF(80, 120)));
        doc.entities.append(ErEntity(QStringLiteral("far"), QStringLiteral("Fern"), QPointF(6000, 120)));
        ErRelation r;
        r.id = QStringLiteral("r");
        r.fromEntityId = QStringLiteral("near");
        r.toEntityId = QStringLiteral("far");
        r.label = QStringLiteral("hat");
        doc.relations.append(r);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ErDiagramScreen"),
                                               {{"fixedJson", QString::fromStdString(doc.toJson().dump())}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("ErDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        const QStringList nearItems{QStringLiteral("entity_near"), QStringLiteral("attribute_near#0")};
        const QStringList farItems{QStringLiteral("entity_far"), QStringLiteral("attribute_far#0")};
        QVERIFY(panBoardTo(0));
        QTRY_VERIFY(allShowing(nearItems, true) && allShowing(farItems, false));
        // The diamond midway, 3000 units from either.
        QVERIFY(!showing(QStringLiteral("diamond_r")));
        // A point of the far entity's connector to its oval, between the box and the oval.
        const auto connectorPoint = [&] {
            for (const QVariant &v : entities()) {
                const QVariantMap e = v.toMap();
                if (e.value(QStringLiteral("id")).toString() != u"far")
                    continue;
                const QVariantMap a = e.value(QStringLiteral("attributes")).toList().first().toMap();
                const QPointF box(e.value(QStringLiteral("x")).toDouble() + 65, e.value(QStringLiteral("y")).toDouble() + 24);
                const QPointF oval(a.value(QStringLiteral("x")).toDouble() + a.value(QStringLiteral("w")).toDouble() / 2,
                                   a.value(QStringLiteral("y")).toDouble() + a.value(QStringLiteral("h")).toDouble() / 2);
                const double y = (e.value(QStringLiteral("y")).toDouble()
                                  + a.value(QStringLiteral("y")).toDouble() + a.value(QStringLiteral("h")).toDouble())
                                 / 2;
                return box + (oval - box) * ((box.y() - y) / (box.y() - oval.y()));
            }
            return QPointF();
        };
        QVERIFY(panBoardTo(5800));
        QTRY_VERIFY(allShowing(farItems, true) && allShowing(nearItems, false));
        // Its lines come back with it.
        QTRY_VERIFY(darkNear(connectorPoint()));
        QVERIFY(panBoardTo(2600));
        QTRY_VERIFY(showing(QStringLiteral("diamond_r")) && allShowing(nearItems + farItems, false));
        closeAll();
    }

    // Under the software renderer the names of entities, relationships and ovals and a key's
    // rule are painted by one node each: at rest, after a drag and zoomed, every element looks
    // as its items draw it. A name that wraps or is cut short shows its items.
    void thePaintedNamesLookLikeTheTextItems()
    {
        ErDiagramDocument doc;
        doc.entities.append(ErEntity(QStringLiteral("k"), QStringLiteral("Kunde"), QPointF(140, 220),
                                     QList<ErAttribute>{{QStringLiteral("kundenNr"), true, QPointF(-40, -64)},
                                                        {QStringLiteral("name"), false, QPointF(70, -64)}}));
        doc.entities.append(ErEntity(QStringLiteral("b"), QStringLiteral("Bestellung"), QPointF(520, 220)));
        doc.entities.append(ErEntity(QStringLiteral("w"), QStringLiteral("Warenkorbpositionseintrag Extra"),
                                     QPointF(140, 420)));
        ErRelation r;
        r.id = QStringLiteral("r");
        r.fromEntityId = QStringLiteral("k");
        r.toEntityId = QStringLiteral("b");
        r.label = QStringLiteral("bestellt");
        doc.relations.append(r);
        QVERIFY(openNewWithJson(QString::fromStdString(doc.toJson().dump())));
        QTRY_VERIFY(showing(QStringLiteral("diamond_r")));
        const QStringList painted{QStringLiteral("entity_k"), QStringLiteral("entity_b"), QStringLiteral("diamond_r"),
                                  QStringLiteral("attribute_k#0"), QStringLiteral("attribute_k#1"),
                                  QStringLiteral("attribute_b#0")};
        const auto face = [&](const QString &name) {
            return item(name)->findChild<QQuickItem *>(name.startsWith(u"entity")    ? QStringLiteral("entityFace")
                                                       : name.startsWith(u"diamond") ? QStringLiteral("diamondFace")
                                                                                     : QStringLiteral("ovalFace"));
        };
        QVERIFY(!face(QStringLiteral("entity_w"))->property("active").toBool());
        // Dragged there and back first: a moved face paints where it stands.
        const QPoint grip = item(QStringLiteral("entity_k"))->mapToScene(QPointF(30, 10)).toPoint();
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, grip);
        for (const QPoint by : {QPoint(20, 12), QPoint(60, 30), QPoint(20, 12), QPoint(0, 0)}) {
            QTest::mouseMove(m_app->window(), grip + by);
            QVERIFY(m_app->renderFrame());
        }
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, grip);
        QObject *shown = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(shown);
        const QPointF at = shown->property("translation").toPointF();
        for (const qreal scale : {1.0, 0.45, 1.7}) {
            QVERIFY(QMetaObject::invokeMethod(shown, "setTransform", Q_ARG(qreal, scale), Q_ARG(QPointF, at)));
            for (const QString &name : painted) {
                QQuickItem *const element = item(name);
                QQuickItem *const f = face(name);
                QVERIFY2(f && f->property("active").toBool(), qPrintable(name));
                const QRect area = element->mapRectToScene(QRectF(0, 0, element->width(), element->height())).toAlignedRect()
                                   & QRect(QPoint(), m_app->window()->size());
                if (area.width() < 20 || area.height() < 12)
                    continue;
                const auto picture = [&] { return m_app->renderFrame() ? m_app->window()->grabWindow().copy(area) : QImage(); };
                const QImage one = picture();
                QVERIFY(!one.isNull());
                f->setProperty("painting", false);
                const QImage items = picture();
                f->setProperty("painting", true);
                // A glyph's edge row zoomed in may differ by a shade; a name or rule out of place
                // differs clearly in dozens of pixels.
                const auto [some, clearly] = differing(one, items);
                QVERIFY2(some <= 60 && clearly <= 4,
                         qPrintable(QStringLiteral("%1 at %2: %3 pixels differ, %4 clearly").arg(name).arg(scale).arg(some).arg(clearly)));
            }
        }
        closeAll();
    }

    // Entität4 of the arranged 20 board dragged far up and left past its diamond: its line
    // leaves by the side facing the diamond, not through its own box and oval; the labels drawn
    // once the pointer pauses and once it lets go are those of a placement from scratch, and
    // the lines after the drop those of a drawing from scratch.
    void aFarDraggedEntityLeavesTowardsItsDiamond()
    {
        const auto board = scenetest::arranged(DiagramKind::er, *scenetest::treeDiagram(DiagramKind::er, 20));
        ErDiagramScreenModel *screen = openNewWithJson(QString::fromStdString(board->dump()));
        QVERIFY(screen);
        // The opened file's view first.
        QVERIFY(m_app->renderFrame());
        QTest::qWait(200);
        const QString id = QStringLiteral("e4");
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        QQuickItem *box = item(QStringLiteral("entity_") + id);
        QVERIFY(canvas && box);
        QObject *shown = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        // At scale 1, the entity near the view's bottom right, room for the drag above and left.
        const QPointF at(box->x() + 65, box->y() + 24);
        const auto onScreen = [canvas](QPointF p) { return canvas->mapToScene(p).toPoint(); };
        QVERIFY(QMetaObject::invokeMethod(shown, "setTransform", Q_ARG(qreal, 1.0), Q_ARG(QPointF, QPointF())));
        const QPointF translation = QPointF(900, 600) - onScreen(at);
        QVERIFY(QMetaObject::invokeMethod(shown, "setTransform", Q_ARG(qreal, 1.0), Q_ARG(QPointF, translation)));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(onScreen(at), QPoint(900, 600));
        // The cardinality labels (or the lines) drawn, against those of a drawing from
        // scratch, by line.
        const auto drawnAsFresh = [&](bool cardsOnly) -> QString {
            ErDiagramLineLayer *drawn = nullptr;
            for (auto *layer : m_app->currentPage()->findChildren<ErDiagramLineLayer *>())
                if (layer->property("cardsOnly").toBool() == cardsOnly)
                    drawn = layer;
            if (!drawn)
                return QStringLiteral("no layer");
            ErChenLineOptions options;
            options.cardsOnly = cardsOnly;
            options.selectedId = screen->editor().selectedRelationId();
            QHash<QString, LineDrawing> fresh;
            for (const LineDrawing &l : erChenLines(screen->editor().document(), options))
                fresh.insert(l.id, l);
            for (const LineDrawing &l : drawn->lines())
                if (!(fresh.value(l.id) == l))
                    return l.id;
            return drawn->lines().isEmpty() ? QStringLiteral("nothing drawn") : QString();
        };
        const auto labelsAsFresh = [&] { return drawnAsFresh(true); };
        const QPointF delta(-400, -228);
        const QPointF before = screen->editor().document().entityById(id)->position;
        QTest::mouseMove(m_app->window(), onScreen(at));
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, onScreen(at));
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(m_app->window(), onScreen(at + delta * step / 20.0));
            QVERIFY(m_app->renderFrame());
            // Halfway the pointer pauses.
            if (step == 10)
                QTRY_COMPARE(labelsAsFresh(), QString());
        }
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, onScreen(at + delta));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(labelsAsFresh(), QString());
        QCOMPARE(drawnAsFresh(false), QString());
        const ErEntity *moved = screen->editor().document().entityById(id);
        QVERIFY(moved);
        QVERIFY2(QLineF(moved->position, before + delta).length() < 1.5, "the entity did not follow the pointer");
        QStringList through;
        for (const QString &fault : scenetest::sceneFaults(scenetest::erScene(screen->editor().document())))
            if (fault.contains(QStringLiteral(" through ") + id))
                through << fault;
        QVERIFY2(through.isEmpty(), qPrintable(through.join(QStringLiteral("; "))));
        screenshot(QStringLiteral("er-far-drag"));
        closeAll();
    }

    void aFixedDocumentOfTheWrongShapeSaysItCannotBeShown()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ErDiagramScreen"),
                                               {{"fixedJson", R"({"entities": [{"name": "ohne id"}]})"}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("ErDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("viewOnly").toBool());
        QTRY_VERIFY(showing(QStringLiteral("cannotDisplayNote")));
        QVERIFY(!showing(QStringLiteral("diagramEditorToolbar")));
        closeAll();
    }
};

VELTARO_TEST_MAIN(TestErDiagramScreen)
#include "tst_er_diagram_screen.moc"
