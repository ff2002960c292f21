#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The local sign-in of this installation: profile name and password, signing in or creating
// a profile, behind the privacy consent box (both actions need the tick).
class LocalSignInFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString profileName READ profileName WRITE setProfileName NOTIFY changed)
    Q_PROPERTY(int profileNameLimit READ profileNameLimit CONSTANT)
    // Under the name field once it holds as much as it takes, so a cut never goes unsaid.
    Q_PROPERTY(QString profileNameNote READ profileNameNote NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY changed)
    Q_PROPERTY(bool privacyLinkAvailable READ privacyLinkAvailable CONSTANT)
    // Why signing in cannot work now (the classroom server's certificate), or why this app was
    // signed out (another app of the profile took its place); empty otherwise.
    Q_PROPERTY(QString serverNotice READ serverNotice NOTIFY serverNoticeChanged)

public:
    explicit LocalSignInFormModel(QObject *parent = nullptr);
    ~LocalSignInFormModel() override;
    // Whether a sign-in form is open (it shows the server's notice itself).
    static bool anyOpen();

    static constexpr int kProfileNameLimit = 64;

    QString profileName() const { return m_profileName; }
    int profileNameLimit() const { return kProfileNameLimit; }
    QString profileNameNote() const;
    void setProfileName(const QString &name);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool consent() const { return m_consent; }
    void setConsent(bool consent);
    bool busy() const { return m_busy; }
    // Only the consent decides; a running sign-in leaves them enabled but ignores a second one.
    bool actionsEnabled() const { return m_consent; }
    bool privacyLinkAvailable() const;
    QString serverNotice() const;

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void createProfile();
    Q_INVOKABLE void openPrivacyPolicy();

Q_SIGNALS:
    void changed();
    void serverNoticeChanged();
    void signedIn();
    // A German message for the user; the raw error went to the log.
    void failed(const QString &message);

private:
    void run(bool create);

    QString m_profileName;
    QString m_password;
    bool m_consent = false;
    bool m_busy = false;
};
