/*
 * Recomputes the answers of the desk-check catalogue in plain C++ and holds the stored tasks
 * against them, then tests how typed answers are normalised, scored, restored and collected.
 * traces() supplies one record per task id, and the catalogue test compares it with the stored
 * items and table rows. The other tests mostly work on a small task from tableTask(), whose sizes
 * are easy to count by hand. Stored answers enter as JSON through a review context, and exam
 * answers leave as JSON text, so parseAnswer() serves both directions.
 */
#include "support/test_main.h"
#include "modules/programming/models/desk_check.h"
#include "modules/programming/models/task_answer_state.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// These helpers fix the spelling of the traced answers. The catalogue test compares strings
// exactly, without normalising, so a change to "ja" or "wahr" here breaks every item that uses it.
QString yn(bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nein"); }
QString wf(bool b) { return b ? QStringLiteral("wahr") : QStringLiteral("falsch"); }
QString n(int v) { return QString::number(v); }

// What one program run yields: items follows the order of the task's questions, and table stays
// empty for a task that has no trace table.
struct Trace {
    QStringList items;
    QList<QStringList> table;
};

// The catalogue's programs run in C++ with their calls; each gives the answers to its items in
// item order (and the trace table rows), so every stored expected text is traced, not typed.
QHash<QString, Trace> traces()
{
    // Each program sits in its own block so that names such as i, summe or fehler can be reused.
    // The key must equal the catalogue id exactly, because the lookup there is a plain contains().
    QHash<QString, Trace> t;
    {
        // 68 < 75 takes the branch, so the answers are "ja" and "wahr".
        const int cpuTemp = 68;
        bool overclock = false;
        const bool branch = cpuTemp < 75;
        if (branch)
            overclock = true;
        t["desk_easy_overclock"] = {{yn(branch), wf(overclock)}, {}};
    }
    {
        const int belegt = 92;
        // The question is about the else branch, hence the negation: 92 > 90 holds, so the answers
        // are "nein" and "kritisch".
        const bool elseBranch = !(belegt > 90);
        t["desk_easy_disk"] = {{yn(elseBranch), belegt > 90 ? "kritisch" : "ok"}, {}};
    }
    {
        const int a = 14, b = 22, c = 9;
        int wert = a;
        const bool takeB = b > wert;
        if (takeB)
            wert = b;
        // The second comparison sees wert after the first update: 22 > 14 sets it to 22, then 9 >
        // 22 fails. The answers are 14, ja, nein, 22.
        const bool takeC = c > wert;
        if (takeC)
            wert = c;
        t["desk_easy_ping"] = {{n(a), yn(takeB), yn(takeC), n(wert)}, {}};
    }
    {
        const int riegel[] = {8, 16, 8, 32};
        int summe = 0, i = 0;
        QList<QStringList> rows;
        while (i < 4) {
            summe += riegel[i];
            ++i;
            // The row is taken after ++i, so the pass number counts from 1 and the last column
            // shows the already raised i. The rows are 1/8/1, 2/24/2, 3/32/3 and 4/64/4.
            rows << QStringList{n(i), n(summe), n(i)};
        }
        t["desk_easy_ping_sum"] = {{n(summe), n(summe)}, rows};
    }
    {
        const int codes[] = {1, 0, 1, 0, 1};
        int fehler = 0, i = 0, passes = 0;
        // Five passes run and i ends at 5, one past the last index. The value 1 occurs three
        // times, so the answers are 5, 5, 3.
        while (i < 5) {
            ++passes;
            if (codes[i] == 1)
                ++fehler;
            ++i;
        }
        t["desk_easy_failed_logins"] = {{n(passes), n(i), n(fehler)}, {}};
    }
    {
        const auto dienst = [](int port) {
            return port == 22 ? "SSH" : port == 80 ? "HTTP" : port == 443 ? "HTTPS" : "andere";
        };
        // Port 80 fails the first test and matches the second, giving "HTTP". Port 21 matches none
        // and falls to "andere".
        t["desk_easy_port80"] = {{yn(80 == 22), dienst(80), dienst(21)}, {}};
    }
    {
        const int cpu = 68, ram = 60, last = 95;
        bool oc = cpu < 75;
        // The value is kept here because a later rule can clear oc again. 68 < 75 sets it, 60 > 70
        // leaves it, and 95 > 90 clears it, so the answers are wahr, nein, ja, falsch.
        const bool afterCpu = oc;
        const bool ramRule = ram > 70 && oc;
        if (ramRule)
            oc = false;
        const bool lastRule = last > 90 && oc;
        if (lastRule)
            oc = false;
        t["desk_med_overclock_ram"] = {{wf(afterCpu), yn(ramRule), yn(lastRule), wf(oc)}, {}};
    }
    {
        const int cpu = 75, ram = 95, io = 88;
        bool drosseln = false, cpuBranch = false, ioBranch = false;
        QString grund = "keiner";
        // Only the first matching branch of the chain runs. 75 > 80 fails and 95 > 90 matches, so
        // io is not tested although 88 > 70 would hold. The answers are nein, nein, ram, wahr.
        if (cpu > 80) { cpuBranch = true; drosseln = true; grund = "cpu"; }
        else if (ram > 90) { drosseln = true; grund = "ram"; }
        else if (io > 70) { ioBranch = true; drosseln = true; grund = "io"; }
        t["desk_med_server_load"] = {{yn(cpuBranch), yn(ioBranch), grund, wf(drosseln)}, {}};
    }
    {
        const auto vlanName = [](int vlan, bool gast) -> QString {
            // The guest flag is tested before the number, so VLAN 10 with gast set gives "Gast"
            // and not "Lager". Number 99 matches nothing and gives "unbekannt".
            if (gast) return "Gast";
            if (vlan == 10) return "Lager";
            if (vlan == 20) return "Büro";
            if (vlan == 30) return "Server";
            return "unbekannt";
        };
        t["desk_med_vlan"] = {{yn(false), vlanName(20, false), vlanName(99, false), vlanName(10, true)}, {}};
    }
    {
        const int verlust[] = {0, 4, 0, 7, 2};
        int alarme = 0, summe = 0;
        for (int i = 0; i < 5; ++i) {
            summe += verlust[i];
            // Zero does not count as an alarm. The values 4, 7 and 2 do, so alarme is 3 and summe
            // is 13.
            if (verlust[i] > 0)
                ++alarme;
        }
        t["desk_med_alarm_table"] = {{n(summe), n(alarme), n(alarme)}, {}};
    }
    {
        int kontingent = 100, ok = 0, skipped = -1;
        const int jobs[] = {20, 45, 15, 30};
        for (int i = 0; i < 4; ++i) {
            // A job that does not fit is skipped and the loop goes on. 100 falls to 80, 35 and 20,
            // then 30 no longer fits, so skipped is 3, ok is 3 and 20 remain. With several
            // refusals skipped would hold the last index.
            if (jobs[i] <= kontingent) { kontingent -= jobs[i]; ++ok; }
            else skipped = i;
        }
        t["desk_med_backup"] = {{n(skipped), n(ok), n(kontingent)}, {}};
    }
    {
        // Carries the result together with the path that led to it, because the items ask both for
        // the priority and for which conditions were reached.
        struct Run { int prio; bool ausfall; bool premium; bool secondChecked; };
        const auto ticketPrio = [](const QString &kunde, bool ausfall, int sla) {
            Run r{3, false, false, false};
            if (ausfall) { r.ausfall = true; r.prio = 1; }
            else if (kunde == "premium" && sla < 4) { r.premium = true; r.prio = 2; }
            else { r.secondChecked = true; if (sla < 8) r.prio = 2; }
            return r;
        };
        const Run premium = ticketPrio("premium", false, 3);
        t["desk_med_ticket_priority"] = {{yn(premium.ausfall), n(premium.prio), yn(premium.secondChecked),
                                       n(ticketPrio("standard", false, 3).prio)}, {}};
    }
    {
        const int frei[] = {120, 48, 200, 32, 90};
        int minFrei = frei[0], indexMin = 0, unter50 = 0, i = 0;
        // The table opens with a row for the state before the loop, 0/120/0/0, so it has six rows
        // for five passes.
        QList<QStringList> rows{{"Start", n(i), n(minFrei), n(indexMin), n(unter50)}};
        while (i < 5) {
            if (frei[i] < 50) ++unter50;
            // The strict comparison keeps the first index among equal minima. The minimum moves
            // from 120 to 48 at index 1 and to 32 at index 3, and both values are below 50, so the
            // items are 3, 2, 32.
            if (frei[i] < minFrei) { minFrei = frei[i]; indexMin = i; }
            ++i;
            rows << QStringList{n(i), n(i), n(minFrei), n(indexMin), n(unter50)};
        }
        t["desk_hard_min_partition"] = {{n(indexMin), n(unter50), n(minFrei)}, rows};
    }
    {
        const int versuche[] = {1, 0, 1, 1, 1, 0};
        int fehler = 0, i = 0;
        bool sperre = false, lastChecked = false;
        // The lock ends the loop early. The failure count runs 1, 0, 1, 2, 3, sperre is set at i =
        // 4, and ++i still follows, so i ends at 5 and the element at index 5 is not examined.
        while (i < 6 && !sperre) {
            if (i == 5) lastChecked = true;
            if (versuche[i] == 1) { ++fehler; if (fehler >= 3) sperre = true; }
            else fehler = 0;
            ++i;
        }
        t["desk_hard_account_lock"] = {{yn(lastChecked), n(i), wf(sperre)}, {}};
    }
    {
        const int ports[] = {1, 1, 0, 1, 0, 1};
        int down = 0, inner = 0;
        QList<int> downAt;
        for (int sw = 0; sw < 2; ++sw) {
            for (int p = 0; p < 3; ++p) {
                ++inner;
                // Flattens switch and port into one index with three ports per switch: switch 1,
                // port 1 gives 1 * 3 + 1 = 4. The zeros lie at 2 and 4.
                const int idx = sw * 3 + p;
                if (ports[idx] == 0) { ++down; downAt << idx; }
            }
        }
        // value(1) is the second port found down, index 4. It yields 0 instead of failing if there
        // were fewer than two. The answers are 4, 6, 2.
        t["desk_hard_vlan_count"] = {{n(downAt.value(1)), n(inner), n(down)}, {}};
    }
    {
        const int last[] = {40, 38, 55, 52, 70, 65, 90};
        // Both extremes start from element 0, which is why the loop begins at 1. The maximum rises
        // at 55, 70 and 90, so spruenge is 3, and the minimum is 38.
        int maxLast = last[0], minLast = last[0], spruenge = 0;
        for (int i = 1; i < 7; ++i) {
            if (last[i] > maxLast) { maxLast = last[i]; ++spruenge; }
            if (last[i] < minLast) minLast = last[i];
        }
        t["desk_hard_max_load"] = {{n(minLast), n(spruenge), n(maxLast)}, {}};
    }
    {
        const int temps[] = {65, 80, 71, 60, 55, 55};
        int alarme = 0, inner = 0, first = -1;
        for (int server = 0; server < 3; ++server) {
            for (int d = 0; d < 2; ++d) {
                ++inner;
                const int idx = server * 2 + d;
                // first keeps the earliest hit because it is written only while it is still -1. 80
                // at index 1 and 71 at index 2 exceed 70, so the answers are 6, 1, 2.
                if (temps[idx] > 70) { ++alarme; if (first < 0) first = idx; }
            }
        }
        t["desk_hard_temp_loop"] = {{n(inner), n(first), n(alarme)}, {}};
    }
    {
        struct Vpn { bool remote; bool nachts; QString grund; bool zugang; };
        const auto darfVpn = [](bool intern, bool mfaOk, bool gesperrt, int stunde) {
            // remote and nachts are computed up front, whichever branch decides. Hours 7 to 19
            // inclusive count as day.
            Vpn v{!intern, stunde < 7 || stunde > 19, "ok", false};
            if (gesperrt) v.grund = "sperre";
            else if (v.remote && !mfaOk) v.grund = "mfa";
            else if (v.remote && v.nachts) v.grund = "zeit";
            else v.zugang = true;
            return v;
        };
        const Vpn call = darfVpn(false, true, false, 21);
        t["desk_hard_vpn_lock"] = {{wf(call.remote), wf(call.nachts), call.grund, wf(call.zugang),
                                    wf(darfVpn(true, false, false, 21).zugang)}, {}};
    }
    return t;
}

// Builds a task with two items and a table of four rows by three columns. The trailing 1 is the
// number of rows given from the start, and column 0 is given too, which leaves 3 rows * 2 columns
// = 6 cells for the learner.
DeskCheckTask tableTask()
{
    DeskCheckTask task;
    task.id = "desk_test_table";
    task.items = {{"frage 1", DeskCheckAnswerKind::choice, "ja", {"ja", "nein"}}, {"frage 2", DeskCheckAnswerKind::text, "42", {}}};
    task.traceTable = DeskCheckTraceTable{{"Durchlauf", "a", "b"},
                                          {{"1", "1", "2"}, {"2", "3", "4"}, {"3", "5", "6"}, {"4", "7", "8"}}, 1};
    return task;
}

ordered_json parseAnswer(const QString &text)
{
    // Malformed text makes parse() throw, so a broken answer ends the test instead of passing as
    // an empty object.
    return ordered_json::parse(text.toStdString());
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot named x_data supplies the rows for
// the slot x. Each row runs its test once.
class TestDeskCheck : public QObject {
    Q_OBJECT

private slots:
    void catalogueIsTracedAndWellFormed()
    {
        const auto &tasks = DeskCheckCatalog::tasks();
        // Three difficulties with six tasks each make 18. The first three positions are pinned by
        // id, so reordering the front of the catalogue fails here.
        QCOMPARE(tasks.size(), 18);
        QCOMPARE(tasks.at(0).id, QStringLiteral("desk_easy_overclock"));
        QCOMPARE(tasks.at(1).id, QStringLiteral("desk_easy_disk"));
        QCOMPARE(tasks.at(2).id, QStringLiteral("desk_easy_ping"));
        for (auto d : {ProgrammingDifficulty::easy, ProgrammingDifficulty::medium, ProgrammingDifficulty::hard})
            QCOMPARE(DeskCheckCatalog::filter(d).size(), 6);
        const auto traced = traces();
        for (const DeskCheckTask &task : tasks) {
            QVERIFY2(task.code.endsWith(QLatin1Char('\n')), qPrintable(task.id));
            for (const QString &line : task.code.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                // Counts leading blanks as a difference of lengths: a line of 9 characters that
                // shrinks to 5 has 4. Indentation must come in steps of four.
                const qsizetype blanks = line.size() - QString(line).remove(QRegularExpression("^ +")).size();
                QVERIFY2(blanks % 4 == 0, qPrintable(task.id + ": " + line));
            }
            QVERIFY2(traced.contains(task.id), qPrintable(task.id));
            // value() returns a copy, and the const reference keeps it alive for the loop body. A
            // missing id would give an empty Trace, so contains() is checked first.
            const Trace &trace = traced.value(task.id);
            QStringList expected;
            for (const DeskCheckItem &item : task.items) {
                expected << item.expected;
                // A choice whose expected answer is not among its options could not be solved, and
                // a text item must not carry options at all.
                if (item.kind == DeskCheckAnswerKind::choice)
                    QVERIFY2(item.choices.contains(item.expected), qPrintable(task.id + ": " + item.prompt));
                else
                    QVERIFY(item.choices.isEmpty());
            }
            QCOMPARE(expected, trace.items);
            // A task without a trace table counts as one with no rows, so a table on only one of
            // the two sides is a mismatch.
            QCOMPARE(task.traceTable ? task.traceTable->rows : QList<QStringList>(), trace.table);
            // The model answers pass the checker.
            DeskCheckTaskState state(task, {});
            state.fillSolution();
            QVERIFY2(state.check().allCorrect, qPrintable(task.id));
        }
        QVERIFY(DeskCheckCatalog::tasks().at(0).items.size() == 2);
    }

    void normalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("same");
        QTest::newRow("Ja") << "Ja" << "ja" << true;
        QTest::newRow("JA with blanks") << "  JA " << "ja" << true;
        // Different words for the same truth value normalise alike, so yes matches wahr, and true
        // matches ja.
        QTest::newRow("yes / wahr / true") << "yes" << "wahr" << true;
        QTest::newRow("true for ja") << "true" << "ja" << true;
        QTest::newRow("Nein / no") << "Nein" << "no" << true;
        QTest::newRow("umlaut written out") << "Büro" << "buero" << true;
        QTest::newRow("blank inside a word") << "kri tisch" << "kritisch" << true;
        QTest::newRow("minus sign") << "\u22125" << "-5" << true;
        QTest::newRow("en dash") << "\u20135" << "-5" << true;
        // Numbers are compared as text: neither a trailing .0 nor a decimal comma is converted.
        QTest::newRow("42.0 is not 42") << "42.0" << "42" << false;
        QTest::newRow("decimal comma") << "1,5" << "1.5" << false;
        QTest::newRow("Kritisch") << "Kritisch" << "kritisch" << true;
        QTest::newRow("ok is not kritisch") << "ok" << "kritisch" << false;
    }
    void normalisation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, same);
        // Both sides are normalised, since the stored form may itself be a variant, as in the rows
        // with "no" and "buero".
        QCOMPARE(DeskCheckChecker::normalize(typed) == DeskCheckChecker::normalize(expected), same);
    }

    void checkCountsItemsAndLearnerCells()
    {
        const DeskCheckTask task = tableTask();
        const auto none = DeskCheckChecker::check({}, {}, task);
        // Two items plus six learner cells give 8. Given cells are not counted.
        QCOMPARE(none.total, 8);
        QCOMPARE(none.correct, 0);
        QVERIFY(!none.allCorrect);
        QCOMPARE(none.cellOk.size(), 4);
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(none.cellOk.at(r).size(), 3);
            // Given cells are reported as correct even with no input at all, so column 0 holds in
            // each row and the whole of row 0 holds too. The learner's cells are wrong while
            // empty.
            QVERIFY(none.cellOk.at(r).at(0));
            QCOMPARE(none.cellOk.at(r).at(1), r == 0);
        }
        // Missing or wrong input in given cells does no harm: row 0 is empty and the last row has
        // "x" in column 0. "8 " matches because cells are normalised like items.
        const auto right = DeskCheckChecker::check({"JA", "42"}, {{}, {"", "3", "4"}, {"", "5", "6"}, {"x", "7", "8 "}}, task);
        QCOMPARE(right.correct, 8);
        QVERIFY(right.allCorrect);

        DeskCheckTask plain = *DeskCheckCatalog::byTaskId("desk_easy_disk");
        const auto two = DeskCheckChecker::check({"nein", "kritisch"}, {}, plain);
        QCOMPARE(two.total, 2);
        QVERIFY(two.allCorrect);
    }

    void lookup()
    {
        // A stored id may carry a suffix after an underscore. A non-empty catalogId takes
        // precedence over the id, an empty one is ignored, and "diskette" is refused because no
        // underscore follows "disk".
        QCOMPARE(DeskCheckCatalog::byTaskId("desk_easy_disk_17")->id, QStringLiteral("desk_easy_disk"));
        QCOMPARE(DeskCheckCatalog::byTaskId("desk_easy_disk_17", {{"catalogId", "desk_easy_ping"}})->id,
                 QStringLiteral("desk_easy_ping"));
        QCOMPARE(DeskCheckCatalog::byTaskId("desk_easy_disk", {{"catalogId", ""}})->id, QStringLiteral("desk_easy_disk"));
        QVERIFY(!DeskCheckCatalog::byTaskId("desk_easy_diskette"));
    }

    // Ids name the task's subject; the former ids of the renamed five still find their task, also
    // where a former id is the prefix of another task's id.
    void idsNameTheirSubject_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("logins") << "desk_easy_port" << "desk_easy_failed_logins" << "Fehlgeschlagene Logins";
        QTest::newRow("logins in an exam") << "desk_easy_port_4" << "desk_easy_failed_logins" << "Fehlgeschlagene Logins";
        QTest::newRow("port 80 keeps its id") << "desk_easy_port80" << "desk_easy_port80" << "Dienst per Port";
        // This former id also reads as desk_med_backup with the suffix "hours". It has to be
        // recognised as a former id before the suffix rule applies, or the wrong task would be
        // found.
        QTest::newRow("priority") << "desk_med_backup_hours" << "desk_med_ticket_priority" << "Ticket-Priorität";
        QTest::newRow("backup keeps its id") << "desk_med_backup_2" << "desk_med_backup" << "Backup-Kontingent";
        QTest::newRow("partition") << "desk_hard_dhcp" << "desk_hard_min_partition" << "Kleinste Partition und Engpässe";
        QTest::newRow("account") << "desk_hard_overclock_nested" << "desk_hard_account_lock" << "Konto sperren nach 3 Fehlern";
        QTest::newRow("vpn") << "desk_hard_fw_ports" << "desk_hard_vpn_lock" << "VPN mit Sperre und Zeit";
    }
    void idsNameTheirSubject()
    {
        QFETCH(QString, stored);
        QFETCH(QString, id);
        QFETCH(QString, title);
        const auto byId = DeskCheckCatalog::byTaskId(id);
        QVERIFY(byId);
        QCOMPARE(byId->title, title);
        QCOMPARE(DeskCheckCatalog::byTaskId(stored)->id, id);
        // The same mapping must work through catalogId. The task id "x" matches nothing, so the
        // result can only come from the parameter.
        QCOMPARE(DeskCheckCatalog::byTaskId(QStringLiteral("x"), {{QStringLiteral("catalogId"), stored}})->id, id);
    }

    void restoresStoredAnswers_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("row1");
        // tableJson is JSON text inside a JSON string, hence the double escaping. The "x" cells in
        // row 0 and the "9" in column 0 are dropped, leaving "|3|4" for row 1.
        QTest::newRow("tableJson") << "{\"items\":[\"ja\",\"42\"],\"tableJson\":\"[[\\\"x\\\",\\\"x\\\"],[\\\"9\\\",\\\"3\\\",\\\"4\\\"]]\"}"
                                   << QStringList{"ja", "42"} << "|3|4";
        // The table may also be a plain list. The number 5 is read as the text "5", and the
        // missing second answer is filled with an empty string.
        QTest::newRow("table list") << "{\"items\":[\"nein\"],\"table\":[[\"x\"],[\"9\",\"3\",5]]}" << QStringList{"nein", ""}
                                    << "|3|5";
        // An unreadable table leaves all cells empty without losing the items, and the third
        // answer is cut off because the task has two.
        QTest::newRow("invalid tableJson keeps items") << "{\"items\":[\"ja\",\"42\",\"extra\"],\"tableJson\":\"[nope\"}"
                                                       << QStringList{"ja", "42"} << "||";
        QTest::newRow("empty choice stays unset") << "{\"items\":[\"\",null],\"tableJson\":\"[]\"}" << QStringList{"", ""} << "||";
    }
    void restoresStoredAnswers()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, answers);
        QFETCH(QString, row1);
        TaskScreenContext context;
        context.reviewState = parseAnswer(state);
        DeskCheckTaskState s(tableTask(), context);
        // The stored review state alone locks the task, before the answers are applied.
        QVERIFY(s.locked());
        s.applyReviewIfNeeded();
        QCOMPARE(s.answers(), answers);
        QCOMPARE(s.tableAnswers().at(1).join('|'), row1);
        // Given cells (column 0, row 0) are never written.
        QCOMPARE(s.tableAnswers().at(0), (QStringList{"", "", ""}));
        QVERIFY(s.result().has_value());
    }

    void revealShowsSolutionAndJudgesStoredAnswers()
    {
        TaskScreenContext context;
        context.revealSolution = true;
        context.reviewState = parseAnswer("{\"items\":[\"nein\",\"42\"],\"tableJson\":\"[]\"}");
        DeskCheckTaskState s(tableTask(), context);
        s.applyReviewIfNeeded();
        // The fields show the solution while the result still judges what was stored. Only "42"
        // was right and the table was empty, so 1 of 8 is correct.
        QCOMPARE(s.answers(), (QStringList{"ja", "42"}));
        QCOMPARE(s.tableAnswers().at(3), (QStringList{"", "7", "8"}));
        QCOMPARE(s.result()->correct, 1);

        // Without stored answers there is nothing else to judge, so the revealed solution itself
        // is scored and is fully correct.
        TaskScreenContext noState;
        noState.revealSolution = true;
        DeskCheckTaskState solution(tableTask(), noState);
        solution.applyReviewIfNeeded();
        QVERIFY(solution.result()->allCorrect);
    }

    void collectsTheExamAnswer()
    {
        DeskCheckTaskState s(tableTask(), {});
        ordered_json empty = parseAnswer(s.collectExam());
        QCOMPARE(QString::fromStdString(empty["given"].get<std::string>()), QStringLiteral("\u2014"));
        QCOMPARE(empty["exerciseKind"].get<std::string>(), std::string("deskCheck"));
        // The table needs a second parse because it travels as a string. Even untouched it has the
        // full size of four rows by three columns.
        const ordered_json rows = ordered_json::parse(empty["givenState"]["tableJson"].get<std::string>());
        QCOMPARE(rows.size(), size_t(4));
        QCOMPARE(rows[0].size(), size_t(3));

        s.choose(0, "ja");
        s.setText(1, " 42 ");
        s.setCell(0, 1, "ignored");  // a given row
        s.setCell(2, 1, "5");
        ordered_json answer = parseAnswer(s.collectExam());
        // The summary trims the text, while givenState below keeps " 42 " as typed. ok is true
        // although five learner cells are still empty, so it does not depend on the table here.
        QCOMPARE(QString::fromStdString(answer["given"].get<std::string>()), QStringLiteral("Q1=ja; Q2=42"));
        QVERIFY(answer["ok"].get<bool>());
        QCOMPARE(answer["givenState"]["items"][1].get<std::string>(), std::string(" 42 "));
        QCOMPARE(answer["givenState"]["tableJson"].get<std::string>(), std::string("[[\"\",\"\",\"\"],[\"\",\"\",\"\"],[\"\",\"5\",\"\"],[\"\",\"\",\"\"]]"));
        // The collector compares plainly; the scorer's normalisation would accept "true".
        s.choose(0, "true");
        QVERIFY(!parseAnswer(s.collectExam())["ok"].get<bool>());

        DeskCheckTaskState plain(*DeskCheckCatalog::byTaskId("desk_easy_disk"), {});
        QCOMPARE(parseAnswer(plain.collectExam())["givenState"]["tableJson"].get<std::string>(), std::string("[]"));
    }
};

// The .moc include below brings in the meta-object code for the Q_OBJECT class defined in this
// .cpp, so it has to stay after the class.
VELTARO_TEST_GUILESS_MAIN(TestDeskCheck)
#include "tst_desk_check.moc"
