#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The picker for a first nickname: a base in, a complete free nickname out. It writes nothing;
// the nickname check stores the answer.
class NicknamePickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool baseError READ baseError NOTIFY changed)
    // Set when finding a free nickname failed; the button then retries.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)

public:
    explicit NicknamePickerModel(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    bool baseError() const { return m_baseError; }
    QString failure() const { return m_failure; }

    Q_INVOKABLE void submit(const QString &text);
    // Any edit clears the base error.
    Q_INVOKABLE void edited();

Q_SIGNALS:
    void changed();
    void picked(const QString &nickname);

private:
    bool m_busy = false;
    bool m_baseError = false;
    QString m_failure;
};
