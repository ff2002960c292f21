/*
 * Drives the relational editor by simulated clicks and drags, then checks the outcome in the
 * page's model, in its exported JSON and in the lines the board has drawn. The fixture starts one
 * application for the whole class, and each test pushes its own pages and has to close them again,
 * as the next one starts from the root. Models are reached by object name through Qt's meta-object
 * system, and some tests cast to the C++ type to reach the editor behind it. Geometry is given in
 * board coordinates and mapped to the window just before the mouse events. After each test the
 * fixture checks for warnings.
 */
#include "support/test_main.h"
#include "../modules/diagramme/diagram_scene_test_util.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/screens/rel_model_screen.h"
#include "widgets/line_layer_item.h"

#include <QCoro/QCoroTask>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

namespace {

// Takes the place of the awarding step that startApp() expects. The co_return makes it a
// coroutine, which finishes at once and awards nothing.
QCoro::Task<void> noAward(std::optional<InstructorDifficulty>, QString)
{
    co_return;
}

} // namespace

// The relational editor in the real root frame: a practice task opened from the diagram
// exercises hub through a wrong check to the revealed solution, and free editing of a new
// model with tables from the palette, a foreign key from the toolbar and the table dialog.
class TestRelModelScreen : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    QObject *model(const char *name = "relModelModel") const { return pageObject(name); }
    // A snapshot of what the board shows, read anew at each call. A copy kept from before a click
    // does not follow the change, so the waiting checks call this again on each try.
    QVariantList tables() const { return model()->property("tables").toList(); }
    // Called by name because the model is held as a plain QObject. The string stays empty if the
    // call does not go through, which then makes parsing in document() throw.
    QString documentJson() const
    {
        QString json;
        QMetaObject::invokeMethod(model(), "documentJson", Q_RETURN_ARG(QString, json));
        return json;
    }
    // Parses the model's current document, so it tells what would be exported and not just what is
    // drawn. Each call gives an independent copy; writing to it does not change the board.
    nlohmann::ordered_json document() const { return nlohmann::ordered_json::parse(documentJson().toStdString()); }
    QQuickItem *hubTile(const QString &title) const { return tileTitled(m_app->currentPage(), title); }

private Q_SLOTS:
    void initTestCase() { startApp({.width = 1280, .height = 1000, .awarder = noAward}); }
    void cleanupTestCase() { stopApp(); }
    // Qt Test runs this after each test function, so a QML warning is charged to the test that
    // caused it.
    void cleanup() { noWarnings(); }

    void aPracticeTaskFromTheHubToItsSolution()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagramExercisesHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")));
        QTRY_VERIFY(hubTile(QStringLiteral("Datenbankmodell-Aufgabe")));
        QQuickItem *tile = hubTile(QStringLiteral("Datenbankmodell-Aufgabe"));
        QVERIFY(tile->isEnabled());
        // The databases come last: scroll the hub's list to them.
        QQuickItem *list = tile;
        // Climbs from the tile to the scrolling view around it. The class is compared by name,
        // since the C++ type of Flickable is private to Qt; without such a parent the loop ends at
        // null and the check below fails.
        while (list && !list->inherits("QQuickFlickable"))
            list = list->parentItem();
        QVERIFY(list);
        // The largest scroll offset is the content's height less the visible height: 1500 of
        // content in a view of 800 gives 700. The tile has to be in the window, as the click is
        // sent to its position on screen.
        list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
        QTest::qWait(250);
        QVERIFY(m_app->clickCentre(tile));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen")));
        click(QStringLiteral("difficultyCard_easy"));
        QVERIFY(m_app->waitForPage(QStringLiteral("RelModelScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("hasSolution").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QVERIFY(showing(QStringLiteral("paletteTable")));
        // A practice task is solved and checked but not saved, so the save button must be missing
        // here, while the palette for building is there.
        QVERIFY(!showing(QStringLiteral("saveButton")));
        QVERIFY(!tables().isEmpty());

        // The start model lacks parts: the wrong-answer dialog, then the solution beside it.
        click(QStringLiteral("practiceCheck"));
        click(QStringLiteral("exerciseRevealSolution"));
        QObject *session = model()->property("session").value<QObject *>();
        // Revealing sets a flag in the session, and the second editor with the solution is built
        // after it. Its model is therefore waited for before the pointer is taken.
        QTRY_VERIFY(session->property("solutionRevealed").toBool());
        QTRY_VERIFY(model("solutionRelModel"));
        QObject *solution = model("solutionRelModel");
        QTRY_VERIFY(solution->property("ready").toBool());
        QVERIFY(solution->property("viewOnly").toBool());
        // The list of missing tables comes from the user's model, and the highlighting is read
        // from the solution's model. The two have to agree table by table, in both directions: a
        // red table is missing, and a table that is not red is not.
        const QStringList missing = model()->property("missingTableIds").toStringList();
        const QVariantList solutionTables = solution->property("tables").toList();
        QVERIFY(solutionTables.size() >= tables().size());
        for (const QVariant &t : solutionTables)
            QCOMPARE(t.toMap().value("highlighted").toBool(), missing.contains(t.toMap().value("id").toString()));
        // The solution shows whole: its board is scaled to fit the pane.
        QQuickItem *solutionBoard = item(QStringLiteral("board"), item(QStringLiteral("solutionScreen")));
        QVERIFY(solutionBoard);
        // The scaled drawing must not be larger than the pane in either direction, with 1 pixel
        // allowed for rounding: a minimum width of 1600 at scale 0.5 needs 800 and passes in a
        // pane 799 wide. Without a transformation the scale counts as 0, which means not fitted
        // yet.
        const auto fits = [solutionBoard] {
            QObject *t = solutionBoard->property("transformation").value<QObject *>();
            const double s = t ? t->property("scale").toDouble() : 0;
            return s > 0 && s * solutionBoard->property("minimumWidth").toDouble() <= solutionBoard->width() + 1
                   && s * solutionBoard->property("minimumHeight").toDouble() <= solutionBoard->height() + 1;
        };
        QTRY_VERIFY(fits());
        screenshot(QStringLiteral("rel-practice-solution"));

        // Every table there, one column short: only that column's row of the solution is red.
        auto work = nlohmann::ordered_json::parse(model()->property("solutionJson").toString().toStdString());
        auto &columns = work["tables"][0]["columns"];
        // At least two columns are needed so that the table keeps one after the last is removed.
        QVERIFY(columns.size() >= 2);
        const QString tableId = QString::fromStdString(work["tables"][0]["id"].get<std::string>());
        columns.erase(columns.size() - 1);
        bool opened = false;
        QVERIFY(QMetaObject::invokeMethod(model(), "openJson", Q_RETURN_ARG(bool, opened),
                                          Q_ARG(QString, QString::fromStdString(work.dump())), Q_ARG(QString, QString())));
        QVERIFY(opened);
        QVERIFY(model()->property("missingTableIds").toStringList().isEmpty());
        // "columns" refers into the shortened document, so its new size equals the zero-based row
        // of the removed column. Of three columns two remain, and the missing one is row 2,
        // written as the table's id followed by #2.
        const QString row = tableId + u'#' + QString::number(columns.size());
        // The user's model names the missing row, and the solution's model takes it over for its
        // highlighting. The second check waits because the value travels from one screen to the
        // other.
        QCOMPARE(model()->property("missingColumnIds").toStringList(), QStringList{row});
        QTRY_COMPARE(solution->property("highlightColumnIds").toStringList(), QStringList{row});
        for (const QVariant &t : solution->property("tables").toList()) {
            // Only the last row of the shortened table may be red. The other rows and tables are
            // checked too, so colouring the whole table would fail.
            const QVariantList rows = t.toMap().value("rows").toList();
            for (int i = 0; i < rows.size(); ++i)
                QCOMPARE(rows[i].toMap().value("highlighted").toBool(),
                         t.toMap().value("id").toString() == tableId && i == rows.size() - 1);
        }
        screenshot(QStringLiteral("rel-practice-solution-missing-column"));

        // One pop for each page opened: editor, difficulty choice and hub. The depth of 1 confirms
        // that only the root is left for the next test.
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen")));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // An exam task: the same seed gives the same board, and an untouched hard board, which
    // starts empty, answers with its parts and "ok" false.
    void examTasksFollowTheirSeed()
    {
        // Opens the task, reads its document and its answer, and closes it again. A QVERIFY cannot
        // stand in a lambda that returns a value, so a failure shows as empty strings in the pair.
        auto startOf = [this](const QVariantMap &args) {
            QString doc, answer;
            if (!AppNavigator::instance()->push(QStringLiteral("RelModelScreen"), args)
                || !m_app->waitForPage(QStringLiteral("RelModelScreen")))
                return std::pair(doc, answer);
            if (!QTest::qWaitFor([this] { return model()->property("ready").toBool(); }))
                return std::pair(doc, answer);
            // Both are read before the page is popped, since the model belongs to that page.
            doc = documentJson();
            QMetaObject::invokeMethod(model(), "examAnswer", Q_RETURN_ARG(QString, answer));
            AppNavigator::instance()->pop();
            (void)QTest::qWaitFor([this] { return m_app->navigatorDepth() == 1; });
            return std::pair(doc, answer);
        };
        const QVariantMap args{{"exam", true}, {"difficulty", "hard"}, {"seed", 11}};
        const auto first = startOf(args);
        const auto second = startOf(args);
        // Two failed starts would give equal empty pairs, so the first document is checked before
        // the two are compared. The comparison covers the exported board as well as the answer.
        QVERIFY(!first.first.isEmpty());
        QCOMPARE(first, second);
        const auto answer = nlohmann::ordered_json::parse(first.second.toStdString());
        QVERIFY(answer["diagramKind"] == "relModel");
        QVERIFY(answer["ok"] == false);
        QVERIFY(nlohmann::ordered_json::parse(first.first.toStdString())["tables"].empty());
    }

    void freeEditingWithTablesAKeyAndTheTableDialog()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagrammeHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagrammeHubScreen")));
        click(QStringLiteral("hubTile_RelModelScreen"));
        QVERIFY(m_app->waitForPage(QStringLiteral("RelModelScreen")));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        QCOMPARE(model()->property("title").toString(), QStringLiteral("Datenbankmodell"));

        // One table: the FK button only says that two are needed.
        click(QStringLiteral("paletteTable"));
        QTRY_COMPARE(tables().size(), 1);
        // The first new table has the id t_1 but the name "Tabelle2"; the number in the name is
        // not the one in the id. Later lines address tables by id.
        QCOMPARE(tables().first().toMap().value("name").toString(), QStringLiteral("Tabelle2"));
        // Ports belong to the selected table, so this also shows that a new table is selected as
        // soon as it is added.
        QVERIFY(showing(QStringLiteral("port_t_1_e")));
        click(QStringLiteral("addForeignKey"));
        QTRY_COMPARE(snackText(), QStringLiteral("Mindestens zwei Tabellen nötig."));
        // The message is cleared so that a later look at the snack bar cannot read this old text.
        dismissSnackBars();
        QVERIFY(!showing(QStringLiteral("foreignKeyDialog")));

        click(QStringLiteral("paletteTable"));
        QTRY_COMPARE(tables().size(), 2);
        click(QStringLiteral("addForeignKey"));
        QTRY_VERIFY(showing(QStringLiteral("fkFromColumn")));
        // Only the source column is typed. The target column keeps the dialog's suggestion, which
        // the document shows as "id".
        setText(QStringLiteral("fkFromColumn"), QStringLiteral("kunden_id"));
        click(QStringLiteral("fkOk"));
        QTRY_COMPARE(int(document()["foreignKeys"].size()), 1);
        QVERIFY(document()["foreignKeys"][0]["fromColumn"] == "kunden_id");
        QVERIFY(document()["foreignKeys"][0]["toColumn"] == "id");

        // A tap on the selected second table opens its dialog: a column added, the name changed.
        QCOMPARE(model()->property("selectedTableId").toString(), QStringLiteral("t_2"));
        click(QStringLiteral("table_t_2"));
        QTRY_VERIFY(showing(QStringLiteral("tableNameField")));
        click(QStringLiteral("addColumn"));
        QTRY_VERIFY(showing(QStringLiteral("columnName_1")));
        screenshot(QStringLiteral("rel-table-dialog"));
        // A type chosen stays shown when a key box redraws the rows.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("columnType_1")), "activated", Q_ARG(int, 1)));
        click(QStringLiteral("columnPk_1"));
        QTRY_VERIFY(item(QStringLiteral("columnPk_1"))->property("checked").toBool());
        QCOMPARE(item(QStringLiteral("columnType_1"))->property("currentText").toString(), QStringLiteral("TEXT"));
        // With two columns in the table, the first may be removed too.
        QVERIFY(item(QStringLiteral("columnRemove_0"))->isEnabled());
        setText(QStringLiteral("tableNameField"), QStringLiteral("Kunde"));
        click(QStringLiteral("tableDialogSave"));
        QTRY_VERIFY(!showing(QStringLiteral("tableNameField")));
        const QVariantMap kunde = tables().last().toMap();
        QCOMPARE(kunde.value("name").toString(), QStringLiteral("Kunde"));
        QCOMPARE(kunde.value("rows").toList().size(), 2);
        QCOMPARE(kunde.value("rows").toList()[1].toMap().value("key").toString(), QStringLiteral("PK"));
        QCOMPARE(kunde.value("rows").toList()[1].toMap().value("type").toString(), QStringLiteral("TEXT"));
        // The height with two rows matters further down, where the drop point is worked out from
        // half of these 90.
        QCOMPARE(kunde.value("h").toDouble(), 90.0);

        // One column step right: 280, or more where the key's label "kunden_id → id" needs the
        // room between the two tables.
        click(QStringLiteral("arrangeButton"));
        QTRY_VERIFY(tables().last().toMap().value("x").toDouble() > 352.0);
        // Equal y values mean that both tables stand in one row, so the drag below starts left of
        // the first table and ends at the right edge of the second.
        QCOMPARE(tables().last().toMap().value("y").toDouble(), tables().first().toMap().value("y").toDouble());

        // A key drawn from the first table's west port to the second's east port keeps both.
        click(QStringLiteral("table_t_1"));
        QTRY_VERIFY(showing(QStringLiteral("port_t_1_w")));
        // The tables' common parent is the coordinate system in which x and y are given. Mapping
        // through it takes the board's pan and zoom into account.
        QQuickItem *board = item(QStringLiteral("table_t_1"))->parentItem();
        const QPoint from = item(QStringLiteral("port_t_1_w"))->mapToScene(QPointF(19, 19)).toPoint();
        // The second table's east edge, a little below the middle of its 90 high box.
        const QVariantMap second = tables().last().toMap();
        // The drop point is 200 to the right and 53 below the table's corner. A table at (400,
        // 100) would be hit at (600, 153) on the board, on its east edge and off the exact middle,
        // so the port need not be met precisely.
        const QPoint to = board->mapToScene(QPointF(second.value("x").toDouble() + 200,
                                                    second.value("y").toDouble() + 45 + 8))
                              .toPoint();
        // The pointer goes in ten steps with short delays instead of one jump, so the board sees a
        // drag. The last step, 10/10 of the way, lands exactly on the target before the release.
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(m_app->window(), from + (to - from) * step / 10, 10);
        // Checked while the button is still down, as the linking state belongs to the running
        // drag.
        QTRY_VERIFY(model()->property("linking").toBool());
        screenshot(QStringLiteral("rel-connect-drag"));
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, to);
        QTRY_VERIFY(showing(QStringLiteral("fkFromColumn")));
        // The tables come from the drawn link: the column name is typed first.
        QTRY_VERIFY(item(QStringLiteral("fkFromColumn"))->isAncestorOf(m_app->window()->activeFocusItem()));
        screenshot(QStringLiteral("rel-foreign-key-dialog"));
        click(QStringLiteral("fkOk"));
        QTRY_COMPARE(int(document()["foreignKeys"].size()), 2);
        // The second table stands to the right, so facing sides would be east to west. Finding "w"
        // and "e" shows that the drawn sides were kept and not replaced by the nearer ones.
        QTRY_VERIFY(document()["foreignKeys"][1]["fromSide"] == "w");
        QVERIFY(document()["foreignKeys"][1]["toSide"] == "e");
        screenshot(QStringLiteral("rel-free-editing"));

        // The first key edited from the toolbar, then reversed in its dialog.
        QMetaObject::invokeMethod(model(), "selectFk", Q_ARG(QString, QStringLiteral("fk_3")), Q_ARG(bool, false));
        click(QStringLiteral("editButton"));
        QTRY_VERIFY(showing(QStringLiteral("fkReverse")));
        QCOMPARE(item(QStringLiteral("fkFromTable"))->property("currentText").toString(), QStringLiteral("Tabelle2"));
        QCOMPARE(item(QStringLiteral("fkToTable"))->property("currentText").toString(), QStringLiteral("Kunde"));
        QCOMPARE(item(QStringLiteral("fkFromColumn"))->property("text").toString(), QStringLiteral("kunden_id"));
        click(QStringLiteral("fkReverse"));
        QTRY_VERIFY(!showing(QStringLiteral("fkReverse")));
        // Reversing swaps both the tables and the columns: Tabelle2.kunden_id to Kunde.id becomes
        // Kunde.id to Tabelle2.kunden_id. The key keeps its first place in the list, so index 0
        // still finds it.
        QVERIFY(document()["foreignKeys"][0]["fromTableId"] == "t_2");
        QVERIFY(document()["foreignKeys"][0]["fromColumn"] == "id");
        QVERIFY(document()["foreignKeys"][0]["toColumn"] == "kunden_id");

        // A document of the wrong shape is refused with a message; the board stays as it was.
        const QString before = documentJson();
        // Starts as true so that only a real refusal can turn it false. The text is valid JSON
        // with a number where the list of tables belongs, so it is the shape and not the syntax
        // that is refused.
        bool opened = true;
        QMetaObject::invokeMethod(model(), "openJson", Q_RETURN_ARG(bool, opened),
                                  Q_ARG(QString, QStringLiteral("{\"tables\": 5}")), Q_ARG(QString, QString()));
        QVERIFY(!opened);
        QTRY_COMPARE(snackText(), QStringLiteral("Das Diagramm konnte nicht geladen werden: Es ist kein Datenbankmodell."));
        QCOMPARE(documentJson(), before);

        // The first save asks for the name; the next one asks nothing.
        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        setText(QStringLiteral("diagramNameField"), QStringLiteral("Schule"));
        click(QStringLiteral("diagramNameSave"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Schule"));
        QCOMPARE(model()->property("title").toString(), QStringLiteral("Schule"));
        // Both saves show the same message. Without clearing the first one, the check after the
        // second click could pass on the old text.
        dismissSnackBars();
        click(QStringLiteral("saveButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Schule"));
        QVERIFY(!showing(QStringLiteral("diagramNameField")));
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagrammeHubScreen")));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // A second key between two linked tables, drawn from the port under the first key's
    // selected end: the dialog opens for a new key. A drag onto its own table says why it
    // makes none.
    void aSecondKeyFromThePortUnderASelectedEnd()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagrammeHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagrammeHubScreen")));
        click(QStringLiteral("hubTile_RelModelScreen"));
        QVERIFY(m_app->waitForPage(QStringLiteral("RelModelScreen")));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        // Table t1 stands at x = 80 and t2 at x = 380 on the same height, with a key from t2 to
        // t1. The sides facing each other are thus t2's west and t1's east, where the second key
        // is to be drawn as well.
        const QString json = QStringLiteral(
            R"({"title":"Cafeteria","tables":[)"
            R"({"id":"t1","name":"Gericht","position":{"dx":80,"dy":120},"columns":[)"
            R"({"name":"gerichtNr","type":"INTEGER","isPrimaryKey":true},{"name":"preis","type":"REAL"}]},)"
            R"({"id":"t2","name":"Bestellung","position":{"dx":380,"dy":120},"columns":[)"
            R"({"name":"bestellNr","type":"INTEGER","isPrimaryKey":true}]}],)"
            R"("foreignKeys":[{"id":"fk1","fromTableId":"t2","toTableId":"t1","fromColumn":"gerichtNr","toColumn":"gerichtNr"}]})");
        bool opened = false;
        QVERIFY(QMetaObject::invokeMethod(model(), "openJson", Q_RETURN_ARG(bool, opened), Q_ARG(QString, json),
                                          Q_ARG(QString, QString())));
        QVERIFY(opened);
        screenshot(QStringLiteral("rel-second-key-start"));
        QQuickItem *board = item(QStringLiteral("table_t1"))->parentItem();
        // Takes board coordinates and maps both ends just before the press, so a pan or zoom set
        // earlier is included.
        const auto drag = [this, board](QPointF fromAt, QPointF toAt) {
            const QPoint from = board->mapToScene(fromAt).toPoint(), to = board->mapToScene(toAt).toPoint();
            QTest::mousePress(m_app->window(), Qt::LeftButton, {}, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(m_app->window(), from + (to - from) * step / 10, 10);
            QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, to);
        };
        // Gives a point of a table as fractions of its width and height: (0, 0.5) is the middle of
        // the west side, (1, 0.5) of the east side and (0.5, 1) of the south side. The table is
        // counted by its place in the list, so 0 is t1 and 1 is t2.
        const auto port = [this](int table, double alongX, double alongY) {
            const QVariantMap t = tables().at(table).toMap();
            return QPointF(t.value("x").toDouble() + alongX * t.value("w").toDouble(),
                           t.value("y").toDouble() + alongY * t.value("h").toDouble());
        };
        // Bestellung's west port lies under the selected key's end handle.
        QMetaObject::invokeMethod(model(), "selectFk", Q_ARG(QString, QStringLiteral("fk1")), Q_ARG(bool, false));
        QTRY_VERIFY(showing(QStringLiteral("fkEnd_from")));
        // The press lands where the selected key's end handle lies over the port. It has to start
        // a new link and not pull the existing key off its table, which is why the first key's
        // tables are checked again afterwards.
        drag(port(1, 0, 0.5), port(0, 1, 0.5));
        QTRY_VERIFY(showing(QStringLiteral("fkFromColumn")));
        setText(QStringLiteral("fkFromColumn"), QStringLiteral("tagesgerichtNr"));
        click(QStringLiteral("fkOk"));
        QTRY_COMPARE(int(document()["foreignKeys"].size()), 2);
        QVERIFY(document()["foreignKeys"][0]["fromTableId"] == "t2");
        QVERIFY(document()["foreignKeys"][0]["toTableId"] == "t1");
        QVERIFY(document()["foreignKeys"][1]["fromTableId"] == "t2");
        QVERIFY(document()["foreignKeys"][1]["toTableId"] == "t1");
        QVERIFY(document()["foreignKeys"][1]["fromSide"] == "w");
        QVERIFY(document()["foreignKeys"][1]["toSide"] == "e");
        // A press on a key reads the lines the board has drawn: it routes no key again.
        auto *screen = qobject_cast<RelModelScreenModel *>(model());
        QVERIFY(screen);
        // Routed here from the document as a reference, in the order of the keys, so index 1 is
        // the new key. The midpoint of its line serves as the place to press.
        const QList<QList<QPointF>> drawn = relFkPolylines(screen->editor().document());
        QString hit;
        QVERIFY(QMetaObject::invokeMethod(model(), "hitFk", Q_RETURN_ARG(QString, hit),
                                          Q_ARG(QPointF, relPolylineMid(drawn[1]))));
        QCOMPARE(hit, screen->editor().hitFk(relPolylineMid(drawn[1]), drawn).value_or(QString()));
        // Two empty answers would be equal too, so the hit must also name a key.
        QVERIFY(!hit.isEmpty());
        // The reference lines above were computed outside the board's own store, so they do not
        // count here. Zero means that the press was answered from the lines already drawn.
        QCOMPARE(screen->keyLines()->routedAnew(), 0);

        // From Bestellung's east port onto its own south port: no key, and a message.
        click(QStringLiteral("table_t2"));
        QTRY_VERIFY(showing(QStringLiteral("port_t2_e")));
        // Both ends lie on t2, from the middle of its east side to the middle of its south side.
        // The count of 2 afterwards shows that nothing was added along with the message.
        drag(port(1, 1, 0.5), port(1, 0.5, 1));
        QTRY_COMPARE(snackText(), QStringLiteral("FK muss zwei verschiedene Tabellen verbinden."));
        QCOMPARE(int(document()["foreignKeys"].size()), 2);
        QVERIFY(!showing(QStringLiteral("fkFromColumn")));
        dismissSnackBars();
        QVERIFY(AppNavigator::instance()->pop());
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagrammeHubScreen")));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // A table of the arranged 20 board dragged by the pointer across the board: the keys drawn
    // once the pointer pauses and once it lets go are those of a drawing from scratch.
    void aDraggedTableRestsWithTheLinesOfAFreshDrawing()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("RelModelScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("RelModelScreen")));
        click(QStringLiteral("diagramOpenNew"));
        auto *screen = qobject_cast<RelModelScreenModel *>(model());
        QVERIFY(screen);
        QTRY_VERIFY(screen->ready());
        const auto board = scenetest::arranged(DiagramKind::rel, *scenetest::treeDiagram(DiagramKind::rel, 20));
        QVERIFY(board);
        QVERIFY(screen->openJson(QString::fromStdString(board->dump())));
        QVERIFY(m_app->renderFrame());
        QObject *shown = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        // At half scale without an offset, one pixel of pointer movement is two units on the
        // board. The expected distance at the end of the test builds on this.
        QVERIFY(QMetaObject::invokeMethod(shown, "setTransform", Q_ARG(qreal, 0.5), Q_ARG(QPointF, QPointF())));
        QVERIFY(m_app->renderFrame());
        auto *layer = qobject_cast<LineLayerItem *>(item(QStringLiteral("fkLines")));
        QVERIFY(layer);
        // Compares the lines on screen with newly computed ones by id, and returns the id of the
        // first that differs or an empty string. An empty layer is reported separately, as the
        // loop would find no difference in it.
        const auto asFresh = [&]() -> QString {
            RelFkPaintOptions options;
            // The selection goes into the options because it affects how a key is painted; without
            // it a selected key would differ from its fresh counterpart.
            options.selectedFkId = screen->editor().selectedFkId();
            QHash<QString, LineDrawing> fresh;
            for (const LineDrawing &l : relFkLines(screen->editor().document(), options))
                fresh.insert(l.id, l);
            if (layer->lines().isEmpty())
                return QStringLiteral("no lines drawn");
            for (const LineDrawing &l : layer->lines())
                if (!(fresh.value(l.id) == l))
                    return l.id;
            return {};
        };
        QCOMPARE(asFresh(), QString());
        // A view fitted to the drawing takes in the labels where a drawing from scratch puts
        // them, though it reads the places the board keeps.
        const auto fitsAsFresh = [&] {
            const RelModelDocument &doc = screen->editor().document();
            QList<QRectF> fresh = relFkLabelRects(doc).values();
            for (const QList<QPointF> &line : relFkPolylines(doc))
                fresh << QPolygonF(line).boundingRect();
            QList<QRectF> got = screen->lineRects();
            const auto before = [](const QRectF &a, const QRectF &b) {
                return std::tuple(a.x(), a.y(), a.width(), a.height()) < std::tuple(b.x(), b.y(), b.width(), b.height());
            };
            std::sort(fresh.begin(), fresh.end(), before);
            std::sort(got.begin(), got.end(), before);
            return got == fresh;
        };
        QVERIFY(fitsAsFresh());
        QQuickItem *card = item(QStringLiteral("table_t5"));
        QVERIFY(card);
        // A copy of the position, taken before the drag, because the document changes underneath.
        const QPointF before = screen->editor().document().tableById(QStringLiteral("t5"))->position;
        const QPoint at = card->mapToScene(QPointF(40, 12)).toPoint();
        const QPoint delta(260, 140);
        QTest::mouseMove(m_app->window(), at);
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at);
        // Each step moves 13 pixels right and 7 down, and the frame rendered after it lets the
        // board redraw in the middle of the drag, as it would under a real pointer.
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(m_app->window(), at + delta * step / 20);
            QVERIFY(m_app->renderFrame());
            // Halfway the pointer pauses.
            if (step == 10)
                QTRY_COMPARE(asFresh(), QString());
        }
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, at + delta);
        QVERIFY(m_app->renderFrame());
        // After the release a single frame has to be enough: this comparison does not wait, unlike
        // the one during the pause.
        QCOMPARE(asFresh(), QString());
        QVERIFY(fitsAsFresh());
        const QPointF moved = screen->editor().document().tableById(QStringLiteral("t5"))->position;
        // The pointer went (260, 140) pixels, which at half scale is (520, 280) on the board. A
        // distance below 3 units allows for rounding to whole pixels.
        QVERIFY2(QLineF(moved, before + QPointF(delta) * 2).length() < 3, "the table did not follow the pointer");
        screenshot(QStringLiteral("rel-table-dragged"));
        closeAll();
    }

    // Cards far off screen leave the scene and come back as the board pans to them.
    void farCardsShowOnlyNearTheView()
    {
        // The nested braces for the position become an object, because each inner pair starts with
        // a string. The two tables in the document below become an array, as their elements are
        // objects and no such pairs.
        const auto table = [](const char *id, double x) {
            return nlohmann::ordered_json{{"id", id}, {"name", id}, {"position", {{"dx", x}, {"dy", 120}}}};
        };
        const nlohmann::ordered_json doc{{"tables", {table("near", 80), table("far", 6000)}}};
        // The document is handed over with the push, so the usual choice of a new diagram does not
        // come up and the model becomes ready by itself.
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("RelModelScreen"), {{"fixedJson", QString::fromStdString(doc.dump())}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("RelModelScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        // At offset 0 the table at 80 is in view, and the one at 6000 lies far beyond the window's
        // width of 1280. At 5800 it is the other way round: the far table is 200 from the edge and
        // the near one 5720 to the left of it.
        QVERIFY(panBoardTo(0));
        QTRY_VERIFY(showing(QStringLiteral("table_near")) && !showing(QStringLiteral("table_far")));
        QVERIFY(panBoardTo(5800));
        QTRY_VERIFY(showing(QStringLiteral("table_far")) && !showing(QStringLiteral("table_near")));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }
};

VELTARO_TEST_MAIN(TestRelModelScreen)
#include "tst_rel_model_screen.moc"
