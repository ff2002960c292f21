#include "support/test_main.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "widgets/interactive_viewer.h"
#include "diagram_screen_fixture.h"
#include "modules/diagramme/screens/diagram_difficulty_screen.h"
#include "modules/diagramme/screens/diagram_hubs.h"
#include "modules/diagramme/models/diagram_practice.h"
#include "services/beruf_filter_store.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>

#include <stdexcept>
#include <nlohmann/json.hpp>

namespace {

// Stands in for the experience store: counts the awards and fails the next one when asked.
struct AwardLog {
    int count = 0;
    bool failNext = false;
    std::optional<InstructorDifficulty> difficulty;
    QString key;
};
AwardLog g_awards;

QCoro::Task<void> countingAward(std::optional<InstructorDifficulty> difficulty, QString key)
{
    if (g_awards.failNext) {
        g_awards.failNext = false;
        throw std::runtime_error("the store is offline");
    }
    ++g_awards.count;
    g_awards.difficulty = difficulty;
    g_awards.key = key;
    co_return;
}

QStringList tilesOf(const QList<HubSection> &sections)
{
    QStringList out;
    for (const HubSection &section : sections)
        for (const HubTile &tile : section.tiles)
            out << section.title + u'/' + tile.title;
    return out;
}

// A checker's comparison key: "association:kunde-bestellen", "Komposition:projekt->aufgabe:1/1..*".
const QRegularExpression &checkerKey()
{
    static const QRegularExpression key(QStringLiteral("\\p{L}+:[^\\s:,;]+-[^\\s:,;]+|\\S->\\S"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    return key;
}

// The practice bar's lines that show a checker's key.
QStringList keyedLines(QObject *session)
{
    QStringList out;
    for (const QVariant &part : session->property("result").toMap().value(QStringLiteral("parts")).toList()) {
        for (const char *field : {"text", "expected"}) {
            const QString text = part.toMap().value(QString::fromLatin1(field)).toString();
            if (checkerKey().match(text).hasMatch())
                out.append(text);
        }
    }
    return out;
}

} // namespace

// The diagram exercises: the hub's tiles by profession, the difficulty cards, and one class
// exercise run from the hub through a wrong check, the revealed solution and the next exercise
// to a solved one, whose points are given once even when the first award fails.
class TestDiagramPracticeScreen : public QObject, public DiagramScreenFixture {
    Q_OBJECT

    QObject *model(const char *name = "classDiagramModel") const { return pageObject(name); }
    QObject *session() const { return model()->property("session").value<QObject *>(); }

private Q_SLOTS:
    void initTestCase() { startApp({.awarder = countingAward}); }
    void cleanupTestCase() { stopApp(); }
    void cleanup() { noWarnings(); }

    void exercisesHubFollowsTheFilter_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("shown");
        const QString cls = "UML/Klassendiagramm-Aufgabe", uc = "UML/Use-Case-Diagramm-Aufgabe",
                      seq = "UML/Sequenzdiagramm-Aufgabe", act = "UML/Aktivitätsdiagramm-Aufgabe",
                      st = "UML/Zustandsdiagramm-Aufgabe", bpmn = "Prozessmodellierung/BPMN-Prozessdiagramm",
                      epk = "Prozessmodellierung/EPK (Prozesskette)", er = "Datenbanken/ER-Diagramm-Aufgabe",
                      rel = "Datenbanken/Datenbankmodell-Aufgabe";
        QTest::newRow("off") << false << "teil2Fidp" << QStringList{cls, uc, seq, act, st, bpmn, epk, er, rel};
        QTest::newRow("fidp") << true << "teil2Fidp" << QStringList{cls, uc, act, bpmn, epk, er, rel};
        QTest::newRow("ae") << true << "teil2Ae" << QStringList{cls, uc, seq, act, st, er, rel};
        QTest::newRow("teil1") << true << "teil1" << QStringList{cls, uc, act, er};
        QTest::newRow("fisi") << true << "teil2Fisi" << QStringList{cls, uc, act, er};
    }
    void exercisesHubFollowsTheFilter()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, part);
        QFETCH(QStringList, shown);
        DiagramExercisesHubScreenModel hub;
        QVERIFY(hub.showsFilter());
        QCoro::waitFor(BerufFilterStore::instance().select(*ExamPrepIdX::tryParse(part)));
        QCoro::waitFor(BerufFilterStore::instance().setFilterEnabled(enabled));
        QCOMPARE(tilesOf(hub.visibleSections()), shown);
        QCoro::waitFor(BerufFilterStore::instance().setFilterEnabled(false));
    }

    void onlyKindsWithAnEditorOpenTheirDifficulty()
    {
        DiagramExercisesHubScreenModel hub;
        QStringList open;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles)
                if (tile.screen == u"DiagramDifficultyScreen")
                    open << tile.arguments.value(QStringLiteral("kind")).toString();
        QCOMPARE(open, (QStringList{"class", "useCase", "sequence", "activity", "state", "bpmn", "epk", "er", "rel"}));
    }

    void difficultyCardsPerKind()
    {
        DiagramDifficultyScreenModel model;
        auto keys = [&model] {
            QStringList out;
            for (const QVariant &c : model.cards())
                out << c.toMap().value("key").toString();
            return out;
        };
        QCOMPARE(model.title(), QStringLiteral("Klassendiagramm-Aufgabe"));
        QCOMPARE(keys(), (QStringList{"easy", "medium", "hard", "patterns"}));
        const QString classHint = model.cards().first().toMap().value("hint").toString();
        model.setKind(QStringLiteral("er"));
        QCOMPARE(keys(), (QStringList{"easy", "medium", "hard"}));
        QVERIFY(model.cards().first().toMap().value("hint").toString() != classHint);
        QCOMPARE(model.cards().last().toMap().value("xpGrade").toString(), QStringLiteral("hard"));
        model.setKind(QStringLiteral("sequence"));
        QVERIFY(!model.open(QStringLiteral("patterns"))); // design patterns are for class diagrams only

        const QVariantMap patterns =
            DiagramDifficultyScreenModel::editorArguments(DiagramPracticeKind::classDiagram, QStringLiteral("patterns"));
        QCOMPARE(patterns, (QVariantMap{{"practice", true}, {"exam", false}, {"difficulty", "hard"},
                                        {"designPatterns", true}}));
        QVERIFY(DiagramDifficultyScreenModel::editorArguments(DiagramPracticeKind::er, QStringLiteral("patterns"))
                    .isEmpty());
    }

    // The hints speak to the learner as "du" throughout and name the kind's own parts: an ER
    // card speaks of entities, never of classes.
    void difficultyHintsSpeakOneWayAndOfTheirKind()
    {
        static const QRegularExpression formal(QStringLiteral("\\b(?:Sie|Ihr|Ihre|Ihren)\\b"));
        static const QRegularExpression classWords(QStringLiteral("Klasse|Vererbung|Methode"));
        using K = DiagramPracticeKind;
        for (const K kind : {K::classDiagram, K::er, K::rel, K::sequence, K::activity, K::bpmn, K::epk, K::useCase,
                             K::state}) {
            for (const auto level : {InstructorDifficulty::easy, InstructorDifficulty::medium, InstructorDifficulty::hard}) {
                const QString hint = DiagramDifficultyScreenModel::hintFor(kind, level);
                QVERIFY2(!hint.isEmpty() && !hint.contains(formal), qPrintable(hint));
                if (kind != K::classDiagram)
                    QVERIFY2(!hint.contains(classWords), qPrintable(hint));
                if (kind == K::bpmn || kind == K::epk)
                    QVERIFY2(!hint.contains(QStringLiteral("Aktivitätsdiagramm")), qPrintable(hint));
            }
        }
    }

    void aClassExerciseFromTheHubToTheSolutionAndOn()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("DiagramExercisesHubScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")));
        screenshot(QStringLiteral("diagram-exercises-hub"));
        // The class tile comes first; every kind's tile opens the difficulty screen.
        QQuickItem *classTile = nullptr;
        QTRY_VERIFY((classTile = m_app->findVisual(QStringLiteral("hubTile_DiagramDifficultyScreen")))
                    && classTile->property("title").toString() == u"Klassendiagramm-Aufgabe");
        click(QStringLiteral("hubTile_DiagramDifficultyScreen"));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen")));
        screenshot(QStringLiteral("diagram-difficulty"));
        click(QStringLiteral("difficultyCard_easy"));
        QVERIFY(m_app->waitForPage(QStringLiteral("ClassDiagramScreen")));
        QTRY_VERIFY(model()->property("ready").toBool());
        QVERIFY(model()->property("hasSolution").toBool());
        QVERIFY(showing(QStringLiteral("exercisePrompt")));
        QVERIFY(!showing(QStringLiteral("saveButton")));

        // The start diagram lacks parts: the wrong-answer dialog, then the solution beside it.
        click(QStringLiteral("practiceCheck"));
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        QVERIFY(showing(QStringLiteral("practiceVerdict")));
        // What is wrong reads in the diagram's words, never as a checker's key.
        QVERIFY2(keyedLines(session()).isEmpty(), qPrintable(keyedLines(session()).join(u'\n')));
        click(QStringLiteral("exerciseRevealSolution"));
        QTRY_VERIFY(session()->property("solutionRevealed").toBool());
        QTRY_VERIFY(model("solutionDiagramModel"));
        QObject *solution = model("solutionDiagramModel");
        QTRY_VERIFY(solution->property("ready").toBool());
        QVERIFY(solution->property("viewOnly").toBool());
        const QStringList missing = model()->property("missingClassIds").toStringList()
                                    + model()->property("missingRelationIds").toStringList();
        // The solution board marks exactly what the learner's diagram lacks.
        for (const QVariant &c : solution->property("classes").toList())
            QCOMPARE(c.toMap().value("highlighted").toBool(), missing.contains(c.toMap().value("id").toString()));
        QVERIFY(showing(QStringLiteral("practiceNext")));
        QVERIFY(!showing(QStringLiteral("practiceCheck")));
        QCOMPARE(g_awards.count, 0);
        // With the task, the verdict and the solution shown, the board keeps the largest share of
        // the page (a third of it; the task and the verdict take about a fifth each).
        QVERIFY(m_app->renderFrame());
        QVERIFY2(item(QStringLiteral("board"))->height() >= m_app->window()->height() / 3.0,
                 qPrintable(QStringLiteral("%1 of %2").arg(item(QStringLiteral("board"))->height()).arg(m_app->window()->height())));
        screenshot(QStringLiteral("class-practice-solution"));
        // The board as the solution found it holds nothing to lose; what is drawn afterwards
        // is asked about before it goes.
        QVERIFY(QMetaObject::invokeMethod(model(), "addClass", Q_ARG(QVariant, false)));
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        click(QStringLiteral("discardChangesStay"));
        QTRY_VERIFY(!showing(QStringLiteral("discardChangesStay")));
        QCOMPARE(m_app->currentPage()->objectName(), QStringLiteral("ClassDiagramScreen"));

        // The next exercise starts afresh; solved, its points are given once, even when the
        // first try to give them fails.
        click(QStringLiteral("practiceNext"));
        QTRY_VERIFY(!session()->property("solutionRevealed").toBool());
        QVERIFY(!session()->property("hasResult").toBool());
        QVERIFY(!m_app->currentPage()->findChild<QObject *>(QStringLiteral("solutionDiagramModel")));
        const QString solutionJson = model()->property("solutionJson").toString();
        QVERIFY(QMetaObject::invokeMethod(model(), "openJson", Q_ARG(QString, solutionJson), Q_ARG(QString, QString())));
        g_awards.failNext = true;
        click(QStringLiteral("practiceCheck"));
        QTRY_COMPARE(item(QStringLiteral("practiceVerdict"))->property("text").toString(), QStringLiteral("Richtig!"));
        QTRY_VERIFY(showing(QStringLiteral("practiceCheck")));
        QVERIFY(!session()->property("awarded").toBool());
        QCOMPARE(g_awards.count, 0);
        click(QStringLiteral("practiceCheck"));
        QTRY_VERIFY(session()->property("awarded").toBool());
        QCOMPARE(g_awards.count, 1);
        QCOMPARE(g_awards.key, QStringLiteral("class"));
        QCOMPARE(g_awards.difficulty, std::optional(InstructorDifficulty::easy));
        QVERIFY(showing(QStringLiteral("practiceNext")));
        QVERIFY(!showing(QStringLiteral("exerciseRevealSolution")));
        QMetaObject::invokeMethod(model(), "practiceCheck");
        QTest::qWait(50);
        QCOMPARE(g_awards.count, 1);

        // A change to the next task left by "Verwerfen": Escape on the difficulty screen goes
        // back on.
        click(QStringLiteral("practiceNext"));
        QTRY_VERIFY(!session()->property("hasResult").toBool());
        QVERIFY(QMetaObject::invokeMethod(model(), "addClass", Q_ARG(QVariant, false)));
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        click(QStringLiteral("discardChangesDiscard"));
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen")));
        QTest::qWait(400); // the dialog's closing transition
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QVERIFY(m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    // Every editor's practice check of an empty board at "Schwer": the bar lists what is
    // missing in the diagram's words.
    void everyEditorsCheckReadsInWords_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("model");
        QTest::newRow("class") << "ClassDiagramScreen" << "classDiagramModel";
        QTest::newRow("ER") << "ErDiagramScreen" << "erDiagramModel";
        QTest::newRow("relational") << "RelModelScreen" << "relModelModel";
        QTest::newRow("use case") << "UseCaseDiagramScreen" << "useCaseDiagramModel";
        QTest::newRow("sequence") << "SequenceDiagramScreen" << "sequenceDiagramModel";
        QTest::newRow("state") << "StateDiagramScreen" << "stateDiagramModel";
        QTest::newRow("activity") << "ActivityDiagramScreen" << "activityDiagramModel";
        QTest::newRow("BPMN") << "BpmnDiagramScreen" << "activityDiagramModel";
        QTest::newRow("EPK") << "EpkDiagramScreen" << "activityDiagramModel";
    }
    void everyEditorsCheckReadsInWords()
    {
        QFETCH(QString, screen);
        QFETCH(QString, model);
        QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"exam", false}, {"difficulty", "hard"}}));
        QVERIFY(m_app->waitForPage(screen));
        QObject *editor = nullptr;
        QTRY_VERIFY((editor = this->model(qPrintable(model))) && editor->property("ready").toBool());
        QVERIFY(QMetaObject::invokeMethod(editor, "practiceCheck"));
        QObject *practice = editor->property("session").value<QObject *>();
        QTRY_VERIFY(practice->property("hasResult").toBool());
        QVERIFY(!practice->property("solved").toBool());
        QVERIFY2(keyedLines(practice).isEmpty(), qPrintable(keyedLines(practice).join(u'\n')));
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        screenshot(QStringLiteral("practice-words-") + screen);
        closeAll();
    }

    // The revealed solution of an EPK task (a tall drawing, some with a box left of the origin)
    // at the window size the app starts with and at a larger one: drawn at a readable scale from
    // its own bounds, not from the whole board's, with all of it in view where it fits.
    void theSolutionIsFittedToItsDrawing_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("1380 x 860") << QSize(1380, 860);
    }
    void theSolutionIsFittedToItsDrawing()
    {
        QFETCH(QSize, window);
        m_app->window()->resize(window);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("EpkDiagramScreen"),
                                               {{"practice", true}, {"exam", false}, {"difficulty", "hard"}}));
        QVERIFY(m_app->waitForPage(QStringLiteral("EpkDiagramScreen")));
        QTRY_VERIFY(model("activityDiagramModel") && model("activityDiagramModel")->property("ready").toBool());
        QMetaObject::invokeMethod(model("activityDiagramModel"), "practiceCheck");
        QTRY_VERIFY(showing(QStringLiteral("exerciseRevealSolution")));
        click(QStringLiteral("exerciseRevealSolution"));
        QObject *solution = nullptr;
        QTRY_VERIFY((solution = model("solutionDiagramModel")) && solution->property("ready").toBool());
        QVERIFY(m_app->renderFrame());
        QQuickItem *pane = item(QStringLiteral("solutionBoardLoader"));
        QQuickItem *board = nullptr;
        for (QQuickItem *b : pane->findChildren<QQuickItem *>(QStringLiteral("board")))
            board = b;
        QVERIFY(board);
        const QRectF drawing = qobject_cast<DiagramEditorScreenModel *>(solution)->drawingBounds();
        QVERIFY(!drawing.isEmpty());
        auto *transform = board->property("transformation").value<TransformationController *>();
        QVERIFY(transform);
        QTRY_VERIFY(transform->scale() < 1);
        screenshot(QStringLiteral("epk-solution-") + QString::number(window.width()));
        const qreal scale = transform->scale();
        QVERIFY2(scale >= kDiagramReadableScale, qPrintable(QString::number(scale)));
        QQuickItem *canvas = board->findChild<QQuickItem *>(QStringLiteral("diagramBoardCanvas"));
        const QRectF shown(canvas->mapToScene(drawing.topLeft()), canvas->mapToScene(drawing.bottomRight()));
        const QRectF view(board->mapToScene(QPointF()), board->size());
        // At least three fifths of the drawing's height at a glance, and its whole width.
        QVERIFY2(shown.width() > 0.4 * view.width() && shown.left() >= view.left() && shown.right() <= view.right(),
                 qPrintable(QStringLiteral("%1 .. %2 in %3 .. %4").arg(shown.left()).arg(shown.right()).arg(view.left()).arg(view.right())));
        QVERIFY(shown.top() >= view.top());
        // Whole where that stays readable; otherwise at the readable scale from its top.
        const qreal whole = std::min((view.width() - 2 * kDiagramFitMargin) / drawing.width(),
                                     (view.height() - 2 * kDiagramFitMargin) / drawing.height());
        QVERIFY(shown.bottom() <= view.bottom() + 1 || (whole < kDiagramReadableScale && scale > whole));
        closeAll();
    }

    // The correction at the window size of a laptop, for every kind of the exercises hub: the
    // learner's answer lacks one element of the solution (the last of its list, of the kind
    // given, the rest drawn right), and the solution pane beside the board is large enough to
    // read, with the mark of that element whole inside it and drawn red ("Rot: fehlt oder weicht
    // ab"), an actor's figure too.
    void theSolutionPaneShowsItsMarks_data()
    {
        // What each editor's answer lists its elements in, the element to take away (a key and
        // its value, or none for any) and the board item of an element (its prefix to the id).
        struct Taken {
            const char *list;
            const char *key;
            nlohmann::ordered_json value;
            const char *item;
        };
        const QMap<QString, Taken> taken{
            {"ClassDiagramScreen", {"classes", nullptr, {}, "class_"}},
            {"ErDiagramScreen", {"entities", nullptr, {}, "entity_"}},
            {"RelModelScreen", {"tables", nullptr, {}, "table_"}},
            {"UseCaseDiagramScreen", {"nodes", "kind", "actor", "node_"}},
            {"SequenceDiagramScreen", {"lifelines", "isActor", true, "lifelineHead_"}},
            {"StateDiagramScreen", {"nodes", nullptr, {}, "state_"}},
            {"ActivityDiagramScreen", {"nodes", nullptr, {}, "node_"}},
            {"BpmnDiagramScreen", {"nodes", nullptr, {}, "node_"}},
            {"EpkDiagramScreen", {"nodes", nullptr, {}, "node_"}},
        };
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("element");
        DiagramExercisesHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles) {
                const QString kind = tile.arguments.value(QStringLiteral("kind")).toString();
                const auto practiceKind = diagramPracticeKindFromName(kind);
                if (!practiceKind)
                    continue;
                const QString screen = DiagramDifficultyScreenModel::editorScreen(*practiceKind);
                QVERIFY2(taken.contains(screen), qPrintable(screen));
                const Taken &t = taken[screen];
                QTest::newRow(qPrintable(kind)) << kind << screen << t.list << (t.key ? t.key : "")
                                                << QString::fromStdString(t.value.dump()) << t.item;
            }
    }
    void theSolutionPaneShowsItsMarks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, screen);
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, element);
        m_app->window()->resize(1380, 860);
        QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"exam", false}, {"difficulty", "medium"}, {"seed", 11}}));
        QVERIFY(m_app->waitForPage(screen));
        QObject *editor = nullptr;
        QTRY_VERIFY((editor = m_app->currentPage()->property("editorModel").value<QObject *>())
                    && editor->property("ready").toBool());
        nlohmann::ordered_json answer = nlohmann::ordered_json::parse(editor->property("solutionJson").toString().toStdString());
        auto &elements = answer[list.toStdString()];
        QVERIFY(elements.size() > 1);
        std::optional<size_t> last;
        for (size_t i = 0; i < elements.size(); ++i)
            if (key.isEmpty() || elements[i].value(key.toStdString(), nlohmann::ordered_json()) == nlohmann::ordered_json::parse(value.toStdString()))
                last = i;
        QVERIFY2(last, qPrintable(kind));
        elements.erase(*last);
        QVERIFY(QMetaObject::invokeMethod(editor, "openJson", Q_ARG(QString, QString::fromStdString(answer.dump())),
                                          Q_ARG(QString, QString())));
        QVERIFY(QMetaObject::invokeMethod(editor, "practiceCheck"));
        click(QStringLiteral("exerciseRevealSolution"));
        // The pane's solution board, its page and that page's editor.
        QQuickItem *pane = nullptr;
        QObject *shown = nullptr, *solution = nullptr;
        QTRY_VERIFY((pane = item(QStringLiteral("solutionBoardLoader"), m_app->currentPage()))
                    && (shown = pane->property("item").value<QObject *>())
                    && shown->property("screen").value<QObject *>()
                    && (solution = shown->property("screen").value<QObject *>()->property("editorModel").value<QObject *>())
                    && solution->property("ready").toBool());
        QQuickItem *board = nullptr;
        for (QQuickItem *b : pane->findChildren<QQuickItem *>(QStringLiteral("board")))
            board = b;
        QVERIFY(board);
        const QStringList marked = shown->property("nodeIds").toStringList();
        QVERIFY2(!marked.isEmpty(), qPrintable(kind));
        QVERIFY(m_app->renderFrame());
        QTest::qWait(100); // the fit after the pane's last size
        screenshot(QStringLiteral("solution-pane-") + kind);
        const QImage shot = m_app->grab();
        const double scale = shot.width() / double(m_app->window()->width());
        const QRectF view(board->mapToScene(QPointF()), board->size());
        // Nearly half the window each way (the learner's board keeps the other half across, beside
        // the task text where that stands left of the boards).
        QQuickItem *task = item(QStringLiteral("diagramTaskColumn"));
        const double across = m_app->window()->width() - (task && task->isVisible() ? task->width() : 0);
        QVERIFY2(view.width() >= 0.45 * across && view.height() >= 0.45 * m_app->window()->height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(view.width()).arg(view.height())));
        for (const QString &id : marked) {
            QQuickItem *box = item(element + id, pane);
            QVERIFY2(box, qPrintable(id));
            const QRectF at = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
            QVERIFY2(view.contains(at), qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5 outside %6,%7 %8 x %9")
                                                       .arg(id).arg(at.x()).arg(at.y()).arg(at.width())
                                                       .arg(at.height()).arg(view.x()).arg(view.y())
                                                          .arg(view.width()).arg(view.height())));
            // Red: at least a border's worth of the mark's colour inside its box.
            int red = 0;
            const QRect pixels = QRectF(at.topLeft() * scale, at.size() * scale).toAlignedRect() & shot.rect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    red += c.red() > 140 && c.green() < 90 && c.blue() < 90;
                }
            QVERIFY2(red * 2 >= pixels.width() + pixels.height(),
                     qPrintable(QStringLiteral("%1 %2: %3 red pixels in %4 x %5").arg(kind, id).arg(red)
                                    .arg(pixels.width()).arg(pixels.height())));
        }
        closeAll();
    }

    // After "Lösung erhalten" the learner's board, now half as wide, shows the learner's drawing
    // as a start view does (whole where it reads, else at the readable scale from its top left),
    // also where "Anordnen" had set the view; a view the learner moved stays as it was. Every kind
    // of the exercises hub, at the size the app opens with.
    void theLearnersDrawingIsShownAgainBesideTheSolution_data()
    {
        QTest::addColumn<QString>("screen");
        DiagramExercisesHubScreenModel hub;
        for (const HubSection &section : hub.allSections())
            for (const HubTile &tile : section.tiles)
                if (const auto kind = diagramPracticeKindFromName(tile.arguments.value(QStringLiteral("kind")).toString()))
                    QTest::newRow(qPrintable(tile.arguments.value(QStringLiteral("kind")).toString()))
                        << DiagramDifficultyScreenModel::editorScreen(*kind);
    }
    void theLearnersDrawingIsShownAgainBesideTheSolution()
    {
        QFETCH(QString, screen);
        m_app->window()->resize(1280, 720);
        for (const bool moved : {false, true}) {
            QVERIFY(AppNavigator::instance()->push(screen, {{"practice", true}, {"exam", false}, {"difficulty", "medium"}, {"seed", 5}}));
            QVERIFY(m_app->waitForPage(screen));
            QObject *editor = nullptr;
            QTRY_VERIFY((editor = m_app->currentPage()->property("editorModel").value<QObject *>())
                        && editor->property("ready").toBool());
            QVERIFY(m_app->renderFrame());
            QQuickItem *board = item(QStringLiteral("board"));
            auto *view = board->property("transformation").value<TransformationController *>();
            QVERIFY(view);
            if (moved) {
                view->setTransform(view->scale() * 1.2, view->translation() + QPointF(-150, -60));
            } else {
                // The toolbar's button may lie beyond the strip's edge at this width.
                QVERIFY(QMetaObject::invokeMethod(editor, "arrange"));
                QTRY_VERIFY(!editor->property("arranging").toBool());
            }
            QTest::qWait(50);
            const qreal scaleBefore = view->scale();
            const QPointF before = view->translation();
            QVERIFY(QMetaObject::invokeMethod(editor, "practiceCheck"));
            click(QStringLiteral("exerciseRevealSolution"));
            QTRY_VERIFY(editor->property("session").value<QObject *>()->property("solutionRevealed").toBool());
            QVERIFY(m_app->renderFrame());
            QTest::qWait(100); // the learner's board takes its last size
            const QRectF boardRect(board->mapToScene(QPointF()), board->size());
            QVERIFY2(boardRect.width() < 0.5 * m_app->window()->width(), qPrintable(screen));
            screenshot(QStringLiteral("learner-beside-solution-%1-%2").arg(screen, moved ? "moved" : "arranged"));
            if (moved) {
                QCOMPARE(view->scale(), scaleBefore);
                QCOMPARE(view->translation(), before);
            } else {
                QQuickItem *canvas = board->findChild<QQuickItem *>(QStringLiteral("diagramBoardCanvas"));
                const QRectF drawing = qobject_cast<DiagramEditorScreenModel *>(editor)->drawingBounds();
                const QRectF shown(canvas->mapToScene(drawing.topLeft()), canvas->mapToScene(drawing.bottomRight()));
                const QString where = QStringLiteral("%1: drawing %2,%3 .. %4,%5 at %6 in %7,%8 .. %9,%10").arg(screen)
                                          .arg(shown.left()).arg(shown.top()).arg(shown.right()).arg(shown.bottom())
                                          .arg(view->scale()).arg(boardRect.left()).arg(boardRect.top())
                                          .arg(boardRect.right()).arg(boardRect.bottom());
                const bool whole = boardRect.adjusted(-1, -1, 1, 1).contains(shown);
                QVERIFY2(shown.left() >= boardRect.left() && shown.top() >= boardRect.top(), qPrintable(where));
                QVERIFY2(whole || qAbs(view->scale() - kDiagramReadableScale) < 0.01, qPrintable(where));
                // The task column gives the two boards all but its least width, and still holds the
                // verdict and "Nächste Aufgabe" in the window, which Tab and Enter reach.
                QQuickItem *column = item(QStringLiteral("diagramTaskColumn"));
                QVERIFY2(column && qAbs(column->width() - kDiagramTaskColumnMin) < 1, qPrintable(where));
                QVERIFY2(boardRect.width() >= (m_app->window()->width() - kDiagramTaskColumnMin) / 2 - 2, qPrintable(where));
                for (const char *name : {"practiceFeedback", "practiceNext"}) {
                    QQuickItem *shownPart = item(QString::fromLatin1(name));
                    const QRectF at = shownPart->mapRectToScene(QRectF(0, 0, shownPart->width(), shownPart->height()));
                    QVERIFY2(shownPart->isVisible() && at.height() >= 30 && at.bottom() <= m_app->window()->height()
                                 && at.right() <= column->width(),
                             qPrintable(QStringLiteral("%1: %2 to %3, %4").arg(screen, QLatin1String(name)).arg(at.right()).arg(at.bottom())));
                }
                bool reached = false;
                for (int step = 0; step < 30 && !reached; ++step) {
                    QTest::keyClick(m_app->window(), Qt::Key_Tab);
                    reached = m_app->window()->activeFocusItem()->objectName() == u"practiceNext";
                }
                QVERIFY2(reached, qPrintable(screen));
                QTest::keyClick(m_app->window(), Qt::Key_Return);
                QTRY_VERIFY(!editor->property("session").value<QObject *>()->property("solutionRevealed").toBool());
            }
            closeAll();
        }
    }

    // The class dialog's member sheet, in free editing: the new attribute reaches the document
    // only once "Speichern" is pressed.
    void classDialogAddsMembersAndParameters()
    {
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("ClassDiagramScreen")));
        QVERIFY(m_app->waitForPage(QStringLiteral("ClassDiagramScreen")));
        click(QStringLiteral("diagramOpenNew"));
        QTRY_VERIFY(model()->property("ready").toBool());
        click(QStringLiteral("paletteInterface"));
        QTRY_COMPARE(model()->property("classes").toList().size(), 1);
        click(QStringLiteral("editButton"));
        QTRY_VERIFY(showing(QStringLiteral("className")));
        click(QStringLiteral("addMember"));
        click(QStringLiteral("addAttribute"));
        QTRY_VERIFY(showing(QStringLiteral("memberName_1")));
        // Nothing reaches the document before the class dialog is saved.
        QCOMPARE(model()->property("classes").toList().first().toMap().value("attributes").toList().size(), 0);
        click(QStringLiteral("classDialogSave"));
        QTRY_VERIFY(!showing(QStringLiteral("className")));
        const QVariantMap box = model()->property("classes").toList().first().toMap();
        QCOMPARE(box.value("attributes").toList(), QVariantList{QStringLiteral("+ attribut1: String")});
        QCOMPARE(box.value("methods").toList().first().toMap().value("text").toString(),
                 QStringLiteral("+ operation(): void"));
        QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }

    void examTasksFollowTheirSeed()
    {
        auto startOf = [this](const QVariantMap &args) {
            QString doc, answer;
            if (!AppNavigator::instance()->push(QStringLiteral("ClassDiagramScreen"), args)
                || !m_app->waitForPage(QStringLiteral("ClassDiagramScreen")))
                return std::pair(doc, answer);
            if (!QTest::qWaitFor([this] { return model()->property("ready").toBool(); }))
                return std::pair(doc, answer);
            QMetaObject::invokeMethod(model(), "documentJson", Q_RETURN_ARG(QString, doc));
            QMetaObject::invokeMethod(model(), "examAnswer", Q_RETURN_ARG(QString, answer));
            AppNavigator::instance()->pop();
            (void)QTest::qWaitFor([this] { return m_app->navigatorDepth() == 1; }); // the next start waits for its page
            return std::pair(doc, answer);
        };
        const auto unseeded = startOf({{"exam", true}, {"difficulty", "medium"}});
        const auto zero = startOf({{"exam", true}, {"difficulty", "medium"}, {"seed", 0}});
        const auto other = startOf({{"exam", true}, {"difficulty", "medium"}, {"seed", 7}});
        QVERIFY(!unseeded.first.isEmpty());
        QCOMPARE(unseeded.first, zero.first);
        QVERIFY(unseeded.first != other.first);
        QVERIFY(zero.second.contains(QStringLiteral("\"umlClass\"")));
    }
};

VELTARO_TEST_MAIN(TestDiagramPracticeScreen)
#include "tst_diagram_practice_screen.moc"
