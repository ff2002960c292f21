/*
 * Checks how exam templates are stored, listed, refreshed and turned into exams. Most tests sign
 * in a user, call the template store and then compare two views: the object the store returns and
 * the raw document behind it. The helpers at the top build small tasks whose titles carry their
 * ids, so order and identity can be read from the titles alone. The cloud is set up before each
 * test function and torn down after it, so a test has to create the templates it needs. Tests of
 * pure functions, such as reading a document or refreshing a task, use no sign-in.
 */
#include "support/test_main.h"
#include "instructor_cloud_fixture.h"

#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/instructor/tasks/instructor_template_store.h"
#include "services/quiz_assets.h"
#include "services/synced_store.h"

#include <QDir>

#include <QRegularExpression>
#include <nlohmann/json.hpp>

using namespace cloudtest;
using K = InstructorGeneratedKind;

namespace {

// A task the exam keeps as it is, with a filler that the cleaning does not cut.
InstructorTaskRef custom(const QString &id, const QString &filler = {})
{
    // The id goes into both the title and the question, so comparing titles is enough to tell
    // which tasks came back and in which order.
    InstructorTaskRef t;
    t.kind = InstructorTaskKind::custom;
    t.id = id;
    t.title = QStringLiteral("Aufgabe ") + id;
    t.group = QStringLiteral("Netz");
    t.setSnapshot(Map{{"question", Value(QStringLiteral("Frage ") + id)}, {"filler", Value(filler)}});
    return t;
}

// Ids run from "0" to n - 1, so customs(3) gives "Aufgabe 0", "Aufgabe 1" and "Aufgabe 2".
QList<InstructorTaskRef> customs(int n)
{
    QList<InstructorTaskRef> tasks;
    for (int i = 0; i < n; ++i)
        tasks.append(custom(QString::number(i)));
    return tasks;
}

// The seed is fixed by the caller, so a test can later tell a refreshed task from the old one by
// its seed.
InstructorTaskRef generated(K kind, InstructorDifficulty difficulty, int seed)
{
    InstructorGeneratedOptions o;
    o.difficulty = difficulty;
    o.seed = seed;
    return InstructorGeneratedTasks::create(kind, o);
}

// Measures the tasks as one cleaned array in compact JSON, so the brackets and the commas between
// tasks count too. The dump is a UTF-8 string, so its size is in bytes, not in characters.
qsizetype cleanedJsonBytes(const QList<InstructorTaskRef> &tasks)
{
    Array maps;
    for (const InstructorTaskRef &t : tasks)
        maps.push_back(InstructorTestStore::firestoreSafeTask(t));
    return qsizetype(SyncedStoreBase::jsonFromCloud(Value(maps)).dump().size());
}

QStringList titles(const QList<InstructorTaskRef> &tasks)
{
    QStringList out;
    for (const InstructorTaskRef &t : tasks)
        out.append(t.title);
    return out;
}

} // namespace

// The template store on every backend the build runs it on (see instructor_cloud_fixture.h).
class TestInstructorTemplates : public QObject, InstructorCloudFixture {
    Q_OBJECT

    Map doc(const QString &id) { return *m_client->raw(QStringLiteral("instructor_templates/") + id); }
    // Reads through the ordinary store, so the signed-in user's access rules apply. A refused
    // query gives the single entry "refused", which keeps it distinct from an empty
    // sub-collection.
    QStringList taskDocIds(const QString &id)
    {
        const auto snap = run(CloudStore::instance().query(Query::of(QStringLiteral("instructor_templates/") + id + "/tasks")));
        if (!snap.ok())
            return {QStringLiteral("refused")};
        QStringList ids;
        for (const DocSnapshot &d : snap.value->docs)
            ids.append(d.id);
        // This is a text sort, in which "10" comes before "2". Exact comparisons therefore only
        // suit lists with ids up to "9"; for longer ones the tests compare the size.
        ids.sort();
        return ids;
    }
    // Hands back the template itself, so tests can use it without unwrapping. QVERIFY cannot be
    // used here because it returns without a value; a failed create ends the whole run through
    // qFatal instead.
    InstructorExamTemplate create(const QList<InstructorTaskRef> &tasks, bool singleTask = false, int seconds = 1800,
                                  const QString &name = QStringLiteral("Subnetting"))
    {
        auto made = run(InstructorTemplateStore::create(name, singleTask, tasks, seconds));
        if (!made.ok())
            qFatal("create failed: %s", qPrintable(made.error ? made.error->message() : made.otherError));
        return *made.value;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before all tests. If the environment variable is not set, the path becomes
        // "assets" relative to the working directory.
        QuizAssets::setAssetDir(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
    }
    void init() { setUpCloud(); }
    void cleanup() { tearDownCloud(); }

    // The rows at 60 and 86400 show that both limits are themselves allowed; 30 and 100000 show
    // that a value outside is moved to the nearest limit, not refused.
    void timeLimitIsClamped_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("30 s") << 30 << 60;
        QTest::newRow("lowest") << 60 << 60;
        QTest::newRow("highest") << 86400 << 86400;
        QTest::newRow("100000 s") << 100000 << 86400;
    }
    void timeLimitIsClamped()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        signInAs("Ina");
        // The limit is checked in three places: the returned object, the document after the create
        // and the document after an update.
        const InstructorExamTemplate t = create(customs(1), false, given);
        QCOMPARE(t.timeLimitSec, stored);
        QCOMPARE(valueOf(doc(t.id), "timeLimitSec").toInt(), stored);
        // Passes the unclamped value again, so an update that stored its input as given would
        // leave 30 where 60 is expected.
        QVERIFY(run(InstructorTemplateStore::update("", customs(1), t.id, given)).ok());
        QCOMPARE(valueOf(doc(t.id), "timeLimitSec").toInt(), stored);
    }

    // Fewer than 10 tasks of at most 180000 bytes stay in the document, others go to the
    // sub-collection; updates move them both ways.
    void tasksInlineOrExternal()
    {
        signInAs("Ina");
        const InstructorExamTemplate nine = create(customs(9));
        QVERIFY(!nine.tasksExternal);
        QCOMPARE(valueOf(doc(nine.id), "tasks").toArray().size(), size_t(9));
        // Empty, not "refused": the owner may query the sub-collection even when nothing is in it.
        QVERIFY(taskDocIds(nine.id).isEmpty());

        const InstructorExamTemplate ten = create(customs(10));
        QVERIFY(ten.tasksExternal);
        QCOMPARE(ten.taskCount(), 10);
        // An external template keeps an empty task array but the real count in its document, so
        // the number of tasks is known without reading the sub-collection.
        const Map tenDoc = doc(ten.id);
        QVERIFY(valueOf(tenDoc, "tasks").toArray().empty());
        QCOMPARE(valueOf(tenDoc, "taskCount").toInt(), 10);
        QVERIFY(valueOf(tenDoc, "tasksExternal").toBool());
        QCOMPARE(taskDocIds(ten.id), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        // A task document wraps the task under "task" and puts its position beside it under
        // "index".
        const Map seventh = *m_client->raw("instructor_templates/" + ten.id + "/tasks/7");
        QCOMPARE(valueOf(seventh, "index"), Value(7));
        QCOMPARE(valueOf(valueOf(seventh, "task").toMap(), "title").toString(), QStringLiteral("Aufgabe 7"));
        const auto loaded = run(InstructorTemplateStore::load(ten.id));
        QCOMPARE(titles(loaded.value->value().tasks), titles(customs(10)));  // by index, not by id ("10" < "2")

        // The byte limit, three tasks: 180000 bytes inline, 180001 outside.
        QList<InstructorTaskRef> big = {custom("a"), custom("b"), custom("c")};
        // The size with empty fillers. Each 'x' adds exactly one byte, since it needs no escaping,
        // so the missing bytes can be filled one for one: a base of 600 would need 179400 of them.
        const qsizetype base = cleanedJsonBytes(big);
        big[2] = custom("c", QString(int(InstructorTemplateStore::kInlineJsonBytes - base), QLatin1Char('x')));
        // Confirms that the filler really lands on the limit. If the cleaning cut or changed it,
        // the test stops here and not with a misleading result below.
        QCOMPARE(cleanedJsonBytes(big), InstructorTemplateStore::kInlineJsonBytes);
        QVERIFY(!create(big).tasksExternal);
        // One 'x' more than before is enough to move the tasks out, although three tasks are far
        // below the count limit.
        big[2] = custom("c", QString(int(InstructorTemplateStore::kInlineJsonBytes - base + 1), QLatin1Char('x')));
        const InstructorExamTemplate over = create(big);
        QVERIFY(over.tasksExternal);
        QCOMPARE(taskDocIds(over.id), (QStringList{"0", "1", "2"}));

        // Twelve to three: the task documents go, the three are stored inline; and back.
        const InstructorExamTemplate twelve = create(customs(12));
        QCOMPARE(taskDocIds(twelve.id).size(), 12);
        // Task documents left over from the larger version would be stale, so the move inline has
        // to delete all twelve as well as write the array.
        QVERIFY(run(InstructorTemplateStore::update("", customs(3), twelve.id, 1800)).ok());
        QVERIFY(taskDocIds(twelve.id).isEmpty());
        QCOMPARE(valueOf(doc(twelve.id), "tasks").toArray().size(), size_t(3));
        QVERIFY(!valueOf(doc(twelve.id), "tasksExternal").toBool());
        QCOMPARE(run(InstructorTemplateStore::load(twelve.id)).value->value().tasks.size(), 3);
        // Eleven is past the count limit again, so the inline array must be emptied once the task
        // documents are written; otherwise the tasks would be held twice.
        QVERIFY(run(InstructorTemplateStore::update("", customs(11), twelve.id, 1800)).ok());
        QCOMPARE(taskDocIds(twelve.id).size(), 11);
        QVERIFY(valueOf(doc(twelve.id), "tasks").toArray().empty());
    }

    void namesUpdatesAndDeletes()
    {
        signInAs("Ina");
        // A name of blanks counts as no name, so the create falls back to its default.
        const InstructorExamTemplate t = create(customs(2), true, 1800, "   ");
        QCOMPARE(t.name, QStringLiteral("Klausurvorlage"));
        QCOMPARE(valueOf(doc(t.id), "name").toString(), QStringLiteral("Klausurvorlage"));
        // Kept to compare after the update, which must leave the creation time as it was.
        const Value createdAt = valueOf(doc(t.id), "createdAt");
        QVERIFY(createdAt.isTimestamp());

        QVERIFY(run(InstructorTemplateStore::update(" ", customs(3), t.id, 600)).ok());
        const InstructorExamTemplate updated = run(InstructorTemplateStore::load(t.id)).value->value();
        QCOMPARE(updated.name, QStringLiteral("Klausurvorlage"));  // a blank name keeps the stored one
        // The update takes no single-task argument, so the flag set at creation has to survive it.
        QVERIFY(updated.singleTask);
        QCOMPARE(updated.taskCount(), 3);
        QCOMPARE(valueOf(doc(t.id), "createdAt"), createdAt);
        // A name with text in it replaces the stored one, without its outer blanks.
        QVERIFY(run(InstructorTemplateStore::update(" Subnetting ", customs(3), t.id, 600)).ok());
        QCOMPARE(valueOf(doc(t.id), "name").toString(), QStringLiteral("Subnetting"));

        QVERIFY(run(InstructorTemplateStore::remove(t.id)).ok());
        QVERIFY(!m_client->raw("instructor_templates/" + t.id));
        QVERIFY(run(InstructorTemplateStore::remove(t.id)).ok());  // gone already: nothing happens
        // Loading a template that is gone succeeds with an empty value, whereas updating it is an
        // error. Callers have to check both the result and the optional inside it.
        QVERIFY(!run(InstructorTemplateStore::load(t.id)).value->has_value());
        QCOMPARE(run(InstructorTemplateStore::update("x", customs(1), t.id, 600)).error->message(), QStringLiteral("missing"));

        // In Firestore, deleting a document leaves its sub-collections in place, so the task
        // documents have to be removed separately. Each is looked up by path because the parent
        // document no longer leads to them.
        const InstructorExamTemplate external = create(customs(10));
        QVERIFY(run(InstructorTemplateStore::remove(external.id)).ok());
        for (int i = 0; i < 10; ++i)
            QVERIFY(!m_client->raw("instructor_templates/" + external.id + "/tasks/" + QString::number(i)));

        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        QCOMPARE(run(InstructorTemplateStore::create("x", false, customs(1), 600)).error->message(), QStringLiteral("login required"));
    }

    // Only the owner reads or changes a template and its task documents.
    void onlyTheOwner()
    {
        signInAs("Ina");
        // Ten tasks, so that there are task documents to probe as well as the template document.
        const InstructorExamTemplate t = create(customs(10));
        signInAs("Tom");
        const QString tom = m_uids.value("Tom");
        QCOMPARE(run(InstructorTemplateStore::load(t.id)).code(), CloudError::Code::PermissionDenied);
        QCOMPARE(run(CloudStore::instance().query(Query::of("instructor_templates/" + t.id + "/tasks"))).code(),
                 CloudError::Code::PermissionDenied);
        QVERIFY(!run(InstructorTemplateStore::update("Mine", customs(1), t.id, 600)).ok());
        QVERIFY(!run(InstructorTemplateStore::remove(t.id)).ok());
        // Goes past the template store straight to the cloud, so the refusal has to come from the
        // access rules and not from a check in the store.
        QCOMPARE(run(CloudStore::instance().set("instructor_templates/" + t.id + "/tasks/0", {{"index", 0}})).code(),
                 CloudError::Code::PermissionDenied);
        // Tries to take the template over by writing the other user's uid as its owner. If this
        // were let through, all the owner checks above would then pass for Tom.
        QCOMPARE(run(CloudStore::instance().merge("instructor_templates/" + t.id, {{"instructorUid", tom}})).code(),
                 CloudError::Code::PermissionDenied);
        QList<QList<InstructorExamTemplate>> seen;
        // The callback writes to the list by reference, so the list is declared first and outlives
        // the subscription.
        auto sub = InstructorTemplateStore::watchMine([&](const QList<InstructorExamTemplate> &l) { seen.append(l); });
        QVERIFY(spinUntil([&] { return !seen.isEmpty(); }));
        QVERIFY(seen.last().isEmpty());
        // The raw read works although Tom is signed in and his own load was refused, so it can
        // show that none of the attempts changed anything.
        QCOMPARE(valueOf(doc(t.id), "name").toString(), QStringLiteral("Subnetting"));
        QVERIFY(m_client->raw("instructor_templates/" + t.id + "/tasks/9"));
    }

    void listLatestChangeFirst()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // "a" is the oldest by creation but was changed yesterday, so it leads. "b" has no change
        // time and counts by its creation a week ago; "c" has no time at all and goes last. They
        // are passed in the reverse of the expected order, so a sort that did nothing would fail.
        InstructorExamTemplate changedYesterday, createdLastWeek, undated;
        changedYesterday.id = "a";
        changedYesterday.createdAt = now.addDays(-30);
        changedYesterday.updatedAt = now.addDays(-1);
        createdLastWeek.id = "b";
        createdLastWeek.createdAt = now.addDays(-7);
        undated.id = "c";
        QStringList order;
        for (const auto &t : InstructorTemplateStore::sortedByChange({undated, createdLastWeek, changedYesterday}))
            order.append(t.id);
        QCOMPARE(order, (QStringList{"a", "b", "c"}));

        // Live: a new template shows at once and first; external tasks are not loaded.
        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        // Starts as false so that only a delivered empty list can end the wait; without a
        // signed-in user the watch still has to report once.
        bool signedOutEmpty = false;
        auto signedOut = InstructorTemplateStore::watchMine([&](const QList<InstructorExamTemplate> &l) { signedOutEmpty = l.isEmpty(); });
        QVERIFY(spinUntil([&] { return signedOutEmpty; }));
        signInAs("Ina");
        QList<QList<InstructorExamTemplate>> live;
        auto sub = InstructorTemplateStore::watchMine([&](const QList<InstructorExamTemplate> &l) { live.append(l); });
        // Waits for the first list before creating anything, so the two templates must arrive as
        // later changes to a running watch.
        QVERIFY(spinUntil([&] { return !live.isEmpty(); }));
        create(customs(2), false, 1800, "Alt");
        QTest::qWait(20);  // a later change time
        const InstructorExamTemplate external = create(customs(10), false, 1800, "Neu");
        QVERIFY(spinUntil([&] { return live.last().size() == 2; }));
        QCOMPARE(live.last().first().name, QStringLiteral("Neu"));
        QVERIFY(live.last().first().tasks.isEmpty());
        // The count comes from the stored number here, since the task list of this entry is empty.
        QCOMPARE(live.last().first().taskCount(), 10);
        QVERIFY(run(InstructorTemplateStore::remove(external.id)).ok());
        QVERIFY(spinUntil([&] { return live.last().size() == 1; }));
    }

    void reading()
    {
        // A document with one entry that is no task and no other field. The name and the time
        // limit take their defaults, and the bad entry becomes a placeholder instead of being
        // dropped, so the number of tasks stays right.
        DocSnapshot d{"instructor_templates/t", "t", true, Map{{"tasks", Array{Value(3)}}}};
        const InstructorExamTemplate t = InstructorExamTemplate::fromDoc(d);
        QCOMPARE(t.name, QStringLiteral("Vorlage"));
        QCOMPARE(t.timeLimitSec, 2700);
        QCOMPARE(t.tasks, QList<InstructorTaskRef>{InstructorTaskRef::placeholder()});
        QCOMPARE(t.storedTaskCount, 1);  // a missing count falls back to the inline tasks
        QVERIFY(!t.createdAt && !t.updatedAt);
        // With its task list emptied, the copy still reports 1 through the stored count.
        QCOMPARE(t.copyWith({}).taskCount(), 1);
        // A missing field gets a default, but a field that is there with the wrong type is an
        // error. Each round spoils one field of a new copy, so every one of the four has to raise
        // it alone.
        for (const auto &[key, bad] : std::vector<std::pair<QString, Value>>{
                 {"tasks", Value("x")}, {"taskCount", Value("x")}, {"timeLimitSec", Value("x")}, {"updatedAt", Value(5)}}) {
            DocSnapshot broken = d;
            broken.data[key] = bad;
            QVERIFY_THROWS_EXCEPTION(InstructorReadError, InstructorExamTemplate::fromDoc(broken));
        }
    }

    // Generated tasks get a new variant of the same kind and difficulty with the old weight and
    // points; what the old snapshot held beyond that is not carried over.
    void refreshingTasks()
    {
        InstructorTaskRef sub = generated(K::subnettingV4, InstructorDifficulty::hard, 4242);
        // Weight and points are set on the finished task, not through the options, so the new
        // variant has them only if the refresh copies them over.
        sub.pointWeight = InstructorPointWeight::high;
        sub.points = 37;
        const InstructorTaskRef fresh = InstructorTemplateStore::refreshTask(sub);
        QCOMPARE(valueOf(fresh.snapshot(), "gk").toString(), QStringLiteral("subnettingV4"));
        QCOMPARE(fresh.difficulty, InstructorDifficulty::hard);
        QVERIFY(valueOf(fresh.snapshot(), "seed").toInt() != 4242);
        // The bound is 1073741824, which fits a 32-bit int.
        QVERIFY(valueOf(fresh.snapshot(), "seed").toInt() < (1 << 30));
        QCOMPARE(fresh.pointWeight, InstructorPointWeight::high);
        QCOMPARE(fresh.points, 37);
        QVERIFY(fresh.id != sub.id);

        InstructorGeneratedOptions hsOptions;
        hsOptions.seed = 8;
        hsOptions.targetPoints = 40;
        hsOptions.hsTemplate = QStringLiteral("rechtWirtschaft");
        const InstructorTaskRef hs = InstructorGeneratedTasks::create(K::handlungsschritt, hsOptions);
        const InstructorTaskRef hsFresh = InstructorTemplateStore::refreshTask(hs);
        // Both were given for the old task, so their absence shows that the snapshot was built
        // anew and not copied with a changed seed.
        QVERIFY(!hsFresh.snapshot().contains("targetPoints"));
        QVERIFY(!hsFresh.snapshot().contains("hsTemplate"));

        // A kind name that matches no generator cannot be made again, so the task comes back
        // unchanged, id and seed included. The same holds for a task that was never generated.
        InstructorTaskRef unknown = generated(K::chmod, InstructorDifficulty::easy, 5);
        unknown.setSnapshotEntry("gk", "noSuchKind");
        QCOMPARE(InstructorTemplateStore::refreshTask(unknown), unknown);
        const InstructorTaskRef plain = custom("x");
        QCOMPARE(InstructorTemplateStore::refreshTask(plain), plain);
    }

    void instantiate()
    {
        signInAs("Ina");
        InstructorTaskRef sub = generated(K::subnettingV4, InstructorDifficulty::hard, 4242);
        const InstructorExamTemplate t = create({sub, custom("b"), custom("c")}, false, 5400, "Netze");
        const QString sam = m_uids.value("Sam");
        const auto made = run(InstructorTemplateStore::instantiate(QString("k1"), QString("FIAE 26"), {sam}, t, "  Probe  "));
        QVERIFY(made.ok());
        // Loads the exam from the test store, so the checks below cover what was stored and not
        // only what was returned.
        const InstructorTest exam = run(InstructorTestStore::loadTest(made.value->testId)).value->value();
        QCOMPARE(exam.title, QStringLiteral("Probe"));
        QCOMPARE(exam.timeLimitSec, 5400);
        QCOMPARE(exam.classId, std::optional<QString>("k1"));
        QCOMPARE(exam.className, std::optional<QString>("FIAE 26"));
        QCOMPARE(exam.invitedUids, QStringList{sam});
        QVERIFY(exam.scheduledAt && qAbs(exam.scheduledAt->secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(exam.tasks.size(), 3);
        QCOMPARE(valueOf(exam.tasks[0].snapshot(), "gk").toString(), QStringLiteral("subnettingV4"));
        // The generated task is refreshed when the exam is made, so the exam does not repeat the
        // template's numbers; custom tasks are taken as they are.
        QVERIFY(valueOf(exam.tasks[0].snapshot(), "seed").toInt() != 4242);
        QCOMPARE(exam.tasks[1].title, QStringLiteral("Aufgabe b"));
        qint64 sum = 0;
        for (const InstructorTaskRef &task : exam.tasks)
            sum += task.points;
        // Three equal shares rounded to 33 would add up to 99, so the exact total shows that the
        // remainder is handed out too.
        QCOMPARE(sum, 100);

        // A single-task template gives its first task only, without points; a blank title the default.
        const InstructorExamTemplate single = create({custom("a"), custom("b"), custom("c")}, true);
        const InstructorTest one = *run(InstructorTemplateStore::instantiate({}, {}, {}, single, " ")).value;
        const InstructorTest oneLoaded = run(InstructorTestStore::loadTest(one.testId)).value->value();
        QVERIFY(oneLoaded.singleTask);
        QCOMPARE(oneLoaded.tasks.size(), 1);
        QCOMPARE(oneLoaded.tasks[0].title, QStringLiteral("Aufgabe a"));
        QCOMPARE(oneLoaded.tasks[0].points, 0);
        // The default title is a day, month and year with a time of day. The anchors make sure
        // nothing else stands around it.
        QVERIFY(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$").match(oneLoaded.title).hasMatch());
        QVERIFY(!oneLoaded.classId);

        // A list entry without its external tasks is loaded first.
        const InstructorExamTemplate external = create(customs(10));
        // The copy has no tasks but a stored count of 10, as in a watched list.
        const auto fromList = run(InstructorTemplateStore::instantiate({}, {}, {}, external.copyWith({}), "Groß"));
        QCOMPARE(fromList.value->taskCount(), 10);

        // The same object gives two different errors: "template empty" while its document exists
        // and "template missing" once it is removed. With no tasks at hand, the store has to look
        // the template up before it can tell which one applies.
        const InstructorExamTemplate empty = create({});
        QCOMPARE(run(InstructorTemplateStore::instantiate({}, {}, {}, empty, "x")).error->message(), QStringLiteral("template empty"));
        QVERIFY(run(InstructorTemplateStore::remove(empty.id)).ok());
        QCOMPARE(run(InstructorTemplateStore::instantiate({}, {}, {}, empty, "x")).error->message(), QStringLiteral("template missing"));
        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        // This template has its tasks in memory, so nothing needs loading and the missing sign-in
        // alone must stop it.
        QCOMPARE(run(InstructorTemplateStore::instantiate({}, {}, {}, t, "x")).error->message(), QStringLiteral("login required"));
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included after
// it for the test to link.
VELTARO_TEST_GUILESS_MAIN(TestInstructorTemplates)
#include "tst_instructor_templates.moc"
