#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace veltaro::cloud {
class Subscription;
}

// The sign-in state for a control: follows the sign-in stream from the current user on.
class AuthStateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString uid READ uid NOTIFY changed)

public:
    explicit AuthStateModel(QObject *parent = nullptr);
    ~AuthStateModel() override;

    // A state event has arrived since creation.
    bool known() const { return m_known; }
    bool signedIn() const { return !m_uid.isEmpty(); }
    QString uid() const { return m_uid; }

Q_SIGNALS:
    void changed();
    // Every event of the stream, the first one included.
    void stateEvent();

private:
    std::unique_ptr<veltaro::cloud::Subscription> m_subscription;
    bool m_known = false;
    QString m_uid;
};
