#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one-time question about push notifications.
class NotificationOptInModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The privacy page's address as plain text; empty when the build names none.
    Q_PROPERTY(QString privacyAddress READ privacyAddress CONSTANT)

public:
    explicit NotificationOptInModel(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QString privacyAddress() const;

    Q_INVOKABLE void enable();
    Q_INVOKABLE void later();

Q_SIGNALS:
    void changed();
    // Stored; the quiz home could not be opened by name, so whoever shows this screen decides.
    void answered();

private:
    void answer(bool optIn);
    bool m_busy = false;
};
