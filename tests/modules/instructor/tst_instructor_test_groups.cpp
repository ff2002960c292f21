/*
 * Checks how exams are grouped by class and how the average text of a group is worked out. Groups
 * follow the order of the class list, then come classes that exams still name but the list lacks,
 * and last the exams without a class. The helpers build exams around the fixed day kToday, so the
 * order by time is the same on every run.
 */
#include "support/test_main.h"

#include "modules/instructor/services/instructor_test_groups.h"

#include <QTest>

namespace {
const QDateTime kToday = QDateTime(QDate(2026, 12, 16), QTime(9, 0));

InstructorTest exam(const QString &id, std::optional<QString> classId, int daysAgo = 0)
{
    InstructorTest t;
    t.testId = id;
    t.classId = std::move(classId);
    t.createdAt = kToday.addDays(-daysAgo);
    return t;
}
// Percent and grade are optional independently, so a row can choose the way to the average:
// through the percent where there is one, otherwise from the grades.
InstructorTest scored(std::optional<double> percent, std::optional<int> grade, int submitted, bool single = false)
{
    InstructorTest t = exam(QStringLiteral("t"), std::nullopt);
    t.resultAvgPercent = percent;
    t.resultAvgGrade = grade;
    t.resultSubmittedCount = submitted;
    t.singleTask = single;
    return t;
}
QStringList ids(const InstructorClassTestGroup &g)
{
    QStringList out;
    for (const InstructorTest &t : g.tests)
        out << t.testId;
    return out;
}
} // namespace

class TestInstructorTestGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsKnownThenVanishedThenWithoutClass()
    {
        InstructorTest gone = exam(QStringLiteral("g1"), QStringLiteral("old"));
        gone.className = QStringLiteral(" FI 22 ");
        InstructorTest goneNameless = exam(QStringLiteral("g2"), QStringLiteral("older"));
        InstructorTest later = exam(QStringLiteral("b-new"), QStringLiteral("b"), 3);
        later.scheduledAt = kToday.addDays(7);  // next week stands above one created today
        const QList<InstructorTest> tests{exam(QStringLiteral("none"), std::nullopt), gone,
                                          exam(QStringLiteral("blank"), QStringLiteral("   ")),
                                          exam(QStringLiteral("b-today"), QStringLiteral("b")), goneNameless,
                                          exam(QStringLiteral("a1"), QStringLiteral("a")), later};
        const QList<QPair<QString, QString>> classes{{QStringLiteral("a"), QStringLiteral("Alpha")},
                                                     {QStringLiteral("b"), QStringLiteral("Beta")},
                                                     {QStringLiteral("c"), QStringLiteral("Empty")}};
        const auto groups = groupInstructorTestsByClass(tests, classes, QStringLiteral("Ohne Klasse"));
        QCOMPARE(groups.size(), 5);
        QStringList titles;
        for (const auto &g : groups)
            titles << g.title;
        // Class c has no exam and gets no group. FI 22 loses its outer blanks. g2 has a class id
        // but no class name, so it takes the fallback title and still stays apart from the exams
        // without a class.
        QCOMPARE(titles, (QStringList{"Alpha", "Beta", "FI 22", "Ohne Klasse", "Ohne Klasse"}));
        QCOMPARE(ids(groups[1]), (QStringList{"b-new", "b-today"}));
        // A class id made of blanks counts as no class. Both exams have the same time and keep the
        // order of the input.
        QCOMPARE(ids(groups[4]), (QStringList{"none", "blank"}));
        // Titles can repeat, so the empty key, not the title, identifies the group without a
        // class.
        QVERIFY(groups[4].key.isEmpty());
    }

    void averages_data()
    {
        QTest::addColumn<QList<InstructorTest>>("tests");
        QTest::addColumn<QString>("expected");
        // (50 * 4 + 100 * 1) / 5 = 60 percent, which is grade 4. The grades weighted the same way
        // would give (4 * 4 + 1 * 1) / 5 = 3.4, so the percent takes precedence.
        QTest::newRow("weighted percent") << QList<InstructorTest>{scored(50, 4, 4), scored(100, 1, 1)} << "4";
        QTest::newRow("percent without count counts once") << QList<InstructorTest>{scored(95, std::nullopt, 0)} << "1";
        QTest::newRow("grades, not whole") << QList<InstructorTest>{scored(std::nullopt, 2, 1), scored(std::nullopt, 3, 1)} << "2.5";
        QTest::newRow("grades, whole") << QList<InstructorTest>{scored(std::nullopt, 2, 1), scored(std::nullopt, 2, 0)} << "2";
        QTest::newRow("single tasks only") << QList<InstructorTest>{scored(80, 3, 2, true)} << "";
        QTest::newRow("nothing scored") << QList<InstructorTest>{scored(std::nullopt, std::nullopt, 0)} << "";
    }
    void averages()
    {
        QFETCH(QList<InstructorTest>, tests);
        QFETCH(QString, expected);
        QCOMPARE(instructorGroupAverageText(tests), expected);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorTestGroups)
#include "tst_instructor_test_groups.moc"
