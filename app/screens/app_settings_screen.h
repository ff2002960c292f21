/*
 * Declares the model behind the settings page: readable properties for QML and invokable methods
 * through which it asks for changes. No property has a WRITE accessor, so QML calls the matching
 * method and gets the new value back after changed(). The two coroutines are static and take a
 * QPointer, so they never rely on a `this` that may be destroyed while they wait.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

// The app-wide settings page. Everything it changes belongs to app-wide state objects; the
// page keeps only the notification opt-in it reads when it opens.
class AppSettingsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nicknameSubtitle READ nicknameSubtitle NOTIFY changed)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY changed)
    Q_PROPERTY(QString languageMode READ languageMode NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(QStringList languageModes READ languageModes CONSTANT)
    Q_PROPERTY(bool ihkMode READ ihkMode NOTIFY changed)
    Q_PROPERTY(bool ihkLoaded READ ihkLoaded NOTIFY changed)
    Q_PROPERTY(QString examPart READ examPart NOTIFY changed)
    Q_PROPERTY(QString examPartSubtitle READ examPartSubtitle NOTIFY changed)
    Q_PROPERTY(bool notificationsOn READ notificationsOn NOTIFY changed)
    Q_PROPERTY(QString infoSubtitle READ infoSubtitle NOTIFY changed)

public:
    explicit AppSettingsScreenModel(QObject *parent = nullptr);

    QString nicknameSubtitle() const;
    bool darkMode() const;
    QString languageMode() const;
    QString languageLabel() const;
    QStringList languageModes() const;
    // Invokable with a mode as argument so that the page can label each entry of languageModes,
    // not just the chosen one.
    Q_INVOKABLE QString labelOf(const QString &mode) const;
    bool ihkMode() const;
    bool ihkLoaded() const;
    QString examPart() const;
    QString examPartSubtitle() const;
    // An empty opt-in reads as off, so QML cannot tell "no answer" from "no".
    bool notificationsOn() const { return m_optIn.value_or(false); }
    QString infoSubtitle() const;

    Q_INVOKABLE void setDarkMode(bool on);
    Q_INVOKABLE void chooseLanguage(const QString &mode);
    Q_INVOKABLE void setIhkMode(bool on);
    Q_INVOKABLE void chooseExamPart(const QString &name);
    Q_INVOKABLE void setNotifications(bool on);
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    // Shared by all properties except languageModes, which is constant.
    void changed();

private:
    static QCoro::Task<void> setNotificationsTask(QPointer<AppSettingsScreenModel> self, bool on);
    static QCoro::Task<void> signOutTask(QPointer<AppSettingsScreenModel> self);

    std::optional<bool> m_optIn;
};
