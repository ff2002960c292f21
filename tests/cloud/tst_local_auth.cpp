/*
 * Checks local profile accounts end to end: creating a profile, signing in and out, restoring a
 * session at the next start, and issuing and verifying ID tokens. Most tests work on a fresh
 * temporary folder, and the folder is the only thing one App passes to the next, so constructing a
 * second App on it stands for a restart. Within an App, sign-in and store share one backend, which
 * is how a sign-in decides what the store may read and write. Asynchronous calls are driven to
 * completion with run or QCoro::waitFor, while state events are awaited with spinUntil.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "engine/services/password_hash_cost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

using namespace cloudtest;

namespace {

const QString kPassword = QStringLiteral("correct horse 42");

// One application start on a folder: its own client, sign-in and store.
struct App {
    // Must stay the first member: the initialisers of auth and store below read it, and members
    // are initialised in declaration order.
    std::shared_ptr<local::LocalBackend> backend = std::make_shared<local::LocalBackend>();
    std::shared_ptr<AuthService> auth = std::make_shared<local::LocalAuth>(backend);
    std::shared_ptr<DocumentStore> store = std::make_shared<local::SqliteDocumentStore>(backend);

    // Starts both services before the test body uses them. QVERIFY returns from the enclosing
    // function, here the constructor, so a failed start is recorded as a test failure but does not
    // itself leave the calling test.
    explicit App(const QString &dir)
    {
        QVERIFY(run(store->start(CloudOptions{dir})).ok());
        QVERIFY(run(auth->start(CloudOptions{dir})).ok());
    }
};

// At file scope because a Qt message handler is a plain function pointer and cannot carry captured
// state. It keeps growing while the handler is installed, so a test clears it first.
QStringList logged;
void collectLog(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    logged << msg;
}

} // namespace

// Lets Credential travel through QVariant, which addColumn and QFETCH in signInErrors rely on. The
// macro specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(veltaro::cloud::Credential)

class TestLocalAuth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three App scopes on one folder play three application starts: create, restore then sign out,
    // sign in again. Each scope must close before the next opens, so that nothing but the files
    // carries over.
    void profileLifecycleAndSession()
    {
        // The one test at the hashing cost users get; the test processes lower it elsewhere.
        const PasswordHashCost fixtureCost = passwordHashCost();
        setPasswordHashCost(PasswordHashCost::Interactive);
        // A guard rather than a last statement, because a failing QVERIFY or QCOMPARE returns
        // early and the raised cost would otherwise slow the tests that follow.
        const auto restoreCost = qScopeGuard([fixtureCost] { setPasswordHashCost(fixtureCost); });
        QTemporaryDir dir;
        logged.clear();
        auto previous = qInstallMessageHandler(collectLog);
        QString uid;
        {
            App app(dir.path());
            QVERIFY(!app.auth->currentUser());
            // The blanks around the name are deliberate: the profile is stored as "Mia", as the
            // display name check below shows.
            const auto created = run(app.auth->createLocalProfile(QStringLiteral("  Mia "), kPassword));
            QVERIFY2(created.ok(), qPrintable(created.error ? created.error->message() : created.otherError));
            uid = created.value->uid;
            QCOMPARE(uid.size(), 28);
            QCOMPARE(created.value->displayName, QStringLiteral("Mia"));
            QCOMPARE(app.auth->currentUser()->uid, uid);
            // The store now acts for that user.
            QVERIFY(run(app.store->commit(Batch().merge("users/" + uid, {{"notificationOptIn", true}}))).ok());
            // The statement is declared after app and so is destroyed before it, while the
            // database is still open.
            local::Stmt hash = app.backend->database().prepare("SELECT password_hash FROM auth_profiles");
            QVERIFY(hash.step());
            // The encoded hash begins with its own parameters: Argon2id, 65536 KiB (64 MiB) of
            // memory, two passes, one lane. Changing the interactive cost means changing this
            // prefix too.
            QVERIFY2(hash.text(0).startsWith(QLatin1String("$argon2id$v=19$m=65536,t=2,p=1$")), qPrintable(hash.text(0)));
        }
        {
            // The next start restores the session.
            App app(dir.path());
            QVERIFY(app.auth->currentUser());
            QCOMPARE(app.auth->currentUser()->uid, uid);
            QVERIFY(run(app.store->get("users/" + uid)).value->value("notificationOptIn").toBool());
            QVERIFY(run(app.auth->signOut()).ok());
            QVERIFY(!app.auth->currentUser());
            // The same read succeeded three lines earlier, so the refusal comes from the sign-out
            // and not from a missing document.
            QCOMPARE(run(app.store->get("users/" + uid)).code(), CloudError::Code::PermissionDenied);
        }
        {
            App app(dir.path());
            QVERIFY(!app.auth->currentUser());
            // Names are matched without regard to case and surrounding blanks.
            const auto again = run(app.auth->signIn(Credential::local(QStringLiteral("mIA"), kPassword)));
            QVERIFY(again.ok());
            QCOMPARE(again.value->uid, uid);
        }
        // Ends the capture before the loop below walks the collected lines.
        qInstallMessageHandler(previous);

        // The secrets are in no log, in no file in the clear, and the session file is private.
        for (const QString &line : std::as_const(logged))
            QVERIFY(!line.contains(kPassword));
        // The last start signed in and did not sign out, so a session file is expected to be left
        // behind.
        const QString sessionFile = dir.filePath(local::LocalAuth::sessionFileName());
        QVERIFY(QFileInfo::exists(sessionFile));
        // Masks out the owner bits and demands that none of the four group and other bits remain.
        QCOMPARE(QFileInfo(sessionFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        for (const QString &f : files) {
            QFile file(dir.filePath(f));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY2(!bytes.contains(kPassword.toUtf8()), qPrintable(f));
        }
    }

    void signInErrors_data()
    {
        // Each row runs signInErrors once, on its own folder. Codes are passed as int, which Qt
        // Test can store and print without further declarations.
        QTest::addColumn<Credential>("credential");
        QTest::addColumn<int>("code");
        QTest::newRow("wrong password") << Credential::local("Mia", "wrong-password") << int(CloudError::Code::PermissionDenied);
        // Answered like a wrong password, so profile names cannot be found out.
        QTest::newRow("unknown profile") << Credential::local("Nobody", kPassword) << int(CloudError::Code::PermissionDenied);
        QTest::newRow("empty name") << Credential::local("  ", kPassword) << int(CloudError::Code::InvalidArgument);
        QTest::newRow("Google cannot be reached") << Credential::google("id", "access") << int(CloudError::Code::Unavailable);
        QTest::newRow("Apple cannot be reached") << Credential::apple("id", "nonce") << int(CloudError::Code::Unavailable);
    }
    void signInErrors()
    {
        QFETCH(Credential, credential);
        QFETCH(int, code);
        QTemporaryDir dir;
        App app(dir.path());
        QVERIFY(run(app.auth->createLocalProfile("Mia", kPassword)).ok());
        // Creating a profile also signs it in, so without this sign-out the final check for no
        // current user would fail even when the sign-in is refused.
        QVERIFY(run(app.auth->signOut()).ok());
        const auto r = run(app.auth->signIn(credential));
        QCOMPARE(int(r.code()), code);
        QVERIFY(!app.auth->currentUser());
    }

    void profileCreationErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        // Clashes with the "Mia" that profileCreationErrors creates before trying the row: names
        // that differ only in case count as the same.
        QTest::newRow("name taken, other case") << "MIA" << kPassword << int(CloudError::Code::AlreadyExists);
        QTest::newRow("empty name") << " " << kPassword << int(CloudError::Code::InvalidArgument);
        QTest::newRow("name too long") << QString(65, 'n') << kPassword << int(CloudError::Code::InvalidArgument);
        // The line break sits inside the name, where trimming the ends cannot remove it.
        QTest::newRow("control character") << "Mi\na" << kPassword << int(CloudError::Code::InvalidArgument);
        QTest::newRow("short password") << "Ben" << "12345" << int(CloudError::Code::InvalidArgument);
    }
    void profileCreationErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, code);
        QTemporaryDir dir;
        App app(dir.path());
        QVERIFY(run(app.auth->createLocalProfile("Mia", kPassword)).ok());
        const auto r = run(app.auth->createLocalProfile(name, password));
        QCOMPARE(int(r.code()), code);
    }

    void stateStream()
    {
        QTemporaryDir dir;
        auto backend = std::make_shared<local::LocalBackend>();
        local::LocalAuth auth(backend);
        // A listener attached before the start hears the restored state once it is known.
        std::vector<std::optional<User>> early, late;
        auto s1 = auth.onStateChanged([&](const std::optional<User> &u) { early.push_back(u); });
        // Turns the event loop for a moment, so that an event sent too early would arrive and be
        // caught by the next check.
        QTest::qWait(20);
        QVERIFY(early.empty());
        QVERIFY(run(auth.start(CloudOptions{dir.path()})).ok());
        QVERIFY(spinUntil([&] { return early.size() == 1; }));
        // A fresh folder has no session to restore, and that too is reported, as an empty user.
        QVERIFY(!early[0]);

        const auto mia = run(auth.createLocalProfile("Mia", kPassword));
        QVERIFY(spinUntil([&] { return early.size() == 2; }));
        QCOMPARE(early[1]->uid, mia.value->uid);

        // Each new listener gets the current state first.
        auto s2 = auth.onStateChanged([&](const std::optional<User> &u) { late.push_back(u); });
        QVERIFY(spinUntil([&] { return late.size() == 1; }));
        QCOMPARE(late[0]->uid, mia.value->uid);

        // Dropping the handle ends the subscription. The early list must therefore stay at two
        // entries, while the late one still receives the sign-out.
        s1.reset();
        QVERIFY(run(auth.signOut()).ok());
        QVERIFY(spinUntil([&] { return late.size() == 2; }));
        QVERIFY(!late[1]);
        QCOMPARE(int(early.size()), 2);
    }

    void waitForInitialStateSeesTheRestoredUser()
    {
        // The start-up wait: the first state event, then polls of the current user.
        QTemporaryDir dir;
        QString uid;
        {
            App app(dir.path());
            uid = run(app.auth->createLocalProfile("Mia", kPassword)).value->uid;
        }
        auto backend = std::make_shared<local::LocalBackend>();
        local::LocalAuth auth(backend);
        // The outer optional tells whether an event has come, the inner one whether it carried a
        // user. A single optional could not tell "no event yet" from "nobody signed in".
        std::optional<std::optional<User>> first;
        auto sub = auth.onStateChanged([&](const std::optional<User> &u) {
            if (!first)
                first = u;
        });
        // Starts the service from the event loop that spinUntil turns below, so the listener is
        // already waiting when the state becomes known.
        QTimer::singleShot(100, [&] { QCoro::waitFor(auth.start(CloudOptions{dir.path()})); });
        QVERIFY(spinUntil([&] { return first.has_value(); }, 4000));
        // Only the first event was kept, so an empty state sent ahead of the restored user would
        // fail here.
        QCOMPARE((*first)->uid, uid);
        QCOMPARE(auth.currentUser()->uid, uid);
    }

    void twoProfilesActAsTwoUsers()
    {
        QTemporaryDir dir;
        // Both are open on the same folder at once, each with its own backend. Documents are
        // shared between them, but each keeps its own signed-in user.
        App mia(dir.path()), ben(dir.path());
        const QString miaUid = run(mia.auth->createLocalProfile("Mia", kPassword)).value->uid;
        const QString benUid = run(ben.auth->createLocalProfile("Ben", kPassword)).value->uid;
        QVERIFY(miaUid != benUid);
        QVERIFY(run(mia.store->commit(Batch().merge("users/" + miaUid, {{"nickname", "Mia#0001"}}))).ok());
        QCOMPARE(run(ben.store->get("users/" + miaUid)).code(), CloudError::Code::PermissionDenied);
        // Ben may not read Mia's user document, yet may write a notification addressed to her with
        // himself as the sender. Mia then finds it through her own backend.
        QVERIFY(run(ben.store->commit(Batch().set("notifications/n1", {{"uid", miaUid}, {"senderId", benUid}, {"type", "friend_request"}}))).ok());
        const auto inbox = run(mia.store->query(Query::of("notifications").whereEqual("uid", miaUid)));
        QVERIFY(inbox.ok());
        QCOMPARE(int(inbox.value->docs.size()), 1);
    }

    void idTokens()
    {
        QTemporaryDir dir;
        App app(dir.path());
        // Having no user is not an error here: the call yields a value, an empty string.
        QCOMPARE(*run(app.auth->idToken(false)).value, QString());  // nobody signed in
        const QString uid = run(app.auth->createLocalProfile("Mia", kPassword)).value->uid;
        const QString token = *run(app.auth->idToken(false)).value;
        QVERIFY(!token.isEmpty());
        // Passing false hands out the current token again; passing true below asks for a renewed
        // one, which must verify for the same user.
        QCOMPARE(*run(app.auth->idToken(false)).value, token);
        QCOMPARE(local::LocalAuth::verifyIdToken(app.backend->database(), token), std::optional<QString>(uid));
        const QString fresh = *run(app.auth->idToken(true)).value;
        QCOMPARE(local::LocalAuth::verifyIdToken(app.backend->database(), fresh), std::optional<QString>(uid));

        QString forged = token;
        // Swaps one character near the end for one sure to differ: an A becomes B, anything else
        // becomes A.
        forged[forged.size() - 3] = forged[forged.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QVERIFY(!local::LocalAuth::verifyIdToken(app.backend->database(), forged));
        QVERIFY(!local::LocalAuth::verifyIdToken(app.backend->database(), QStringLiteral("vlt1.x.y")));
        QVERIFY(!local::LocalAuth::verifyIdToken(app.backend->database(), QString()));

        // A sign-out ends the session's tokens at once, not when they expire.
        QVERIFY(run(app.auth->signOut()).ok());
        // This very token verified before the sign-out, so only the ended session can explain the
        // refusal.
        QVERIFY(!local::LocalAuth::verifyIdToken(app.backend->database(), fresh));
    }

    void passwordWorkResumesOnTheApplicationThread()
    {
        // Hashing runs on a worker thread; what follows touches the database and must not.
        QTemporaryDir dir;
        App app(dir.path());
        // The coroutine reaches app through the lambda's captures, so probe has to be a named
        // object that outlives the wait below.
        auto probe = [&]() -> QCoro::Task<QThread *> {
            co_await app.auth->createLocalProfile(QStringLiteral("Mia"), kPassword);
            co_await app.auth->signIn(Credential::local(QStringLiteral("Mia"), kPassword));
            // A finished task resumes its awaiter on the thread it ended on, so this shows where
            // the password work left off.
            co_return QThread::currentThread();
        };
        QCOMPARE(QCoro::waitFor(probe()), QThread::currentThread());
    }

    void webFlowYieldsNothing()
    {
        // No web view here: the flow ends like a closed window.
        std::unique_ptr<WebSignInFlow> flow = std::make_unique<local::NoWebViewFlow>();
        // The result must be empty, and it is obtained through the WebSignInFlow interface, as a
        // caller unaware of the concrete flow would do.
        QVERIFY(!QCoro::waitFor(flow->run("https://example.invalid/auth", "https://example.invalid/__/auth/handler")));
    }
};

// The class is declared in a source file, so its moc output has to be included below, after the
// declaration.
VELTARO_TEST_GUILESS_MAIN(TestLocalAuth)
#include "tst_local_auth.moc"
