#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The login dialog's finish step after a successful sign-in: the nickname (the picker may open
// over the dialog), the cloud-synced stores for the new user, then the opener page's state.
class AppLoginDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page that opened the dialog; snack bars go there while it is shown.
    Q_PROPERTY(QQuickItem *opener READ opener WRITE setOpener NOTIFY changed)
    // An item inside the dialog: the picker opens over it while it is shown.
    Q_PROPERTY(QQuickItem *dialogItem READ dialogItem WRITE setDialogItem NOTIFY changed)
    Q_PROPERTY(bool finishing READ finishing NOTIFY changed)
    // Whether profiles live on a class server (from this start on) rather than on this device.
    Q_PROPERTY(bool profileOnServer READ profileOnServer CONSTANT)

public:
    explicit AppLoginDialogModel(QObject *parent = nullptr);

    QQuickItem *opener() const { return m_opener; }
    void setOpener(QQuickItem *item);
    QQuickItem *dialogItem() const { return m_dialogItem; }
    void setDialogItem(QQuickItem *item);
    bool finishing() const { return m_finishing; }
    void setFinishing(bool finishing);
    static bool profileOnServer();

    Q_INVOKABLE void finishSignIn();
    Q_INVOKABLE void showError(const QString &message);

Q_SIGNALS:
    void changed();
    // The finish step is done: the dialog closes.
    void finished();

private:
    QPointer<QQuickItem> m_opener;
    QPointer<QQuickItem> m_dialogItem;
    bool m_finishing = false;
};
