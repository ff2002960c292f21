#pragma once

#include "engine/engine.h"
#include "engine/engine_export.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <memory>


namespace veltaro::engine {

// Shows the application's root frame inside the host window. It owns the engine.
class VELTARO_ENGINE_EXPORT ViewController : public QObject {
    Q_OBJECT
public:
    ViewController(QQuickWindow *window, EngineProject project, QObject *parent = nullptr);
    ~ViewController() override;

    Engine *engine() const { return m_engine.get(); }
    QQuickWindow *view() const { return m_window; }
    QQuickItem *rootItem() const { return m_root; }

    // Starts the application library; false with a message when it cannot be loaded.
    bool start(QString *error);

    // One-shot callback for the next frame: called when the root frame is built and laid
    // out, so that the window's first exposed frame already shows it.
    void setNextFrameCallback(std::function<void()> callback);

    void forceRedraw();

Q_SIGNALS:
    void firstFrameRendered();
    // The root frame could not be created; the host ends the process.
    void failed(const QString &message);

private:
    void attachRoot(const QUrl &url, const QVariantMap &props);
    void fireNextFrame();

    QPointer<QQuickWindow> m_window;
    std::unique_ptr<Engine> m_engine;
    QPointer<QQuickItem> m_root;
    std::function<void()> m_nextFrame;
    bool m_rootReady = false;
    bool m_firstFrameSeen = false;
};

} // namespace veltaro::engine
