#include "support/test_main.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/services/diagram_store.h"
#include "utils/app_folders.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <nlohmann/json.hpp>

// The class-diagram editor in the real root frame: a new diagram from the open dialog, two
// classes from the palette, an association between them, saving under a name, and opening a
// saved file that is not a class diagram.
class TestClassDiagramScreen : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    QString classDir() const { return AppFolders::documentsDir() + QStringLiteral("/Veltaro/Data/Klassendiagramm"); }
    // The saved class diagram whose title is `title`.
    std::optional<ClassDiagramDocument> savedDocument(const QString &title) const
    {
        for (const QString &name : QDir(classDir()).entryList(QDir::Files)) {
            QFile file(classDir() + u'/' + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
            if (json.is_object() && json.value("title", std::string()) == title.toStdString())
                return ClassDiagramDocument::tryFromJson(json);
        }
        return std::nullopt;
    }
    QObject *model() const { return pageObject("classDiagramModel"); }
    // The symbol the first member's visibility picker shows.
    QString shownVisibility() const
    {
        QQuickItem *picker = item(QStringLiteral("memberVisibility_0"));
        QQuickItem *symbol = picker ? m_app->findVisual(QStringLiteral("visibilitySymbol"), picker) : nullptr;
        return symbol ? symbol->property("text").toString() : QString();
    }
    void openEditor()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ClassDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ClassDiagramScreen")));
    }
    // A new, empty diagram in the editor.
    void openNewDiagram()
    {
        openEditor();
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
    }
    // A new diagram with one class, its class dialog open.
    void openClassDialogOfANewClass()
    {
        openNewDiagram();
        click(QStringLiteral("paletteClass"));
        QTRY_COMPARE(model()->property("classes").toList().size(), 1);
        click(QStringLiteral("editButton"));
    }
    void closeEditor()
    {
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

private Q_SLOTS:
    void initTestCase() { startApp({}); }
    void cleanupTestCase() { stopApp(); }
    void init() { dismissSnackBars(); }
    void cleanup() { noWarnings(); }

    void buildsTwoClassesWithAnAssociationAndSavesThem()
    {
        openNewDiagram();
        click(QStringLiteral("paletteClass"));
        click(QStringLiteral("paletteClass"));
        QTRY_COMPARE(model()->property("classes").toList().size(), 2);
        QVERIFY(showing(QStringLiteral("class_c_1")) && showing(QStringLiteral("class_c_2")));

        // c_2 is selected, so its ports show: drag from its east port onto c_1's west port.
        QVERIFY(m_app->renderFrame());
        QTRY_VERIFY(showing(QStringLiteral("port_c_2_n")));
        QMetaObject::invokeMethod(model(), "startPortDrag", Q_ARG(QString, QStringLiteral("c_2")),
                                  Q_ARG(QString, QStringLiteral("n")));
        const QVariantMap c1 = model()->property("classes").toList().first().toMap();
        const QPointF westOfC1(c1.value(QStringLiteral("x")).toDouble(),
                               c1.value(QStringLiteral("y")).toDouble() + c1.value(QStringLiteral("h")).toDouble() / 2);
        QMetaObject::invokeMethod(model(), "endPortDrag", Q_ARG(QPointF, westOfC1 + QPointF(-5, 0)));
        const QVariantList relations = model()->property("relations").toList();
        QCOMPARE(relations.size(), 1);
        screenshot(QStringLiteral("class-diagram-editor"));

        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        auto *controller = item(QStringLiteral("diagramNameField"))->property("controller").value<TextController *>();
        QVERIFY(controller);
        QCOMPARE(controller->text(), QStringLiteral("Klassendiagramm"));
        controller->setText(QStringLiteral("Bank"));
        click(QStringLiteral("diagramNameSave"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Bank"));
        QCOMPARE(model()->property("title").toString(), QStringLiteral("Bank"));

        const QStringList files = QDir(classDir()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile file(classDir() + u'/' + files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString());
        const auto doc = ClassDiagramDocument::tryFromJson(json);
        QVERIFY(doc);
        QCOMPARE(doc->classes.size(), 2);
        QCOMPARE(doc->relations.size(), 1);
        QCOMPARE(doc->relations[0].kind, ClassRelationKind::association);
        QCOMPARE(doc->relations[0].fromId, QStringLiteral("c_2"));
        QCOMPARE(doc->relations[0].toId, QStringLiteral("c_1"));
        const QString before = model()->property("classes").toList().first().toMap().value("name").toString();
        closeEditor();

        // Reopening through the open dialog gives the same document.
        openEditor();
        click(QStringLiteral("diagramOpenRow_0"));
        QTRY_VERIFY(model()->property("ready").toBool());
        QCOMPARE(model()->property("title").toString(), QStringLiteral("Bank"));
        QCOMPARE(model()->property("relations").toList().size(), 1);
        QCOMPARE(model()->property("classes").toList().first().toMap().value("name").toString(), before);
        // A second save reuses the name without asking.
        click(QStringLiteral("saveButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Bank"));
        QCOMPARE(QDir(classDir()).entryList(QDir::Files).size(), 1);
        closeEditor();
    }

    void aSavedFileOfTheWrongShapeIsReportedAndTheOpenDialogReturns()
    {
        const auto bad = nlohmann::ordered_json::parse(R"({"title": "Kaputt", "classes": "keine Liste"})");
        QCoro::waitFor(DiagramStore::save(bad, std::nullopt, DiagramKind::classDiagram, QStringLiteral("Kaputt")));
        openEditor();
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenList")));
        const QStringList files = QDir(classDir()).entryList(QDir::Files);
        // Open the damaged entry, whichever row it landed in.
        for (int row = 0; row < files.size(); ++row) {
            QTRY_VERIFY(showing(QStringLiteral("diagramOpenName_%1").arg(row)));
            if (item(QStringLiteral("diagramOpenName_%1").arg(row))->property("text").toString() == u"Kaputt") {
                click(QStringLiteral("diagramOpenRow_%1").arg(row));
                break;
            }
        }
        // The message, then the open dialog again rather than an empty board that looks opened.
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Das Diagramm konnte nicht geladen werden")));
        QTRY_VERIFY(showing(QStringLiteral("diagramOpenList")));
        QVERIFY(!model()->property("ready").toBool());
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("classes").toList().isEmpty());
        click(QStringLiteral("paletteInterface"));
        QTRY_COMPARE(model()->property("classes").toList().size(), 1);
        closeEditor();
    }

    // The parameter line of the last method lies at the bottom of the member list, where it must
    // still take a click; the rows applied there reach the document once the class is saved.
    void editsTheParametersOfAMethodThroughTheClassDialog()
    {
        openClassDialogOfANewClass();
        click(QStringLiteral("addMember"));
        click(QStringLiteral("addMethod"));
        QTRY_VERIFY(showing(QStringLiteral("memberParameters_1")));
        screenshot(QStringLiteral("class-dialog"));
        click(QStringLiteral("memberParameters_1"));
        QTRY_VERIFY(showing(QStringLiteral("noParameters")));

        // One row filled in, one emptied: only the filled one is kept.
        click(QStringLiteral("addParameter"));
        click(QStringLiteral("addParameter"));
        QTRY_VERIFY(showing(QStringLiteral("parameterName_1")));
        QVERIFY(!showing(QStringLiteral("noParameters")));
        setText(QStringLiteral("parameterName_0"), QStringLiteral(" betrag "));
        setText(QStringLiteral("parameterType_0"), QStringLiteral("double"));
        setText(QStringLiteral("parameterName_1"), QString());
        setText(QStringLiteral("parameterType_1"), QStringLiteral("  "));
        screenshot(QStringLiteral("parameter-dialog"));
        click(QStringLiteral("parameterDialogApply"));
        QTRY_VERIFY(!showing(QStringLiteral("parameterName_0")));
        QTRY_COMPARE(item(QStringLiteral("memberParameterSummary_1"))->property("text").toString(),
                     QStringLiteral("betrag: double"));
        // Only the class dialog's own save writes the parameters into the document.
        QCOMPARE(model()->property("classes").toList().first().toMap().value("methods").toList().size(), 0);
        click(QStringLiteral("classDialogSave"));
        QTRY_VERIFY(!showing(QStringLiteral("className")));
        QCOMPARE(model()->property("classes").toList().first().toMap().value("methods").toList().first().toMap()
                     .value("text").toString(),
                 QStringLiteral("+ methode1(betrag: double): void"));

        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        setText(QStringLiteral("diagramNameField"), QStringLiteral("Kasse"));
        click(QStringLiteral("diagramNameSave"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Kasse"));
        const auto doc = savedDocument(QStringLiteral("Kasse"));
        QVERIFY(doc);
        QCOMPARE(doc->classes.size(), 1);
        const QList<ClassMember> methods = doc->classes.first().methods();
        QCOMPARE(methods.size(), 1);
        QCOMPARE(methods.first().parameters.size(), 1);
        QCOMPARE(methods.first().parameters.first().name, QStringLiteral("betrag"));
        QCOMPARE(methods.first().parameters.first().type, QStringLiteral("double"));
        closeEditor();
    }

    // The visibility picker shows the member's symbol, offers the four choices in a menu, and
    // the choice reaches the box once the class is saved.
    void choosesAMemberVisibilityFromThePicker()
    {
        openClassDialogOfANewClass();
        QTRY_VERIFY(showing(QStringLiteral("memberVisibility_0")));
        // The default member is the private attribute "id".
        QCOMPARE(shownVisibility(), QStringLiteral("-"));
        click(QStringLiteral("memberVisibility_0"));
        QTRY_VERIFY(showing(QStringLiteral("visibilityEntry_2")));
        QCOMPARE(item(QStringLiteral("visibilityEntry_2"))->property("text").toString(), QStringLiteral("#  protected"));
        QVERIFY(item(QStringLiteral("visibilityEntry_1"))->property("checked").toBool());
        QVERIFY(!item(QStringLiteral("visibilityEntry_2"))->property("checked").toBool());
        screenshot(QStringLiteral("visibility-menu"));
        click(QStringLiteral("visibilityEntry_2"));
        QTRY_VERIFY(!showing(QStringLiteral("visibilityEntry_2")));
        QTRY_COMPARE(shownVisibility(), QStringLiteral("#"));
        click(QStringLiteral("classDialogSave"));
        QTRY_VERIFY(!showing(QStringLiteral("className")));
        const QVariantList rows =
            model()->property("classes").toList().first().toMap().value("attributeRows").toList();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value("symbol").toString(), QStringLiteral("#"));
        QCOMPARE(rows.first().toMap().value("signature").toString(), QStringLiteral("id"));
        QCOMPARE(rows.first().toMap().value("type").toString(), QStringLiteral(": int"));
        closeEditor();
    }

    // A save that cannot write keeps the editor on its saved document: the store's message shows,
    // the title stays, and the next save goes to the same file without asking for a name.
    void aFailedSaveShowsTheMessageAndKeepsTheSavedDocument()
    {
        openNewDiagram();
        click(QStringLiteral("paletteClass"));
        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(showing(QStringLiteral("diagramNameField")));
        setText(QStringLiteral("diagramNameField"), QStringLiteral("Lager"));
        click(QStringLiteral("diagramNameSave"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Lager"));
        const QStringList before = QDir(classDir()).entryList(QDir::Files);
        dismissSnackBars();

        // A file where the folder should be: the folder can be neither made nor written.
        const QString aside = classDir() + QStringLiteral(".aside");
        QVERIFY(QDir().rename(classDir(), aside));
        QFile blocker(classDir());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        click(QStringLiteral("paletteClass"));
        QTRY_COMPARE(model()->property("classes").toList().size(), 2);
        click(QStringLiteral("saveButton"));
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Diagramm konnte nicht gespeichert werden: ")));
        QVERIFY(!showing(QStringLiteral("diagramNameField")));
        QCOMPARE(model()->property("title").toString(), QStringLiteral("Lager"));
        QCOMPARE(model()->property("classes").toList().size(), 2);

        QVERIFY(QFile::remove(classDir()));
        QVERIFY(QDir().rename(aside, classDir()));
        dismissSnackBars();
        click(QStringLiteral("saveButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Gespeichert: Lager"));
        QVERIFY(!showing(QStringLiteral("diagramNameField")));
        QCOMPARE(QDir(classDir()).entryList(QDir::Files), before);
        const auto doc = savedDocument(QStringLiteral("Lager"));
        QVERIFY(doc);
        QCOMPARE(doc->classes.size(), 2);
        closeEditor();
    }

    // A fixed document to show that is no class diagram gives an empty read-only board and the
    // message, and a valid one in the same form shows its class.
    void aFixedDocumentOfTheWrongShapeShowsAnEmptyBoard_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("classes");
        QTest::newRow("classes not a list") << R"({"title": "X", "classes": 5})" << 0;
        QTest::newRow("not JSON") << "{kaputt" << 0;
        QTest::newRow("a class diagram") << R"({"classes": [{"id": "c_1", "name": "Konto"}]})" << 1;
    }
    void aFixedDocumentOfTheWrongShapeShowsAnEmptyBoard()
    {
        QFETCH(QString, json);
        QFETCH(int, classes);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ClassDiagramScreen"), {{"fixedJson", json}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("ClassDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("viewOnly").toBool());
        QCOMPARE(model()->property("classes").toList().size(), classes);
        if (classes == 0)
            QTRY_VERIFY(snackText().startsWith(QStringLiteral("Das Diagramm konnte nicht geladen werden")));
        else
            QVERIFY(!snackText().startsWith(QStringLiteral("Das Diagramm konnte nicht geladen werden")));
        closeEditor();
    }
};

VELTARO_TEST_MAIN(TestClassDiagramScreen)
#include "tst_class_diagram_screen.moc"
