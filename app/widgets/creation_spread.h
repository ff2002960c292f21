#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QQuickWindow;

// While held, the engine's asynchronous creation (asynchronous loaders, incubators) runs between
// the window's frames instead of all at once, so that building a large screen never holds the
// window. It is held only around such builds: list views create their buffered delegates
// asynchronously too once a controller is set, and a model that shrinks meanwhile makes the
// delegate model warn. An engine that has a controller of its own keeps it.
class CreationSpread : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Held while true and the item is in a window.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    // Holds for the window of `item` (none when it is in no window) until destroyed.
    class Hold {
    public:
        explicit Hold(QQuickItem *item);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        QPointer<QQmlEngine> m_engine;
        QPointer<QQuickWindow> m_window;
    };

    explicit CreationSpread(QQuickItem *parent = nullptr);
    ~CreationSpread() override;

    bool active() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void sync();

    bool m_active = false;
    std::unique_ptr<Hold> m_hold;
};
