#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace veltaro::cloud {
class Subscription;
}

// The main menu's title: the signed-in user's nickname (asking for one after a sign-in), a copy
// on tap and the change dialog on a long press; the fallback text while there is no name.
class AppBarNicknameTitleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The control itself: the nickname picker and the dialogs open over its window.
    Q_PROPERTY(QQuickItem *context READ context WRITE setContext NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)

public:
    explicit AppBarNicknameTitleModel(QObject *parent = nullptr);
    ~AppBarNicknameTitleModel() override;

    QQuickItem *context() const { return m_context; }
    void setContext(QQuickItem *item);
    // The quiz state's nickname when set, else the control's own copy.
    QString shownName() const;
    bool loading() const { return m_loading; }
    bool signedIn() const { return m_signedIn; }

    Q_INVOKABLE void copyName();
    Q_INVOKABLE void openChangeDialog();

Q_SIGNALS:
    void changed();

private:
    void onState(const std::optional<QString> &uid);

    QPointer<QQuickItem> m_context;
    std::unique_ptr<veltaro::cloud::Subscription> m_subscription;
    std::optional<QString> m_own;
    bool m_loading = true;
    bool m_signedIn = false;
    std::optional<QString> m_uid;
    bool m_awaitingNewUser = false;
    quint64 m_generation = 0;
};
