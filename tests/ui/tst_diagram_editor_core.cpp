#include "support/test_main.h"
#include "modules/diagramme/models/activity_models.h"
#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/models/pap_models.h"
#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/models/seq_models.h"
#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/models/use_case_models.h"
#include "widgets/line_layer_item.h"
#include "diagram_gesture_fixture.h"
#include "utils/app_folders.h"

#include <QDirIterator>
#include <QQmlFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

// What the editor core gives every editor alike, driven with the keyboard and a mouse moved a
// few pixels at a time: the name given at the first save stays through undo and redo, and the
// port dots follow the pointer from box to box and start a link from every press on them.
class TestDiagramEditorCore : public QObject, public DiagramGestureFixture {
    Q_OBJECT

    using Json = nlohmann::ordered_json;

    // The saved file of that id, anywhere below the editors' data root.
    static Json savedFile(const QString &id)
    {
        QDirIterator it(AppFolders::documentsDir(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const Json json = Json::parse(file.readAll().toStdString(), nullptr, false);
            if (json.is_object() && json.value("_velId", std::string()) == id.toStdString())
                return json;
        }
        return Json::object();
    }
    QString title(const Editor &e) const { return model(e.model)->property("title").toString(); }
    // Through the app-bar button; the first save asks for the name. `id`: the saved file's.
    void save(QString *id, const QString &name = QString())
    {
        QSignalSpy saved(model(editor(m_index).model), SIGNAL(saved(QString)));
        click(QStringLiteral("saveButton"));
        if (!name.isEmpty()) {
            QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
            QTRY_VERIFY(m_app->window()->findChild<QObject *>(QStringLiteral("DiagramNamePrompt"))
                        && m_app->window()->findChild<QObject *>(QStringLiteral("DiagramNamePrompt"))->property("opened").toBool());
            setText(QStringLiteral("diagramNameField"), name);
            key(Qt::Key_Return);
        }
        QTRY_COMPARE(saved.size(), 1);
        QTRY_VERIFY(!showing(QStringLiteral("diagramNameField")));
        *id = saved.first().first().toString();
    }
    int m_index = 0;

    // The shown items of the page whose name starts with `prefix`, level by level.
    QList<QQuickItem *> shownNamed(const QString &prefix) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> todo{m_app->currentPage()};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (i->objectName().startsWith(prefix) && i->isVisible())
                found << i;
            todo << i->childItems();
        }
        return found;
    }
    // The elements on the board whose item is named `prefix` + id.
    QStringList elementIds(const QString &prefix) const
    {
        QStringList ids;
        for (const QQuickItem *i : shownNamed(prefix))
            ids << i->objectName().mid(prefix.size());
        return ids;
    }
    // The shown port dots of an element.
    QList<QQuickItem *> dotsOf(const QString &id) const { return shownNamed(QStringLiteral("port_") + id + u'_'); }
    bool anyDotActive(const QString &id) const
    {
        const QList<QQuickItem *> dots = dotsOf(id);
        return std::any_of(dots.begin(), dots.end(), [](QQuickItem *d) { return d->property("active").toBool(); });
    }
    static QRectF sceneRect(QQuickItem *i) { return {i->mapToScene(QPointF(0, 0)), QSizeF(i->width(), i->height())}; }
    // The element `id` of the document, wherever it stands in it.
    static Json *elementOf(Json &json, const QString &id)
    {
        if (json.is_object() && json.value("id", std::string()) == id.toStdString())
            return &json;
        if (json.is_structured())
            for (auto &child : json)
                if (Json *found = elementOf(child, id))
                    return found;
        return nullptr;
    }
    // The first element of the document that has a place of its own: a "position", or a
    // lifeline's "x".
    static Json *placed(Json &json)
    {
        if (json.is_object() && json.contains("id") && (json.contains("position") || json.contains("isActor")))
            return &json;
        if (json.is_structured())
            for (auto &child : json)
                if (Json *found = placed(child))
                    return found;
        return nullptr;
    }
    // Moves the element `id` of the document to `at`: its "position", or a lifeline's "x".
    static bool place(Json &json, const QString &id, QPointF at)
    {
        Json *element = elementOf(json, id);
        if (element && element->contains("position"))
            (*element)["position"] = {{"dx", at.x()}, {"dy", at.y()}};
        else if (element)
            (*element)["x"] = at.x();
        return element;
    }
    // The dialog a drawn link may ask in (it holds the focus), gone unanswered.
    void closeLinkDialog()
    {
        QTest::qWait(400);
        if (!focusIn(QStringLiteral("diagramEditorKeys")))
            key(Qt::Key_Escape);
        QTRY_VERIFY(focusIn(QStringLiteral("diagramEditorKeys")));
    }
    // A press on one of the element's dots and a few steps away: a link is being drawn from it,
    // and no element moved.
    void pressOnADotStartsALink(const QString &id, const QRectF &avoid, QPointF releaseAt)
    {
        // A hand never rests quite still: the element under the pointer learns of it again
        // after a dialog took the pointer.
        m_app->glide(m_lastPointer, m_lastPointer + QPointF(4, 4), 2, false);
        m_lastPointer += QPointF(4, 4);
        QList<QQuickItem *> dots;
        QTRY_VERIFY(!(dots = dotsOf(id)).isEmpty());
        QQuickItem *dot = nullptr;
        for (QQuickItem *d : dots)
            if (!avoid.contains(sceneCentre(d)))
                dot = d;
        QVERIFY2(dot, qPrintable(id));
        const QPointF at = sceneCentre(dot);
        m_app->glide(m_lastPointer, at, 3, false);
        const QString before = row() + u' ' + dot->objectName();
        QTest::mousePress(m_app->window(), Qt::LeftButton, {}, at.toPoint());
        m_app->glide(at, at + QPointF(0, -30), 3, false);
        QVERIFY2(anyDotActive(id), qPrintable(before));
        m_app->glide(at + QPointF(0, -30), releaseAt, 4, false);
        QTest::mouseRelease(m_app->window(), Qt::LeftButton, {}, releaseAt.toPoint());
        m_lastPointer = releaseAt;
        QVERIFY(m_app->renderFrame());
    }
    QPointF m_lastPointer;
    // The editors with port dots, and the name prefix of their elements' items.
    static void portRows()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("er") << 0 << "entity_";
        QTest::newRow("relational") << 1 << "table_";
        QTest::newRow("class") << 2 << "class_";
        QTest::newRow("sequence") << 3 << "lifelineHead_";
        QTest::newRow("use case") << 4 << "node_";
        QTest::newRow("state") << 5 << "state_";
        QTest::newRow("activity") << 6 << "node_";
        QTest::newRow("flowchart") << 7 << "symbol_";
    }

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup()
    {
        closeAll();
        noWarnings();
    }

    // The tables of the editor tests walk every editor the application registers: each screen
    // whose page is an editor page has its row (a notation of another editor is that editor).
    void theTablesHoldEveryRegisteredEditor()
    {
        static const QRegularExpression rootType(QStringLiteral("^(\\w+) \\{"), QRegularExpression::MultilineOption);
        QStringList registered, rows;
        for (const ScreenRegistry::Screen &screen : ScreenRegistry::all()) {
            QFile file(QQmlFile::urlToLocalFileOrQrc(screen.url));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString type = rootType.match(QString::fromUtf8(file.readAll())).captured(1);
            if (type == u"DiagramEditorPage" || type == u"DiagramExercisePage")
                registered << screen.name;
        }
        for (int i = 0; i < editorCount(); ++i)
            rows << QString::fromLatin1(editor(i).screen);
        registered.sort();
        rows.sort();
        QCOMPARE(registered, rows);
    }

    // The name given at the first save is no edit: undo and redo keep it, and every later save
    // writes it into the named file.
    void theSavedNameStaysThroughUndoAndRedo_data() { editorRows(0, editorCount()); }
    void theSavedNameStaysThroughUndoAndRedo()
    {
        QFETCH(int, index);
        const Editor &e = editor(index);
        openNew(e);
        addElement(e);
        const QString name = QStringLiteral("Mein Diagramm ") + QString::number(index);
        m_index = index;
        QString id, again;
        save(&id, name);
        QVERIFY(!id.isEmpty());
        QCOMPARE(title(e), name);
        const QString named = documentJson(e);
        key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(documentJson(e) != named);
        QCOMPARE(title(e), name);
        save(&again);
        QCOMPARE(again, id);
        QCOMPARE(QString::fromStdString(savedFile(id).value("title", std::string())), name);
        key(Qt::Key_Y, Qt::ControlModifier);
        QTRY_VERIFY(model(e.model)->property("canUndo").toBool());
        QCOMPARE(title(e), name);
        addElement(e);
        save(&again);
        QCOMPARE(again, id);
        QCOMPARE(QString::fromStdString(savedFile(id).value("title", std::string())), name);
    }

    // An element left of and above the origin stays on the board: the board reaches out to it
    // and starts there, so it shows at once, whole; dragged further out with the mouse, it stays
    // under the pointer while the board's edge moves. The structogram lays its blocks out itself.
    void contentAtNegativePlacesStaysOnTheBoard_data() { editorRows(0, editorCount()); }
    void contentAtNegativePlacesStaysOnTheBoard()
    {
        QFETCH(int, index);
        const Editor &e = editor(index);
        openNew(e);
        addElement(e);
        Json json = Json::parse(documentJson(e).toStdString());
        Json *element = placed(json);
        if (!element)
            QSKIP("no element of this editor has a place of its own");
        if (element->contains("position"))
            (*element)["position"] = {{"dx", -300}, {"dy", -200}};
        else
            (*element)["x"] = -300;
        QVERIFY(QMetaObject::invokeMethod(model(e.model), "openJson", Q_ARG(QString, QString::fromStdString(json.dump())),
                                          Q_ARG(QString, QString())));
        QVERIFY(m_app->renderFrame());
        QQuickItem *board = item(QStringLiteral("board"));
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        QVERIFY(board && canvas);
        QQuickItem *sheet = canvas->parentItem();
        const QRectF sheetRect = sceneRect(sheet);
        // The element's box: the element the canvas holds furthest left.
        QQuickItem *box = nullptr;
        for (QQuickItem *child : canvas->childItems())
            if (child->isVisible() && child->width() > 0 && (!box || child->x() < box->x()))
                box = child;
        QVERIFY(box && box->x() < 0);
        QList<QQuickItem *> todo = canvas->childItems();
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (!i->isVisible())
                continue;
            todo << i->childItems();
            if (i->width() > 0 && i->height() > 0)
                QVERIFY2(sheetRect.contains(sceneRect(i)), qPrintable(row() + u' ' + i->objectName()));
        }
        QVERIFY2(sceneRect(board).contains(sceneRect(box)), qPrintable(row()));

        // A dragged use case goes back inside its system, which keeps off the board's start.
        if (json.contains("systemBounds"))
            return;
        // Out by another 120 in small steps, the pointer held on the box.
        const QPointF from = sceneCentre(box);
        const QPointF before = sceneRect(box).topLeft();
        const qreal left = board->property("boardLeft").toReal();
        m_app->glide(from, from - QPointF(120, 0), 4, true);
        QVERIFY(m_app->renderFrame());
        const QPointF moved = sceneRect(box).topLeft() - before;
        QVERIFY2(std::abs(moved.x() + 120) <= 2 && std::abs(moved.y()) <= 2,
                 qPrintable(QStringLiteral("%1: moved by (%2, %3)").arg(row()).arg(moved.x()).arg(moved.y())));
        QVERIFY2(board->property("boardLeft").toReal() < left, qPrintable(row()));
        QVERIFY2(sceneRect(canvas->parentItem()).contains(sceneRect(box)), qPrintable(row()));
    }

    // Only the element under the pointer, the selected one and a link's source show their
    // dots: after an element is added, undone and redone, none shows with the pointer away.
    void noDotsShowWhereThePointerIsNot_data() { portRows(); }
    void noDotsShowWhereThePointerIsNot()
    {
        QFETCH(int, index);
        QFETCH(QString, prefix);
        const Editor &e = editor(index);
        openNew(e);
        addElement(e);
        QStringList ids;
        QTRY_COMPARE((ids = elementIds(prefix)).size(), 1);
        const QString added = documentJson(e);
        key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(elementIds(prefix).isEmpty());
        key(Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(documentJson(e), added);
        QTest::qWait(kDiagramHoverGraceMs + 100);
        QVERIFY(m_app->renderFrame());
        QVERIFY2(dotsOf(ids.first()).isEmpty(), qPrintable(row()));
    }

    // A long name inside a box breaks only between words: a word too wide for the box is set
    // smaller, whole, on its line.
    void longNamesBreakOnlyBetweenWords_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prefix");
        // A long word of a name that element takes: a lifeline's head is narrow.
        QTest::addColumn<QString>("word");
        QTest::newRow("er") << 0 << "entity_" << "Standardbearbeitung";
        QTest::newRow("sequence") << 3 << "lifelineHead_" << "Sachbearbeitung";
        QTest::newRow("use case") << 4 << "node_" << "Standardbearbeitung";
        QTest::newRow("state") << 5 << "state_" << "Standardbearbeitung";
        QTest::newRow("activity") << 6 << "node_" << "Standardbearbeitung";
        QTest::newRow("flowchart") << 7 << "symbol_" << "Standardbearbeitung";
    }
    void longNamesBreakOnlyBetweenWords()
    {
        QFETCH(int, index);
        QFETCH(QString, prefix);
        QFETCH(QString, word);
        const Editor &e = editor(index);
        openNew(e);
        addElement(e);
        QStringList ids;
        QTRY_COMPARE((ids = elementIds(prefix)).size(), 1);
        for (const QString &name : {word, QStringLiteral("Antrag der Sachbearbeitung")}) {
            Json json = Json::parse(documentJson(e).toStdString());
            Json *element = elementOf(json, ids.first());
            QVERIFY(element);
            (*element)["name"] = name.toStdString();
            QVERIFY(QMetaObject::invokeMethod(model(e.model), "openJson", Q_ARG(QString, QString::fromStdString(json.dump())),
                                              Q_ARG(QString, QString())));
            QVERIFY(m_app->renderFrame());
            QQuickItem *box = item(prefix + ids.first());
            QQuickItem *label = item(QStringLiteral("diagramNodeName"), box);
            if (!label)
                label = item(QStringLiteral("papSymbolText"), box);
            QVERIFY2(label && label->property("text").toString() == name, qPrintable(row()));
            const int words = int(name.count(u' ')) + 1;
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(row() + u' ' + name));
            QVERIFY2(label->property("lineCount").toInt() <= std::min(words, 2), qPrintable(row() + u' ' + name));
            QVERIFY2(label->property("contentWidth").toReal() <= label->width() + 0.5, qPrintable(row() + u' ' + name));
        }
    }

    // Two boxes side by side: the pointer going straight from one into the other shows the
    // second one's dots, and they stay while it rests there; a press on one of them draws a
    // link, and so does a press on a dot right after that.
    void portDotsFollowThePointerFromBoxToBox_data() { portRows(); }
    void portDotsFollowThePointerFromBoxToBox()
    {
        QFETCH(int, index);
        QFETCH(QString, prefix);
        const Editor &e = editor(index);
        openNew(e);
        addElement(e);
        addElement(e);
        QStringList ids;
        QTRY_COMPARE((ids = elementIds(prefix)).size(), 2);
        const QString a = ids.at(0), b = ids.at(1);

        // Both in a row, the second touching the first.
        Json json = Json::parse(documentJson(e).toStdString());
        const QPointF at(240, 240);
        QVERIFY(place(json, a, at) && place(json, b, at + QPointF(600, 0)));
        QVERIFY(QMetaObject::invokeMethod(model(e.model), "openJson", Q_ARG(QString, QString::fromStdString(json.dump())),
                                          Q_ARG(QString, QString())));
        QVERIFY(m_app->renderFrame());
        QQuickItem *boxA = item(prefix + a);
        QVERIFY(boxA);
        const QPointF shift = boxA->position() - at;
        QVERIFY(place(json, b, boxA->position() - shift + QPointF(boxA->width(), 0)));
        QVERIFY(QMetaObject::invokeMethod(model(e.model), "openJson", Q_ARG(QString, QString::fromStdString(json.dump())),
                                          Q_ARG(QString, QString())));
        QVERIFY(m_app->renderFrame());
        boxA = item(prefix + a);
        QQuickItem *boxB = item(prefix + b);
        const QRectF ra = sceneRect(boxA), rb = sceneRect(boxB);
        QVERIFY2(std::abs(rb.left() - ra.right()) <= 1, qPrintable(QStringLiteral("%1 %2").arg(ra.right()).arg(rb.left())));

        // Onto the first, then straight into the second.
        m_app->glide(ra.center() + QPointF(0, 320), ra.center(), 12, false);
        QTRY_VERIFY(!dotsOf(a).isEmpty());
        // Below the middle, clear of the dots on the shared side.
        const QPointF low(0, ra.height() / 4);
        m_app->glide(ra.center(), ra.center() + low, 3, false);
        m_app->glide(ra.center() + low, rb.center() + low, 3, false);
        QTRY_VERIFY2(!dotsOf(b).isEmpty(), qPrintable(row()));
        QTRY_VERIFY(dotsOf(a).isEmpty());
        QTest::qWait(kDiagramHoverGraceMs + 150);
        QVERIFY2(!dotsOf(b).isEmpty(), qPrintable(row()));

        // From the second's dot onto the first; then again from the first's dot.
        m_lastPointer = rb.center() + low;
        pressOnADotStartsALink(b, ra, ra.center());
        closeLinkDialog();
        QVERIFY(sceneRect(item(prefix + a)) == ra && sceneRect(item(prefix + b)) == rb);
        pressOnADotStartsALink(a, rb, rb.center());
        closeLinkDialog();
        QVERIFY(sceneRect(item(prefix + a)) == ra && sceneRect(item(prefix + b)) == rb);
    }

    // The renderer walks every line a layer holds on every frame: a link between two elements
    // leaves every line layer once the view is far from it, and comes back with it.
    void linesFarFromTheViewLeaveTheLineLayers_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("document");
        const QPointF a(240, 240), b(840, 240);
        ErDiagramDocument er;
        er.entities = {ErEntity{}, ErEntity{}};
        er.entities[0].id = QStringLiteral("e_1");
        er.entities[0].position = a;
        er.entities[1].id = QStringLiteral("e_2");
        er.entities[1].position = b;
        ErRelation relation;
        relation.id = QStringLiteral("r_1");
        relation.fromEntityId = QStringLiteral("e_1");
        relation.toEntityId = QStringLiteral("e_2");
        relation.label = QStringLiteral("hat");
        er.relations.append(relation);
        RelModelDocument rel;
        const QList<RelColumn> columns{{QStringLiteral("id"), QStringLiteral("INTEGER"), true},
                                       {QStringLiteral("ref_id"), QStringLiteral("INTEGER"), false, true}};
        rel.tables = {RelTable(QStringLiteral("t_1"), QStringLiteral("A"), a, columns),
                      RelTable(QStringLiteral("t_2"), QStringLiteral("B"), b, columns)};
        RelForeignKey key;
        key.id = QStringLiteral("fk_1");
        key.fromTableId = QStringLiteral("t_1");
        key.toTableId = QStringLiteral("t_2");
        key.fromColumn = QStringLiteral("ref_id");
        key.toColumn = QStringLiteral("id");
        rel.foreignKeys.append(key);
        const Json classes = {{"classes", {{{"id", "c_1"}, {"name", "A"}, {"position", {{"dx", a.x()}, {"dy", a.y()}}}},
                                           {{"id", "c_2"}, {"name", "B"}, {"position", {{"dx", b.x()}, {"dy", b.y()}}}}}},
                              {"relations", {{{"id", "r_1"}, {"fromId", "c_1"}, {"toId", "c_2"}, {"kind", "association"}}}}};
        SeqDocument seq;
        seq.lifelines = {SeqLifeline{}, SeqLifeline{}};
        seq.lifelines[0].id = QStringLiteral("l_1");
        seq.lifelines[0].x = a.x();
        seq.lifelines[1].id = QStringLiteral("l_2");
        seq.lifelines[1].x = b.x();
        SeqMessage message;
        message.id = QStringLiteral("m_1");
        message.fromId = QStringLiteral("l_1");
        message.toId = QStringLiteral("l_2");
        message.label = QStringLiteral("rufe()");
        message.y = 200;
        seq.messages.append(message);
        UcDocument uc;
        for (const auto &[id, at] : {std::pair(QStringLiteral("u_1"), a), std::pair(QStringLiteral("u_2"), b)}) {
            UcNode n;
            n.id = id;
            n.kind = UcNodeKind::useCase;
            n.position = at;
            n.size = ucDefaultNodeSize(UcNodeKind::useCase);
            uc.nodes.append(n);
        }
        uc.systemBounds = QRectF(160, 160, 900, 260);
        UcLink link;
        link.id = QStringLiteral("k_1");
        link.fromId = QStringLiteral("u_1");
        link.toId = QStringLiteral("u_2");
        link.kind = UcLinkKind::include;
        uc.links.append(link);
        StateDocument state;
        state.nodes = {StateNode(QStringLiteral("s_1"), StateNodeKind::simple, QStringLiteral("A"), a),
                       StateNode(QStringLiteral("s_2"), StateNodeKind::simple, QStringLiteral("B"), b)};
        state.transitions.append(StateTransition(QStringLiteral("t_1"), QStringLiteral("s_1"), QStringLiteral("s_2"),
                                                 QStringLiteral("los")));
        ActivityDocument activity;
        activity.nodes = {ActivityNode(QStringLiteral("n_1"), ActivityNodeKind::action, QStringLiteral("A"), a),
                          ActivityNode(QStringLiteral("n_2"), ActivityNodeKind::action, QStringLiteral("B"), b)};
        ActivityFlow flow;
        flow.id = QStringLiteral("f_1");
        flow.fromId = QStringLiteral("n_1");
        flow.toId = QStringLiteral("n_2");
        activity.flows.append(flow);
        PapDocument pap;
        pap.nodes = {PapNode(QStringLiteral("p_1"), PapNodeKind::process, QStringLiteral("A"), a),
                     PapNode(QStringLiteral("p_2"), PapNodeKind::process, QStringLiteral("B"), b)};
        pap.flows.append(PapFlow(QStringLiteral("f_1"), QStringLiteral("p_1"), QStringLiteral("p_2"), QString(), 0.5, -1,
                                 std::nullopt, std::nullopt));
        const auto text = [](const Json &json) { return QString::fromStdString(json.dump()); };
        QTest::newRow("er") << 0 << text(er.toJson());
        QTest::newRow("relational") << 1 << text(rel.toJson());
        QTest::newRow("class") << 2 << text(classes);
        QTest::newRow("sequence") << 3 << text(seq.toJson());
        QTest::newRow("use case") << 4 << text(uc.toJson());
        QTest::newRow("state") << 5 << text(state.toJson());
        QTest::newRow("activity") << 6 << text(activity.toJson());
        QTest::newRow("flowchart") << 7 << text(pap.toJson());
    }
    void linesFarFromTheViewLeaveTheLineLayers()
    {
        QFETCH(int, index);
        QFETCH(QString, document);
        const Editor &e = editor(index);
        openNew(e);
        QObject *screen = model(e.model);
        QVERIFY(QMetaObject::invokeMethod(screen, "openJson", Q_ARG(QString, document), Q_ARG(QString, QString())));
        QVERIFY(m_app->renderFrame());
        const auto held = [this] {
            int lines = 0;
            for (const LineLayerItem *layer : m_app->currentPage()->findChildren<LineLayerItem *>())
                lines += int(layer->lines().size());
            return lines;
        };
        const int near = held();
        QVERIFY2(near > 0, qPrintable(row()));
        const QRectF home = screen->property("view").toRectF();
        QVERIFY2(home.isValid(), qPrintable(row()));
        screen->setProperty("view", home.translated(40000, 40000));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(held(), 0);
        screen->setProperty("view", home);
        QVERIFY(m_app->renderFrame());
        QCOMPARE(held(), near);
    }

    // While the board pans an image of it moves in its place: made of the same layers, it shows
    // every line the board shows there at rest. Long dashed lines across the view make the line
    // layers copy more tile pictures than a frame takes, so the rest paint themselves into the
    // image.
    void aPanImageShowsEveryLineTheBoardShows()
    {
        const Editor &e = editor(4);
        QCOMPARE(QString::fromLatin1(e.screen), QStringLiteral("UseCaseDiagramScreen"));
        openNew(e);
        UcDocument uc;
        for (int i = 0; i < 15; ++i) {
            UcNode n;
            n.id = QStringLiteral("u_%1").arg(i);
            n.kind = UcNodeKind::useCase;
            n.position = QPointF(240 + (i % 5) * 420, 200 + (i / 5) * 420);
            n.size = ucDefaultNodeSize(UcNodeKind::useCase);
            uc.nodes.append(n);
        }
        for (int i = 0; i < 15; ++i)
            for (const int step : {4, 6, 9}) {
                UcLink link;
                link.id = QStringLiteral("k_%1_%2").arg(i).arg(step);
                link.fromId = QStringLiteral("u_%1").arg(i);
                link.toId = QStringLiteral("u_%1").arg((i + step) % 15);
                link.kind = step == 6 ? UcLinkKind::extend : UcLinkKind::include;
                uc.links.append(link);
            }
        QObject *screen = model(e.model);
        QVERIFY(QMetaObject::invokeMethod(screen, "openJson", Q_ARG(QString, QString::fromStdString(uc.toJson().dump())),
                                          Q_ARG(QString, QString())));
        QQuickItem *viewer = item(QStringLiteral("diagramBoardViewer"));
        QVERIFY(viewer);
        auto *view = item(QStringLiteral("board"))->property("transformation").value<QObject *>();
        QVERIFY(view);
        QVERIFY(QMetaObject::invokeMethod(view, "setTransform", Q_ARG(qreal, 1), Q_ARG(QPointF, QPointF())));
        QVERIFY(m_app->renderFrame());
        const QRect board = QRectF(viewer->mapToScene(QPointF()), viewer->size()).toRect();
        // Six notches of the wheel on free board, as far as the line layers keep lines beyond.
        const QPointF at = scenePoint(QPointF(40, 40));
        for (int notch = 0; notch < 6; ++notch) {
            QWheelEvent wheel(at, m_app->window()->mapToGlobal(at), QPoint(), QPoint(-60, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_app->window(), &wheel);
            QVERIFY(m_app->renderFrame());
        }
        QVERIFY(viewer->property("panCached").toBool());
        const QImage moving = m_app->grab().copy(board);
        QTRY_VERIFY(!viewer->property("panCached").toBool());
        QVERIFY(m_app->renderFrame());
        const QImage resting = m_app->grab().copy(board);
        QCOMPARE(moving.size(), resting.size());
        // Ink of the board at rest that the image lacks within a pixel (the two may round a
        // shape's edge a pixel apart).
        const auto inked = [](const QImage &image, int x, int y, int below) {
            return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < below;
        };
        int ink = 0, missing = 0;
        for (int y = 0; y < resting.height(); ++y)
            for (int x = 0; x < resting.width(); ++x) {
                if (!inked(resting, x, y, 160))
                    continue;
                ++ink;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = inked(moving, x + dx, y + dy, 200);
                missing += !near;
            }
        QVERIFY(ink > 10000);
        QVERIFY2(missing < ink / 200, qPrintable(QStringLiteral("%1 of %2").arg(missing).arg(ink)));
    }
};

VELTARO_TEST_MAIN(TestDiagramEditorCore)
#include "tst_diagram_editor_core.moc"
