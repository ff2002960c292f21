#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace veltaro::cloud {
class Subscription;
}

// The picker for a first nickname: a base in, a complete free nickname out. It writes nothing;
// the nickname check stores the answer. Once nobody is signed in (a sign-out, or another app of
// the profile took this one's place) there is no one to name: `signedOut` tells the picker to go.
class NicknamePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool baseError READ baseError NOTIFY changed)
    // Set when finding a free nickname failed; the button then retries.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)

public:
    explicit NicknamePickerModel(QObject *parent = nullptr);
    ~NicknamePickerModel() override;
    // False once nobody is signed in.
    Q_INVOKABLE bool hasUser() const;

    bool busy() const { return m_busy; }
    bool baseError() const { return m_baseError; }
    QString failure() const { return m_failure; }

    Q_INVOKABLE void submit(const QString &text);
    // Any edit clears the base error.
    Q_INVOKABLE void edited();

Q_SIGNALS:
    void changed();
    void picked(const QString &nickname);
    void signedOut();

private:
    bool m_busy = false;
    bool m_baseError = false;
    QString m_failure;
    std::unique_ptr<veltaro::cloud::Subscription> m_subscription;
};
