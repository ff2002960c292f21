#pragma once

#include "services/cloud/cloud_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The installed program's version, from the build.
class AppVersion {
public:
    static QString version();
    static QString buildNumber();
    // "3.7.1 (88)", or the version alone when the build number is empty or "0".
    static QString label();
};

// Tells the user when the cloud's configuration names a newer version. The platform's own
// fields ("linux...") are read when present, else the Windows ones.
class AppUpdatePrompt {
public:
    struct RemoteVersion {
        QString version;
        std::optional<qint64> build;
        bool force = false;
        QString dismissKey;  // "linux:" + version + ":" + build (0 without one)
        std::optional<QString> messageDe, messageEn, platformUrl, fallbackUrl;
    };

    struct Dialog {
        QString title, message, laterText, updateText;
        bool force = false;
    };

    // What the check needs of the interface; the root frame installs it.
    struct Ui {
        std::function<bool()> hasNavigator;
        std::function<QString()> language;  // "de", "en", "es"
        // Shows the dialog; gives "later", "update" or empty when dismissed outside.
        std::function<QCoro::Task<QString>(Dialog)> showDialog;
        std::function<bool(const QUrl &)> openUrl;
    };

    static constexpr const char *kDismissedKey = "update_dismissed_version";

    static void setUi(Ui ui);
    // Never throws; at most one check runs at a time.
    static QCoro::Task<void> maybeShow();

    static std::optional<RemoteVersion> parseRemote(const cloud::Map &data);
    static int compareVersions(const QString &a, const QString &b);
    static bool isRemoteNewer(qint64 installedBuild, const QString &installedVersion,
                              std::optional<qint64> remoteBuild, const QString &remoteVersion);
    // The download page: only an https address is opened; else the build's default page.
    static QUrl updateUrl(const RemoteVersion &remote);
    static Dialog dialogFor(const RemoteVersion &remote, const QString &language);

    // Test hooks: the pause between load attempts and while waiting for the navigator.
    static void setRetryUnitMs(int ms);

private:
    static QCoro::Task<std::optional<RemoteVersion>> loadRemote();
};
