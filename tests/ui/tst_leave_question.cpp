// Typed work never goes without "Änderungen verwerfen?": every registered screen with a field is
// typed into and left with Escape (and each of its fields has the bound of its kind), and the
// screens whose work lives in a model (a query that passed, a task checked all right, code
// replaced by a language chip, the window's close) ask exactly when something would be lost.

#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/netzwerk/screens/handlungsschritt_exercise_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/app_text_input.h"
#include "widgets/text_input_guard.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLeaveQuestion : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    static bool isEditor(const QQuickItem *item)
    {
        return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    }
    // A field or page that says its text is no work of the user's (a search, a calculator) is
    // left out.
    static bool declaredNoWork(const QQuickItem *item, const QQuickItem *page)
    {
        for (const QQuickItem *up = item; up; up = up == page ? nullptr : up->parentItem()) {
            const QVariant work = up->property("typedTextIsWork");
            if (work.isValid() && !work.toBool())
                return true;
        }
        return false;
    }
    // The first editor of the page the user can type into; popups lie outside the page.
    static QQuickItem *typable(QQuickItem *from, QQuickItem *page)
    {
        for (QQuickItem *child : from->childItems()) {
            if (!child->isVisible() || !child->isEnabled())
                continue;
            if (isEditor(child) && !child->property("readOnly").toBool() && child->width() > 0
                && !declaredNoWork(child, page))
                return child;
            if (QQuickItem *hit = typable(child, page))
                return hit;
        }
        return nullptr;
    }

    // Every editor of the page takes at most the cap of its kind: a one-line field the line cap.
    static void checkBounds(QQuickItem *item)
    {
        for (QQuickItem *child : item->childItems()) {
            if (isEditor(child)) {
                const bool oneLine = child->inherits("QQuickTextInput");
                const int limit = TextInputGuard::limitOf(child);
                QVERIFY2(limit <= (oneLine ? AppTextInput::kLineTextLimit : AppTextInput::kFreeTextLimit),
                         qPrintable(child->objectName() + u" takes "_s + QString::number(limit)));
            }
            checkBounds(child);
        }
    }

    QObject *question(const QPointer<QQuickItem> &page) const
    {
        if (!page)
            return nullptr;
        const auto dialogs = page->findChildren<QObject *>(u"discardChangesDialog"_s);
        for (QObject *dialog : dialogs) {
            if (dialog->property("visible").toBool())
                return dialog;
        }
        return nullptr;
    }

    void backToMenu()
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        // A push during the pop's transition would be lost.
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 10000));
    }

    QQuickItem *open(const QString &screen, const QVariantMap &properties = {})
    {
        backToMenu();
        // A module's pages compile when first opened, slow on a busy machine.
        if (!AppNavigator::instance()->push(screen, properties) || !m_app->waitForPage(screen, 20000))
            return nullptr;
        m_app->renderFrame();
        return m_app->currentPage();
    }

    // Escape on the page: true when the question came, false when the page went without it.
    bool escapeAsks(const QPointer<QQuickItem> &page)
    {
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        const bool asked = QTest::qWaitFor([&] { return question(page) != nullptr; }, 1500);
        return asked;
    }

    void typeKeys(const QString &text)
    {
        for (QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(m_app->window(), Qt::Key_Return);
            else
                QTest::keyClick(m_app->window(), c.toLatin1());
        }
    }
    void typeInto(QQuickItem *editor, const QString &text)
    {
        editor->forceActiveFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(editor->hasActiveFocus());
        editor->setProperty("cursorPosition", editor->property("length"));
        typeKeys(text);
    }

    void leaveEveryScreenWithTypedText()
    {
        QFETCH(QString, screen);
        // The few screens that show a field only for a given task.
        static const QHash<QString, QVariantMap> arguments{
            {u"ProgrammingTaskScreen"_s, {{u"taskId"_s, u"ae_easy_even_odd"_s}}},
        };
        QPointer<QQuickItem> page = open(screen, arguments.value(screen));
        QVERIFY2(page, qPrintable(u"on top: "_s + (m_app->currentPage() ? m_app->currentPage()->objectName() : QString())
                                  + u", depth "_s + QString::number(m_app->navigatorDepth())));
        // An exercise that starts with its difficulty picker gets the first difficulty.
        if (page->property("choosing").toBool())
            QMetaObject::invokeMethod(page, "difficultyChosen", Q_ARG(int, 0));
        // Screens that fill their fields after a wait (a catalogue, a task) get it.
        QQuickItem *editor = nullptr;
        (void)QTest::qWaitFor([&] { return (editor = typable(page, page)) != nullptr; }, 800);
        checkBounds(page);
        if (!editor)
            QSKIP("no field to type into");
        const QString before = editor->property("text").toString();
        typeInto(editor, u"17"_s);
        if (editor->property("text").toString() == before)
            typeInto(editor, u"ab"_s);
        const QString typed = editor->property("text").toString();
        if (typed == before)
            QSKIP("the field takes no typed text");

        if (!escapeAsks(page)) {
            // A page that stays (the root of its stack, or one that handles Escape itself) drops
            // nothing either.
            QVERIFY2(page && m_app->currentPage() == page && editor->property("text").toString() == typed,
                     "Escape dropped the typed text without asking");
            qInfo("stays on Escape");
            return;
        }
        qInfo("asks");
        // "Bleiben" (Escape in the question) keeps the page and the text.
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!question(page));
        QCOMPARE(m_app->currentPage(), page);
        QCOMPARE(editor->property("text").toString(), typed);
    }

    static constexpr int kQuarters = 4;
    static void screenRows(int quarter)
    {
        QTest::addColumn<QString>("screen");
        const auto screens = ScreenRegistry::all();
        QVERIFY(!screens.isEmpty());
        for (int i = quarter; i < screens.size(); i += kQuarters) {
            // The splash page replaces itself with the main menu.
            if (screens.at(i).name != u"SplashScreen"_s)
                QTest::newRow(qPrintable(screens.at(i).name)) << screens.at(i).name;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        LocaleProvider::instance()->setMode(u"de"_s);
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 8000));
    }
    void cleanupTestCase()
    {
        backToMenu();
        m_app.reset();
    }

    // From the registry, a quarter in each share (veltaro_split_test), so that each share
    // stays well within its time on two busy cores.
    void screensOfTheFirstQuarterAskBeforeEscapeDropsTypedText_data() { screenRows(0); }
    void screensOfTheFirstQuarterAskBeforeEscapeDropsTypedText() { leaveEveryScreenWithTypedText(); }
    void screensOfTheSecondQuarterAskBeforeEscapeDropsTypedText_data() { screenRows(1); }
    void screensOfTheSecondQuarterAskBeforeEscapeDropsTypedText() { leaveEveryScreenWithTypedText(); }
    void screensOfTheThirdQuarterAskBeforeEscapeDropsTypedText_data() { screenRows(2); }
    void screensOfTheThirdQuarterAskBeforeEscapeDropsTypedText() { leaveEveryScreenWithTypedText(); }
    void screensOfTheFourthQuarterAskBeforeEscapeDropsTypedText_data() { screenRows(3); }
    void screensOfTheFourthQuarterAskBeforeEscapeDropsTypedText() { leaveEveryScreenWithTypedText(); }

    // The SQL task asks for a typed query, not for the starter, nor once the query passed.
    void sqlQueryAsksUntilItPassed()
    {
        QPointer<QQuickItem> page = open(u"SqlTaskScreen"_s, {{u"taskId"_s, u"sel_01"_s}});
        QVERIFY(page);
        QQuickItem *field = m_app->findVisual(u"sqlEditor"_s, page);
        QVERIFY(field);
        auto *editor = qvariant_cast<QQuickItem *>(field->property("editor"));
        QVERIFY(editor);
        QCOMPARE(editor->property("text").toString(), u"SELECT "_s);
        // The unchanged starter goes without a question.
        QVERIFY(!escapeAsks(page));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s));

        page = open(u"SqlTaskScreen"_s, {{u"taskId"_s, u"sel_01"_s}});
        field = m_app->findVisual(u"sqlEditor"_s, page);
        editor = qvariant_cast<QQuickItem *>(field->property("editor"));
        typeInto(editor, u"* FROM schueler"_s);
        QVERIFY(escapeAsks(page));
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!question(page));
        QCOMPARE(editor->property("text").toString(), u"SELECT * FROM schueler"_s);

        // "Verwerfen" leaves.
        QVERIFY(escapeAsks(page));
        QObject *dialog = question(page);
        QQuickItem *discard = nullptr;
        for (QQuickItem *item : dialog->findChildren<QQuickItem *>(u"discardChangesDiscard"_s))
            discard = item;
        QVERIFY(discard);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(QMetaObject::invokeMethod(discard, "clicked"));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s));
    }

    // A console task holds no work once its line ran: it leaves without the question with an
    // empty input and after a pass, on each console. The keys go to the input from the start and
    // after a click anywhere in the terminal.
    void consolesAskNotForLinesThatRan_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("solution");
        QTest::newRow("Linux") << u"LinuxTaskScreen"_s << u"nav_01"_s << u"ls"_s << u"pwd"_s;
        QTest::newRow("command prompt") << u"CmdTaskScreen"_s << u"cmd_nav_02"_s << u"dir"_s << u"cd Documents"_s;
        QTest::newRow("git") << u"GitTaskScreen"_s << u"git_b02"_s << u"git log"_s << u"git status"_s;
    }
    void consolesAskNotForLinesThatRan()
    {
        QFETCH(QString, screen);
        QFETCH(QString, taskId);
        QFETCH(QString, other);
        QFETCH(QString, solution);
        QPointer<QQuickItem> page = open(screen, {{u"taskId"_s, taskId}});
        QVERIFY(page);
        QQuickItem *input = m_app->findVisual(u"consoleInput"_s, page);
        QVERIFY(input);
        // Typed right after the task opened, without a click.
        QTRY_VERIFY(input->property("editorFocused").toBool());
        typeKeys(other);
        QTRY_COMPARE(input->property("text").toString(), other);
        QTest::keyClick(m_app->window(), Qt::Key_Return);
        QTRY_COMPARE(input->property("text").toString(), QString());
        QVERIFY(!escapeAsks(page));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s));

        page = open(screen, {{u"taskId"_s, taskId}});
        input = m_app->findVisual(u"consoleInput"_s, page);
        // A click in the terminal below the prompt gives the keys back to the input.
        QQuickItem *terminal = m_app->findVisual(u"consoleTerminal"_s, page);
        QVERIFY(terminal);
        m_app->findVisual(u"consoleLesson"_s, page)->forceActiveFocus();
        QTRY_VERIFY(!input->property("editorFocused").toBool());
        QVERIFY(m_app->renderFrame());
        const QPointF low = terminal->mapToScene(QPointF(terminal->width() / 2, terminal->height() - 10));
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, low.toPoint());
        QTRY_VERIFY(input->property("editorFocused").toBool());
        typeKeys(solution + u"\n"_s);
        QObject *overlay = page->findChild<QObject *>(u"sqlSuccessOverlay"_s);
        QVERIFY(overlay);
        QTRY_VERIFY(overlay->property("opened").toBool());
        QVERIFY(m_app->clickCentre(m_app->findShown(u"sqlSuccessOverlayStay"_s)));
        QTRY_VERIFY(!overlay->property("visible").toBool());
        QVERIFY(!input->isEnabled());
        QTRY_VERIFY(m_app->pageHoldsKeys());
        QVERIFY(!escapeAsks(page));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s));
    }

    // The action step asks while its answers are open and not once they are all right.
    void actionStepAsksNotAfterAllPartsRight()
    {
        QPointer<QQuickItem> page = open(u"HandlungsschrittExerciseScreen"_s);
        QVERIFY(page);
        HandlungsschrittExerciseScreenModel *model = page->findChild<HandlungsschrittExerciseScreenModel *>();
        QVERIFY(model);
        QTRY_VERIFY(model->question().has_value());
        const HsAnswers expected = HandlungsschrittGenerator::expectedAnswers(*model->question());
        const QList<HsPart> parts = model->question()->parts;
        for (int i = 0; i < parts.size(); ++i) {
            const HsPartAnswer answer = expected.value(parts.at(i).code);
            const QList<std::pair<QString, std::optional<QString>>> fields{
                {u"mask"_s, answer.mask}, {u"usable"_s, answer.usable}, {u"network"_s, answer.network},
                {u"broadcast"_s, answer.broadcast}, {u"number"_s, answer.number}};
            for (const auto &[key, value] : fields) {
                if (value)
                    model->setField(i, key, *value);
            }
            if (answer.choiceId)
                model->choose(i, *answer.choiceId);
        }
        QVERIFY(model->holdsTypedAnswer());
        model->checkParts();
        QTRY_VERIFY(model->pointsOk());
        QVERIFY(model->pointsLine().startsWith(u"Alle Teilaufgaben korrekt ("_s));
        QVERIFY(!escapeAsks(page));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s));
    }

    // A language chip asks before its starter replaces typed code; "Bleiben" keeps the code.
    void languageChipAsksBeforeReplacingTypedCode()
    {
        QPointer<QQuickItem> page = open(u"ProgrammingTaskScreen"_s, {{u"taskId"_s, u"ae_easy_even_odd"_s}});
        QVERIFY(page);
        QQuickItem *editor = nullptr;
        QTRY_VERIFY((editor = m_app->findVisual(u"programmingCodeField"_s, page)));
        QQuickItem *php = m_app->findVisual(u"programmingLanguageChip1"_s, page);
        QVERIFY(php);
        const QString starter = editor->property("text").toString();
        // The unchanged starter is replaced at once.
        QVERIFY(QMetaObject::invokeMethod(php, "clicked"));
        QTRY_VERIFY(editor->property("text").toString() != starter);
        QVERIFY(!question(page));
        const QString phpStarter = editor->property("text").toString();

        editor->forceActiveFocus();
        editor->setProperty("cursorPosition", 0);
        typeKeys(u"// mine\n"_s);
        QTRY_VERIFY(editor->property("text").toString().startsWith(u"// mine"_s));
        QQuickItem *java = m_app->findVisual(u"programmingLanguageChip2"_s, page);
        QVERIFY(QMetaObject::invokeMethod(java, "clicked"));
        QTRY_VERIFY(question(page) && question(page)->property("opened").toBool());
        m_app->saveShot(u"leave-question-language-chip"_s);
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!question(page));
        QVERIFY(editor->property("text").toString().startsWith(u"// mine"_s));
        QVERIFY(phpStarter != starter);
    }

    // Closing the window with typed work asks and keeps the window; "Bleiben" keeps the work.
    void windowCloseAsksForTypedWork()
    {
        QPointer<QQuickItem> page = open(u"SqlTaskScreen"_s, {{u"taskId"_s, u"sel_01"_s}});
        QVERIFY(page);
        auto *editor = qvariant_cast<QQuickItem *>(m_app->findVisual(u"sqlEditor"_s, page)->property("editor"));
        typeInto(editor, u"1"_s);
        QVERIFY(!m_app->window()->close());
        QVERIFY(m_app->window()->isVisible());
        QTRY_VERIFY(question(page));
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!question(page));
        QCOMPARE(editor->property("text").toString(), u"SELECT 1"_s);
        QVERIFY(m_collector->warnings().isEmpty());
    }
};

VELTARO_TEST_MAIN(TestLeaveQuestion)
#include "tst_leave_question.moc"
