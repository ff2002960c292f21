#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace veltaro::cloud {
class Subscription;
}

// The quiz entry gate: follows the sign-in state and shows the quiz home, or once per
// installation for a signed-in user the notification opt-in first.
class AuthWrapperModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY changed)
    // The quiz home's page, empty while that screen is not registered.
    Q_PROPERTY(QUrl homeScreenUrl READ homeScreenUrl NOTIFY changed)

public:
    enum View { Waiting, Home, OptIn };
    Q_ENUM(View)

    explicit AuthWrapperModel(QObject *parent = nullptr);
    ~AuthWrapperModel() override;

    View view() const { return m_view; }
    QUrl homeScreenUrl() const;

    // Decides again from the stored answer (the opt-in screen answered).
    Q_INVOKABLE void recheck();

    // The stored answer; nothing when not asked yet or when the read fails.
    static std::optional<bool> _checkNotificationOptIn();

Q_SIGNALS:
    void changed();

private:
    void decide(bool signedIn);

    std::unique_ptr<veltaro::cloud::Subscription> m_subscription;
    View m_view = Waiting;
    bool m_signedIn = false;
};
