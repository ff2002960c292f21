/*
 * Runs the application in a window of its own and lets a test look at it and operate it. The
 * constructor sets up window and controller, and start() loads the library and blocks until a
 * frame is out; root() can be null before that, so page and item lookups belong after it. Lookups
 * go two ways: findItem() follows QObject children from the root item, while findVisual(),
 * findShown() and the toast checks follow the visual tree. The mouse helpers send events in window
 * coordinates and render frames in between, so later lookups see the resulting geometry.
 */
#include "support/app_harness.h"

#include "host/plugin_registration.h"
#include "host/scene_graph_choice.h"
#include "screen_registry.h"
#include "support/qml_test_support.h"

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

QStringList controlsMeeting(QQuickItem *root, const QRectF &sceneRect)
{
    QStringList found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
        // A hidden or fully transparent item ends the walk for its whole subtree, so a button
        // inside a faded-out panel does not count.
        if (!i->isVisible() || i->opacity() <= 0)
            return;
        if (i->inherits("QQuickAbstractButton") || i->inherits("QQuickTextInput") || i->inherits("QQuickTextEdit")) {
            const QRectF box = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
            // Boxes that only share an edge do not intersect: a button ending at y 100 is not met
            // by a toast starting there.
            if (box.width() > 0 && box.height() > 0 && box.intersects(sceneRect))
                found << QStringLiteral("%1 (%2,%3 %4x%5)").arg(i->objectName()).arg(box.x()).arg(box.y())
                             .arg(box.width()).arg(box.height());
        }
        for (QQuickItem *child : i->childItems())
            walk(child);
    };
    if (root)
        walk(root);
    return found;
}

QRectF shownSnackBar(QQuickItem *root)
{
    const std::function<QRectF(QQuickItem *)> find = [&find](QQuickItem *i) {
        if (!i->isVisible())
            return QRectF();
        if (i->objectName() == u"snackBar")
            return i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        for (QQuickItem *child : i->childItems())
            if (const QRectF found = find(child); !found.isNull())
                return found;
        return QRectF();
    };
    // The search starts at the window's content item rather than at `root`, because a snack bar
    // need not lie below the page.
    return root && root->window() ? find(root->window()->contentItem()) : QRectF();
}

QString toastFault(QQuickItem *page, QQuickItem *board)
{
    const QRectF toast = shownSnackBar(page);
    if (toast.isNull())
        return QStringLiteral("no toast shows");
    const auto where = [](const QRectF &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (board) {
        const QRectF area = board->mapRectToScene(QRectF(0, 0, board->width(), board->height()));
        if (!area.contains(toast))
            return QStringLiteral("the toast %1 reaches past the board %2").arg(where(toast), where(area));
    }
    const QStringList covered = controlsMeeting(page, toast);
    return covered.isEmpty() ? QString()
                             : QStringLiteral("the toast %1 covers ").arg(where(toast)) + covered.join(QStringLiteral(", "));
}

bool registerMenuStandIn(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("ModuleSelectionScreen.qml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("import QtQuick\nimport QtQuick.Controls\nPage { objectName: \"ModuleSelectionScreen\" }\n");
    // Closed before the URL is registered so the text is on disk when the page loads; `dir` must
    // outlive that load, since its removal takes the file along.
    file.close();
    ScreenRegistry::registerScreenUrl(QStringLiteral("ModuleSelectionScreen"), QUrl::fromLocalFile(path));
    return true;
}

AppHarness::AppHarness(const QString &projectDir)
{
    // The renderer the host picks, before the first window.
    static const bool chosen = [] {
        veltaro::host::chooseSceneGraphRenderer();
        return true;
    }();
    Q_UNUSED(chosen);
    m_window = std::make_unique<QQuickWindow>();
    m_window->setGeometry(0, 0, 1280, 720);
    auto project = veltaro::engine::EngineProject::fromProjectDir(
        projectDir.isEmpty() ? QDir(builtBinDir()).filePath(QStringLiteral("data")) : projectDir, {});
    project.libraryPath = appLibrary();
    m_controller = std::make_unique<veltaro::engine::ViewController>(m_window.get(), std::move(project));
    veltaro::host::registerNativePlugins(m_controller->engine()->plugins());
    m_controller->setNextFrameCallback([this] { m_window->show(); });
}

QString AppHarness::appLibrary()
{
    return QStringLiteral(VELTARO_TEST_APP_LIBRARY);
}

AppHarness::~AppHarness()
{
    // The controller goes first: it was given a raw pointer to the window and a callback that uses
    // it.
    m_controller.reset();
    m_window.reset();
}

bool AppHarness::start(QString *error)
{
    if (!m_controller->start(error))
        return false;
    // The spies count only signals sent from here on. A failure does not cut the wait short: its
    // message is read once the ten seconds are over and replaces the plain timeout text. `error`
    // must point to a string.
    QSignalSpy firstFrame(m_controller.get(), &veltaro::engine::ViewController::firstFrameRendered);
    QSignalSpy failed(m_controller.get(), &veltaro::engine::ViewController::failed);
    if (!firstFrame.wait(10000)) {
        *error = failed.isEmpty() ? QStringLiteral("no first frame") : failed.first().first().toString();
        return false;
    }
    return true;
}

QQuickItem *AppHarness::root() const
{
    return m_controller->rootItem();
}

QQuickItem *AppHarness::currentPage() const
{
    auto *navigator = findItem(QStringLiteral("navigator"));
    return navigator ? qobject_cast<QQuickItem *>(navigator->property("currentItem").value<QObject *>()) : nullptr;
}

int AppHarness::navigatorDepth() const
{
    auto *navigator = findItem(QStringLiteral("navigator"));
    return navigator ? navigator->property("depth").toInt() : 0;
}

bool AppHarness::pageHoldsKeys() const
{
    QQuickItem *page = currentPage();
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    // isAncestorOf() is false for the item itself, hence the separate comparison.
    return page && focused && (focused == page || page->isAncestorOf(focused));
}

QQuickItem *AppHarness::findVisual(const QString &objectName, QQuickItem *from) const
{
    if (!from)
        from = m_window->contentItem();
    if (from->objectName() == objectName)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = findVisual(objectName, child))
            return found;
    }
    return nullptr;
}

QQuickItem *AppHarness::findShown(const QString &objectName, QQuickItem *from) const
{
    QQuickItem *first = nullptr;
    const std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *item) -> QQuickItem * {
        if (item->objectName() == objectName) {
            if (item->isVisible())
                return item;
            // Kept only as the fallback; the walk goes on, also below this hidden item, in search
            // of a shown one.
            if (!first)
                first = item;
        }
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = walk(child))
                return found;
        return nullptr;
    };
    QQuickItem *shown = walk(from ? from : m_window->contentItem());
    return shown ? shown : first;
}

bool AppHarness::waitForPage(const QString &objectName, int timeoutMs) const
{
    return QTest::qWaitFor(
        [&] {
            // Looked up anew on each poll because navigation replaces the page; while the
            // navigator is busy, even the right page is not accepted yet.
            QQuickItem *page = currentPage();
            auto *navigator = findItem(QStringLiteral("navigator"));
            return page && page->objectName() == objectName && navigator && !navigator->property("busy").toBool();
        },
        timeoutMs);
}

QQuickItem *AppHarness::findItem(const QString &objectName) const
{
    if (!root())
        return nullptr;
    // findChild() searches descendants only, so the root is compared first.
    if (root()->objectName() == objectName)
        return root();
    return root()->findChild<QQuickItem *>(objectName);
}

void AppHarness::deliverUpdatesAtOnce()
{
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

bool AppHarness::renderFrame() const
{
    // The spy exists before the update is asked for so the swap cannot be missed, and update()
    // requests a frame even when nothing in the scene changed.
    QSignalSpy swapped(m_window.get(), &QQuickWindow::frameSwapped);
    m_window->update();
    return swapped.wait(5000);
}

bool AppHarness::clickCentre(QQuickItem *item) const
{
    if (!renderFrame())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
    return true;
}

void AppHarness::glide(QPointF from, QPointF to, double step, bool press) const
{
    QWindow *w = m_window.get();
    if (press)
        QTest::mousePress(w, Qt::LeftButton, {}, from.toPoint());
    // A 95 pixel path with step 10 gives ceil(9.5) = 10 moves of 9.5 pixels, the last one on `to`.
    // The minimum of one lets a zero-length glide still send a move; `step` must be above zero,
    // since it divides.
    const int steps = std::max(1, int(std::ceil(QLineF(from, to).length() / step)));
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(w, (from + (to - from) * (double(i) / steps)).toPoint());
        renderFrame();
    }
    if (press)
        QTest::mouseRelease(w, Qt::LeftButton, {}, to.toPoint());
    renderFrame();
}

bool AppHarness::closeLevelUpCards() const
{
    const auto openCard = [this]() -> QObject * {
        for (QObject *card : root()->findChildren<QObject *>(QStringLiteral("xpLevelUpCard"))) {
            if (card->property("visible").toBool())
                return card;
        }
        return nullptr;
    };
    while (QObject *card = openCard()) {
        // Each round closes one card and waits until openCard() gives another or none, so cards
        // that appear one after the other are handled too. The old card is only compared by
        // address, as it may be gone by then.
        if (!QMetaObject::invokeMethod(card, "close") || !QTest::qWaitFor([&] { return openCard() != card; }))
            return false;
    }
    return true;
}

QImage AppHarness::grab() const
{
    return m_window->grabWindow();
}

bool AppHarness::saveShot(const QString &name) const
{
    const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
    // Without a directory the grab is skipped altogether; QImage::save() does not create a missing
    // one and returns false.
    return dir.isEmpty() || grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
