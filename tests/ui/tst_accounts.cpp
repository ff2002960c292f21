// The account screens in the real root frame: the login dialog, the nickname picker and the
// change dialog over a page with the app-bar controls, the quiz entry gate with the opt-in,
// and the picker's way out of a failed free-name search.

#include "support/test_main.h"
#include "app_navigator.h"
#include "services/accounts/auth_service.h"
#include "engine/plugin_registry.h"
#include "engine/services/cloud_server.h"
#include "platform/app_services.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "widgets/account_dialogs.h"
#include "services/accounts/nickname_service.h"
#include "services/accounts/notification_service.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_store.h"
#include "services/preferences.h"
#include "services/social/friend_list.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace cloud = veltaro::cloud;

// The store of the running app, refusing every call while `failing` is set.
class SwitchableStore : public cloud::DocumentStore {
public:
    // Each call below dereferences the inner store without a check, so it must not be null.
    explicit SwitchableStore(std::shared_ptr<cloud::DocumentStore> inner) : m_inner(std::move(inner)) {}
    // Read anew at the start of each guarded call, so a test can flip it in the middle of a flow:
    // the next call fails, or succeeds again, without reinstalling anything.
    bool failing = false;
    // Stops transactions alone. Reads, queries and batch commits still go through, which lets a
    // search succeed while the write that follows it fails.
    bool failingTransactions = false;

    QCoro::Task<void> start(cloud::CloudOptions o) override { co_await m_inner->start(o); }
    bool isStarted() const override { return m_inner->isStarted(); }
    QString newId() override { return m_inner->newId(); }
    QCoro::Task<cloud::DocSnapshot> get(QString path, cloud::Source source) override
    {
        // Thrown inside a coroutine body, the error is kept in the task and reaches the caller at
        // its co_await, not at the call itself. The inner store is not touched in that case.
        check();
        co_return co_await m_inner->get(path, source);
    }
    QCoro::Task<cloud::QuerySnapshot> query(cloud::Query q) override
    {
        check();
        co_return co_await m_inner->query(std::move(q));
    }
    QCoro::Task<void> commit(cloud::Batch batch) override
    {
        check();
        co_await m_inner->commit(std::move(batch));
    }
    QCoro::Task<cloud::Value> transaction(std::function<QCoro::Task<cloud::Value>(cloud::Transaction &)> fn) override
    {
        check();
        // Tested before the inner transaction starts, so `fn` never runs and leaves no partial
        // effects.
        if (failingTransactions)
            throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("offline"));
        co_return co_await m_inner->transaction(std::move(fn));
    }
    std::unique_ptr<cloud::Subscription> listen(cloud::Query q, std::function<void(const cloud::QuerySnapshot &)> s,
                                                std::function<void(const cloud::CloudError &)> e) override
    {
        // Listening is not guarded by either flag: a subscription opened while the store is
        // failing still gets its snapshots from the inner store.
        return m_inner->listen(std::move(q), std::move(s), std::move(e));
    }

private:
    // Shared by get, query, commit and transaction, so one flag makes them all fail with the same
    // Unavailable error.
    void check() const
    {
        if (failing)
            throw cloud::CloudError(cloud::CloudError::Code::Unavailable, QStringLiteral("offline"));
    }
    std::shared_ptr<cloud::DocumentStore> m_inner;
};

// The running sign-in, refusing sign-ins and new profiles with `refusal` while one is set.
class RefusingAuth : public cloud::AuthService {
public:
    explicit RefusingAuth(std::shared_ptr<cloud::AuthService> inner) : m_inner(std::move(inner)) {}
    // Empty means every call passes through. A set value is copied into each throw and stays in
    // force until the test replaces it, so repeated attempts get the same answer.
    std::optional<cloud::CloudError> refusal;

    QCoro::Task<void> start(cloud::CloudOptions o) override { co_await m_inner->start(o); }
    // The current user, state changes, tokens and sign-out ignore the refusal, so a test can still
    // sign out while sign-ins are being turned away.
    std::optional<cloud::User> currentUser() const override { return m_inner->currentUser(); }
    std::unique_ptr<cloud::Subscription> onStateChanged(std::function<void(const std::optional<cloud::User> &)> l) override
    {
        return m_inner->onStateChanged(std::move(l));
    }
    QCoro::Task<cloud::User> signIn(cloud::Credential c) override
    {
        // Checked before the inner service is asked, so a refused sign-in leaves the current user
        // as it was.
        if (refusal)
            throw *refusal;
        co_return co_await m_inner->signIn(std::move(c));
    }
    QCoro::Task<cloud::User> createLocalProfile(QString name, QString password) override
    {
        // The same check for sign-ups: a refused one never reaches the inner service, so no
        // profile is left behind for later data rows.
        if (refusal)
            throw *refusal;
        co_return co_await m_inner->createLocalProfile(std::move(name), std::move(password));
    }
    QCoro::Task<QString> idToken(bool force) override { co_return co_await m_inner->idToken(force); }
    QCoro::Task<void> signOut() override { co_await m_inner->signOut(); }

private:
    std::shared_ptr<cloud::AuthService> m_inner;
};

} // namespace

// Drives one running app through the account screens. Qt Test runs the slots in the order they are
// declared, and they build on each other: the first flow creates profile "mia", the picker and
// gate tests need that user signed in, the hidden-button test creates "noah" with the name
// "Hafen", and the title test reads that name. Moving a slot, or running one alone, changes the
// state it starts from.
class TestAccounts : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Holds the generated QML pages. Declared before the app, so it is destroyed after it and the
    // files exist for as long as the engine may load them.
    QTemporaryDir m_pages;
    // One collector for the whole run. Each test clears it first and checks it last, so a warning
    // is reported by the test that caused it.
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Pages live under the root frame, dialogs under the window.
    QObject *find(const QString &name) const
    {
        // The search is recursive and returns a single match, so an object under the root frame
        // wins over one of the same name under the window. Null means not there yet or already
        // gone, and the polling checks rely on that.
        if (QObject *o = m_app->root()->findChild<QObject *>(name))
            return o;
        return m_app->window()->findChild<QObject *>(name);
    }
    // Null also for an object that is not a QQuickItem. The dialogs' own `opened` and `visible`
    // properties are therefore read through find().
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }

    // A page of our own, registered under a screen name.
    void registerPage(const QString &name, const QByteArray &body)
    {
        // The screen name serves as file name, objectName and registry key at once, so it has to
        // be usable in all three.
        const QString path = m_pages.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The body is pasted as it is between the braces of the Page, so it must be valid QML
        // there; an empty body gives a blank page.
        file.write("import QtQuick\nimport QtQuick.Controls\nimport Veltaro\nPage { objectName: \"" + name.toUtf8()
                   + "\"\n" + body + "\n}\n");
        // Closing writes out the buffered bytes. The engine reads the same path just below and
        // would otherwise find a file that is not complete.
        file.close();
        ScreenRegistry::registerScreenUrl(name, QUrl::fromLocalFile(path));
        // Compiles the page without creating it, so a mistake in the body fails here with the
        // engine's message instead of later as a page that never appears.
        QQmlComponent component(qmlEngine(m_app->root()), QUrl::fromLocalFile(path));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    void click(const QString &name)
    {
        // Looked up once, so the control must already exist when click() is called. Only its
        // becoming visible and enabled is waited for.
        QQuickItem *target = item(name);
        // A failed check in a helper marks the test as failed but returns from the helper alone;
        // the calling test function carries on with its next line.
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY2(target->isVisible() && target->isEnabled(), qPrintable(name));
        QVERIFY(m_app->clickCentre(target));
    }

    void type(const QString &field, const QString &text)
    {
        QQuickItem *f = item(field);
        QVERIFY2(f, qPrintable(field));
        // Text goes in through the field's controller, not through key events, so the field needs
        // no focus. The value replaces what was there, and a field without a `controller` property
        // gives null here.
        auto *controller = f->property("controller").value<TextController *>();
        QVERIFY(controller);
        controller->setText(text);
    }

    QString snackText() const
    {
        // An empty string stands for "no snack bar", which lets the callers poll this before the
        // message has appeared.
        QQuickItem *t = m_app->findItem(QStringLiteral("snackBarText"));
        return t ? t->property("text").toString() : QString();
    }

    void shoot(const QString &name)
    {
        QTest::qWait(350);  // the dialogs' opening transitions
        QVERIFY(m_app->renderFrame());
        // Light first, then dark: shoot("login") saves "accounts-login-light" and then
        // "accounts-login-dark". The short wait lets the changed colours settle before the frame
        // is drawn.
        for (bool dark : {false, true}) {
            ThemeProvider::instance()->setDarkMode(dark);
            QTest::qWait(50);
            QVERIFY(m_app->renderFrame());
            m_app->saveShot(QStringLiteral("accounts-") + name + (dark ? u"-dark" : u"-light"));
        }
        // The theme is shared by the whole app, so it goes back to light for the steps that
        // follow.
        ThemeProvider::instance()->setDarkMode(false);
    }

    void expectNoWarnings(const QString &where)
    {
        // Judges everything collected since the last clear(), not just the step before. `where`
        // only labels the failure text.
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(where + u": " + m_collector->warnings().join(u'\n')));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Created before the app so that it is already there when the app starts up.
        m_collector = std::make_unique<WarningCollector>();
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("SplashScreen")));
        // The splash page hands over to the menu by replacing the whole stack; a plain page
        // stands in for it, and the tests start after the hand-over.
        registerPage(QStringLiteral("ModuleSelectionScreen"), "");
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        // The app and this test share the cloud clients.
        QVERIFY(CloudAuth::instance().isInstalled());
        // Registered once here and pushed by name in the later tests. It puts the title and the
        // login button side by side, as the sign-in tests watch one give way to the other.
        registerPage(QStringLiteral("AccountsHost"),
                     "Row { anchors.right: parent.right; spacing: 8\n"
                     "  AppBarNicknameTitle { objectName: \"title\"; width: 220 }\n"
                     "  AppBarLoginButton {}\n}");
    }

    void cleanupTestCase()
    {
        // The app goes first and the collector is read afterwards, so warnings raised while the
        // windows and the engine are torn down count as well.
        m_app.reset();
        expectNoWarnings(QStringLiteral("shutdown"));
    }

    // Each control and screen builds with its defaults without a warning, signed out.
    void defaultsLoadWithoutWarnings_data()
    {
        // A row with a file name is created as a bare component. An empty file name means the
        // row's tag is a screen to be opened through the navigator.
        QTest::addColumn<QString>("file");
        for (const char *f : {"LocalSignInForm.qml", "AppDialog.qml", "AppLoginDialog.qml", "NicknamePickerDialog.qml",
                              "ChangeNicknameDialog.qml", "AppBarLoginButton.qml", "AppBarNicknameTitle.qml"})
            QTest::newRow(f) << QString::fromLatin1(f);
        QTest::newRow("AuthWrapper") << QString();
        QTest::newRow("NotificationOptInScreen") << QString();
    }
    void defaultsLoadWithoutWarnings()
    {
        QFETCH(QString, file);
        m_collector->clear();
        if (file.isEmpty()) {
            // For these rows the tag is not just a label: it is the screen name to push, so
            // renaming the row changes what is tested.
            const QString screen = QString::fromLatin1(QTest::currentDataTag());
            QVERIFY(AppNavigator::instance()->push(screen));
            QVERIFY(m_app->waitForPage(screen));
            QVERIFY(m_app->renderFrame());
            QVERIFY(AppNavigator::instance()->pop());
            // Waits until only the bottom page is left, so the next row starts from the same
            // stack.
            QTRY_COMPARE(m_app->navigatorDepth(), 1);
        } else {
            QQmlComponent component(qmlEngine(m_app->root()), QUrl(QStringLiteral("qrc:/Veltaro/widgets/") + file));
            // Owned by this branch and destroyed at its closing brace, before the warnings are
            // checked, so those from destruction are included.
            std::unique_ptr<QObject> object(component.create(qmlContext(m_app->root())));
            QVERIFY2(object, qPrintable(component.errorString()));
            // An item only needs a visual parent to be drawn. Any other object, such as a popup,
            // is given the root as its `parent` property and then opened, since its content would
            // not be shown otherwise.
            if (auto *item = qobject_cast<QQuickItem *>(object.get()))
                item->setParentItem(m_app->root());
            else if (object->setProperty("parent", QVariant::fromValue<QObject *>(m_app->root())))
                QMetaObject::invokeMethod(object.get(), "open");
            QTest::qWait(100);
            QVERIFY(m_app->renderFrame());
        }
        expectNoWarnings(file);
    }

    // Sign in from the app bar, pick a nickname over the login dialog, change it, and be
    // refused a second change in the same month.
    void signInPickAndChangeOnce()
    {
        m_collector->clear();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AccountsHost")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AccountsHost")));
        // The macro evaluates the whole expression again on every try, so the item is looked up
        // afresh each time, and the left half guards against null until it exists.
        QTRY_VERIFY(item(QStringLiteral("nicknameTitleFallback")) && item(QStringLiteral("nicknameTitleFallback"))->isVisible());
        QCOMPARE(item(QStringLiteral("nicknameTitleFallback"))->property("text").toString(), QStringLiteral("Veltaro"));

        click(QStringLiteral("appBarLoginButton"));
        QTRY_VERIFY(find(QStringLiteral("AppLoginDialog")) && find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());
        // Both actions wait for the consent tick.
        QVERIFY(!item(QStringLiteral("signInButton"))->isEnabled());
        QVERIFY(!item(QStringLiteral("createProfileButton"))->isEnabled());
        click(QStringLiteral("signInConsent"));
        QTRY_VERIFY(item(QStringLiteral("signInButton"))->isEnabled());
        QVERIFY(item(QStringLiteral("createProfileButton"))->isEnabled());
        shoot(QStringLiteral("login"));

        // A classroom server refused for its certificate is named above the fields.
        QQuickItem *serverNotice = item(QStringLiteral("signInServerNotice"));
        QVERIFY(serverNotice && !serverNotice->isVisible());
        auto &link = veltaro::cloud::ServerLinkStatus::instance();
        // The status is set by hand on the shared instance, so the notice can be tested without a
        // server. It is cleared again below, or it would show in the later login dialogs too.
        link.setCertificateMismatch(QStringLiteral("wss://10.0.0.5:8765"));
        QTRY_VERIFY(serverNotice->isVisible());
        QCOMPARE(serverNotice->property("text").toString(),
                 QStringLiteral("Zertifikat des Klassenservers stimmt nicht mit dem Fingerabdruck in den Einstellungen überein. "
                                "Bitte Adresse und Fingerabdruck des Servers prüfen."));
        shoot(QStringLiteral("login-certificate"));
        link.setCertificateMismatch(QString());
        QTRY_VERIFY(!serverNotice->isVisible());

        // No profile "mia" exists yet, so signing in must fail first. The order matters: once the
        // profile has been created, the same name and password would succeed.
        type(QStringLiteral("signInProfileName"), QStringLiteral("mia"));
        type(QStringLiteral("signInPassword"), QStringLiteral("password-1"));
        click(QStringLiteral("signInButton"));
        QTRY_COMPARE(snackText(), QStringLiteral("Login fehlgeschlagen: Profilname oder Passwort ist falsch."));
        // The failed attempt leaves the dialog open with its fields filled, and the create step
        // below uses that same name and password without typing them again.
        QVERIFY(find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());

        click(QStringLiteral("createProfileButton"));
        // The login dialog's finish step and the title ask together: one picker.
        QTRY_VERIFY(find(QStringLiteral("NicknamePickerDialog")) && find(QStringLiteral("NicknamePickerDialog"))->property("opened").toBool());
        // A second picker would open a moment later, so the test waits before it counts. Without
        // the pause the count could be 1 merely because it was taken too early.
        QTest::qWait(200);
        QCOMPARE(m_app->window()->findChildren<QObject *>(QStringLiteral("NicknamePickerDialog")).size(), 1);
        QVERIFY(find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());
        // A name the picker must reject: it reports a base error and stays open, so the next name
        // can be typed into the same dialog.
        type(QStringLiteral("nicknamePickerField"), QStringLiteral("Ab"));
        click(QStringLiteral("nicknamePickerButton"));
        QTRY_VERIFY(find(QStringLiteral("nicknamePickerModel"))->property("baseError").toBool());
        shoot(QStringLiteral("picker"));
        type(QStringLiteral("nicknamePickerField"), QStringLiteral("Router #4711"));
        click(QStringLiteral("nicknamePickerButton"));
        // Waits for the dialog object to be gone, not just hidden. One that still existed could be
        // found by name in place of the next one.
        QTRY_VERIFY(!find(QStringLiteral("AppLoginDialog")));
        QTRY_VERIFY(item(QStringLiteral("nicknameTitleText")) && item(QStringLiteral("nicknameTitleText"))->isVisible());
        // Kept for the change dialog below. Typing "Router #4711" must give a name starting with
        // "Router#", so the space is dropped; the digits after the sign are not compared.
        const QString first = item(QStringLiteral("nicknameTitleText"))->property("text").toString();
        QVERIFY2(first.startsWith(QStringLiteral("Router#")), qPrintable(first));
        QTRY_VERIFY(!item(QStringLiteral("appBarLoginButton"))->isVisible());
        // The consent ticked before signing in must now be stored for the user id. The dereference
        // relies on the sign-in having succeeded just above.
        QVERIFY(hasPrivacyConsent(*CloudAuth::instance().uid()));

        // The title's long press opens the change dialog.
        QObject *titleModel = find(QStringLiteral("nicknameTitleModel"));
        QVERIFY(titleModel);
        // Calls the model's method directly, so what opens the dialog is tested here, not the
        // press gesture itself.
        QMetaObject::invokeMethod(titleModel, "openChangeDialog");
        QTRY_VERIFY(item(QStringLiteral("changeNicknameField")) && item(QStringLiteral("changeNicknameField"))->isVisible());
        // The field is filled with the base name alone, "Router", while the line with the current
        // name shows the full one including its number.
        QCOMPARE(item(QStringLiteral("changeNicknameField"))->property("text").toString(), QStringLiteral("Router"));
        QCOMPARE(item(QStringLiteral("changeNicknameCurrent"))->property("text").toString(), QStringLiteral("Aktuell: ") + first);
        shoot(QStringLiteral("change"));
        type(QStringLiteral("changeNicknameField"), QStringLiteral("Switch"));
        click(QStringLiteral("changeNicknameButton"));
        QTRY_VERIFY(!find(QStringLiteral("ChangeNicknameDialog")));
        // Title and snack bar are polled separately because each may update at its own time after
        // the dialog has closed.
        QTRY_VERIFY(item(QStringLiteral("nicknameTitleText"))->property("text").toString().startsWith(QStringLiteral("Switch#")));
        QTRY_VERIFY(snackText().startsWith(QStringLiteral("Neuer Name: Switch#")));

        // A second change this month: the notice with the date, nothing enabled.
        QMetaObject::invokeMethod(titleModel, "openChangeDialog");
        QTRY_VERIFY(item(QStringLiteral("changeNicknameNotice")) && item(QStringLiteral("changeNicknameNotice"))->isVisible());
        const QString notice = item(QStringLiteral("changeNicknameNotice"))->property("text").toString();
        // Compares only up to "1. ", the first day of a month. The rest depends on the day the
        // test runs.
        QVERIFY2(notice.startsWith(QStringLiteral("Nächster Wechsel möglich ab 1. ")), qPrintable(notice));
        QVERIFY(!item(QStringLiteral("changeNicknameField"))->isEnabled());
        QVERIFY(!item(QStringLiteral("changeNicknameButton"))->isEnabled());
        shoot(QStringLiteral("change-refused"));
        // With the field and the change button disabled, cancelling must still work; click()
        // itself waits for the button to be enabled.
        click(QStringLiteral("changeNicknameCancel"));
        QTRY_VERIFY(!find(QStringLiteral("ChangeNicknameDialog")));
        expectNoWarnings(QStringLiteral("sign-in flow"));
        QVERIFY(AppNavigator::instance()->pop());
    }

    // A failing free-name search ends the picker's busy state with a retry.
    void pickerRecoversFromAFailedSearch()
    {
        m_collector->clear();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AccountsHost")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AccountsHost")));
        // Turns null by itself if the page is destroyed while the picker is still waiting.
        QPointer<QQuickItem> page = m_app->currentPage();
        std::optional<QString> picked;
        // An empty `picked` can mean "still open" or "closed without a name", so a separate flag
        // tells when the dialog has returned.
        bool done = false;
        // The coroutine refers to its captures through the lambda object, and the captures refer
        // to these locals. The lambda is therefore a named variable that outlives the coroutine,
        // not a temporary.
        auto open = [&]() -> QCoro::Task<void> {
            picked = co_await showNicknamePickerDialog(page);
            done = true;
        };
        // Runs up to the first suspension and returns, leaving the picker open. Waiting for the
        // task here would block the clicks that have to finish it.
        auto task = open();
        QTRY_VERIFY(find(QStringLiteral("NicknamePickerDialog")));
        QObject *model = find(QStringLiteral("nicknamePickerModel"));
        QVERIFY(model);
        // Switched with the picker already open, so opening it is not affected and the search
        // started by the button is what fails.
        setStoreFailing(true);
        type(QStringLiteral("nicknamePickerField"), QStringLiteral("Router"));
        click(QStringLiteral("nicknamePickerButton"));
        QTRY_VERIFY(!model->property("failure").toString().isEmpty());
        QVERIFY(!model->property("busy").toBool());
        QVERIFY(item(QStringLiteral("nicknamePickerButton"))->isEnabled());
        QCOMPARE(item(QStringLiteral("nicknamePickerButton"))->property("text").toString(), QStringLiteral("Erneut versuchen"));
        shoot(QStringLiteral("picker-failed"));
        // Must come before the second click. The text in the field is kept, so the retry searches
        // for the same name and this time returns one.
        setStoreFailing(false);
        click(QStringLiteral("nicknamePickerButton"));
        QTRY_VERIFY(done);
        QVERIFY2(picked && picked->startsWith(QStringLiteral("Router#")), qPrintable(picked.value_or(QString())));
        expectNoWarnings(QStringLiteral("picker"));
        QVERIFY(AppNavigator::instance()->pop());
    }

    // A sign-out (or another app taking this one's place) while the picker asks: it goes without a
    // name, and "LOGIN" opens the sign-in again.
    void pickerGoesOnASignOut()
    {
        m_collector->clear();
        // Relies on the first flow having left "mia" signed in; without a user there would be
        // nothing to sign out of.
        QVERIFY(CloudAuth::instance().currentUser());
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AccountsHost")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AccountsHost")));
        QPointer<QQuickItem> page = m_app->currentPage();
        std::optional<QString> picked;
        bool done = false;
        auto open = [&]() -> QCoro::Task<void> {
            picked = co_await showNicknamePickerDialog(page);
            done = true;
        };
        auto task = open();
        QTRY_VERIFY(find(QStringLiteral("NicknamePickerDialog")) && find(QStringLiteral("NicknamePickerDialog"))->property("opened").toBool());
        // Runs an event loop until the sign-out is done, so the open picker can react while the
        // test waits.
        QCoro::waitFor(CloudAuth::instance().signOut());
        QTRY_VERIFY(done);
        // Together with `done` this shows that the dialog returned without a name, not that it is
        // still asking.
        QVERIFY(!picked);
        click(QStringLiteral("appBarLoginButton"));
        QTRY_VERIFY(find(QStringLiteral("AppLoginDialog")) && find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());
        // With no picker on top, Escape closes the login dialog. The hidden-button test checks the
        // opposite case.
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("AppLoginDialog")));
        expectNoWarnings(QStringLiteral("picker after sign-out"));
        QVERIFY(AppNavigator::instance()->pop());
        // Signed in again for the tests after this one (the profile has its name by now).
        QCoro::waitFor(AuthService::signInWithLocalProfile(QStringLiteral("mia"), QStringLiteral("password-1")));
        // The gate test that follows begins with the same check, so a failed sign-in is reported
        // here, where it happened.
        QVERIFY(CloudAuth::instance().currentUser());
    }

    // Signed in and not asked yet: the gate shows the opt-in; "Später" stores a no and the
    // quiz home follows, now and next time.
    void gateAsksOnceThenOpensTheQuizHome()
    {
        m_collector->clear();
        QVERIFY(CloudAuth::instance().currentUser());
        // Removes any stored answer. With a choice already saved, the gate would go straight to
        // the quiz home and the opt-in would never appear.
        Preferences::instance().remove(QLatin1String(NotificationService::kOptInKey));
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AuthWrapper")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AuthWrapper")));
        QTRY_VERIFY(item(QStringLiteral("optInLater")) && item(QStringLiteral("optInLater"))->isVisible());
        shoot(QStringLiteral("optin"));
        click(QStringLiteral("optInPrivacy"));
        QTRY_VERIFY(find(QStringLiteral("optInPrivacyDialog"))->property("opened").toBool());
        click(QStringLiteral("optInPrivacyClose"));
        // This dialog still exists after closing, so its `visible` property is checked instead of
        // waiting for the object to vanish.
        QTRY_VERIFY(!find(QStringLiteral("optInPrivacyDialog"))->property("visible").toBool());

        // A blank page takes the name of the quiz home. It has to be registered before the click
        // below, which leads the gate to load it.
        registerPage(QStringLiteral("HomeScreen"), "");
        click(QStringLiteral("optInLater"));
        QVERIFY(m_app->waitForPage(QStringLiteral("HomeScreen")));
        // The optional keeps "answered no" apart from "never asked": a false value must be stored,
        // not an empty one.
        QCOMPARE(NotificationService::storedChoice(), std::optional<bool>(false));
        // Depth 1 shows that the quiz home took the gate's place, so going back cannot return to
        // the question.
        QCOMPARE(m_app->navigatorDepth(), 1);

        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AuthWrapper")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AuthWrapper")));
        // On the second entry the stored no is enough: the gate's loader is ready with the home
        // page and no opt-in button is created.
        QTRY_VERIFY(item(QStringLiteral("authWrapperHome"))->property("status").toInt() == 1 /* Loader.Ready */);
        QVERIFY(!item(QStringLiteral("optInLater")));
        expectNoWarnings(QStringLiteral("gate"));
    }

    // The app-bar button hides itself once the user is signed in, yet it still counts as the
    // opener: a failed finish step shows its message, and a later one completes the opener's
    // steps (the quiz state's nickname, which the title then shows).
    void hiddenLoginButtonStillOpensTheDialog()
    {
        m_collector->clear();
        QCoro::waitFor(CloudAuth::instance().signOut());
        // Clears the name left over from the previous user, so the name shown at the end can only
        // come from this login.
        FriendList::instance()->setNickname(QString());
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AccountsHost")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AccountsHost")));
        click(QStringLiteral("appBarLoginButton"));
        QTRY_VERIFY(find(QStringLiteral("AppLoginDialog")) && find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());
        click(QStringLiteral("signInConsent"));
        // A new profile has no nickname yet, so the picker must ask for one once the profile has
        // been created.
        type(QStringLiteral("signInProfileName"), QStringLiteral("noah"));
        type(QStringLiteral("signInPassword"), QStringLiteral("password-2"));
        // Called for its side effect: it creates and installs the switch if no earlier test has
        // done so. `m_switch` would otherwise be null on the next line when this test runs alone.
        setStoreFailing(false);
        // Unlike `failing`, this lets the free-name search find a name and makes the step that
        // stores it fail.
        m_switch->failingTransactions = true;
        click(QStringLiteral("createProfileButton"));
        QTRY_VERIFY(find(QStringLiteral("NicknamePickerDialog")) && find(QStringLiteral("NicknamePickerDialog"))->property("opened").toBool());
        // The button disappears while its own dialog is still open, which is the situation this
        // test is about.
        QTRY_VERIFY(!item(QStringLiteral("appBarLoginButton"))->isVisible());
        type(QStringLiteral("nicknamePickerField"), QStringLiteral("Hafen"));
        click(QStringLiteral("nicknamePickerButton"));
        // Storing the nickname failed: signed in, the dialog open, the reason on the page.
        QTRY_COMPARE(snackText(), QStringLiteral("Login: Anmeldedienst nicht erreichbar. Bitte App neu starten."));
        QVERIFY(find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());

        m_switch->failingTransactions = false;
        // The profile was created in the first attempt, so this one signs in with the same fields.
        // The picker asks again because no nickname was stored.
        click(QStringLiteral("signInButton"));
        QTRY_VERIFY(find(QStringLiteral("NicknamePickerDialog")) && find(QStringLiteral("NicknamePickerDialog"))->property("opened").toBool());
        // Going back does not close the login dialog under the picker.
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        // Nothing is supposed to happen, so there is no change to wait for. The pause gives an
        // unwanted close time to show before both dialogs are checked.
        QTest::qWait(100);
        QVERIFY(find(QStringLiteral("NicknamePickerDialog"))->property("opened").toBool());
        QVERIFY(find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());
        type(QStringLiteral("nicknamePickerField"), QStringLiteral("Hafen"));
        click(QStringLiteral("nicknamePickerButton"));
        QTRY_VERIFY(!find(QStringLiteral("AppLoginDialog")));
        QTRY_VERIFY(item(QStringLiteral("nicknameTitleText")) && item(QStringLiteral("nicknameTitleText"))->isVisible());
        QVERIFY(item(QStringLiteral("nicknameTitleText"))->property("text").toString().startsWith(QStringLiteral("Hafen#")));
        expectNoWarnings(QStringLiteral("hidden opener"));
    }

    // A title as wide as its content (as in the main menu) that starts with the spinner grows
    // to the whole name beside its copy icon, and empties on sign-out.
    void titleShowsTheWholeNameAndClearsOnSignOut()
    {
        m_collector->clear();
        // Needs "noah" from the test before, whose name is the "Hafen#" expected below.
        QVERIFY(CloudAuth::instance().currentUser());
        registerPage(QStringLiteral("TitleHost"),
                     "AppBarNicknameTitle { objectName: \"sizedTitle\"; width: Math.min(implicitWidth, 300); height: 40 }");
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("TitleHost")));
        QVERIFY(m_app->waitForPage(QStringLiteral("TitleHost")));
        QQuickItem *page = m_app->currentPage();
        // Searches the current page only. The page left on the stack by the previous test has a
        // title with the same object names, and find() could return that one.
        auto part = [page](const char *name) { return page->findChild<QQuickItem *>(QLatin1String(name)); };
        QQuickItem *text = part("nicknameTitleText");
        QQuickItem *icon = part("nicknameTitleCopyIcon");
        QVERIFY(text && icon);
        QTRY_VERIFY(text->isVisible());
        QVERIFY(text->property("text").toString().startsWith(QStringLiteral("Hafen#")));
        // A width equal to the implicit width means that the name is neither cut off nor squeezed.
        // It is polled because the title starts narrow and grows.
        QTRY_COMPARE(text->width(), text->implicitWidth());
        // The comparison above would also hold for an empty text with both widths at 0; this rules
        // that out.
        QVERIFY(text->width() > 40);
        // Compares edges in scene coordinates, as the two items may have different parents. A text
        // starting at 10 and 90 wide ends at 100, so the icon must start at 100 or further right.
        QVERIFY(icon->mapToScene({0, 0}).x() >= text->mapToScene({text->width(), 0}).x());

        QCoro::waitFor(CloudAuth::instance().signOut());
        QTRY_VERIFY(!text->isVisible());
        QVERIFY(part("nicknameTitleFallback")->isVisible());
        QCOMPARE(part("nicknameTitleFallback")->property("text").toString(), QStringLiteral("Veltaro"));
        expectNoWarnings(QStringLiteral("title"));
        QVERIFY(AppNavigator::instance()->pop());
    }

    // Each refusal of the classroom server shows its own words on the sign-in form, never
    // another fault's; an app another app of its profile took the place of says so above the
    // fields, in the interface's language. (Last: it leaves the refusing sign-in installed.)
    void serverRefusalsOnTheSignInForm_data()
    {
        // `reason` is what the refusal carries, `create` picks the button to press, and `message`
        // is the complete text expected in the snack bar.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("message");
        QTest::newRow("profile share") << QString::fromLatin1(cloud::kRefusalProfileShare) << false
                                       << "Login fehlgeschlagen: Dein Profil ist schon in zu vielen Apps angemeldet. Bitte eine "
                                          "davon schließen und erneut anmelden.";
        QTest::newRow("server full") << QString::fromLatin1(cloud::kRefusalServerFull) << false
                                     << "Login fehlgeschlagen: Der Klassenserver ist voll. Bitte kurz warten und erneut versuchen.";
        QTest::newRow("address's share") << QString::fromLatin1(cloud::kRefusalMachineShare) << false
                                         << "Login fehlgeschlagen: Von der Adresse dieses Rechners (auch über den Router der "
                                            "Schule) kommen schon die meisten Verbindungen zum Klassenserver. Bitte andere "
                                            "Apps schließen oder kurz warten.";
        QTest::newRow("not signed in") << QString::fromLatin1(cloud::kRefusalNotSignedIn) << false
                                       << "Login fehlgeschlagen: Zu viele Verbindungen zum Klassenserver sind noch nicht "
                                          "angemeldet. Bitte kurz warten und erneut versuchen.";
        // The only row that creates a profile, so its message begins with "Profil nicht angelegt"
        // instead of the failed login.
        QTest::newRow("sign-ups of this address") << QString::fromLatin1(cloud::kRefusalSignUps) << true
                                                  << "Profil nicht angelegt: Von der Adresse dieses Rechners (auch über den Router der "
                                                     "Schule) wurden in der letzten Stunde "
                                                     "schon so viele Profile angelegt, wie der Klassenserver erlaubt. Bitte mit "
                                                     "einem vorhandenen Profil anmelden oder später erneut versuchen.";
        QTest::newRow("many sign-ins at once") << QString::fromLatin1(cloud::kRefusalBusy) << false
                                               << "Login fehlgeschlagen: Der Klassenserver prüft gerade viele Anmeldungen. Bitte "
                                                  "kurz warten und erneut versuchen.";
        // An empty reason: the wording must then follow from the error code alone.
        QTest::newRow("failed sign-ins") << QString() << false
                                         << "Login fehlgeschlagen: Zu viele Fehlversuche. Bitte kurz warten und erneut versuchen.";
    }
    void serverRefusalsOnTheSignInForm()
    {
        QFETCH(QString, reason);
        QFETCH(bool, create);
        QFETCH(QString, message);
        m_collector->clear();
        // Done in the first row only; later rows use the same wrapper and just change its refusal.
        // It is never taken out again, so a test added after this one would still meet the last
        // refusal.
        if (!m_refusing) {
            cloud::AuthService *running = AppServices::plugins()->service<cloud::AuthService>();
            QVERIFY(running);
            // The registry hands out a plain pointer, so the shared pointer gets a deleter that
            // does nothing. Otherwise dropping the wrapper would delete a service it does not own.
            m_refusing = std::make_shared<RefusingAuth>(std::shared_ptr<cloud::AuthService>(running, [](auto *) {}));
            CloudAuth::install(m_refusing);
        }
        // Works even with the previous row's refusal still set, because the wrapper passes
        // sign-outs through.
        QCoro::waitFor(CloudAuth::instance().signOut());
        // One page with the login button: the earlier tests may have left theirs.
        while (m_app->navigatorDepth() > 1)
            QVERIFY(AppNavigator::instance()->pop());
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        // The link's refusals come as an unreachable server with their reason, the sign-in's as refusals.
        const auto code = reason == QLatin1String(cloud::kRefusalSignUps) || reason == QLatin1String(cloud::kRefusalBusy) || reason.isEmpty()
            ? cloud::CloudError::Code::ResourceExhausted
            : cloud::CloudError::Code::Unavailable;
        // The text "raw server text" must never reach the user. The exact comparison of the snack
        // bar below would fail if it were shown or appended.
        m_refusing->refusal = cloud::CloudError(code, QStringLiteral("raw server text"), reason);
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("AccountsHost")));
        QVERIFY(m_app->waitForPage(QStringLiteral("AccountsHost")));
        click(QStringLiteral("appBarLoginButton"));
        QTRY_VERIFY(find(QStringLiteral("AppLoginDialog")) && find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());
        click(QStringLiteral("signInConsent"));
        type(QStringLiteral("signInProfileName"), QStringLiteral("lena"));
        type(QStringLiteral("signInPassword"), QStringLiteral("password-3"));
        click(create ? QStringLiteral("createProfileButton") : QStringLiteral("signInButton"));
        // The previous row's message may still be showing. Each row expects different words, so
        // polling for an exact match cannot be satisfied by the old one.
        QTRY_COMPARE(snackText(), message);
        QVERIFY(find(QStringLiteral("AppLoginDialog"))->property("opened").toBool());

        // The notice about being displaced belongs to this one reason, so the other rows skip it.
        if (reason == QLatin1String(cloud::kRefusalProfileShare)) {
            QQuickItem *notice = item(QStringLiteral("signInServerNotice"));
            QVERIFY(notice && !notice->isVisible());
            // Set on the shared status while the dialog is open, so the notice has to appear
            // without reopening it.
            cloud::ServerLinkStatus::instance().setSignedOutBecause(reason);
            QTRY_VERIFY(notice->isVisible());
            QCOMPARE(notice->property("text").toString(),
                     QStringLiteral("Diese App wurde abgemeldet: Dein Profil wurde in einer weiteren App angemeldet, und diese "
                                    "war am längsten still. Schließe eine der anderen Apps und melde dich hier wieder an."));
            // Switching the language with the notice on screen shows that its text is translated
            // anew and not fixed when it was set.
            LocaleProvider::instance()->setMode(QStringLiteral("en"));
            QTRY_VERIFY(notice->property("text").toString().startsWith(QStringLiteral("This app was signed out")));
            shoot(QStringLiteral("login-displaced"));
            // Language and status are shared by the whole app. The rows that follow compare German
            // texts and expect no notice, so both are put back.
            LocaleProvider::instance()->setMode(QStringLiteral("de"));
            cloud::ServerLinkStatus::instance().setSignedOutBecause({});
            QTRY_VERIFY(!notice->isVisible());
        }
        // Each row closes its dialog and pops its page, so the next one starts with an unticked
        // consent and empty fields.
        QTest::keyClick(m_app->window(), Qt::Key_Escape);
        QTRY_VERIFY(!find(QStringLiteral("AppLoginDialog")));
        QVERIFY(AppNavigator::instance()->pop());
        expectNoWarnings(QStringLiteral("refusal"));
    }

private:
    // Empty until the first refusal row. The test keeps its own reference next to the installed
    // one, so it can change `refusal` on the running service.
    std::shared_ptr<RefusingAuth> m_refusing;
    // Empty until setStoreFailing() is first called, so code that sets its flags directly has to
    // call that first.
    std::shared_ptr<SwitchableStore> m_switch;
    void setStoreFailing(bool failing)
    {
        // Wraps the store on first use only. Later calls just set the flag, and with both flags
        // off the installed switch passes everything on.
        if (!m_switch) {
            // The running store, as the plug-ins published it, behind a switch.
            cloud::DocumentStore *running = AppServices::plugins()->service<cloud::DocumentStore>();
            QVERIFY(running);
            // The deleter does nothing because the store comes from the registry as a plain
            // pointer and is not this wrapper's to delete. The store must therefore live as long
            // as the switch is used.
            m_switch = std::make_shared<SwitchableStore>(std::shared_ptr<cloud::DocumentStore>(running, [](auto *) {}));
            CloudStore::install(m_switch);
        }
        // Sets `failing` alone; `failingTransactions` keeps its value and has to be reset by the
        // test that turned it on.
        m_switch->failing = failing;
    }
};

VELTARO_TEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
