/*
 * Builds the QML root item that the engine asks for and fits it to the host window. start() runs
 * the engine, whose appStarted signal leads to attachRoot(); that parents and sizes the item, sets
 * m_rootReady and fires the pending callback. The same flag gates firstFrameRendered, so frames
 * swapped before the root exists do not count.
 */
#include "engine/view_controller.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace veltaro::engine {

ViewController::ViewController(QQuickWindow *window, EngineProject project, QObject *parent)
    : QObject(parent), m_window(window), m_engine(std::make_unique<Engine>(std::move(project)))
{
    connect(m_engine.get(), &Engine::appStarted, this, &ViewController::attachRoot);
    // With the threaded render loop this signal comes from the render thread; queuing moves the
    // check to this object's thread, so the two flags need no lock.
    connect(m_window, &QQuickWindow::frameSwapped, this, [this] {
        if (!m_firstFrameSeen && m_rootReady) {
            m_firstFrameSeen = true;
            Q_EMIT firstFrameRendered();
        }
    }, Qt::QueuedConnection);
}

ViewController::~ViewController()
{
    // The root frame belongs to the engine's QML context: release it before the engine.
    delete m_root.data();
    m_engine.reset();
}

bool ViewController::start(QString *error)
{
    return m_engine->run(error);
}

void ViewController::setNextFrameCallback(std::function<void()> callback)
{
    // A callback set after the root is attached runs at once; an earlier one waits for
    // attachRoot().
    m_nextFrame = std::move(callback);
    if (m_rootReady)
        fireNextFrame();
}

void ViewController::forceRedraw()
{
    if (m_window)
        m_window->update();
}

void ViewController::fireNextFrame()
{
    // The member is emptied before the call, so the callback may itself set another.
    if (auto cb = std::exchange(m_nextFrame, nullptr))
        cb();
}

void ViewController::attachRoot(const QUrl &url, const QVariantMap &props)
{
    if (m_root) {
        Q_EMIT failed(QStringLiteral("the application started its interface twice"));
        return;
    }
    QQmlComponent component(m_engine->qmlEngine(), url, QQmlComponent::PreferSynchronous);
    QString problem;
    QObject *object = nullptr;
    if (component.isError()) {
        problem = component.errorString();
    } else {
        object = component.createWithInitialProperties(props);
        if (!object)
            problem = component.errorString();
    }
    auto *item = qobject_cast<QQuickItem *>(object);
    // A component that builds a non-visual object leaves problem empty, hence the fallback text in
    // the message.
    if (!item) {
        delete object;
        Q_EMIT failed(QStringLiteral("cannot create the root frame %1: %2")
                          .arg(url.toString(), problem.isEmpty() ? QStringLiteral("not a visual item") : problem.trimmed()));
        return;
    }
    m_root = item;
    // Keeps the QML garbage collector from deleting the item, which the destructor deletes itself.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    QQuickItem *content = m_window->contentItem();
    item->setParentItem(content);
    item->setSize(content->size());
    connect(content, &QQuickItem::widthChanged, item, [item, content] { item->setWidth(content->width()); });
    connect(content, &QQuickItem::heightChanged, item, [item, content] { item->setHeight(content->height()); });
    item->forceActiveFocus();
    m_rootReady = true;
    fireNextFrame();
    forceRedraw();
}

} // namespace veltaro::engine
