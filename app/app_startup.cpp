#include "app_startup.h"

#include "engine/app_host.h"
#include "platform/app_services.h"
#include "services/accounts/nickname_service.h"
#include "services/accounts/notification_service.h"
#include "services/auth_bootstrap.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"
#include "services/quiz_assets.h"
#include "services/quiz_provider.h"
#include "services/quiz_question_bank.h"
#include "services/social/friend_list.h"
#include "utils/async_util.h"
#include "utils/debug_log.h"
#include "utils/save_leftovers.h"
#include "utils/startup_trace.h"
#include "widgets/account_dialogs.h"

#include <QCoro/QCoroSignal>
#include <QQmlComponent>
#include <QUrl>
#include <QVariantMap>
#include <nlohmann/json.hpp>

QString AppStartup::cloudErrorText()
{
    return QStringLiteral("Firebase konnte nicht starten.\n"
                          "Bitte prüfe, ob die Programmdateien vollständig sind und der Datenordner beschreibbar ist.");
}

QString AppStartup::catalogueErrorText()
{
    return QStringLiteral("Der Fragenkatalog konnte nicht gelesen werden.\n"
                          "Bitte installiere Veltaro neu, damit die Datei assets/fragen.json wieder vorhanden ist.");
}

QCoro::Task<bool> AppStartup::connectCloud()
{
    logDebug(QStringLiteral("Starte Firebase-Initialisierung"));
    try {
        if (const auto *registry = AppServices::plugins())
            CloudServices::installFromRegistry(*registry);
        if (!CloudStore::isInstalled() || !CloudAuth::isInstalled())
            throw std::runtime_error("cloud plug-ins are not registered");
        logDebug(QStringLiteral("Firebase erfolgreich initialisiert"));
        co_await withTimeout(CloudStore::instance().start(), kStoreTimeoutMs);
        logDebug(QStringLiteral("Firestore erfolgreich initialisiert"));
        co_await withTimeout(NotificationService::instance().initialize(), kNotificationTimeoutMs);
        logDebug(QStringLiteral("Notification Service initialisiert"));
        co_await withTimeout(CloudAuth::instance().start(), kStoreTimeoutMs);
        std::optional<cloud::User> user;
        try {
            user = co_await withTimeout(AuthBootstrap::waitForInitialAuthState(), kAuthTimeoutMs);
        } catch (const TimeoutError &) {
            // A slow restore counts as signed out.
        }
        logDebug(user ? QStringLiteral("Auth-Session wiederhergestellt (") + user->uid + u')'
                      : QStringLiteral("Auth-Session keine"));
        // The user stays signed in; the nickname picker follows at the next nickname check.
        try {
            if (co_await withTimeout(retireLegacyNicknameIfNeeded(), kStoreTimeoutMs))
                logDebug(QStringLiteral("Alter Spielername erkannt – Picker folgt, Session bleibt"));
        } catch (const cloud::CloudError &e) {
            // A class server that is down or slow ends no start: the check runs again at the next.
            logError(QStringLiteral("Spielername nicht geprüft: ") + e.message());
        } catch (const TimeoutError &) {
            logError(QStringLiteral("Spielername nicht geprüft: keine Antwort"));
        }
        // The friend list follows every sign-in from now on.
        FriendList::ensureInstalled();
        // A displaced app says so at once, wherever it is.
        announceDisplacements();
        co_return true;
    } catch (const std::exception &e) {
        logError(QStringLiteral("bei Firebase.initializeApp(): ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<void> AppStartup::run(veltaro::engine::AppHost *host)
{
    StartupTrace trace;
    // Before anything of this run saves: nothing of ours is half-way through a save yet.
    for (const QString &path : removeSaveLeftovers())
        logDebug(QStringLiteral("Rest eines abgebrochenen Speicherns entfernt: ") + path);
    // The root frame, with the style and the fonts it imports, compiles on the engine's loader
    // thread while the cloud starts; the interface then starts from the compiled frame.
    QQmlComponent rootFrame(host->qmlEngine(), AppServices::rootFrameUrl(), QQmlComponent::Asynchronous);
    // The catalogue is read and decoded on a worker while the cloud starts.
    QuizAssets::setAssetDir(host->assetDir());
    QuizProvider *quiz = QuizProvider::instance();
    quiz->prefetchQuestions();
    const bool cloudReady = co_await connectCloud();
    trace.report("cloud start");

    bool catalogueRead = true;
    try {
        co_await quiz->loadQuestions();
    } catch (const std::exception &) {
        // The provider has logged the error; the user must see why nothing starts.
        catalogueRead = false;
    }
    if (catalogueRead)
        QuizQuestionBank::setQuestions(quiz->questions());
    trace.report("question catalogue");

    logDebug(QStringLiteral("Starte runApp()"));
    if (cloudReady && catalogueRead) {
        if (rootFrame.isLoading())
            co_await qCoro(&rootFrame, &QQmlComponent::statusChanged);
        host->runApp(AppServices::rootFrameUrl());
        trace.report("root frame");
    } else {
        QVariantMap props;
        props.insert(QStringLiteral("message"), catalogueRead ? cloudErrorText() : catalogueErrorText());
        host->runApp(QUrl(QStringLiteral("qrc:/Veltaro/StartupErrorPage.qml")), props);
    }
}
