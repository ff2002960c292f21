/*
 * Checks how exercise results become a study state for the four exam parts. topicScore() maps a
 * topic key to a value from 0 to 1, read from exercise points or from solved task ids,
 * statusForScore() names the range it falls in, and compute() does both for a whole topic list and
 * adds the weighted overall value. todayTopics() picks up to three topics from the statuses, and
 * the navigator turns a topic key into a screen with its properties. The calculations take results
 * and catalogues as arguments, so the tests fill small local structures and depend on no order
 * between them.
 */
#include "support/test_main.h"

#include "modules/exam_sim/models/exam_prep_catalog.h"
#include "modules/exam_sim/services/exam_prep_navigator.h"
#include "modules/exam_sim/services/exam_prep_progress.h"

#include <QTest>

using namespace ExamPrepProgress;

namespace {

// Reduces topics to their keys in list order, so that a failed comparison of a todayTopics()
// result shows readable names.
QStringList keysOf(const QList<ExamPrepTopic> &topics)
{
    QStringList keys;
    for (const ExamPrepTopic &t : topics)
        keys << t.key;
    return keys;
}

// Numbers run from 1 to count inclusive: ids("sql_", 4) gives sql_1 to sql_4, which is why sql_9
// lies outside the catalogue below. A count of 0 gives an empty list.
QStringList ids(const char *prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QString::fromLatin1(prefix) + QString::number(i);
    return out;
}

// Four tasks per course; two FiSi and two AE programming tasks; two desk checks.
Catalogues smallCatalogues()
{
    Catalogues c;
    c.sql = ids("sql_", 4);
    c.git = ids("git_", 4);
    c.linux = ids("linux_", 4);
    c.cmd = ids("cmd_", 4);
    c.programmingAe = ids("ae_", 2);
    c.programmingFisi = ids("fisi_", 2);
    c.deskChecks = ids("desk_", 2);
    return c;
}

} // namespace

// The topic lists of the four exam parts, the topic scores and statuses, the weighted overall
// value, today's topics and where each topic is practised.
class TestExamPrepProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogueLists()
    {
        const QList<ExamPrepTopic> ae = ExamPrepCatalog::topicsFor(ExamPrepId::teil2Ae, QStringLiteral("en"));
        QCOMPARE(ae.size(), 14);
        // Index 0 and index 8 pin the order of the list as well as its texts; todayTopics() breaks
        // ties by that order.
        QCOMPARE(ae[0], (ExamPrepTopic{QStringLiteral("prog_ae"), QStringLiteral("Programming (AE)"), ExamTopicFocus::primary}));
        QCOMPARE(ae[8], (ExamPrepTopic{QStringLiteral("diagram_sequence"), QStringLiteral("Sequence diagram exercise"),
                                       ExamTopicFocus::secondary}));

        // Together with the 14 entries above, the lists hold 14 + 25 + 26 + 15 = 80 entries, while
        // allKeys() has 40: exam parts share topics, and a shared key counts once there.
        QCOMPARE(ExamPrepCatalog::topicsFor(ExamPrepId::teil1, {}).size(), 25);
        QCOMPARE(ExamPrepCatalog::topicsFor(ExamPrepId::teil2Fisi, {}).size(), 26);
        QCOMPARE(ExamPrepCatalog::topicsFor(ExamPrepId::teil2Fidp, {}).size(), 15);

        // The only rare topic is logic, in FiSi (25th) and FiDP (last); part 1 and AE have none.
        const auto rare = [](ExamPrepId id) {
            QStringList out;
            const QList<ExamPrepTopic> topics = ExamPrepCatalog::topicsFor(id, {});
            for (int i = 0; i < topics.size(); ++i) {
                // Positions are reported counted from 1, so logik@25 is the topic at index 24.
                if (topics[i].focus == ExamTopicFocus::rare)
                    out << topics[i].key + u'@' + QString::number(i + 1);
            }
            return out;
        };
        QCOMPARE(rare(ExamPrepId::teil2Fisi), QStringList{QStringLiteral("logik@25")});
        QCOMPARE(rare(ExamPrepId::teil2Fidp), QStringList{QStringLiteral("logik@15")});
        QVERIFY(rare(ExamPrepId::teil1).isEmpty());
        QVERIFY(rare(ExamPrepId::teil2Ae).isEmpty());

        // One title per key in every list, while the focus is the list's own.
        const auto backup = [](ExamPrepId id) {
            for (const ExamPrepTopic &t : ExamPrepCatalog::topicsFor(id, QStringLiteral("de"))) {
                if (t.key == u"backup")
                    return t;
            }
            // Reached when the list lacks the key; the empty topic then has no title that could
            // match an expected one.
            return ExamPrepTopic{};
        };
        QCOMPARE(backup(ExamPrepId::teil1), (ExamPrepTopic{QStringLiteral("backup"), QStringLiteral("Backup-Speicher"), ExamTopicFocus::primary}));
        QCOMPARE(backup(ExamPrepId::teil2Fisi).focus, ExamTopicFocus::secondary);
        QCOMPARE(backup(ExamPrepId::teil2Fidp).title, QStringLiteral("Backup-Speicher"));
        QCOMPARE(ExamPrepCatalog::topicsFor(ExamPrepId::teil2Fidp, QStringLiteral("es"))[2].title,
                 QStringLiteral("EPC (cadena de procesos)"));

        // Every key has a title: none falls back to an empty text.
        QCOMPARE(ExamPrepCatalog::allKeys().size(), 40);
        for (ExamPrepId id : ExamPrepIdX::kAll) {
            for (const ExamPrepTopic &t : ExamPrepCatalog::topicsFor(id, QStringLiteral("es")))
                QVERIFY2(!t.title.isEmpty(), qPrintable(t.key));
        }
    }

    // The score is points / 40, held between 0 and 1: 10 / 40 = 0.25, while 100 / 40 = 2.5 becomes
    // 1. A range includes its lower bound: practice starts at exactly 0.25 and strong at exactly
    // 0.7. Anything above 0 and below 0.25 is weak, which leaves newTasks for a score of 0.
    void thresholds_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("score");
        QTest::addColumn<ExamPrepStatus>("status");
        QTest::newRow("nothing") << 0.0 << 0.0 << ExamPrepStatus::newTasks;
        QTest::newRow("negative score") << -3.0 << 0.0 << ExamPrepStatus::newTasks;
        QTest::newRow("a little") << 0.5 << 0.0125 << ExamPrepStatus::weak;
        QTest::newRow("9.6") << 9.6 << 0.24 << ExamPrepStatus::weak;
        QTest::newRow("10: exactly a quarter") << 10.0 << 0.25 << ExamPrepStatus::practice;
        QTest::newRow("27.9") << 27.9 << 0.6975 << ExamPrepStatus::practice;
        QTest::newRow("28: exactly 0.7") << 28.0 << 0.7 << ExamPrepStatus::strong;
        QTest::newRow("100 is capped") << 100.0 << 1.0 << ExamPrepStatus::strong;
    }
    void thresholds()
    {
        QFETCH(double, points);
        QFETCH(double, score);
        QFETCH(ExamPrepStatus, status);
        Results r;
        r.scores.insert(ExerciseScoreKind::subnettingV4, points);
        const double got = topicScore(QStringLiteral("subnetting_v4"), r, {});
        // An absolute tolerance allows for rounding in the division and also works where the
        // expected score is 0.
        QVERIFY2(qAbs(got - score) < 1e-12, qPrintable(QString::number(got)));
        QCOMPARE(statusForScore(got), status);
        // The same topic goes through compute() as a list of one, so a status rule there that
        // differed from statusForScore() would show up.
        QCOMPARE(compute({{QStringLiteral("subnetting_v4"), {}, ExamTopicFocus::primary}}, r, {}).topics[0].status, status);
    }

    void scoresBySource()
    {
        const Catalogues c = smallCatalogues();
        Results r;
        // One topology score feeds two topics: 20 / 40 = 0.5 for both netzwerk_builder and
        // topology.
        r.scores.insert(ExerciseScoreKind::topology, 20);
        r.scores.insert(ExerciseScoreKind::pcBuilder, 40);
        r.scores.insert(ExerciseScoreKind::logic, 4);
        r.scores.insert(ExerciseScoreKind::networkFault, 12);
        // Half the SQL course; identifiers outside the catalogue do not count.
        r.sql = {QStringLiteral("sql_1"), QStringLiteral("sql_3"), QStringLiteral("other"), QStringLiteral("sql_9")};
        // A desk check counts for desk checks only; one AE task of two.
        r.programming = {QStringLiteral("desk_1"), QStringLiteral("ae_2")};
        r.git = {QStringLiteral("git_1")};

        // Captures r and c by reference, so a call reads the results as they stand at that moment.
        const auto score = [&](const char *key) { return topicScore(QString::fromLatin1(key), r, c); };
        QCOMPARE(score("netzwerk_builder"), 0.5);
        QCOMPARE(score("topology"), 0.5);
        QCOMPARE(score("it_systeme"), 1.0);
        QCOMPARE(score("logik"), 0.1);
        QCOMPARE(score("network_fault"), 0.3);
        // Task topics divide by the length of their catalogue instead of by 40: sql_1 and sql_3
        // are two of four, so 0.5.
        QCOMPARE(score("sql"), 0.5);
        QCOMPARE(score("git"), 0.25);
        QCOMPARE(score("desk_check"), 0.5);
        QCOMPARE(score("prog_ae"), 0.5);
        // Neither desk_1 nor ae_2 is in the FiSi catalogue. All solved programming ids share one
        // list, and the catalogues decide which topic an id belongs to.
        QCOMPARE(score("prog_fisi"), 0.0);
        QCOMPARE(score("linux"), 0.0);
        // No measured source: always 0, whatever else is achieved.
        QCOMPARE(score("handlungsschritt"), 0.0);
        QCOMPARE(score("diagram_class"), 0.0);

        // An identifier that names both a desk check and a programming task counts for both.
        Catalogues shared = c;
        shared.programmingFisi << QStringLiteral("desk_2");
        r.programming << QStringLiteral("desk_2");
        // The FiSi list has grown to three tasks with only desk_2 solved, hence 1/3. desk_1 and
        // desk_2 together complete the two desk checks.
        QCOMPARE(topicScore(QStringLiteral("prog_fisi"), r, shared), 1.0 / 3.0);
        QCOMPARE(topicScore(QStringLiteral("desk_check"), r, shared), 1.0);

        // Empty lists give 0, not a division by zero.
        QCOMPARE(topicScore(QStringLiteral("sql"), r, {}), 0.0);
    }

    // Without FiSi programming tasks, ten distinct console tasks (Linux and CMD together) are full.
    void fisiProgrammingFallsBackToTheConsoles()
    {
        Catalogues c = smallCatalogues();
        // The empty list is what switches prog_fisi to the console count; with fisi_1 and fisi_2
        // still in it, the results below would score 0.
        c.programmingFisi.clear();
        Results r;
        // These names are in neither console catalogue and count all the same, unlike foreign ids
        // in the SQL course. The name found in both lists counts once: a, b, c and same give 4 /
        // 10 = 0.4.
        r.linux = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("same")};
        r.cmd = {QStringLiteral("c"), QStringLiteral("same")};
        QCOMPARE(topicScore(QStringLiteral("prog_fisi"), r, c), 0.4);
        for (int i = 0; i < 20; ++i)
            r.cmd << QString::number(i);
        // The names 0 to 19 bring the distinct tasks to 24, so 24 / 10 has to be capped at 1.
        QCOMPARE(topicScore(QStringLiteral("prog_fisi"), r, c), 1.0);
    }

    // A topic's score is multiplied by the weight of its focus (primary 2, secondary 1, rare 0.5),
    // and the sum is divided by the weights of all topics in the list, solved or not.
    void overall()
    {
        const QList<ExamPrepTopic> fidp = ExamPrepCatalog::topicsFor(ExamPrepId::teil2Fidp, QStringLiteral("de"));
        const ExamPrepProgressSnapshot none = compute(fidp, {}, smallCatalogues());
        QCOMPARE(none.overall, 0.0);
        // Topics without any result stay in the snapshot, in list order, as not started.
        QCOMPARE(none.topics.size(), 15);
        for (const auto &entry : none.topics)
            QCOMPARE(entry.status, ExamPrepStatus::newTasks);
        QCOMPARE(none.topics.first().key, QStringLiteral("sql"));

        // Only SQL (primary) complete: weights 10 x 2 + 4 x 1 + 1 x 0.5.
        Results r;
        r.sql = {QStringLiteral("sql_1"), QStringLiteral("sql_2"), QStringLiteral("sql_3"), QStringLiteral("sql_4")};
        const ExamPrepProgressSnapshot sql = compute(fidp, r, smallCatalogues());
        // The score 1.0 times weight 2, divided by 20 + 4 + 0.5 = 24.5, is about 0.08.
        QCOMPARE(sql.overall, 2.0 / 24.5);
        QCOMPARE(sql.statusOf(QStringLiteral("sql")), std::optional(ExamPrepStatus::strong));
        // The FiDP list has no git topic; nullopt keeps that apart from a topic that is listed but
        // not started.
        QCOMPARE(sql.statusOf(QStringLiteral("git")), std::nullopt);
        // An empty list has a weight sum of 0 and must give 0 rather than the result of a division
        // by zero.
        QCOMPARE(compute({}, r, smallCatalogues()).overall, 0.0);
    }

    void labels()
    {
        QCOMPARE(statusLabel(QStringLiteral("de"), ExamPrepStatus::newTasks), QStringLiteral("noch nicht gestartet"));
        QCOMPARE(statusLabel(QStringLiteral("en"), ExamPrepStatus::weak), QStringLiteral("weak spot"));
        QCOMPARE(statusLabel(QStringLiteral("es"), ExamPrepStatus::practice), QStringLiteral("seguir practicando"));
        // A language without its own texts gets the German label.
        QCOMPARE(statusLabel(QStringLiteral("fr"), ExamPrepStatus::strong), QStringLiteral("sicher"));
    }

    // Topics are ranked by status (weak, not started, practice, strong), then by focus (primary,
    // secondary, rare), then by their position in the list, and the first three are taken. A key
    // missing from the status map counts as not started.
    void todayTopics_data()
    {
        using Statuses = QMap<QString, ExamPrepStatus>;
        QTest::addColumn<ExamPrepId>("part");
        QTest::addColumn<Statuses>("statuses");
        QTest::addColumn<QStringList>("today");
        QTest::newRow("nothing solved: the first three primary")
            << ExamPrepId::teil1 << Statuses{}
            << QStringList{"handlungsschritt", "subnetting_v4", "subnetting_v6"};
        // Both weak topics come first, firewall as the primary one before dns. The third place
        // goes to the first primary topic that is not started.
        QTest::newRow("weak first, primary before secondary")
            << ExamPrepId::teil1
            << Statuses{{"dns", ExamPrepStatus::weak}, {"firewall", ExamPrepStatus::weak}}
            << QStringList{"firewall", "dns", "handlungsschritt"};
        // FiSi lists backup (secondary) before chmod (primary): the focus decides, not the list.
        QTest::newRow("within a status primary comes first")
            << ExamPrepId::teil2Fisi
            << Statuses{{"backup", ExamPrepStatus::weak}, {"chmod", ExamPrepStatus::weak}, {"logik", ExamPrepStatus::weak},
                        {"download_time", ExamPrepStatus::weak}}
            << QStringList{"chmod", "backup", "download_time"};
        // The AE list begins with prog_ae, git and sql. The first two drop behind the topics not
        // started, so the choice begins at sql.
        QTest::newRow("practice after not started")
            << ExamPrepId::teil2Ae
            << Statuses{{"prog_ae", ExamPrepStatus::practice}, {"git", ExamPrepStatus::strong}}
            << QStringList{"sql", "diagram_class", "diagram_use_case"};
    }
    void todayTopics()
    {
        QFETCH(ExamPrepId, part);
        using Statuses = QMap<QString, ExamPrepStatus>;
        // The alias keeps the comma of the map type out of the macro arguments, where it would
        // split one argument into two. The type has to match the one given to addColumn().
        QFETCH(Statuses, statuses);
        QFETCH(QStringList, today);
        QCOMPARE(keysOf(ExamPrepProgress::todayTopics(ExamPrepCatalog::topicsFor(part, {}), statuses)), today);
    }

    // Strong topics come only when fewer than three others exist; short and empty lists.
    void todayTopicsOfShortLists()
    {
        const QList<ExamPrepTopic> three = ExamPrepCatalog::topicsFor(ExamPrepId::teil2Ae, {}).mid(0, 3);
        const QMap<QString, ExamPrepStatus> strongButOne = {{"prog_ae", ExamPrepStatus::strong},
                                                            {"git", ExamPrepStatus::practice},
                                                            {"sql", ExamPrepStatus::strong}};
        // git is in practice and leads; the two strong topics only fill the remaining places, in
        // list order.
        QCOMPARE(keysOf(ExamPrepProgress::todayTopics(three, strongButOne)), (QStringList{"git", "prog_ae", "sql"}));
        QCOMPARE(keysOf(ExamPrepProgress::todayTopics(three.mid(0, 2), {})), (QStringList{"prog_ae", "git"}));
        // The statuses name three topics, but the list alone decides what can be chosen.
        QVERIFY(ExamPrepProgress::todayTopics({}, strongButOne).isEmpty());
    }

    // Every topic of every list has a screen to open; the diagram kinds go through their
    // difficulty choice.
    void everyTopicHasATarget()
    {
        for (const QString &key : ExamPrepCatalog::allKeys()) {
            const std::optional<ExamPrepNavigator::Target> target = ExamPrepNavigator::targetFor(key);
            // The pointer-like test comes first because reading the screen of an empty optional is
            // undefined.
            QVERIFY2(target && !target->screen.isEmpty(), qPrintable(key));
            if (key.startsWith(u"diagram_")) {
                QCOMPARE(target->screen, QStringLiteral("DiagramDifficultyScreen"));
                QVERIFY2(!target->properties.value(QStringLiteral("kind")).toString().isEmpty(), qPrintable(key));
            } else {
                QVERIFY2(target->screen != u"DiagramDifficultyScreen", qPrintable(key));
            }
        }
        // The property value is spelled differently from the key: diagram_use_case opens with the
        // kind useCase, so the key cannot simply be cut after its prefix.
        QCOMPARE(ExamPrepNavigator::targetFor(QStringLiteral("diagram_use_case"))->properties.value(QStringLiteral("kind")),
                 QVariant(QStringLiteral("useCase")));
        QCOMPARE(ExamPrepNavigator::targetFor(QStringLiteral("subnetting_v6"))->properties.value(QStringLiteral("ipVersion")),
                 QVariant(QStringLiteral("v6")));
        QVERIFY(!ExamPrepNavigator::targetFor(QStringLiteral("unknown")));
    }
};

// The .moc include has to follow because the Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
VELTARO_TEST_GUILESS_MAIN(TestExamPrepProgress)
#include "tst_exam_prep_progress.moc"
