#pragma once

#include "app_navigator.h"
#include "modules/diagramme/screens/diagram_practice.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The root frame for a diagram editor's screen test: the app started offscreen in German with
// a stub start page, practice points counted per kind key instead of awarded, and the helpers
// that find, click and fill the controls of the page on top. A test class derives from it,
// calls start() in initTestCase() and stop() in cleanupTestCase(), and checks warnings() after
// each test.
class DiagramEditorScreenFixture : public QObject {
protected:
    std::unique_ptr<TempAppFolders> m_folders;
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_warnings;
    std::unique_ptr<AppHarness> m_app;

    static QHash<QString, int> &awards()
    {
        static QHash<QString, int> counts;
        return counts;
    }
    static QCoro::Task<void> countingAward(std::optional<InstructorDifficulty>, QString key)
    {
        ++awards()[key];
        co_return;
    }

    bool start()
    {
        m_folders = std::make_unique<TempAppFolders>();
        m_warnings = std::make_unique<WarningCollector>();
        const QString stub = m_pages.filePath(QStringLiteral("ModuleSelectionScreen.qml"));
        QFile file(stub);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        if (!m_app->start(&error)) {
            qWarning().noquote() << error;
            return false;
        }
        if (!m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")))
            return false;
        m_app->window()->resize(1280, 900);
        DiagramPracticeSession::setAwarderForTests(countingAward);
        return true;
    }
    void stop()
    {
        DiagramPracticeSession::setAwarderForTests(nullptr);
        m_app.reset();
    }
    QStringList warnings() const { return m_warnings->warnings(); }

    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findShown(name, from); }
    bool showing(const QString &name, QQuickItem *from = nullptr) const
    {
        QQuickItem *i = item(name, from);
        return i && i->isVisible();
    }
    // After a short wait for opening transitions; false when the control is not there.
    bool click(const QString &name)
    {
        if (!QTest::qWaitFor([&] { return showing(name) && item(name)->isEnabled(); }))
            return false;
        QTest::qWait(250);
        return m_app->clickCentre(item(name));
    }
    bool setText(const QString &field, const QString &text)
    {
        QQuickItem *i = item(field);
        auto *controller = i ? i->property("controller").value<TextController *>() : nullptr;
        if (!controller)
            return false;
        controller->setText(text);
        return true;
    }
    QObject *model(const QString &name) const { return m_app->currentPage()->findChild<QObject *>(name); }
    QString snackText() const
    {
        QQuickItem *i = item(QStringLiteral("snackBarText"));
        return i ? i->property("text").toString() : QString();
    }
    // A snack bar would cover the practice bar.
    void dismissSnackBars()
    {
        if (QQuickItem *bar = item(QStringLiteral("snackBar"))) {
            while (bar->parentItem()->property("count").toInt() > 0)
                QMetaObject::invokeMethod(bar->parentItem(), "dismiss");
        }
    }
    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        QTest::qWait(dir.isEmpty() ? 0 : 300);
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    void closeAll()
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        (void)QTest::qWaitFor([this] { return m_app->navigatorDepth() == 1; });
    }
    // The scene point of a board point.
    QPointF scenePoint(QPointF board) const
    {
        QQuickItem *canvas = item(QStringLiteral("diagramBoardCanvas"));
        return canvas ? canvas->mapToScene(board) : board;
    }
    // The difficulty tile whose title is `title`, below `from`.
    static QQuickItem *tileTitled(QQuickItem *from, const QString &title)
    {
        if (from->objectName() == u"hubTile_DiagramDifficultyScreen" && from->property("title").toString() == title)
            return from;
        for (QQuickItem *child : from->childItems())
            if (QQuickItem *tile = tileTitled(child, title))
                return tile;
        return nullptr;
    }
    // From the exercises hub through the kind's tile and the difficulty card to the editor.
    bool openPractice(const QString &tileTitle, const QString &screen, const QString &difficulty = QStringLiteral("easy"))
    {
        if (!AppNavigator::instance()->push(QStringLiteral("DiagramExercisesHubScreen"))
            || !m_app->waitForPage(QStringLiteral("DiagramExercisesHubScreen")))
            return false;
        QQuickItem *tile = nullptr;
        if (!QTest::qWaitFor([&] { return (tile = tileTitled(m_app->currentPage(), tileTitle)) != nullptr; })
            || !tile->isEnabled() || !QMetaObject::invokeMethod(tile, "clicked"))
            return false;
        return m_app->waitForPage(QStringLiteral("DiagramDifficultyScreen"))
               && click(QStringLiteral("difficultyCard_") + difficulty) && m_app->waitForPage(screen);
    }
};
