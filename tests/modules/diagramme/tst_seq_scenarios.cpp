/*
 * Holds the built-in sequence-diagram scenarios to a hand-written table and to two scenarios
 * written out in full. The table is matched to SeqScenarios::all() by position, so the order of
 * the catalogue counts as much as its content. The tests go from counts and geometry, through the
 * messages a fragment encloses, to the tie between the wording of a story and what the checker
 * demands of a drawing. Documents written by hand are laid out with the editor's own functions
 * before they are compared. The tests share constants and helpers but no mutable state, so none
 * depends on another having run.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/seq_diagram_editor.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

using diagramtest::copyOf;

// Title, messages, of them returns, of them self-messages, fragment (kind, guard, else guard).
struct Row {
    const char *title;
    int messages, returns, self;
    // Written {} in the table, this means that the scenario must have no fragment at all.
    std::optional<SeqFragmentKind> fragment;
    // Empty by default, so a row without a fragment or without an else part can stop early. Both
    // guards are read as UTF-8 because of texts such as "plätze frei".
    const char *guard = "";
    const char *elseGuard = "";
};

// These keep a table row on one line; alt and loop also serve the tests further down.
constexpr auto loop = SeqFragmentKind::loop;
constexpr auto alt = SeqFragmentKind::alt;
constexpr auto opt = SeqFragmentKind::opt;

// Row i is compared with scenario i, so a scenario added, removed or moved in the catalogue needs
// the same change here. Login reads as five messages, three of them returns, no self message, and
// an alt fragment with the guards ok and fehler.
const Row kRows[] = {
    {"Login", 5, 3, 0, alt, "ok", "fehler"},
    {"Bestellung", 4, 2, 0, {}},
    {"Hotelbuchung", 5, 2, 0, {}},
    {"Geldautomat", 5, 1, 0, opt, "pin ok"},
    {"Buchausleihe", 5, 2, 1, {}},
    {"Ticketkauf", 4, 2, 0, {}},
    {"Paketversand", 4, 2, 0, {}},
    {"Arzttermin", 5, 2, 0, {}},
    {"StreamingStart", 5, 2, 1, {}},
    {"Klausuranmeldung", 4, 2, 0, {}},
    {"Carsharing", 5, 2, 0, {}},
    {"OnlineBanking", 6, 3, 1, alt, "saldo ok", "zu wenig"},
    {"SmartHome", 4, 2, 0, {}},
    {"LivestreamChat", 5, 2, 1, loop, "each message"},
    {"PasswortReset", 4, 2, 0, {}},
    {"Fahrstuhl", 5, 2, 1, {}},
    {"MuseumTicket", 4, 2, 0, opt, "plätze frei"},
    {"Schadenmeldung", 4, 2, 0, {}},
    {"Lieferstatus", 4, 2, 0, {}},
    {"Druckauftrag", 5, 2, 1, {}},
};

// Ids are plain ASCII while names may hold umlauts, hence the two conversions. The life span from
// 116 to 360 is a starting value that the layout may still change.
SeqLifeline lifeline(const char *id, const char *name, double x, bool actor = false)
{
    return {QString::fromLatin1(id), QString::fromUtf8(name), x, actor, 116, 360};
}

// Sync is the default, so just the replies have to name their kind.
SeqMessage message(const char *id, const char *from, const char *to, const char *label, double y,
                   SeqMessageKind kind = SeqMessageKind::sync)
{
    return {QString::fromLatin1(id), QString::fromLatin1(from), QString::fromLatin1(to), QString::fromUtf8(label), y,
            kind};
}

constexpr auto ret = SeqMessageKind::return_;

} // namespace

class TestSeqScenarios : public QObject {
    Q_OBJECT

private slots:
    // Every scenario has the counts of its row in the order of the table and the shape they all
    // share, reads back unchanged, keeps its task text at every difficulty and passes its check.
    void catalogueMatchesTheTable()
    {
        const QList<SeqScenario> &all = SeqScenarios::all();
        // A failed QCOMPARE leaves the test function, so kRows[i] stays in range in the loop
        // below.
        QCOMPARE(all.size(), qsizetype(std::size(kRows)));
        for (qsizetype i = 0; i < all.size(); ++i) {
            const SeqScenario &s = all[i];
            const Row &row = kRows[i];
            const SeqDocument &d = s.document;
            // Kept as a named QByteArray because QVERIFY2 takes a char pointer, which has to stay
            // valid while the macro uses it.
            const QByteArray where = s.title().toUtf8();
            QCOMPARE(s.title(), QString::fromUtf8(row.title));

            QCOMPARE(d.lifelines.size(), 3);
            // Left to right from 60, at least 140 apart (more where a label needs the room).
            const bool wide = s.title() == QLatin1String("Schadenmeldung");
            // Apart from the first value, just the distances between neighbours count: 140 and 160
            // in the usual case, 160 and 180 in the wide one. The real x values may be larger.
            const QList<double> xs = wide ? QList<double>{60, 220, 400} : QList<double>{60, 200, 360};
            QCOMPARE(d.lifelines[0].x, 60.0);
            for (int k = 0; k < 3; ++k) {
                const SeqLifeline &l = d.lifelines[k];
                QCOMPARE(l.id, QStringLiteral("l%1").arg(k + 1));
                if (k > 0)
                    QVERIFY2(l.x - d.lifelines[k - 1].x >= xs[k] - xs[k - 1], where);
                QCOMPARE(l.isActor, k == 0);
                QCOMPARE(l.lifeStart, 116.0);
                // At least to 360, and past every message the lifeline sends or takes.
                QVERIFY2(l.lifeEnd >= 360, where);
                // The 28 leaves room below the last message: a lifeline that ends at 360 can take
                // part in messages down to y = 332.
                for (const SeqMessage &m : d.messages)
                    if (m.fromId == l.id || m.toId == l.id)
                        QVERIFY2(m.y + 28 <= l.lifeEnd, where);
                QVERIFY2(!l.name.trimmed().isEmpty(), where);
            }
            QVERIFY(d.activations.isEmpty());

            QCOMPARE(d.messages.size(), row.messages);
            int returns = 0, self = 0;
            for (qsizetype k = 0; k < d.messages.size(); ++k) {
                const SeqMessage &m = d.messages[k];
                QCOMPARE(m.id, QStringLiteral("m%1").arg(k + 1));
                QVERIFY2(m.kind == SeqMessageKind::sync || m.kind == ret, where);
                QVERIFY2(!m.label.trimmed().isEmpty(), where);
                if (k == 0) {
                    QVERIFY2(m.y >= SeqDiagramEditor::kMinMessageY, where);
                } else {
                    // A self message's loop takes a row of its own.
                    const SeqMessage &before = d.messages[k - 1];
                    // The loop of a self message hangs below its y, so kLoopDrop is taken off
                    // before the distance is judged. The next message must lie 44 + kLoopDrop
                    // below a self message, and 44 below one of another sort.
                    const double gap = m.y - before.y - (before.fromId == before.toId ? SeqDiagramEditor::kLoopDrop : 0);
                    QVERIFY2(gap >= 44, where);
                }
                // A self message puts a single id into the set, so it passes on l2 and nowhere
                // else.
                const QSet<QString> ends{m.fromId, m.toId};
                QVERIFY2(ends.contains(QStringLiteral("l2")), where); // so no l1–l3 message
                // The comparison adds 0 or 1. Returns and self messages are counted independently,
                // so one message could raise both counts.
                returns += m.kind == ret;
                self += m.fromId == m.toId;
                // This also covers messages between l2 and l3, which the lifeline loop above did
                // not compare with the first lifeline.
                QVERIFY2(m.y < d.lifelines[0].lifeEnd, where);
            }
            QCOMPARE(returns, row.returns);
            QCOMPARE(self, row.self);

            QCOMPARE(d.fragments.size(), row.fragment ? 1 : 0);
            if (row.fragment) {
                const SeqFragment &f = d.fragments[0];
                QCOMPARE(f.id, QStringLiteral("f1"));
                QCOMPARE(f.kind, *row.fragment);
                QCOMPARE(f.guard, QString::fromUtf8(row.guard));
                QCOMPARE(f.elseGuard, QString::fromUtf8(row.elseGuard));
                // The comparison is strict: a message exactly on the upper or lower edge of the
                // frame does not count as inside.
                QVERIFY2(std::any_of(d.messages.cbegin(), d.messages.cend(),
                                     [&](const SeqMessage &m) { return m.y > f.yStart && m.y < f.yEnd; }),
                         where);
            }

            // Equality comes first, so a failure here points to the copying and one in the next
            // check to the checker.
            QVERIFY2(copyOf(d) == d, where);
            QVERIFY2(SeqDiagramExerciseChecker::check(d, copyOf(d)).solved(), where);
            // The scrubbing must find nothing to take out, so a story may not contain a hint that
            // it would remove at one of the levels.
            for (InstructorDifficulty level : kInstructorDifficulties)
                QCOMPARE(scrubDiagramParenHints(s.story, level), s.story);
        }
    }

    // Each fragment frames the messages its story puts in it (an alt's second part after "|").
    void fragmentsFrameTheirMessages()
    {
        // These are the five rows of kRows that have a fragment. A new fragment there needs an
        // entry here too, as the table test is content with one enclosed message.
        const QList<std::pair<const char *, const char *>> framed{
            {"Login", "m4 | m5"}, {"Geldautomat", "m5"}, {"OnlineBanking", "m4 m5 | m6"},
            {"LivestreamChat", "m1 m2 m3 m4 m5"}, {"MuseumTicket", "m4"}};
        for (const auto &[title, ids] : framed) {
            const SeqDocument &d = diagramtest::scenarioIn(SeqScenarios::all(), QString::fromUtf8(title)).document;
            // value(0) gives a default-built fragment when the list is empty, where an index
            // access would be out of range.
            const SeqFragment &f = d.fragments.value(0);
            QStringList inside;
            for (const SeqMessage &m : d.messages) {
                if (m.y <= f.yStart || m.y >= f.yEnd)
                    continue;
                // The bar goes in once, before the first message below elseY, which relies on
                // messages being stored from top to bottom. With the Login coordinates of
                // scenariosGivenInFull, elseY 300 falls between m4 at 280 and m5 at 320, giving
                // "m4 | m5".
                if (f.kind == alt && m.y > f.elseY && !inside.contains(QStringLiteral("|")))
                    inside << QStringLiteral("|");
                inside << m.id;
            }
            QCOMPARE(inside.join(u' '), QString::fromLatin1(ids));
        }
    }

    // The checker compares lifelines, message names and guards by their label key, so every
    // story names each of them; the two given in full keep their words, and what they leave
    // unnamed is matched by its ends or kind, so that a diagram naming those its own way passes.
    void storiesNameWhatTheCheckerCompares()
    {
        const QSet<QString> givenInFull = {QStringLiteral("Login"), QStringLiteral("LivestreamChat")};
        for (const SeqScenario &s : SeqScenarios::all()) {
            QStringList missing;
            for (const SeqLifeline &l : s.document.lifelines) {
                if (!diagramTextNames(s.story, l.name))
                    missing.append(l.name);
            }
            // The two stories given in full get no exception for lifeline names. The list is known
            // to be empty after this check, so it can go on to collect message names and guards.
            QVERIFY2(missing.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + missing.join(u", ")));
            for (const SeqMessage &m : s.document.messages) {
                if (!diagramTextNames(s.story, SeqDiagramExerciseGenerator::messageName(m.label)))
                    missing.append(m.label);
            }
            for (const SeqFragment &f : s.document.fragments) {
                // An empty else guard, as in Geldautomat, has to count as named, or the check
                // below would reject that story.
                for (const QString &guard : {f.guard, f.elseGuard}) {
                    if (!diagramTextNames(s.story, guard))
                        missing.append(guard);
                }
            }
            // The exception is checked in both directions: once such a story names everything,
            // this fails and its title has to leave givenInFull.
            if (givenInFull.contains(s.title()))
                QVERIFY2(!missing.isEmpty(), qPrintable(s.title() + QStringLiteral(" names everything now")));
            else
                QVERIFY2(missing.isEmpty(), qPrintable(s.title() + QStringLiteral(": ") + missing.join(u", ")));

            for (InstructorDifficulty level : kInstructorDifficulties) {
                // Seeded anew for each level, so the result at one difficulty does not depend on
                // the draws made for the one before.
                SeededRandom random(4);
                const DiagramExerciseSpec spec = SeqDiagramExerciseGenerator::generate(random, level, {}, s.title());
                const SeqDocument expected = SeqDocument::fromJson(spec.expectedJson);
                SeqDocument own = copyOf(expected);
                // A stated message keeps its name but gets other parameters, and an unstated one
                // gets a label of the learner's own. The checker has to accept both.
                for (SeqMessage &m : own.messages) {
                    m.label = m.labelStated ? SeqDiagramExerciseGenerator::messageName(m.label) + QStringLiteral("(x)")
                                            : QStringLiteral("eigen");
                }
                // Both guards are replaced together, since a single flag covers the pair.
                for (SeqFragment &f : own.fragments) {
                    if (!f.guardStated)
                        f.guard = f.elseGuard = QStringLiteral("eigen");
                }
                QVERIFY2(SeqDiagramExerciseChecker::check(expected, own).solved(), qPrintable(s.title()));
                // An unstated label loosens the check, so it is tolerated for the two titles in
                // givenInFull and for no others.
                int loose = 0;
                for (const SeqMessage &m : expected.messages)
                    loose += !m.labelStated;
                QVERIFY2(loose == 0 || givenInFull.contains(s.title()), qPrintable(s.title()));
            }
        }
        // Login names only its answer "ergebnis"; its guards are its own choice.
        SeededRandom random(1);
        const SeqDocument login = SeqDocument::fromJson(
            SeqDiagramExerciseGenerator::generate(random, InstructorDifficulty::hard, {}, QStringLiteral("Login"))
                .expectedJson);
        QStringList stated;
        // The flag is printed as 0 or 1 behind the label, so one comparison covers texts, order
        // and flags.
        for (const SeqMessage &m : login.messages)
            stated << m.label + u':' + QString::number(m.labelStated);
        QCOMPARE(stated, QStringList({"login(user, pw):0", QStringLiteral("prüfen(user, pw):0"), "ergebnis:1",
                                      "anzeigen:0", "fehler:0"}));
        QVERIFY(!login.fragments[0].guardStated);
    }

    // The two scenarios given in full, word for word (laid out as "Anordnen" lays them out).
    void scenariosGivenInFull()
    {
        const SeqScenario &login = diagramtest::scenarioIn(SeqScenarios::all(), QStringLiteral("Login"));
        QCOMPARE(login.story,
                 QStringLiteral("Ein Benutzer meldet sich in einer App an. Die App prüft die Zugangsdaten über einen "
                                "AuthService. Je nach Ergebnis zeigt die App Erfolg oder eine Fehlermeldung. "
                                "Modellieren Sie den Ablauf als Sequenzdiagramm – mit einem alt-Fragment für die "
                                "beiden Fälle."));
        // These are raw coordinates, not the final ones. The step from 140 to 180 is 40, less than
        // the 44 that catalogueMatchesTheTable asks for, so the layout has to move the rows before
        // both tests can pass.
        SeqDocument loginDoc{
            QStringLiteral("Login"),
            {lifeline("l1", "Benutzer", 60, true), lifeline("l2", "App", 200), lifeline("l3", "AuthService", 360)},
            {message("m1", "l1", "l2", "login(user, pw)", 140), message("m2", "l2", "l3", "prüfen(user, pw)", 180),
             message("m3", "l3", "l2", "ergebnis", 220, ret), message("m4", "l2", "l1", "anzeigen", 280, ret),
             message("m5", "l2", "l1", "fehler", 320, ret)},
            {},
            {{QStringLiteral("f1"), alt, 250, 340, QStringLiteral("ok"), QStringLiteral("fehler"), 300}}};
        // Rows first, then the spreading for labels; the chat document below goes through the same
        // two steps in the same order.
        SeqDiagramEditor::layOutRows(loginDoc);
        SeqDiagramEditor::spreadForLabels(loginDoc);
        QVERIFY(login.document == loginDoc);

        const SeqScenario &chat = diagramtest::scenarioIn(SeqScenarios::all(), QStringLiteral("LivestreamChat"));
        QCOMPARE(chat.story,
                 QStringLiteral("Zuschauer senden Chat-Nachrichten. Der ChatServer filtert jede Nachricht über die "
                                "Moderation und verteilt sie – modellieren Sie das mit einem loop-Fragment über die "
                                "eingehenden Nachrichten."));
        // The frame from 150 to 340 encloses the messages at 160 to 320, so the loop holds all
        // five. It has no else guard, yet elseY is set as well: 245 is the middle between 150 and
        // 340.
        SeqDocument chatDoc{
            QStringLiteral("LivestreamChat"),
            {lifeline("l1", "Zuschauer", 60, true), lifeline("l2", "ChatServer", 200), lifeline("l3", "Moderation", 360)},
            {message("m1", "l1", "l2", "nachrichtSenden(text)", 160), message("m2", "l2", "l3", "filtern(text)", 200),
             message("m3", "l3", "l2", "freigabe", 240, ret), message("m4", "l2", "l2", "verteilen", 280),
             message("m5", "l2", "l1", "gesendet", 320, ret)},
            {},
            {{QStringLiteral("f1"), loop, 150, 340, QStringLiteral("each message"), QString(), 245}}};
        SeqDiagramEditor::layOutRows(chatDoc);
        SeqDiagramEditor::spreadForLabels(chatDoc);
        QVERIFY(chat.document == chatDoc);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after it.
VELTARO_TEST_GUILESS_MAIN(TestSeqScenarios)
#include "tst_seq_scenarios.moc"
