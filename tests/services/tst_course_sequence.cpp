/*
 * Checks which chapters and tasks of a course are open for a given set of completed task ids. An
 * entry opens when it is the first, when the one before it is complete or when it has progress of
 * its own. The two tables differ outside the range: a negative position is open for a chapter but
 * closed for a task.
 */
#include "support/test_main.h"
#include "services/course_sequence.h"

#include <QTest>

using Chapters = QList<QStringList>;
using Done = QSet<QString>;
Q_DECLARE_METATYPE(Done)

class TestCourseSequence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chapters_data()
    {
        QTest::addColumn<Chapters>("chapters");
        QTest::addColumn<int>("position");
        QTest::addColumn<Done>("done");
        QTest::addColumn<bool>("open");
        const Chapters course{{"a1", "a2"}, {"b1"}, {"c1"}};
        QTest::newRow("first is always open") << course << 0 << Done{} << true;
        QTest::newRow("negative position is open") << course << -1 << Done{} << true;
        QTest::newRow("beyond the end is closed") << course << 3 << Done{"a1", "a2", "b1", "c1"} << false;
        // The previous chapter needs all of its tasks: a1 is done, a2 is not.
        QTest::newRow("previous incomplete") << course << 1 << Done{"a1"} << false;
        QTest::newRow("previous complete") << course << 1 << Done{"a1", "a2"} << true;
        // Chapter 2 stays open because c1 is done, although b1 before it is not.
        QTest::newRow("own progress keeps it open") << course << 2 << Done{"c1"} << true;
        const Chapters emptyFirst{{}, {"b1"}};
        QTest::newRow("empty first chapter is open") << emptyFirst << 0 << Done{} << true;
        // An empty chapter does not count as complete, so the one after it stays closed until a
        // task of its own is done, as in the next row.
        QTest::newRow("after an empty chapter closed") << emptyFirst << 1 << Done{} << false;
        QTest::newRow("after an empty chapter, own task done") << emptyFirst << 1 << Done{"b1"} << true;
    }
    void chapters()
    {
        QFETCH(Chapters, chapters);
        QFETCH(int, position);
        QFETCH(Done, done);
        QFETCH(bool, open);
        QCOMPARE(CourseSequence::isChapterOpen(chapters, position, done), open);
    }

    void tasks_data()
    {
        QTest::addColumn<Done>("done");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("open");
        QTest::newRow("first task") << Done{} << 0 << true;
        // Only the direct predecessor counts: t2 opens position 2 although t1 is missing, while t1
        // alone does not.
        QTest::newRow("third after the second") << Done{"t2"} << 2 << true;
        QTest::newRow("third after only the first") << Done{"t1"} << 2 << false;
        QTest::newRow("completed regardless of predecessor") << Done{"t3"} << 2 << true;
        QTest::newRow("negative") << Done{"t1"} << -1 << false;
        QTest::newRow("beyond the end") << Done{"t1", "t2", "t3"} << 3 << false;
    }
    void tasks()
    {
        QFETCH(Done, done);
        QFETCH(int, position);
        QFETCH(bool, open);
        QCOMPARE(CourseSequence::isTaskOpen(done, {"t1", "t2", "t3"}, position), open);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestCourseSequence)
#include "tst_course_sequence.moc"
