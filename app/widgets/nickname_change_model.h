#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The once-a-month nickname change. Loads the current nickname and whether a change is
// allowed when it opens; its messages are snack bars on the page under the dialog.
class NicknameChangeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *opener READ opener WRITE setOpener NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool baseError READ baseError NOTIFY changed)
    Q_PROPERTY(bool changeAllowed READ changeAllowed NOTIFY changed)
    Q_PROPERTY(QString currentNickname READ currentNickname NOTIFY changed)
    // The base of the current nickname, put into the field once loaded.
    Q_PROPERTY(QString initialText READ initialText NOTIFY changed)
    // The notice while a change is not allowed, or a loading failure; empty otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

public:
    explicit NicknameChangeModel(QObject *parent = nullptr);

    QQuickItem *opener() const { return m_opener; }
    void setOpener(QQuickItem *item);
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    bool baseError() const { return m_baseError; }
    bool changeAllowed() const { return m_changeAllowed; }
    QString currentNickname() const { return m_current.value_or(QString()); }
    QString initialText() const;
    QString notice() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void edited();

    // "1. April 2025", "April 1, 2025", "1 de abril de 2025".
    static QString longDate(const QDate &date, const QString &language);

Q_SIGNALS:
    void changed();
    // Close the dialog with this nickname.
    void done(const QString &nickname);

private:
    void toast(const QString &text);

    QPointer<QQuickItem> m_opener;
    bool m_loading = true;
    bool m_busy = false;
    bool m_baseError = false;
    bool m_changeAllowed = true;
    bool m_loadFailed = false;
    std::optional<QDate> m_nextDate;
    std::optional<QString> m_current;
};
