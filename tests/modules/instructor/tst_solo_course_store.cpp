/*
 * Runs SoloCourseStore against an embedded store in a temporary folder and checks how a learner's
 * own checks are created, loaded, attempted, watched and deleted. init sets up the profiles Lea
 * and Max afresh for each test and signs in Lea; signInAs and signOut then change who is asking.
 * Results are compared with what the calls return and with the raw documents under solo_courses,
 * and seed plants documents directly where a test needs a state that create would not write. The
 * calls are asynchronous: run waits for an outcome, spinUntil for a condition.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "modules/instructor/services/solo_course_store.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_services.h"
#include "services/cloud/cloud_store.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

const QString kPassword = QStringLiteral("pass-word-1");

// The same id gives an equal task, which lets a test compare stored tasks with a fresh call of
// quizTasks.
InstructorTaskRef quizTask(const QString &id)
{
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::quiz;
    t.id = id;
    t.title = QStringLiteral("Frage ") + id;
    t.group = QStringLiteral("Netz");
    t.setSnapshot(Map{{"frage", Value(QStringLiteral("Was ist ") + id + QStringLiteral("?"))}});
    return t;
}

// Keeps the question of the quiz task and adds the extra entries, so the cases differ from a plain
// task just in their kind and in these keys.
InstructorTaskRef withSnapshot(const QString &id, Map extra)
{
    InstructorTaskRef t = quizTask(id);
    t.kind = InstructorTaskKind::generated;
    for (const auto &[key, value] : extra)
        t.setSnapshotEntry(key, value);
    return t;
}

QList<InstructorTaskRef> quizTasks(int n)
{
    QList<InstructorTaskRef> tasks;
    for (int i = 0; i < n; ++i)
        tasks.append(quizTask(QStringLiteral("q%1").arg(i)));
    return tasks;
}

// An outcome can carry a typed error or a plain error text; the typed one goes first. Tests
// compare this text to see which rule refused a call.
template <class T>
QString failure(const Outcome<T> &out)
{
    return out.error ? out.error->message() : out.otherError;
}

} // namespace

// The learner's own knowledge checks on the embedded store, with its access rules: two
// profiles on one data folder.
class TestSoloCourseStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Client> m_client;
    // Profile name to uid. The uids come from creating the profiles, so they are collected anew in
    // init.
    QHash<QString, QString> m_uids;

    // Signs out whoever is there first, then waits until CloudAuth reports the new uid. Without
    // the wait the next store call could still run for nobody or for the previous user.
    void signInAs(const QString &name)
    {
        if (CloudAuth::instance().uid())
            QVERIFY(run(CloudAuth::instance().signOut()).ok());
        QVERIFY(run(CloudAuth::instance().signIn(Credential::local(name, kPassword))).ok());
        QVERIFY(spinUntil([&] { return CloudAuth::instance().uid() == m_uids.value(name); }));
    }
    void signOut() { QVERIFY(run(CloudAuth::instance().signOut()).ok()); }

    InstructorTest created(QList<InstructorTaskRef> tasks, const QString &title = QStringLiteral("Check"),
                           std::optional<QString> situation = std::nullopt)
    {
        auto out = run(SoloCourseStore::create(std::move(tasks), 600, title, situation));
        // Ends the program, because QVERIFY contains a plain return and cannot be used in a
        // function that returns a value.
        if (!out.ok())
            qFatal("create failed: %s", qPrintable(failure(out)));
        return *out.value;
    }
    // A missing document reads as an empty map here. submission keeps the optional instead,
    // because tests also check that an attempt is gone.
    Map course(const QString &id) { return m_client->raw(QStringLiteral("solo_courses/") + id).value_or(Map{}); }
    std::optional<Map> submission(const QString &id, const QString &who)
    {
        return m_client->raw(QStringLiteral("solo_courses/%1/submissions/%2").arg(id, m_uids.value(who)));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<Client>(m_dir->path());
        // SoloCourseStore is not handed a client, so installing the store and the sign-in is what
        // points it at this test's folder. Both have to be in place before the profiles are
        // created below.
        CloudStore::install(m_client->store);
        CloudAuth::install(m_client->auth());
        for (const QString &name : {QStringLiteral("Lea"), QStringLiteral("Max")}) {
            const auto user = run(CloudAuth::instance().createLocalProfile(name, kPassword));
            QVERIFY(user.ok());
            m_uids.insert(name, user.value->uid);
            // create takes the instructor name from this nickname, hence the Lea#0001 expected
            // later.
            m_client->seed(QStringLiteral("users/") + user.value->uid, {{"nickname", QString(name + QStringLiteral("#0001"))}});
        }
        signInAs(QStringLiteral("Lea"));
    }
    void cleanup()
    {
        // The order runs against that of init: first the global services let go, then the client
        // that works on the folder, and the folder itself last.
        CloudServices::reset();
        m_client.reset();
        m_dir.reset();
        m_uids.clear();
    }

    void createRefusals()
    {
        // 0 and 29 lie just outside the allowed range of 1 to 28; the next test creates a check
        // with exactly 28 tasks.
        const QList<std::pair<int, QString>> cases{{0, "no tasks"}, {29, "solo max 28 tasks"}};
        for (const auto &[count, message] : cases) {
            const auto out = run(SoloCourseStore::create(quizTasks(count), 600, QStringLiteral("x")));
            QCOMPARE(failure(out), message);
        }
        // One task is a valid number, so the missing login is what refuses this call.
        signOut();
        QCOMPARE(failure(run(SoloCourseStore::create(quizTasks(1), 600, QStringLiteral("x")))), QStringLiteral("login required"));
    }

    void createWritesTheCheckAndItsTasks()
    {
        // The blank title is replaced by the current date and time in the form 05.03.2026 09:07,
        // and the situation loses its outer blanks.
        const InstructorTest test = created(quizTasks(28), QStringLiteral("   "), QStringLiteral("  Die Firma  "));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(test.title).hasMatch());
        QVERIFY(test.solo && test.tasksExternal && !test.hasResult && test.joinCode.isEmpty());
        QCOMPARE(test.instructorUid, m_uids.value("Lea"));
        QCOMPARE(test.instructorName, QStringLiteral("Lea#0001"));
        QCOMPARE(test.situationDe, std::optional<QString>(QStringLiteral("Die Firma")));
        QCOMPARE(test.tasks, quizTasks(28));

        const Map doc = course(test.testId);
        QCOMPARE(valueOf(doc, "ownerUid").toString(), m_uids.value("Lea"));
        QCOMPARE(valueOf(doc, "timeLimitSec"), Value(600));
        QCOMPARE(valueOf(doc, "taskCount"), Value(28));
        // The tasks lie in documents of their own, so the inline list is empty and taskCount is
        // what tells a reader how many belong to the check.
        QCOMPARE(valueOf(doc, "tasks"), Value(Array{}));
        QCOMPARE(valueOf(doc, "solo"), Value(true));
        QCOMPARE(valueOf(doc, "status").toString(), QStringLiteral("open"));
        QCOMPARE(valueOf(doc, "situationDe").toString(), QStringLiteral("Die Firma"));
        QVERIFY(valueOf(doc, "createdAt").isTimestamp());
        // The document id is the index padded to three digits, so task 27 is found under 027.
        const std::optional<Map> last = m_client->raw(QStringLiteral("solo_courses/") + test.testId + QStringLiteral("/tasks/027"));
        QVERIFY(last);
        QCOMPARE(valueOf(*last, "index"), Value(27));
        QCOMPARE(valueOf(*last, "id").toString(), QStringLiteral("q27"));

        const auto loaded = run(SoloCourseStore::load(test.testId));
        QVERIFY(loaded.ok() && *loaded.value);
        QCOMPARE((*loaded.value)->tasks.size(), 28);
        QCOMPARE((*loaded.value)->tasks.at(27).id, QStringLiteral("q27"));

        // Blank situation texts are not written.
        const InstructorTest plain = created(quizTasks(1), QStringLiteral("Plain"), QStringLiteral("   "));
        QVERIFY(!plain.situationDe);
        QVERIFY(valueOf(course(plain.testId), "situationDe").isNull());
    }

    void inlineOnlyForOnePlainTask()
    {
        struct Case {
            const char *name;
            QList<InstructorTaskRef> tasks;
            bool external;
        };
        // A check keeps its task inline if there is just one and its snapshot names neither a
        // generated kind nor a diagram kind. A blank kind counts as none.
        const QList<Case> cases{
            {"one quiz task", quizTasks(1), false},
            {"two quiz tasks", quizTasks(2), true},
            {"generated kind", {withSnapshot("g", Map{{"gk", Value("raid")}})}, true},
            {"blank generated kind", {withSnapshot("g", Map{{"gk", Value("")}})}, false},
            {"diagram kind", {withSnapshot("d", Map{{"diagramKind", Value("umlClass")}})}, true},
        };
        for (const Case &c : cases) {
            const InstructorTest test = created(c.tasks);
            // The cases run in a loop without data rows, so the name is passed along to tell which
            // one failed.
            QVERIFY2(test.tasksExternal == c.external, c.name);
            const Map doc = course(test.testId);
            QVERIFY2(valueOf(doc, "tasksExternal") == Value(c.external), c.name);
            QVERIFY2(valueOf(doc, "tasks").toArray().size() == (c.external ? 0 : 1), c.name);
            // An inline check has no task documents and gives an empty list here, not an error.
            // load below hides the difference and returns the tasks from either place.
            const auto taskDocs = run(SoloCourseStore::loadExternalTasks(test.testId));
            QVERIFY2(taskDocs.ok() && taskDocs.value->size() == (c.external ? c.tasks.size() : 0), c.name);
            const auto loaded = run(SoloCourseStore::load(test.testId));
            QVERIFY2(loaded.ok() && *loaded.value && (*loaded.value)->tasks.size() == c.tasks.size(), c.name);
        }
        // The cleaning keeps expected JSON only on generated tasks, so the rule is checked alone.
        const auto snapshot = [](Map s) { return Map{{"snapshot", Value(std::move(s))}}; };
        // Expected JSON asks for separate documents when it is a map with content. As text it does
        // not, and neither do a null diagram kind or a snapshot that is not a map.
        QVERIFY(SoloCourseStore::needsExternalStorage(snapshot({{"expectedJson", Value(Map{{"a", Value(1)}})}})));
        QVERIFY(!SoloCourseStore::needsExternalStorage(snapshot({{"expectedJson", Value("{}")}, {"diagramKind", Value()}})));
        QVERIFY(!SoloCourseStore::needsExternalStorage(Map{{"snapshot", Value("text")}}));
    }

    void fortyChecksPerUser()
    {
        const QString lea = m_uids.value("Lea");
        // Planting 39 documents brings Lea to one below the limit without going through create,
        // which counts the checks itself.
        for (int i = 0; i < 39; ++i)
            m_client->seed(QStringLiteral("solo_courses/old%1").arg(i, 2, 10, QLatin1Char('0')),
                           {{"ownerUid", lea}, {"title", "alt"}, {"tasks", Array{}}, {"taskCount", 1}});
        // Another user's checks do not count.
        m_client->seed(QStringLiteral("solo_courses/other"), {{"ownerUid", m_uids.value("Max")}});
        // Lea has 39 checks and Max has one. If his counted, the total would already be 40 and
        // created would abort here.
        created(quizTasks(1));  // the 40th
        QCOMPARE(failure(run(SoloCourseStore::create(quizTasks(1), 600, QStringLiteral("x")))),
                 QStringLiteral("solo max 40 courses"));
    }

    void readingStoredChecks()
    {
        const QString lea = m_uids.value("Lea");
        // No count and three inline tasks; missing keys take their defaults.
        m_client->seed(QStringLiteral("solo_courses/inline3"),
                       {{"ownerUid", lea},
                        {"tasks", Array{Value(quizTask("a").toMap()), Value("broken"), Value(quizTask("c").toMap())}},
                        {"hasResult", "true"}});
        const auto inline3 = run(SoloCourseStore::load(QStringLiteral("inline3")));
        QVERIFY(inline3.ok() && *inline3.value);
        const InstructorTest &a = **inline3.value;
        // Without a stored taskCount the length of the inline list is used. The text "true" is not
        // a boolean, so hasResult stays false.
        QCOMPARE(a.storedTaskCount, 3);
        QVERIFY(!a.tasksExternal && !a.hasResult && a.solo);
        // The unreadable entry becomes a placeholder instead of being skipped, so the task after
        // it keeps its position.
        QCOMPARE(a.tasks.at(1), InstructorTaskRef::placeholder());
        QCOMPARE(a.title, QStringLiteral("Solo-Kurs"));
        QCOMPARE(a.timeLimitSec, 2700);
        QCOMPARE(a.status, QStringLiteral("open"));
        QVERIFY(!a.situationDe);

        // No inline tasks, no flag, a count of five: the task documents, by their index.
        m_client->seed(QStringLiteral("solo_courses/ext5"), {{"ownerUid", lea}, {"taskCount", 5}, {"hasResult", true}});
        for (int i = 0; i < 5; ++i) {
            Map doc = quizTask(QStringLiteral("t%1").arg(i)).toMap();
            doc["index"] = Value(i);
            // The ids run backwards, from e for index 0 to a for index 4. Reading in id order
            // would give t4 to t0, so the expected order proves that the index field decides.
            m_client->seed(QStringLiteral("solo_courses/ext5/tasks/%1").arg(QChar(u'e' - i)), doc);
        }
        const auto ext5 = run(SoloCourseStore::load(QStringLiteral("ext5")));
        QVERIFY(ext5.ok() && *ext5.value);
        // The flag is not stored; it follows from a count above zero with no inline tasks.
        QVERIFY((*ext5.value)->tasksExternal && (*ext5.value)->hasResult);
        QStringList ids;
        for (const InstructorTaskRef &t : (*ext5.value)->tasks)
            ids.append(t.id);
        QCOMPARE(ids, (QStringList{"t0", "t1", "t2", "t3", "t4"}));

        // A count that is not a number cannot be read.
        m_client->seed(QStringLiteral("solo_courses/bad"), {{"ownerUid", lea}, {"taskCount", "five"}});
        // A missing field takes its default, but one of the wrong type makes the whole load fail.
        QVERIFY(!run(SoloCourseStore::load(QStringLiteral("bad"))).ok());
    }

    void loadGivesOnlyTheCallersOwnChecks()
    {
        const InstructorTest mine = created(quizTasks(2));
        // The call itself succeeds and holds an empty optional. A missing check, another user's
        // check and a signed-out caller look the same, so a caller cannot tell from the result
        // that a foreign check exists.
        QVERIFY(*run(SoloCourseStore::load(QStringLiteral("missing"))).value == std::nullopt);
        signInAs(QStringLiteral("Max"));
        QVERIFY(*run(SoloCourseStore::load(mine.testId)).value == std::nullopt);
        signOut();
        QVERIFY(*run(SoloCourseStore::load(mine.testId)).value == std::nullopt);
        QVERIFY(*run(SoloCourseStore::loadMySubmission(mine.testId)).value == std::nullopt);
    }

    void attemptsSubmitAndReset()
    {
        InstructorTaskRef diagram = withSnapshot("d", Map{{"diagramKind", Value("erDiagram")}});
        const InstructorTest test = created({quizTask("a"), diagram});
        QVERIFY(run(SoloCourseStore::startAttempt(test, QStringLiteral("Ich"))).ok());
        std::optional<Map> sub = submission(test.testId, "Lea");
        QVERIFY(sub);
        QVERIFY(valueOf(*sub, "startedAt").isTimestamp());
        QCOMPARE(valueOf(*sub, "answers"), Value(Array{}));

        // A diagram answer keeps its documents; error texts are cut after 800 characters.
        const QString diagramAnswer = QStringLiteral(R"({"__diagram":true,"kind":"er","doc":{"e":"%1"},"givenDoc":{"g":"%2"},"expectedDoc":{"x":"%2"}})")
                                          .arg(QString(5000, u'd'), QString(3000, u'g'));
        // The lengths lie on either side of the limit: 800 characters stay whole, and 801 become
        // 800 and an ellipsis.
        const QString exact(800, u'e');
        const QString over(801, u'o');
        QVERIFY(run(SoloCourseStore::submitAttempt(test, QStringLiteral("Ich"), {QStringLiteral("  B  "), diagramAnswer}, 50.0,
                                                   5, QStringLiteral("mangelhaft"), {{"Diagramm", exact, over}}, {}))
                    .ok());
        sub = submission(test.testId, "Lea");
        const Array answers = valueOf(*sub, "answers").toArray();
        QCOMPARE(answers.size(), size_t(2));
        // Answers are stored without their outer blanks.
        QCOMPARE(answers.at(0).toString(), QStringLiteral("B"));
        QVERIFY(answers.at(1).toString().contains(QStringLiteral("givenDoc")));
        QVERIFY(answers.at(1).toString().contains(QStringLiteral("expectedDoc")));
        const Map row = valueOf(*sub, "errors").toArray().at(0).toMap();
        QCOMPARE(valueOf(row, "given").toString(), exact);
        QCOMPARE(valueOf(row, "expected").toString(), QString(800, u'o') + QChar(0x2026));
        QVERIFY(valueOf(*sub, "taskPoints").isNull());  // none given, none written
        QVERIFY(valueOf(*sub, "submittedAt").isTimestamp());
        // Submitting changes two documents, the attempt and the check itself. The check's own flag
        // lets a list show that there is a result without reading the attempt.
        QCOMPARE(valueOf(course(test.testId), "hasResult"), Value(true));
        QVERIFY(valueOf(course(test.testId), "completedAt").isTimestamp());

        const auto read = run(SoloCourseStore::loadMySubmission(test.testId));
        QVERIFY(read.ok() && *read.value);
        QVERIFY((*read.value)->isSubmitted());
        QCOMPARE((*read.value)->grade, std::optional<int>(5));
        QCOMPARE((*read.value)->percent, std::optional<double>(50.0));

        // A new start clears the submission time and the answers; the rest stays (merges).
        QVERIFY(run(SoloCourseStore::startAttempt(test, QStringLiteral("Ich"))).ok());
        sub = submission(test.testId, "Lea");
        QVERIFY(valueOf(*sub, "submittedAt").isNull());
        QCOMPARE(valueOf(*sub, "answers"), Value(Array{}));
        // The old percent survives a new start, so whether an attempt is finished has to be read
        // from submittedAt and not from the presence of a result.
        QCOMPARE(valueOf(*sub, "percent"), Value(50.0));

        QVERIFY(run(SoloCourseStore::clearSubmission(test.testId)).ok());
        QVERIFY(!submission(test.testId, "Lea"));
        // Clearing undoes both sides: the attempt is deleted, and the check loses its result flag
        // and its completion time.
        QCOMPARE(valueOf(course(test.testId), "hasResult"), Value(false));
        QVERIFY(valueOf(course(test.testId), "completedAt").isNull());
        QVERIFY(run(SoloCourseStore::clearSubmission(test.testId)).ok());  // nothing to clear: no error
    }

    void attemptsOnlyOnOwnSoloChecks()
    {
        const InstructorTest mine = created(quizTasks(1));
        // Same id and same owner as the real check, so the solo flag is what causes the refusal.
        InstructorTest exam = mine;
        exam.solo = false;
        const auto submit = [](const InstructorTest &t) {
            return SoloCourseStore::submitAttempt(t, QStringLiteral("Ich"), {}, 0.0, std::nullopt, std::nullopt, {}, {});
        };
        QCOMPARE(failure(run(SoloCourseStore::startAttempt(exam, QStringLiteral("Ich")))), QStringLiteral("solo only"));
        QCOMPARE(failure(run(submit(exam))), QStringLiteral("solo only"));
        signInAs(QStringLiteral("Max"));
        // The check is a solo one this time but belongs to Lea; a foreign owner gives the same
        // message as a missing flag.
        QCOMPARE(failure(run(SoloCourseStore::startAttempt(mine, QStringLiteral("Max")))), QStringLiteral("solo only"));
        QCOMPARE(failure(run(submit(mine))), QStringLiteral("solo only"));
        signOut();
        // The login is checked before the ownership, otherwise this would read "solo only" too.
        QCOMPARE(failure(run(SoloCourseStore::startAttempt(mine, QStringLiteral("Ich")))), QStringLiteral("login required"));
        QCOMPARE(failure(run(SoloCourseStore::clearSubmission(mine.testId))), QStringLiteral("login required"));
    }

    void deleteRemovesCheckTasksAndAttempt()
    {
        const InstructorTest test = created(quizTasks(3));
        QVERIFY(run(SoloCourseStore::startAttempt(test, QStringLiteral("Ich"))).ok());

        signInAs(QStringLiteral("Max"));
        // Unlike startAttempt, remove has a message of its own for a foreign check.
        QCOMPARE(failure(run(SoloCourseStore::remove(test))), QStringLiteral("not owner"));
        signInAs(QStringLiteral("Lea"));
        QVERIFY(run(SoloCourseStore::remove(test)).ok());
        QVERIFY(!m_client->raw(QStringLiteral("solo_courses/") + test.testId));
        QVERIFY(!submission(test.testId, "Lea"));
        // The task documents have paths of their own, so their removal is checked apart from that
        // of the check.
        for (const char *id : {"000", "001", "002"})
            QVERIFY(!m_client->raw(QStringLiteral("solo_courses/%1/tasks/%2").arg(test.testId, id)));
        QVERIFY(run(SoloCourseStore::remove(test)).ok());  // gone already: nothing, no error
        signOut();
        // The check is gone already, which was no error for Lea a moment ago; signed out, the
        // login is asked for first.
        QCOMPARE(failure(run(SoloCourseStore::remove(test))), QStringLiteral("login required"));
    }

    void watchFollowsTheOwnChecks()
    {
        QList<QList<InstructorTest>> lists;
        QStringList errors;
        // The callbacks write to lists and errors by reference. Both are declared before the
        // watch, so they outlive it even if the test returns early.
        auto watch = SoloCourseStore::watchMine([&](const QList<InstructorTest> &l) { lists.append(l); },
                                                [&](const QString &e) { errors.append(e); });
        // With no checks at all an empty list is still delivered. Waiting for it also makes the
        // calls of lists.last() below valid.
        QVERIFY(spinUntil([&] { return !lists.isEmpty(); }));
        QVERIFY(lists.last().isEmpty());

        const InstructorTest first = created(quizTasks(2), QStringLiteral("Erste"));
        QTest::qWait(20);  // distinct creation times
        const InstructorTest second = created(quizTasks(3), QStringLiteral("Zweite"));
        QVERIFY(spinUntil([&] { return lists.last().size() == 2; }));
        // The newest check comes first, so Zweite is at 0 and Erste at 1.
        QCOMPARE(lists.last().at(0).title, QStringLiteral("Zweite"));
        // A check whose task documents are still being written lists its count without tasks;
        // by the next change its tasks are all there.
        QCOMPARE(lists.last().at(0).taskCount(), 3);
        QVERIFY(lists.last().at(0).tasks.isEmpty() || lists.last().at(0).tasks.size() == 3);
        QCOMPARE(lists.last().at(1).title, QStringLiteral("Erste"));
        QCOMPARE(lists.last().at(1).tasks.size(), 2);

        QVERIFY(run(SoloCourseStore::submitAttempt(second, QStringLiteral("Ich"), {}, 100.0, 1, QStringLiteral("sehr gut"), {}, {})).ok());
        // Submitting writes hasResult to the check document, and that change brings a new list to
        // the watcher.
        QVERIFY(spinUntil([&] { return lists.last().size() == 2 && lists.last().at(0).hasResult; }));
        QVERIFY(run(SoloCourseStore::remove(first)).ok());
        QVERIFY(spinUntil([&] { return lists.last().size() == 1; }));

        // Another user's checks never show; an unreadable own one is an error of the stream.
        m_client->seed(QStringLiteral("solo_courses/foreign"), {{"ownerUid", m_uids.value("Max")}});
        m_client->seed(QStringLiteral("solo_courses/broken"), {{"ownerUid", m_uids.value("Lea")}, {"timeLimitSec", "lang"}});
        QVERIFY(spinUntil([&] { return !errors.isEmpty(); }));
        // The unreadable check is reported through the error callback, while the last list
        // delivered still holds the one good check.
        QCOMPARE(lists.last().size(), 1);

        // Ending the watch before the sign-out keeps it from adding to lists, which is reused for
        // the second watcher.
        watch.reset();
        signOut();
        lists.clear();
        auto signedOut = SoloCourseStore::watchMine([&](const QList<InstructorTest> &l) { lists.append(l); });
        QVERIFY(spinUntil([&] { return !lists.isEmpty(); }));
        // Leaves time for a second delivery, so the count below shows that a signed-out watcher
        // gets one empty list and then nothing more.
        QTest::qWait(50);
        QCOMPARE(lists.size(), 1);
        QVERIFY(lists.first().isEmpty());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSoloCourseStore)
#include "tst_solo_course_store.moc"
