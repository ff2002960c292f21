#include "services/app_update_prompt.h"

#include "services/preferences.h"
#include "utils/async_util.h"
#include "utils/debug_log.h"

#include <QRegularExpression>

// GCC 12 flags coroutine frames that hold file-local types; a frame never leaves this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsubobject-linkage"

#ifndef VELTARO_VERSION
#define VELTARO_VERSION "0.0.0"
#endif
#ifndef VELTARO_BUILD_NUMBER
#define VELTARO_BUILD_NUMBER "0"
#endif
#ifndef VELTARO_DOWNLOAD_PAGE
#define VELTARO_DOWNLOAD_PAGE ""
#endif

QString AppVersion::version()
{
    return QStringLiteral(VELTARO_VERSION);
}

QString AppVersion::buildNumber()
{
    return QStringLiteral(VELTARO_BUILD_NUMBER);
}

QString AppVersion::label()
{
    const QString build = buildNumber().trimmed();
    if (build.isEmpty() || build == u"0")
        return version();
    return version() + QStringLiteral(" (") + build + u')';
}

namespace {

struct State {
    AppUpdatePrompt::Ui ui;
    bool checkRunning = false;
    bool dialogShowing = false;
    int unitMs = 400;
};

State &state()
{
    static State s;
    return s;
}

std::optional<QString> textField(const cloud::Map &data, const char *key)
{
    const cloud::Value &v = cloud::valueOf(data, QString::fromLatin1(key));
    if (v.isNull())
        return std::nullopt;
    if (v.isString())
        return v.toString();
    if (v.isInt())
        return QString::number(v.toInt());
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

std::optional<qint64> numberField(const cloud::Map &data, const char *key)
{
    const cloud::Value &v = cloud::valueOf(data, QString::fromLatin1(key));
    if (!v.isNumber())
        return std::nullopt;
    return v.toInt();
}

} // namespace

void AppUpdatePrompt::setUi(Ui ui)
{
    state().ui = std::move(ui);
}

void AppUpdatePrompt::setRetryUnitMs(int ms)
{
    state().unitMs = ms;
}

int AppUpdatePrompt::compareVersions(const QString &a, const QString &b)
{
    static const QRegularExpression nonDigits(QStringLiteral("[^0-9]+"));
    auto pieces = [](const QString &s) {
        QList<qint64> out;
        for (const QString &p : s.split(nonDigits, Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 n = p.toLongLong(&ok);
            out.append(ok ? n : 0);
        }
        return out;
    };
    const QList<qint64> pa = pieces(a), pb = pieces(b);
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qint64 x = pa.value(i, 0), y = pb.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool AppUpdatePrompt::isRemoteNewer(qint64 installedBuild, const QString &installedVersion,
                                    std::optional<qint64> remoteBuild, const QString &remoteVersion)
{
    const int c = compareVersions(installedVersion, remoteVersion);
    if (c == -1)
        return true;
    return c == 0 && remoteBuild && installedBuild < *remoteBuild;
}

std::optional<AppUpdatePrompt::RemoteVersion> AppUpdatePrompt::parseRemote(const cloud::Map &data)
{
    // This platform's own fields when the document has them, else the Windows family.
    const bool own = textField(data, "linuxLatestVersion").value_or(QString()).trimmed().size() > 0;
    RemoteVersion r;
    r.version = (own ? textField(data, "linuxLatestVersion")
                     : textField(data, "windowsLatestVersion").has_value() ? textField(data, "windowsLatestVersion")
                                                                             : textField(data, "latestVersion"))
                    .value_or(QString())
                    .trimmed();
    if (r.version.isEmpty())
        return std::nullopt;
    r.build = numberField(data, own ? "linuxLatestBuild" : "windowsLatestBuild");
    if (!r.build)
        r.build = numberField(data, "latestBuild");
    r.force = cloud::valueOf(data, QStringLiteral("forceUpdate")) == cloud::Value(true);
    // The key names the field set it was read from.
    r.dismissKey = (own ? QStringLiteral("linux:") : QStringLiteral("windows:")) + r.version + u':'
                 + QString::number(r.build.value_or(0));
    r.messageDe = textField(data, "messageDe");
    r.messageEn = textField(data, "messageEn");
    r.platformUrl = textField(data, own ? "linuxUrl" : "windowsUrl");
    r.fallbackUrl = textField(data, "fallbackUrl");
    return r;
}

QUrl AppUpdatePrompt::updateUrl(const RemoteVersion &remote)
{
    const QString text = remote.platformUrl ? *remote.platformUrl : remote.fallbackUrl.value_or(QString());
    // A download address from the cloud opens only when it is an https page.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (url.isValid() && url.scheme() == u"https" && !url.host().isEmpty())
        return url;
    return QUrl(QStringLiteral(VELTARO_DOWNLOAD_PAGE));
}

AppUpdatePrompt::Dialog AppUpdatePrompt::dialogFor(const RemoteVersion &remote, const QString &language)
{
    const bool german = language.isEmpty() || language == u"de";
    Dialog d;
    d.force = remote.force;
    if (german) {
        d.title = QStringLiteral("Neue Version verfügbar");
        d.message = remote.messageDe.value_or(QStringLiteral("Es ist eine neue Version verfügbar (") + remote.version
                                              + QStringLiteral("). Bitte aktualisiere die App."));
        d.laterText = QStringLiteral("Später");
        d.updateText = QStringLiteral("Jetzt aktualisieren");
    } else {
        d.title = QStringLiteral("Update available");
        d.message = remote.messageEn.value_or(QStringLiteral("A new version is available (") + remote.version
                                              + QStringLiteral("). Please update the app."));
        d.laterText = QStringLiteral("Later");
        d.updateText = QStringLiteral("Update now");
    }
    return d;
}

QCoro::Task<std::optional<AppUpdatePrompt::RemoteVersion>> AppUpdatePrompt::loadRemote()
{
    try {
        const QString path = QStringLiteral("config/app_version");
        cloud::DocSnapshot doc;
        bool fromServer = true;
        try {
            doc = co_await CloudStore::instance().get(path, cloud::Source::Server);
        } catch (const std::exception &) {
            fromServer = false;
        }
        // A failed server read falls back to the default source (server, else the cache).
        if (!fromServer)
            doc = co_await CloudStore::instance().get(path, cloud::Source::Default);
        if (!doc.exists)
            co_return std::nullopt;
        co_return parseRemote(doc.data);
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("AppUpdatePrompt load"), QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<void> AppUpdatePrompt::maybeShow()
{
    State &s = state();
    if (s.checkRunning || s.dialogShowing)
        co_return;
    s.checkRunning = true;
    try {
        std::optional<RemoteVersion> remote;
        for (int attempt = 1; attempt <= 3 && !remote; ++attempt) {
            remote = co_await loadRemote();
            if (!remote)
                co_await sleepMs(s.unitMs * attempt);
        }
        const qint64 installedBuild = [] {
            bool ok = false;
            const qint64 n = AppVersion::buildNumber().trimmed().toLongLong(&ok);
            return ok ? n : 0;
        }();
        if (remote && isRemoteNewer(installedBuild, AppVersion::version().trimmed(), remote->build, remote->version)) {
            const QString dismissed =
                Preferences::instance().getString(QString::fromLatin1(kDismissedKey)).value_or(QString());
            const bool postponed = !remote->force && dismissed == remote->dismissKey;
            bool navigator = s.ui.hasNavigator && s.ui.hasNavigator();
            for (int i = 0; !postponed && !navigator && s.ui.hasNavigator && i < 15; ++i) {
                co_await sleepMs(s.unitMs / 2);
                navigator = s.ui.hasNavigator();
            }
            if (!postponed && navigator && s.ui.showDialog) {
                const Dialog dialog = dialogFor(*remote, s.ui.language ? s.ui.language() : QString());
                s.dialogShowing = true;
                const QString answer = co_await s.ui.showDialog(dialog);
                s.dialogShowing = false;
                if (answer == u"later") {
                    if (!Preferences::instance().setString(QString::fromLatin1(kDismissedKey), remote->dismissKey))
                        logComponent(QStringLiteral("AppUpdatePrompt"), QStringLiteral("cannot store the postponed version"));
                } else if (answer == u"update") {
                    const QUrl url = updateUrl(*remote);
                    if (url.isValid() && !url.isEmpty() && s.ui.openUrl)
                        s.ui.openUrl(url);
                }
            }
        }
    } catch (const std::exception &e) {
        logComponent(QStringLiteral("AppUpdatePrompt"), QString::fromUtf8(e.what()));
    }
    s.checkRunning = false;
    s.dialogShowing = false;
}

#pragma GCC diagnostic pop
