#pragma once

#include "engine/view_controller.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// The splash hands over to the main menu: a bare stand-in page named "ModuleSelectionScreen",
// written into `dir`, keeps the real menu out of a test. False when it cannot be written.
bool registerMenuStandIn(const QTemporaryDir &dir);

// The controls (buttons, text fields) shown below `root` that meet `sceneRect` (scene
// coordinates), each as its object name and scene box: what a toast or an overlay there covers.
QStringList controlsMeeting(QQuickItem *root, const QRectF &sceneRect);
// The snack bar's scene box while it shows (the toast on screen); null while none shows.
QRectF shownSnackBar(QQuickItem *root);
// What is wrong with the toast on screen over `page`: none shows, it reaches past `board` (where
// one is given) or it covers a control of the page; empty when nothing is.
QString toastFault(QQuickItem *page, QQuickItem *board = nullptr);

// Runs the built application library in an offscreen window, as the host does, so screen
// tests drive the real root frame and navigator.
class AppHarness {
public:
    // `projectDir`: the engine's data folder; empty for the built one. The library is always
    // appLibrary(), the one this test links.
    explicit AppHarness(const QString &projectDir = QString());
    // The application library that exports everything (the shipped one exports only its entry
    // point): loading the shipped one beside it would run a second copy of the application.
    static QString appLibrary();
    ~AppHarness();

    // Loads the library and waits for the root frame's first frame.
    bool start(QString *error);
    // Where the platform has no vsync (the offscreen one among them) Qt hands a window its
    // update request only after an idle wait of 5 ms. A benchmark calls this before its first
    // window so that the time to a frame is the frame's own work.
    static void deliverUpdatesAtOnce();

    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const;
    // The page on top of the navigator.
    QQuickItem *currentPage() const;
    int navigatorDepth() const;
    // True while the keyboard focus lies on the page on top or inside it, where its keys
    // (Escape, Alt+Left) reach it.
    bool pageHoldsKeys() const;

    // Waits until the page on top has the given object name.
    bool waitForPage(const QString &objectName, int timeoutMs = 5000) const;
    QQuickItem *findItem(const QString &objectName) const;
    // By the visual tree below `from` (the window's content by default): it also reaches the
    // items of popups and sheets, which are not QObject children of the page.
    QQuickItem *findVisual(const QString &objectName, QQuickItem *from = nullptr) const;
    // The first shown item of that name, else the first one: a page left a moment ago may still
    // be torn down with items of the same names.
    QQuickItem *findShown(const QString &objectName, QQuickItem *from = nullptr) const;
    bool renderFrame() const;
    QImage grab() const;
    // The window as drawn, kept as `name`.png in VELTARO_SCREENSHOT_DIR for a look by eye;
    // nothing is written without it. False only where a picture was asked for and not written.
    bool saveShot(const QString &name) const;
    // A left click on the item's centre, as the mouse gives it, after a rendered frame so the
    // item's latest geometry counts. False when no frame came.
    bool clickCentre(QQuickItem *item) const;
    // The pointer from `from` to `to` (scene points) in steps of about `step` pixels with a
    // frame after each, as a hand moves a mouse; the left button held when `press`.
    void glide(QPointF from, QPointF to, double step, bool press = true) const;
    // Closes the level-up cards that awards so far brought; false when one stays open.
    bool closeLevelUpCards() const;

private:
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<veltaro::engine::ViewController> m_controller;
};
