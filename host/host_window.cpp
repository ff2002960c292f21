/*
 * Ties a QQuickWindow to the controller that draws in it and to the exit code of the event loop.
 * createTopLevel() makes the window, registers the plug-ins and starts the engine; the
 * controller's callback later shows the window. With quitting on close switched on, closing it
 * exits the loop with 0.
 */
#include "host/host_window.h"

#include "host/host_rules.h"
#include "host/platform/system_layer.h"
#include "host/plugin_registration.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

namespace veltaro::host {

AppHostWindow::AppHostWindow(engine::EngineProject project) : m_project(std::move(project)) {}

AppHostWindow::~AppHostWindow()
{
    destroyTopLevel();
}

bool AppHostWindow::createTopLevel(const QString &title, QPoint origin, QSize size)
{
    // A repeated call starts afresh: an earlier controller and window are dropped first.
    destroyTopLevel();
    m_window = std::make_unique<QQuickWindow>();
    m_window->setTitle(title);
    // Qt scales logical units by the screen's device pixel ratio itself.
    m_window->setGeometry(QRect(origin, size));
    m_window->setColor(Qt::transparent);
    applyTitleBarTheme();
    connect(m_window.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        // While destroyTopLevel() resets m_window the pointer already reads null, so hiding during
        // destruction does not count as the user closing the window.
        if (!visible && m_quitWhenClosed && m_window && !m_window->isVisible()) {
            onWindowDestroying();
            QCoreApplication::exit(0);
        }
    });
    return onWindowCreated();
}

void AppHostWindow::destroyTopLevel()
{
    onWindowDestroying();
    m_window.reset();
}

bool AppHostWindow::showTopLevel()
{
    const bool wasVisible = m_window && m_window->isVisible();
    if (m_window) {
        m_window->showNormal();
        // Emitted on each call with a window, even if it was visible already.
        Q_EMIT shown();
    }
    return wasVisible;
}

bool AppHostWindow::onWindowCreated()
{
    // The project is copied, not moved, so that createTopLevel() can run again.
    m_controller = std::make_unique<engine::ViewController>(m_window.get(), m_project);
    registerNativePlugins(m_controller->engine()->plugins());

    connect(m_controller.get(), &engine::ViewController::failed, this, [this](const QString &message) {
        std::fprintf(stderr, "veltaroapp: %s\n", qPrintable(message));
        std::fflush(stderr);
        QCoreApplication::exit(1);
    });
    connect(m_controller.get(), &engine::ViewController::firstFrameRendered, this, &AppHostWindow::firstFrame);
    m_controller->setNextFrameCallback([this] { showTopLevel(); });

    QString error;
    if (!m_controller->start(&error)) {
        std::fprintf(stderr, "veltaroapp: %s\n", qPrintable(error));
        std::fflush(stderr);
        // The window and controller stay in place after a failure, until destroyTopLevel() or the
        // destructor.
        return false;
    }
    m_controller->forceRedraw();
    return true;
}

void AppHostWindow::onWindowDestroying()
{
    // The engine goes first, while the window it renders into still exists.
    m_controller.reset();
}

void AppHostWindow::applyTitleBarTheme()
{
    if (const auto dark = titleBarDarkMode(platform::appsUseLightTheme()))
        platform::applyTitleBarDarkMode(m_window.get(), *dark);
}

} // namespace veltaro::host
