#pragma once

#include "engine/project.h"
#include "engine/view_controller.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <memory>

class QQuickWindow;

namespace veltaro::host {

// The main window: created hidden, shows the engine's view and becomes visible at its first frame.
class AppHostWindow : public QObject {
    Q_OBJECT
public:
    explicit AppHostWindow(engine::EngineProject project);
    ~AppHostWindow() override;

    // Creates the window and starts the engine; false (with a message on standard error)
    // when the window, the engine or the application library cannot be created.
    bool createTopLevel(const QString &title, QPoint origin, QSize size);
    void destroyTopLevel();
    // Shows the window in its normal state; returns whether it was visible before.
    bool showTopLevel();
    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }

    QQuickWindow *window() const { return m_window.get(); }
    engine::ViewController *viewController() const { return m_controller.get(); }

Q_SIGNALS:
    void shown();
    void firstFrame();

private:
    bool onWindowCreated();
    void onWindowDestroying();
    void applyTitleBarTheme();

    engine::EngineProject m_project;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<engine::ViewController> m_controller;
    bool m_quitWhenClosed = false;
};

} // namespace veltaro::host
