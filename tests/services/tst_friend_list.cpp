/*
 * Checks which nickname FriendList reports and how its friends follow an optional backend. The
 * fake backend plays the cloud: it delivers prepared friends and counts the calls that reach it. A
 * nickname from the backend goes before the one in the preferences. Each test gets new temporary
 * folders and reloaded preferences, so the Preferences singleton carries nothing from one test to
 * the next.
 */
#include "support/test_main.h"
#include "fixtures/quiz_task.h"
#include "services/preferences.h"
#include "services/social/friend_list.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

Preferences &prefs()
{
    return Preferences::instance();
}

class FakeBackend : public FriendListBackend {
public:
    std::optional<QString> cloudNickname;
    bool failNickname = false;
    QList<Friend> friendsToDeliver;
    int loads = 0;
    int refreshes = 0;
    int disposals = 0;

    // None of the coroutines in this fake waits for anything, so their work is done within the
    // call. The tests rely on this when they look at the list right after setBackend.
    QCoro::Task<void> loadFriends(FriendList &list) override
    {
        ++loads;
        list.setFriends(friendsToDeliver);
        co_return;
    }
    QCoro::Task<void> refreshFriendsForCurrentUser(FriendList &list) override
    {
        ++refreshes;
        // Emptied before it is filled, so the list passes through an empty state during a refresh.
        list.setFriends({});
        list.setFriends(friendsToDeliver);
        co_return;
    }
    QCoro::Task<std::optional<QString>> readCloudNickname() override
    {
        // Because this is a coroutine, the exception is kept in the task and reaches the caller
        // only when the result is awaited, as with a read that fails on the way.
        if (failNickname)
            throw std::runtime_error("offline");
        co_return cloudNickname;
    }
    void dispose() override { ++disposals; }
};

// The id is made from the nickname, for example "A#0001-doc", so it is unique as long as the
// nicknames are.
Friend makeFriend(const QString &nickname, FriendStatus status, std::optional<QString> note = {})
{
    Friend f;
    f.id = nickname + QStringLiteral("-doc");
    f.nickname = nickname;
    f.localNote = std::move(note);
    f.status = status;
    return f;
}

} // namespace

class TestFriendList : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;

private Q_SLOTS:
    void init()
    {
        // The folders must be in place before the reload, so that the preferences come from the
        // empty temporary folder.
        m_folders = std::make_unique<TempAppFolders>();
        prefs().reload();
    }

    void cleanup()
    {
        // Here the folders go first, then the reload drops the values that this test left in
        // memory.
        m_folders.reset();
        prefs().reload();
    }

    void startsWithoutNicknameAndFriends()
    {
        FriendList list;
        QCOMPARE(list.nickname(), std::nullopt);
        QVERIFY(list.friends().isEmpty());
    }

    void nicknameIsAcceptedOnlyInTheCurrentFormat_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("current format") << "Lena#0042" << true;
        QTest::newRow("blanks around") << " Lena#0042 " << true;
        QTest::newRow("old format without number") << "Lena" << false;
        QTest::newRow("three digits") << "Lena#042" << false;
        QTest::newRow("blank inside the base") << "Le na#0042" << false;
        QTest::newRow("two hashes") << "Le#na#0042" << false;
        QTest::newRow("no base") << "#0042" << false;
    }

    void nicknameIsAcceptedOnlyInTheCurrentFormat()
    {
        QFETCH(QString, stored);
        QFETCH(bool, accepted);
        prefs().setString(QStringLiteral("nickname"), stored);
        FriendList list;
        // Blanks around the nickname pass the format check but are not removed: " Lena#0042 " is
        // reported exactly as stored.
        QCOMPARE(list.nickname(), accepted ? std::optional<QString>(stored) : std::nullopt);
    }

    void nicknameComesFromTheCloudHalfWhenThereIsOne()
    {
        prefs().setString(QStringLiteral("nickname"), QStringLiteral("Lokal#1111"));
        FriendList list;
        auto backend = std::make_shared<FakeBackend>();
        backend->cloudNickname = QStringLiteral("Cloud#2222");
        list.setBackend(backend);
        QCOMPARE(list.nickname(), std::optional<QString>(QStringLiteral("Cloud#2222")));

        backend->cloudNickname = QStringLiteral("Alt");  // not in the current format: none
        // Setting the same backend again has its nickname read anew.
        list.setBackend(backend);
        // A cloud nickname in the wrong format does not fall back to Lokal#1111. The preference is
        // used only when the cloud has no value or the read fails.
        QCOMPARE(list.nickname(), std::nullopt);

        backend->cloudNickname.reset();  // no cloud field: the preference
        list.setBackend(backend);
        QCOMPARE(list.nickname(), std::optional<QString>(QStringLiteral("Lokal#1111")));

        backend->failNickname = true;  // a failed read: the preference
        list.setBackend(backend);
        QCOMPARE(list.nickname(), std::optional<QString>(QStringLiteral("Lokal#1111")));

        QSignalSpy changed(&list, &FriendList::changed);
        // The new nickname holds at once, even though the backend still fails its reads, and it is
        // also stored in the preferences. Listeners hear of it once.
        list.setNickname(QStringLiteral("Neu#3333"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.nickname(), std::optional<QString>(QStringLiteral("Neu#3333")));
        QCOMPARE(prefs().getString(QStringLiteral("nickname")), std::optional<QString>(QStringLiteral("Neu#3333")));
    }

    void friendListFollowsTheCloudHalf()
    {
        FriendList list;
        QSignalSpy changed(&list, &FriendList::changed);
        list.setFriends({makeFriend(QStringLiteral("A#0001"), FriendStatus::accepted)});
        runTask(list.loadFriends());  // no cloud half: nobody is signed in
        QVERIFY(list.friends().isEmpty());
        // One signal comes from setFriends and one from the load, which emptied the list.
        QCOMPARE(changed.count(), 2);

        auto backend = std::make_shared<FakeBackend>();
        backend->friendsToDeliver = {
            makeFriend(QStringLiteral("A#0001"), FriendStatus::accepted, QStringLiteral("  Anna ")),
            makeFriend(QStringLiteral("B#0002"), FriendStatus::pending),
            makeFriend(QStringLiteral("C#0003"), FriendStatus::accepted, QStringLiteral("   ")),
            makeFriend(QStringLiteral("D#0004"), FriendStatus::sent),
        };
        list.setBackend(backend);
        // setBackend starts the load by itself; the test has not asked for one.
        QCOMPARE(backend->loads, 1);
        runTask(list.refreshFriendsForCurrentUser());
        QCOMPARE(backend->refreshes, 1);
        QStringList labels;
        for (const Friend &f : list.acceptedFriends())
            labels.append(f.selectionLabel());
        // B is pending and D only sent, so neither is among the accepted friends. Anna's note
        // loses its blanks and is shown with the nickname in brackets. C's note is blank, which
        // counts as no note, so the nickname stands alone.
        QCOMPARE(labels, (QStringList{"Anna (A#0001)", "C#0003"}));
        QCOMPARE(list.friends().first().displayName(), QStringLiteral("Anna"));

        // The call is passed on to the backend, and from here on changes to the list are no longer
        // signalled.
        list.dispose();
        QCOMPARE(backend->disposals, 1);
        const int before = changed.count();
        list.setFriends({});
        QCOMPARE(changed.count(), before);  // listeners were released
    }
};

VELTARO_TEST_GUILESS_MAIN(TestFriendList)
#include "tst_friend_list.moc"
