/*
 * Tests the instructor's class list: creating, listing, watching, renaming and deleting classes,
 * and keeping their members and labels. Calls go through InstructorClassStore as the signed-in
 * user, while the results are mostly read from the raw documents, so a test sees what was really
 * stored. The fixture sets up the cloud and the profiles before each test and takes them down
 * after it. Access is tested by switching from Ina, who owns the class, to Tom. The last test
 * needs no store and feeds odd documents straight to the parser.
 */
#include "support/test_main.h"
#include "instructor_cloud_fixture.h"

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/services/instructor_test_store.h"

using namespace cloudtest;

// The class store on every backend the build runs it on (see instructor_cloud_fixture.h).
class TestInstructorClasses : public QObject, InstructorCloudFixture {
    Q_OBJECT

    InstructorClass stored(const QString &id)
    {
        // Parses the raw document with the same fromDoc() the program uses. The raw read does not
        // go by the signed-in user, so it also works while Tom is signed in. The class must exist,
        // as the result is dereferenced unchecked.
        return InstructorClass::fromDoc(DocSnapshot{QStringLiteral("instructor_classes/") + id, id, true,
                                                    *m_client->raw(QStringLiteral("instructor_classes/") + id)});
    }

private Q_SLOTS:
    void init() { setUpCloud(); }
    void cleanup() { tearDownCloud(); }

    void createListAndWatch()
    {
        QVERIFY(run(CloudAuth::instance().signOut()).ok());
        // Without a user, creating fails, but listing and watching give an empty list instead of
        // an error.
        QCOMPARE(run(InstructorClassStore::create("x")).error->message(), QStringLiteral("not signed in"));
        QVERIFY(run(InstructorClassStore::listMine()).value->isEmpty());
        bool signedOutEmpty = false;
        // The flag turns true only if the callback really runs with an empty list, so a watch that
        // stays silent would fail the test.
        auto signedOut = InstructorClassStore::watchMine([&](const QList<InstructorClass> &l) { signedOutEmpty = l.isEmpty(); });
        QVERIFY(spinUntil([&] { return signedOutEmpty; }));

        signInAs("Ina");
        QCOMPARE(run(InstructorClassStore::create("   ")).error->message(), QStringLiteral("empty name"));
        const InstructorClass fiae = *run(InstructorClassStore::create(" FIAE 26 ")).value;
        QCOMPARE(fiae.name, QStringLiteral("FIAE 26"));
        QVERIFY(fiae.memberUids.isEmpty() && fiae.memberLabels.isEmpty());
        // The owner is stored as instructorUid, which is taken from the signed-in user and not
        // from an argument.
        QCOMPARE(valueOf(*m_client->raw("instructor_classes/" + fiae.id), "instructorUid").toString(), m_uids.value("Ina"));

        QList<QList<InstructorClass>> live;
        auto sub = InstructorClassStore::watchMine([&](const QList<InstructorClass> &l) { live.append(l); });
        // Wait for the list with one class before adding the second; only then does the next wait
        // prove that the watch reports a change.
        QVERIFY(spinUntil([&] { return !live.isEmpty() && live.last().size() == 1; }));
        // The name is in lower case on purpose: in plain character order "FIAE 26" would come
        // before "bwl", as capitals sort before small letters.
        const InstructorClass bwl = *run(InstructorClassStore::create("bwl")).value;
        QVERIFY(spinUntil([&] { return live.last().size() == 2; }));
        QCOMPARE(live.last().first().id, bwl.id);  // case is ignored when sorting
        const QList<InstructorClass> once = *run(InstructorClassStore::listMine()).value;
        QCOMPARE(once.size(), 2);
        QCOMPARE(once.first().id, bwl.id);

        // Another instructor sees none of them.
        sub.reset();
        // The watch is dropped before the user changes, so no list of Ina's arrives during Tom's
        // part.
        signInAs("Tom");
        QVERIFY(run(InstructorClassStore::listMine()).value->isEmpty());
    }

    void members()
    {
        signInAs("Ina");
        const QString id = run(InstructorClassStore::create("FIAE 26")).value->id;
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        // The list {A, "", B, A} becomes {A, B}: the empty entry and the repeat are dropped and
        // the order stays. The label of C is dropped because C is not in the list, and " Anna " is
        // trimmed.
        QVERIFY(run(InstructorClassStore::setMembers(id, {{a, " Anna "}, {"C", "Gone"}}, {a, "", b, a})).ok());
        QCOMPARE(stored(id).memberUids, (QStringList{a, b}));
        QCOMPARE(stored(id).memberLabels, (QHash<QString, QString>{{a, "Anna"}}));

        QVERIFY(run(InstructorClassStore::addMember(id, "Other", a)).ok());  // a member keeps his label
        QCOMPARE(stored(id).memberLabels.value(a), QStringLiteral("Anna"));
        QVERIFY(run(InstructorClassStore::addMember(id, "  Dora (Dora#0001) ", "D")).ok());
        // A blank label still adds the member, only without a label entry.
        QVERIFY(run(InstructorClassStore::addMember(id, " ", "E")).ok());
        QVERIFY(run(InstructorClassStore::setMemberLabel(id, "  ", a)).ok());  // label gone, member stays
        QVERIFY(run(InstructorClassStore::setMemberLabel(id, " Neu ", "F")).ok());  // a label makes a member
        QVERIFY(run(InstructorClassStore::removeMember(id, b)).ok());
        QVERIFY(run(InstructorClassStore::removeMember(id, "D")).ok());  // and his label with him
        // A and B came from setMembers, then D, E and F were added in turn; removing B and D
        // leaves A, E and F in that order.
        QCOMPARE(stored(id).memberUids, (QStringList{a, "E", "F"}));
        QCOMPARE(stored(id).memberLabels, (QHash<QString, QString>{{"F", "Neu"}}));

        // On a class that does not exist, adding and labelling report "class missing", removing
        // succeeds because there is nothing left to do, and setMembers passes on NotFound.
        QCOMPARE(run(InstructorClassStore::addMember("gone", "x", a)).error->message(), QStringLiteral("class missing"));
        QCOMPARE(run(InstructorClassStore::setMemberLabel("gone", "x", a)).error->message(), QStringLiteral("class missing"));
        QVERIFY(run(InstructorClassStore::removeMember("gone", a)).ok());
        QCOMPARE(run(InstructorClassStore::setMembers("gone", {}, {a})).code(), CloudError::Code::NotFound);
    }

    // Renaming reaches the instructor's own exams of the class only; deleting reaches none.
    void renameAndDelete()
    {
        signInAs("Ina");
        const InstructorClass fiae = *run(InstructorClassStore::create("FIAE 26")).value;
        QCOMPARE(run(InstructorClassStore::rename(fiae.id, "  ")).error->message(), QStringLiteral("empty name"));
        InstructorTestStore::NewTest args;
        args.scheduledAt = QDateTime::currentDateTime();
        args.classId = fiae.id;
        args.className = fiae.name;
        const QString mine = run(InstructorTestStore::createTest(args)).value->testId;
        const QString tom = m_uids.value("Tom");
        // Tom's exam carries the same class id, so only the instructorUid tells it apart from
        // Ina's when the class is renamed.
        m_client->seed("instructor_tests/foreign", {{"instructorUid", tom}, {"classId", fiae.id}, {"className", "FIAE 26"}});
        QVERIFY(run(InstructorClassStore::rename(fiae.id, " FIAE 27 ")).ok());
        QCOMPARE(stored(fiae.id).name, QStringLiteral("FIAE 27"));
        QCOMPARE(valueOf(*m_client->raw("instructor_tests/" + mine), "className").toString(), QStringLiteral("FIAE 27"));
        QCOMPARE(valueOf(*m_client->raw("instructor_tests/foreign"), "className").toString(), QStringLiteral("FIAE 26"));

        QVERIFY(run(InstructorClassStore::remove(fiae.id)).ok());
        QVERIFY(!m_client->raw("instructor_classes/" + fiae.id));
        // The exam keeps the last class name and the id of the deleted class, so code that reads
        // exams must expect a classId without a class behind it.
        QCOMPARE(valueOf(*m_client->raw("instructor_tests/" + mine), "className").toString(), QStringLiteral("FIAE 27"));
        QCOMPARE(valueOf(*m_client->raw("instructor_tests/" + mine), "classId").toString(), fiae.id);
    }

    // Only the owner reads or changes a class, whatever the operation.
    void onlyTheOwner()
    {
        signInAs("Ina");
        const QString id = run(InstructorClassStore::create("FIAE 26")).value->id;
        // Sam is made a member so that the final check can show that his entry survived all of
        // Tom's attempts.
        QVERIFY(run(InstructorClassStore::addMember(id, "Sam", m_uids.value("Sam"))).ok());
        signInAs("Tom");
        const QString tom = m_uids.value("Tom");
        // Each attempt must end with PermissionDenied, the direct read as well as the changes
        // through the class store.
        QCOMPARE(run(CloudStore::instance().get("instructor_classes/" + id)).code(), CloudError::Code::PermissionDenied);
        QCOMPARE(run(InstructorClassStore::addMember(id, "me", tom)).code(), CloudError::Code::PermissionDenied);
        QCOMPARE(run(InstructorClassStore::setMembers(id, {}, {tom})).code(), CloudError::Code::PermissionDenied);
        QCOMPARE(run(InstructorClassStore::rename(id, "Mine")).code(), CloudError::Code::PermissionDenied);
        QCOMPARE(run(InstructorClassStore::remove(id)).code(), CloudError::Code::PermissionDenied);
        // Nor can he plant a class in Ina's name.
        QCOMPARE(run(CloudStore::instance().set("instructor_classes/planted", {{"instructorUid", m_uids.value("Ina")}, {"name", "x"}}))
                     .code(),
                 CloudError::Code::PermissionDenied);
        const InstructorClass kept = stored(id);
        QCOMPARE(kept.name, QStringLiteral("FIAE 26"));
        QCOMPARE(kept.memberUids, QStringList{m_uids.value("Sam")});
    }

    void reading()
    {
        // Covers several repairs at once: there is no name, so "Klasse" is used; the empty uid is
        // skipped; the number 7 is read as "7"; the blank label of "a" is dropped and " Sieben "
        // is trimmed.
        DocSnapshot doc{"instructor_classes/c", "c", true,
                        Map{{"memberUids", Array{Value("a"), Value(""), Value(7)}},
                            {"memberLabels", Map{{"a", Value("  ")}, {"7", Value(" Sieben ")}}}}};
        const InstructorClass c = InstructorClass::fromDoc(doc);
        QCOMPARE(c.name, QStringLiteral("Klasse"));
        QCOMPARE(c.memberUids, (QStringList{"a", "7"}));
        QCOMPARE(c.memberLabels, (QHash<QString, QString>{{"7", "Sieben"}}));
        // Labels of the wrong type are ignored, since a class can do without them.
        doc.data["memberLabels"] = "not a map";
        QVERIFY(InstructorClass::fromDoc(doc).memberLabels.isEmpty());
        // A member list of the wrong type throws instead, so a damaged class is not taken for one
        // without members.
        doc.data["memberUids"] = "a";
        QVERIFY_THROWS_EXCEPTION(InstructorReadError, InstructorClass::fromDoc(doc));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorClasses)
#include "tst_instructor_classes.moc"
