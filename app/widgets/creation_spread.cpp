/*
 * Lends a window's incubation controller to the QML engine while holds on that engine exist. Holds
 * are counted per engine in a shared map; the last release takes the controller back, but waits
 * frame by frame while objects are still incubating. The item takes a hold while it is active and
 * in a window.
 */
#include "widgets/creation_spread.h"

#include <QHash>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickWindow>

namespace {

struct EngineState {
    int holds = 0;
    QPointer<QQuickWindow> window;  // whose controller was installed; null while none is
    QMetaObject::Connection retry;
};

QHash<QQmlEngine *, EngineState> &states()
{
    static QHash<QQmlEngine *, EngineState> map;
    return map;
}

// Takes the controller away once nothing is being created with it any more: a creation left
// without a controller would never finish.
void uninstallWhenIdle(QQmlEngine *engine)
{
    auto it = states().find(engine);
    if (it == states().end() || it->holds > 0 || !it->window)
        return;
    QQmlIncubationController *controller = engine->incubationController();
    // Another controller has been set meanwhile; it isn't ours to remove.
    if (controller && controller != it->window->incubationController())
        return;
    if (controller && controller->incubatingObjectCount() > 0) {
        // frameSwapped can come from the render thread, so the queued connection brings the retry
        // to the engine's thread; one connection serves all the frames waited for.
        if (!it->retry)
            it->retry = QObject::connect(it->window, &QQuickWindow::frameSwapped, engine,
                                         [engine] { uninstallWhenIdle(engine); }, Qt::QueuedConnection);
        return;
    }
    QObject::disconnect(it->retry);
    if (controller)
        engine->setIncubationController(nullptr);
    states().erase(it);
}

} // namespace

CreationSpread::Hold::Hold(QQuickItem *item)
{
    QQmlEngine *engine = item ? qmlEngine(item) : nullptr;
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!engine || !window)
        return;
    EngineState &state = states()[engine];
    // A window still set with no holds means the removal is waiting for creations to finish, so
    // the new hold takes over the installed controller.
    if (state.holds == 0 && !state.window) {
        if (engine->incubationController()) {
            // Not ours: nothing to install or take away.
            states().remove(engine);
            return;
        }
        engine->setIncubationController(window->incubationController());
        state.window = window;
    }
    ++state.holds;
    m_engine = engine;
    m_window = window;
}

CreationSpread::Hold::~Hold()
{
    if (!m_engine)
        return;
    auto it = states().find(m_engine);
    if (it == states().end())
        return;
    --it->holds;
    uninstallWhenIdle(m_engine);
}

CreationSpread::CreationSpread(QQuickItem *parent) : QQuickItem(parent)
{
}

CreationSpread::~CreationSpread() = default;

void CreationSpread::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Synced before the signal, so a handler that starts loading finds the hold already taken.
    sync();
    Q_EMIT activeChanged();
}

void CreationSpread::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        sync();
}

void CreationSpread::sync()
{
    if (m_active && window()) {
        if (!m_hold)
            m_hold = std::make_unique<Hold>(this);
    } else {
        m_hold.reset();
    }
}
