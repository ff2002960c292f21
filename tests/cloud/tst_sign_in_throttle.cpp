#include "support/test_main.h"
#include "cloud_test_util.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace cloudtest;

namespace {

const QString kPassword = QStringLiteral("correct horse 42");

} // namespace

// Each check costs a full password hash, so these cases live apart from the other sign-in tests.
class TestSignInThrottle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Repeated failures make a name wait, known or not, and the answers never tell the two apart.
    void repeatedFailuresWait()
    {
        QTemporaryDir dir;
        Client client(dir.path());
        local::LocalAuth auth(client.backend);
        QVERIFY(run(auth.start(CloudOptions{dir.path()})).ok());
        QVERIFY(run(auth.createLocalProfile("Mia", kPassword)).ok());
        QVERIFY(run(auth.signOut()).ok());
        auto attempt = [&](const char *name, const QString &password) {
            return run(auth.signIn(Credential::local(QString::fromLatin1(name), password)));
        };

        // A success starts the count afresh.
        QCOMPARE(attempt("Mia", "wrong-password").code(), CloudError::Code::PermissionDenied);
        QCOMPARE(attempt("Mia", "wrong-password").code(), CloudError::Code::PermissionDenied);
        QVERIFY(attempt("Mia", kPassword).ok());
        QVERIFY(run(auth.signOut()).ok());

        QStringList answers;
        for (const char *name : {"Mia", "Nobody"}) {
            for (int i = 0; i < 3; ++i) {
                const auto r = attempt(name, "wrong-password");
                QCOMPARE(r.code(), CloudError::Code::PermissionDenied);
                answers << r.error->message();
            }
            // Now even the right password has to wait.
            const auto waiting = attempt(name, kPassword);
            QCOMPARE(waiting.code(), CloudError::Code::ResourceExhausted);
            QVERIFY(waiting.error->message().contains(QRegularExpression(QStringLiteral("try again in \\d+ s"))));
            answers << waiting.error->message().remove(QRegularExpression(QStringLiteral("\\d+")));
            QVERIFY(!auth.currentUser());
            // The count lives in the database: another client on the file waits as well (asked
            // at once, inside the first wait, however slow the hashing is on this machine).
            if (QByteArray(name) == "Mia") {
                local::LocalAuth other(std::make_shared<local::LocalBackend>());
                QVERIFY(run(other.start(CloudOptions{dir.path()})).ok());
                QCOMPARE(run(other.signIn(Credential::local(QStringLiteral("Mia"), kPassword))).code(),
                         CloudError::Code::ResourceExhausted);
            }
        }
        QCOMPARE(answers.mid(4, 4), answers.mid(0, 4));
    }

    // The throttle slows guessing without keeping the owner out: right passwords at the same
    // moment are no failures, guesses at the same moment share the free tries, failures from
    // one address leave the name free for the others, and creating a profile under a taken name
    // is no failed sign-in.
    void ownerIsNotLockedOut()
    {
        QTemporaryDir dir;
        auto client = [&dir](const QString &address) {
            auto auth = std::make_unique<local::LocalAuth>(std::make_shared<local::LocalBackend>(),
                                                           local::LocalAuth::SessionKeeping::Caller);
            auth->setClientAddress(address);
            if (!run(auth->start(CloudOptions{dir.path()})).ok())
                qFatal("sign-in did not start");
            return auth;
        };
        auto owner = client(QStringLiteral("10.0.0.7"));
        QVERIFY(run(owner->createLocalProfile("Mia", kPassword)).ok());

        // Eight attempts at once from each address: the owner's all get in, and of the
        // guesser's only the free tries are checked.
        auto atOnce = [&client](const QString &address, const QString &password) {
            std::vector<std::unique_ptr<local::LocalAuth>> devices;
            std::vector<QCoro::Task<Outcome<User>>> running;
            for (int i = 0; i < 8; ++i) {
                devices.push_back(client(address));
                running.push_back(capture(devices.back()->signIn(Credential::local(QStringLiteral("Mia"), password))));
            }
            QMap<int, int> codes;
            for (auto &task : running) {
                const auto outcome = QCoro::waitFor(std::move(task));
                ++codes[outcome.ok() ? -1 : int(outcome.code())];
            }
            return codes;
        };
        QCOMPARE(atOnce(QStringLiteral("10.0.0.7"), kPassword), (QMap<int, int>{{-1, 8}}));
        QCOMPARE(atOnce(QStringLiteral("10.0.0.66"), QStringLiteral("wrong-password")),
                 (QMap<int, int>{{int(CloudError::Code::PermissionDenied), 3}, {int(CloudError::Code::ResourceExhausted), 5}}));

        auto guesser = client(QStringLiteral("10.0.0.66"));
        QCOMPARE(run(guesser->signIn(Credential::local(QStringLiteral("Mia"), kPassword))).code(), CloudError::Code::ResourceExhausted);
        QVERIFY(run(owner->signIn(Credential::local(QStringLiteral("Mia"), kPassword))).ok());

        auto prober = client(QStringLiteral("10.0.0.99"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(run(prober->createLocalProfile(QStringLiteral("mia"), kPassword)).code(), CloudError::Code::AlreadyExists);
        QVERIFY(run(prober->signIn(Credential::local(QStringLiteral("Mia"), kPassword))).ok());
    }

    // An attempt that never gets its answer (the app closed or killed while the password is
    // checked, the machine asleep) is no failure: however many there were, the next sign-in
    // is checked at once.
    void interruptedAttemptsCostNothing()
    {
        QTemporaryDir dir;
        {
            local::LocalAuth owner(std::make_shared<local::LocalBackend>());
            QVERIFY(run(owner.start(CloudOptions{dir.path()})).ok());
            QVERIFY(run(owner.createLocalProfile("Mia", kPassword)).ok());
            QVERIFY(run(owner.signOut()).ok());
        }
        for (int i = 0; i < 4; ++i) {
            auto auth = std::make_unique<local::LocalAuth>(std::make_shared<local::LocalBackend>());
            QVERIFY(run(auth->start(CloudOptions{dir.path()})).ok());
            auto attempt = capture(auth->signIn(Credential::local(QStringLiteral("Mia"), QStringLiteral("wrong-password"))));
            auth.reset();
            QCOMPARE(QCoro::waitFor(std::move(attempt)).code(), CloudError::Code::Unavailable);
        }
        local::LocalAuth later(std::make_shared<local::LocalBackend>());
        QVERIFY(run(later.start(CloudOptions{dir.path()})).ok());
        QCOMPARE(run(later.signIn(Credential::local(QStringLiteral("Mia"), QStringLiteral("wrong-password")))).code(),
                 CloudError::Code::PermissionDenied);
        QVERIFY(run(later.signIn(Credential::local(QStringLiteral("Mia"), kPassword))).ok());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSignInThrottle)
#include "tst_sign_in_throttle.moc"
