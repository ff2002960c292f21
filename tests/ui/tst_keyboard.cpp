// The application driven by the keyboard alone: from the main menu through the quiz home and a
// quiz to its result page, with Tab moving the focus (and its ring), Enter and Space pressing,
// and Escape and Alt+Left going back.

#include "support/test_main.h"
#include "providers/app_l10n.h"
#include "services/ihk_mode_store.h"
#include "services/preferences.h"
#include "services/quiz_provider.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

class TestKeyboard : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    QQuickItem *focused() const { return m_app->window()->activeFocusItem(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(m_app->window(), k, mods);
        QTest::qWait(30);
    }

    // Tabs forward until the item of that name (or a name starting with it) has the focus.
    bool tabTo(const QString &name, int maxSteps = 60)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (focusedName().startsWith(name))
                return true;
            key(Qt::Key_Tab);
        }
        return focusedName().startsWith(name);
    }

    // The keyboard focus shows: the focused item (or the control around it) draws its ring.
    bool ringShown() const
    {
        for (QQuickItem *item = focused(); item; item = item->parentItem()) {
            const QList<QQuickItem *> rings = item->findChildren<QQuickItem *>(QStringLiteral("focusRing"));
            for (QQuickItem *ring : rings) {
                if (ring->isVisible())
                    return true;
            }
            if (item == m_app->currentPage())
                break;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        AppL10n::setSystemLanguagesOverride(QStringList{QStringLiteral("de-DE")});
        Preferences::instance().reload();
        // No exam-part picker over the menu.
        Preferences::instance().setBool(QString::fromLatin1(IhkModeStore::kOverrideKey), true);
        Preferences::instance().setBool(QString::fromLatin1(IhkModeStore::kEnabledKey), false);
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 8000));
        QTRY_VERIFY(QuizProvider::instance()->allQuestions().size() > 10);
        // Two favourites make a short quiz.
        const QList<QuestionPtr> all = QuizProvider::instance()->questions();
        QuizProvider::instance()->toggleFavorite(all.at(0)->id);
        QuizProvider::instance()->toggleFavorite(all.at(1)->id);
        QTest::qWait(300);
    }

    void cleanupTestCase()
    {
        m_app.reset();
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void menuToQuizResultByKeyboard()
    {
        // Main menu: the quiz tile takes the focus with its ring; Enter opens it.
        QVERIFY2(tabTo(QStringLiteral("moduleTile_quiz")), qPrintable(focusedName()));
        QVERIFY(ringShown());
        key(Qt::Key_Return);
        QTRY_VERIFY(m_app->findItem(QStringLiteral("HomeScreen")));
        QTest::qWait(400);

        // Quiz home: hub tiles are reached too; the filtered-questions panel opens with Space.
        QVERIFY2(tabTo(QStringLiteral("hubTileCard")), qPrintable(focusedName()));
        QVERIFY(ringShown());
        QVERIFY2(tabTo(QStringLiteral("filteredHeader")), qPrintable(focusedName()));
        QVERIFY(ringShown());
        key(Qt::Key_Space);
        QVERIFY2(tabTo(QStringLiteral("filtered_favorites")), qPrintable(focusedName()));
        key(Qt::Key_Enter);
        QVERIFY(m_app->waitForPage(QStringLiteral("QuizScreen")));
        QTest::qWait(400);

        // Two questions: answer, Next, answer, finish; all by keys.
        for (int question = 0; question < 2; ++question) {
            QVERIFY2(tabTo(QStringLiteral("quizAnswer")), qPrintable(focusedName()));
            QVERIFY(ringShown());
            key(question == 0 ? Qt::Key_Return : Qt::Key_Space);
            // Answered: the way on is open.
            QTRY_VERIFY(question == 0 ? m_app->findItem(QStringLiteral("quizNextButton"))->isEnabled()
                                      : m_app->findItem(QStringLiteral("quizFinishButton"))->isVisible());
            if (question == 0) {
                QVERIFY2(tabTo(QStringLiteral("quizNextButton")), qPrintable(focusedName()));
                QVERIFY(ringShown());
                key(Qt::Key_Return);
                QTRY_COMPARE(m_app->findItem(QStringLiteral("quizPosition"))->property("text").toString(),
                             QStringLiteral("Frage 2 von 2"));
            }
        }
        QVERIFY2(tabTo(QStringLiteral("quizFinishButton")), qPrintable(focusedName()));
        key(Qt::Key_Enter);
        QTRY_VERIFY(m_app->findItem(QStringLiteral("quizResultPage"))->isVisible());
        QVERIFY2(tabTo(QStringLiteral("resultMainMenu")), qPrintable(focusedName()));
        QVERIFY(ringShown());

        // Escape runs the page's back action, Alt+Left as well.
        key(Qt::Key_Escape);
        QTRY_VERIFY(m_app->waitForPage(QStringLiteral("AuthWrapper"), 100) || m_app->findItem(QStringLiteral("HomeScreen")));
        QTRY_VERIFY(!m_app->findItem(QStringLiteral("QuizScreen")));
        QTest::qWait(300);
        key(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
    }
};

VELTARO_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
