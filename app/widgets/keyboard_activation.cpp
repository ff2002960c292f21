/*
 * Translates a plain Enter press or release on a focused button into the same event for Space,
 * sent to the window, and swallows the original.
 */
#include "keyboard_activation.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool isEnter(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void KeyboardActivation::install()
{
    // One filter owned by the application serves all windows; a call before the application exists
    // does nothing and may be repeated.
    static KeyboardActivation *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new KeyboardActivation(qApp);
    qApp->installEventFilter(filter);
}

bool KeyboardActivation::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnter(key))
        return false;
    QQuickItem *focus = window->activeFocusItem();
    if (!focus || !focus->inherits("QQuickAbstractButton"))
        return false;
    // Repeats of a held key are swallowed, so that one hold is one press.
    if (type == QEvent::KeyPress && key->isAutoRepeat())
        return true;
    if (type == QEvent::KeyRelease && !m_pressed)
        return false;
    m_pressed = type == QEvent::KeyPress;
    // This event passes through the filter again, where isEnter() turns it away.
    QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(window, &space);
    return true;
}
