/*
 * Checks that AuthBootstrap waits for the first event of the sign-in's state stream and then
 * returns the restored user. A fake AuthService is installed in CloudAuth and speaks after a set
 * delay. QCoro::waitFor runs an event loop until the coroutine ends, and that loop is also what
 * lets the fake's timer fire.
 */
#include "support/test_main.h"

#include "services/auth_bootstrap.h"
#include "services/cloud/cloud_auth.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <QTimer>

namespace cloud = veltaro::cloud;

namespace {

// A sign-in whose state stream first speaks after `delayMs`, with a restored user.
class DelayedAuth : public cloud::AuthService {
public:
    int delayMs = 0;
    std::optional<cloud::User> user;
    QCoro::Task<void> start(cloud::CloudOptions) override { co_return; }
    std::optional<cloud::User> currentUser() const override { return user; }
    std::unique_ptr<cloud::Subscription> onStateChanged(std::function<void(const std::optional<cloud::User> &)> listener) override
    {
        // Even with a delay of 0 the listener runs from the event loop, after onStateChanged has
        // returned. The user is copied here, so it must be set before anyone subscribes.
        QTimer::singleShot(delayMs, [listener, u = user] { listener(u); });
        return nullptr;
    }
    QCoro::Task<cloud::User> signIn(cloud::Credential) override { co_return cloud::User{}; }
    QCoro::Task<cloud::User> createLocalProfile(QString, QString) override { co_return cloud::User{}; }
    QCoro::Task<QString> idToken(bool) override { co_return QString(); }
    QCoro::Task<void> signOut() override { co_return; }
};

} // namespace

class TestAuthBootstrap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // CloudAuth is shared by the whole process; without the reset the fake of one row would still
    // be installed in the next.
    void cleanup() { CloudAuth::instance().resetState(); }

    // The restored user is read as soon as the stream speaks, whether it speaks at once or later.
    void restoredUserAfterTheFirstEvent_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("later") << 60;
    }
    void restoredUserAfterTheFirstEvent()
    {
        QFETCH(int, delayMs);
        auto auth = std::make_shared<DelayedAuth>();
        auth->delayMs = delayMs;
        auth->user = cloud::User{QStringLiteral("uid-1"), QStringLiteral("Mia")};
        CloudAuth::install(auth);
        const std::optional<cloud::User> user = QCoro::waitFor(AuthBootstrap::waitForInitialAuthState());
        QVERIFY(user);
        QCOMPARE(user->uid, QStringLiteral("uid-1"));
    }
};

VELTARO_TEST_MAIN(TestAuthBootstrap)
#include "tst_auth_bootstrap.moc"
