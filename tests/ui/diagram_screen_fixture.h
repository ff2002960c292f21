#pragma once

#include <algorithm>

#include "app_navigator.h"
#include "modules/diagramme/screens/diagram_practice.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The diagram editors' screens in the real root frame, for their test classes to derive from:
// the application over a stub start page, and the lookups, clicks and texts their tests share.
class DiagramScreenFixture {
protected:
    std::unique_ptr<TempAppFolders> m_folders;
    QTemporaryDir m_pages;
    std::unique_ptr<WarningCollector> m_warnings;
    std::unique_ptr<AppHarness> m_app;

    struct Start {
        int width = 1280;
        int height = 900;
        // Practice awards go here instead of the experience store; none leaves the store's.
        DiagramPracticeSession::Awarder awarder = {};
        // Only the running application (for its catalogues): no language set, no warnings
        // collected, no page waited for.
        bool bare = false;
    };

    // For initTestCase: the application in German on its start page, QML warnings collected.
    void startApp(const Start &start)
    {
        m_folders = std::make_unique<TempAppFolders>();
        if (!start.bare)
            m_warnings = std::make_unique<WarningCollector>();
        const QString stub = m_pages.filePath(QStringLiteral("ModuleSelectionScreen.qml"));
        QFile file(stub);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
        file.close();
        ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(stub));
        if (!start.bare)
            LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        if (start.bare)
            return;
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen")));
        m_app->window()->resize(start.width, start.height);
        if (start.awarder)
            DiagramPracticeSession::setAwarderForTests(start.awarder);
    }
    // For cleanupTestCase.
    void stopApp()
    {
        DiagramPracticeSession::setAwarderForTests(nullptr);
        m_app.reset();
    }
    // How many pixels of two pictures of one size differ at all, and by more than a faint shade.
    static std::pair<int, int> differing(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return {a.width() * a.height(), a.width() * a.height()};
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        int some = 0, clearly = 0;
        for (int row = 0; row < x.height(); ++row) {
            const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
            const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
            for (int col = 0; col < x.width(); ++col) {
                const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                        std::abs(qBlue(p[col]) - qBlue(q[col]))});
                some += d > 0;
                clearly += d > 72;
            }
        }
        return {some, clearly};
    }
    // For cleanup: a test may leave no QML warning behind.
    void noWarnings() const { QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n'))); }

    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const { return m_app->findShown(name, from); }
    bool showing(const QString &name, QQuickItem *from = nullptr) const
    {
        QQuickItem *i = item(name, from);
        return i && i->isVisible();
    }
    // Whether every named item is on the board (true) or none is (false).
    bool allShowing(const QStringList &names, bool shown) const
    {
        return std::all_of(names.begin(), names.end(), [&](const QString &n) { return showing(n) == shown; });
    }
    // The board's viewer at scale 1 with `x` (board units) at its left edge.
    bool panBoardTo(double x) const
    {
        QQuickItem *board = item(QStringLiteral("board"));
        QObject *view = board ? board->property("transformation").value<QObject *>() : nullptr;
        return view && QMetaObject::invokeMethod(view, "setTransform", Q_ARG(qreal, 1.0), Q_ARG(QPointF, QPointF(-x, 0)));
    }
    void click(const QString &name)
    {
        QTRY_VERIFY2(showing(name) && item(name)->isEnabled(), qPrintable(name));
        QTest::qWait(250); // opening transitions
        QVERIFY(m_app->clickCentre(item(name)));
    }
    void setText(const QString &field, const QString &text)
    {
        QQuickItem *i = item(field);
        auto *controller = i ? i->property("controller").value<TextController *>() : nullptr;
        QVERIFY2(controller, qPrintable(field));
        controller->setText(text);
    }
    // An object of the page on top by its object name (an editor's screen model).
    QObject *pageObject(const char *name) const
    {
        return m_app->currentPage()->findChild<QObject *>(QString::fromLatin1(name));
    }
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
    // Saved to VELTARO_SCREENSHOT_DIR when it is set.
    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        QTest::qWait(dir.isEmpty() ? 0 : 300);
        if (!dir.isEmpty() && m_app->renderFrame())
            m_app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    // Back to the start page.
    void closeAll()
    {
        while (m_app->navigatorDepth() > 1)
            QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
    }
    // The hub tile with this title whose object name starts with `prefix` (several tiles share
    // their object name), below `from`.
    static QQuickItem *tileTitled(QQuickItem *from, const QString &title, const QString &prefix = QStringLiteral("hubTile_"))
    {
        if (from->objectName().startsWith(prefix) && from->property("title").toString() == title)
            return from;
        for (QQuickItem *child : from->childItems())
            if (QQuickItem *found = tileTitled(child, title, prefix))
                return found;
        return nullptr;
    }
};
