#pragma once

#include <QObject>

// Enter and Return press the focused button, switch, check box or list entry as Space does:
// Qt Quick Controls react only to Space, while a keyboard user expects both.
class KeyboardActivation : public QObject {
    Q_OBJECT
public:
    // Once per process, for every window of the application.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool m_pressed = false;
};
