/*
 * Sends a task and an exam through the embedded store and back, to show that the cleaning in
 * InstructorTestStore makes them storable and that the model classes can read the result.
 * initTestCase opens the store in a temporary folder; write and read then go straight to its
 * engine. The order of steps matters: clean the map, add the fields that must escape the cleaning,
 * write, read back and compare.
 */
#include "support/test_main.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "plugins/cloud_store/document_ops.h"
#include "plugins/cloud_store/local_backend.h"
#include "plugins/cloud_store/local_paths.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <nlohmann/json.hpp>

using namespace veltaro::cloud;

// Records written the way the exam store writes them and read back from the embedded store.
class TestInstructorStoredRecords : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after the temporary folder and so destroyed before it, which lets go of the store
    // while its folder still exists.
    std::shared_ptr<local::LocalBackend> m_backend;

    void write(const QString &path, const Map &data)
    {
        const Write w{Write::Kind::Set, path, data, {}};
        // Throws a CloudError for a value that cannot be stored, and then the commit below is not
        // reached.
        local::validateWrite(w);
        m_backend->engine().commit({w}, {}, nullptr);
    }

    DocSnapshot read(const QString &path)
    {
        const local::StoredDoc doc = m_backend->engine().read(local::parseDocumentPath(path));
        // The last path segment becomes the document id: instructor_tests/t1 gives t1, which
        // InstructorTest::fromDoc later returns as testId.
        return DocSnapshot{path, path.section(u'/', -1), doc.exists, doc.data};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_backend = std::make_shared<local::LocalBackend>();
        m_backend->open(m_dir.path());
    }

    void examWithTasksRoundTrips()
    {
        InstructorTaskRef task;
        task.kind = InstructorTaskKind::generated;
        task.id = "vlan_17";
        task.title = "VLAN";
        task.group = "Netzwerktechnik";
        task.pointWeight = InstructorPointWeight::high;
        task.points = 60;
        // What a generator hands over: values the store cannot hold as they are.
        const QString emoji = QString::fromUtf16(u"\U0001F600");
        // The 1199 letters place the two UTF-16 units of the emoji right across the limit of 1200.
        // The list within a list, the key with a slash and the NaN are further cases for the
        // cleaning.
        task.setSnapshot(Map{{"gk", "vlan"},
                            {"seed", 17},
                            {"prompt", QString(QString(1199, u'p') + emoji + "tail")},
                            {"expectedJson", Map{{"grid", Array{Array{Value(1)}}},
                                                 {"bad key/", 1},
                                                 {"ratio", std::numeric_limits<double>::quiet_NaN()}}}});
        const Map raw = task.toMap();
        // The same task is refused without the cleaning, so the write below succeeds because of
        // firestoreSafeTask.
        QVERIFY_THROWS_EXCEPTION(CloudError, local::validateWrite({Write::Kind::Set, "instructor_tests/t1/tasks/000", raw, {}}));

        Map taskDoc = InstructorTestStore::firestoreSafeTask(task);
        taskDoc["index"] = 0;
        write("instructor_tests/t1/tasks/000", taskDoc);
        const InstructorTaskRef loaded = InstructorTaskRef::fromMap(read("instructor_tests/t1/tasks/000").data);
        QCOMPARE(loaded.id, task.id);
        QCOMPARE(loaded.pointWeight, InstructorPointWeight::high);
        QCOMPARE(loaded.points, 60);
        QCOMPARE(loaded.difficulty, InstructorDifficulty::medium);  // the vlan default
        const QString prompt = loaded.snapshot().at("prompt").toString();
        QCOMPARE(prompt, QString(1199, u'p') + QChar(0x2026));  // the emoji is not split
        // The inner list came back as the JSON text [1], the key with the slash is gone and NaN
        // has turned into null.
        QCOMPARE(loaded.snapshot().at("expectedJson"), Value(Map{{"grid", Array{Value("[1]")}}, {"ratio", Value()}}));

        const Timestamp created = Timestamp::fromMillis(1'760'000'000'123);
        const Map exam{{"instructorUid", "owner"}, {"title", "Klassenarbeit"}, {"joinCode", "ABC234"},
                       {"taskCount", 1}, {"tasksExternal", true}, {"tasks", Array{}},
                       {"invitedUids", Array{Value("s1")}}, {"note ", InstructorErrorRow{"A1", "x", "y", {}}.toMap()}};
        Map examDoc = InstructorTestStore::firestoreSafeMap(exam);
        // Time stamps go in after the cleaning, which would turn them into numbers.
        examDoc["createdAt"] = created;
        write("instructor_tests/t1", examDoc);
        const InstructorTest test = InstructorTest::fromDoc(read("instructor_tests/t1"));
        QCOMPARE(test.testId, "t1");
        QCOMPARE(test.title, "Klassenarbeit");
        // The inline list is empty, so the 1 has to come from the stored taskCount.
        QCOMPARE(test.taskCount(), 1);
        QVERIFY(test.tasksExternal);
        QCOMPARE(test.invitedUids, QStringList{"s1"});
        QCOMPARE(test.createdAt, created.toDateTime().toLocalTime());
        QCOMPARE(InstructorErrorRow::fromMap(examDoc.at("note").toMap()), (InstructorErrorRow{"A1", "x", "y", {}}));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorStoredRecords)
#include "tst_instructor_stored_records.moc"
