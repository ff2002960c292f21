/*
 * Pins down how a drawn sequence diagram is graded against the expected one, down to the German
 * texts shown for what is missing or surplus. Helper-built documents or the catalogue's Login
 * scenario go in as an expected and a given SeqDocument. Out comes a result with a part for
 * lifelines, a part for messages and, when the expected document has a fragment, a third part. The
 * same comparison is also tested as sets of ids to highlight, and as the JSON payload for the
 * instructor. Helpers return documents by value, so a test can alter its given side without
 * touching the expected one.
 */
#include "support/test_main.h"
#include "diagram_exercise_test_util.h"
#include "modules/diagramme/models/diagram_diff_highlight.h"
#include "modules/diagramme/models/seq_check.h"
#include "modules/diagramme/models/seq_diagram_exercise.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

using diagramtest::copyOf;

// The tests spell out this scenario's contents, so a change to it in the catalogue shows up here:
// three lifelines, five messages and one alt guarded ok and fehler.
SeqDocument login()
{
    return copyOf(diagramtest::scenarioIn(SeqScenarios::all(), QStringLiteral("Login")).document);
}

// Names go through fromUtf8 because they may hold umlauts, which take two bytes in UTF-8 and would
// turn into two wrong characters under fromLatin1. Ids stay ASCII.
SeqLifeline lifeline(const char *id, const char *name, bool actor = false)
{
    SeqLifeline l;
    l.id = QString::fromLatin1(id);
    l.name = QString::fromUtf8(name);
    l.isActor = actor;
    return l;
}

// The height y keeps its default, as the grading compares names and ends and not positions.
SeqMessage message(const char *id, const char *from, const char *to, const char *label,
                   SeqMessageKind kind = SeqMessageKind::sync)
{
    SeqMessage m;
    m.id = QString::fromLatin1(id);
    m.fromId = QString::fromLatin1(from);
    m.toId = QString::fromLatin1(to);
    m.label = QString::fromUtf8(label);
    m.kind = kind;
    return m;
}

// Fixed to kind alt and id f1; a test that wants another kind changes it afterwards.
SeqFragment alt(const char *guard, const char *elseGuard)
{
    SeqFragment f;
    f.id = QStringLiteral("f1");
    f.kind = SeqFragmentKind::alt;
    f.guard = QString::fromUtf8(guard);
    f.elseGuard = QString::fromUtf8(elseGuard);
    return f;
}

// Kunde → Shop, with one return.
SeqDocument shop()
{
    SeqDocument d;
    d.lifelines = {lifeline("l1", "Kunde", true), lifeline("l2", "Shop")};
    // The second message is a return, so the texts the checker builds put «return» in front of its
    // label.
    d.messages = {message("m1", "l1", "l2", "bestellen()"), message("m2", "l2", "l1", "bestätigung",
                                                                    SeqMessageKind::return_)};
    return d;
}

} // namespace

class TestSeqCheck : public QObject {
    Q_OBJECT

private slots:
    void equalDocumentsAreRight()
    {
        const SeqDocument expected = login();
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(expected, copyOf(expected));
        // The alt in Login adds the third part; documents without an expected fragment total 2, as
        // further down.
        QCOMPARE(r.total, 3);
        QCOMPARE(r.correct, 3);
        // The number counts matched entries of the given document: three lifelines, five messages,
        // one fragment.
        QCOMPARE(r.parts[0].given, QStringLiteral("3 ok"));
        QCOMPARE(r.parts[1].given, QStringLiteral("5 ok"));
        QCOMPARE(r.parts[2].given, QStringLiteral("1 ok"));
        QCOMPARE(r.parts[2].expected, QStringLiteral("alt[ok]/[fehler]"));
        QCOMPARE(r.summary, SeqDiagramExerciseGenerator::summary(expected));

        const ordered_json payload =
            ordered_json::parse(SeqDiagramExerciseChecker::instructorPayload(expected, expected).toStdString());
        QVERIFY(payload["diagramKind"] == "umlSequence");
        QVERIFY(payload["ok"] == true);
        QVERIFY(payload["totalParts"] == 3);
        // ordered_json keeps keys in insertion order and compares them in that order, so the
        // embedded document must match key for key, not just in content.
        QVERIFY(payload["givenDoc"] == expected.toJson());
    }

    void emptyGivenAgainstLogin()
    {
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(login(), SeqDocument{});
        QCOMPARE(r.correct, 0);
        QCOMPARE(r.total, 3);
        QCOMPARE(r.parts[0].label, QStringLiteral("Lebenslinien"));
        // Missing names come out sorted, while the expected text below keeps the document's order
        // with Benutzer first.
        QCOMPARE(r.parts[0].given, QStringLiteral("fehlt: App, AuthService, Benutzer"));
        QCOMPARE(r.parts[0].expected, QStringLiteral("Benutzer, App, AuthService"));
        QCOMPARE(r.parts[1].label, QStringLiteral("Nachrichten"));
        // Five messages are missing but the list stops at four. Sorted by text, the « sign falls
        // behind the letters, so «return» fehler is last and drops out; the expected text still
        // has it.
        QCOMPARE(r.parts[1].given,
                 QStringLiteral("fehlt: login(user, pw): Benutzer → App; prüfen(user, pw): App → AuthService; "
                                "«return» anzeigen: App → Benutzer; «return» ergebnis: AuthService → App"));
        QCOMPARE(r.parts[1].expected,
                 QStringLiteral("login(user, pw): Benutzer → App; prüfen(user, pw): App → AuthService; «return» "
                                "ergebnis: AuthService → App; «return» anzeigen: App → Benutzer; «return» fehler: "
                                "App → Benutzer"));
        QCOMPARE(r.parts[2].label, QStringLiteral("Fragmente (loop/alt/opt)"));
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: alt[ok]/[fehler]"));
        // The summary describes the given document, so an empty one yields two headings with
        // nothing behind them and no line for fragments.
        QCOMPARE(r.summary, QStringLiteral("Lebenslinien: \nNachrichten: "));
        const ordered_json payload =
            ordered_json::parse(SeqDiagramExerciseChecker::instructorPayload(login(), {}).toStdString());
        QVERIFY(payload["ok"] == false);
        QVERIFY(payload["correctParts"] == 0);
    }

    // Names and labels match through the label key; the kind and the height never count.
    void namesLabelsAndKinds()
    {
        SeqDocument given = shop();
        // Surrounding blanks and upper case are dropped for the comparison, so this still equals
        // Kunde.
        given.lifelines[0].name = QStringLiteral(" kunde ");
        given.lifelines[0].isActor = false;
        given.messages[0].label = QStringLiteral("Bestellen ( )");
        given.messages[0].y = 400;
        given.messages[1].kind = SeqMessageKind::sync;
        // The spelling ae equals ä, since both labels reduce to the key bestaetigung.
        given.messages[1].label = QStringLiteral("bestaetigung");
        given.messages.append(given.messages[1]);
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(r.total, 2);
        QCOMPARE(r.correct, 2);
        QCOMPARE(r.parts[1].given, QStringLiteral("3 ok")); // a duplicate matches once but counts
        QCOMPARE(r.parts[1].expected,
                 QStringLiteral("bestellen(): Kunde → Shop; «return» bestätigung: Shop → Kunde"));

        // A message is compared by the names of its end lifelines, not their ids. Renaming Kunde
        // therefore breaks the message part too, although fromId and toId still fit.
        given.lifelines[0].name = QStringLiteral("Kunde1");
        const DiagramExerciseCheckResult renamed = SeqDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(renamed.parts[0].given, QStringLiteral("fehlt: Kunde · zu viel: Kunde1"));
        QVERIFY(!renamed.parts[1].ok);
    }

    // Parameters never count; a message the task does not name matches by its two ends, one
    // drawn message each, and a fragment whose guards it does not name by its kind.
    void unnamedMessagesMatchByTheirEnds()
    {
        SeqDocument given = login();
        given.messages[0].label = QStringLiteral("login(name, passwort)");
        QVERIFY(SeqDiagramExerciseChecker::check(login(), given).solved());
        // What follows the parameters is part of the message.
        const std::pair<const char *, bool> tails[] = {
            {"login(user, pw) abbrechen", false}, {"login(f(x)) ab", false}, {"login(f(x))", true}, {"login(user", true}};
        // Parameters run from the first parenthesis to the one that closes it, so f(x) inside them
        // does not end them early. Without a closing one they run to the end, and "login(user"
        // still counts as login.
        for (const auto &[label, solved] : tails) {
            given.messages[0].label = QString::fromUtf8(label);
            QVERIFY2(SeqDiagramExerciseChecker::check(login(), given).solved() == solved, label);
        }

        // Only ergebnis keeps its name as a demand; the other four messages may then be called
        // anything between the right two ends.
        SeqDocument expected = login();
        for (SeqMessage &m : expected.messages)
            m.labelStated = m.label == QLatin1String("ergebnis");
        expected.fragments[0].guardStated = false;
        given = login();
        // Messages 3 and 4 both run from App to Benutzer, so the two renamed ones must be paired
        // off one to one with the two expected.
        given.messages[3].label = QStringLiteral("Erfolg zeigen");
        given.messages[4].label = QStringLiteral("Fehlermeldung");
        given.fragments[0].guard = QStringLiteral("gültig");
        QVERIFY(SeqDiagramExerciseChecker::check(expected, given).solved());
        QVERIFY(SeqDiagramExerciseChecker::diffHighlight(expected, given).extraLinkIds.isEmpty());

        // A named message still needs its name; a message too few between two ends is missing,
        // shown without the name the task leaves open.
        given.messages[2].label = QStringLiteral("antwort");
        // One message from App to Benutzer remains for two expected ones. It satisfies the first,
        // and the second is reported under the placeholder Nachricht.
        given.messages.removeLast();
        given.fragments[0].kind = SeqFragmentKind::opt;
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(expected, given);
        QCOMPARE(r.parts[1].given, QStringLiteral("fehlt: «return» Nachricht: App → Benutzer; «return» ergebnis: "
                                                  "AuthService → App\nanders/zu viel: «return» antwort: AuthService → App"));
        // The expected alt appears without guards because its guard is not stated, while the given
        // fragment shows the guard it was drawn with.
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: alt · anders/zu viel: opt[gültig]"));
        QVERIFY(SeqDocument::fromJson(expected.toJson()) == expected);
        // The flags are written to JSON only when they differ from their default, so ordinary
        // documents gain no extra keys.
        QVERIFY(!QString::fromStdString(login().toJson().dump()).contains(QStringLiteral("Stated")));
    }

    void reversedMessageIsMissingAndExtra()
    {
        SeqDocument given = shop();
        // Direction belongs to the message's key, so one swapped arrow is reported twice, as
        // missing and as surplus. The lifeline part stays right, giving 1 of 2.
        std::swap(given.messages[0].fromId, given.messages[0].toId);
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(r.correct, 1);
        QCOMPARE(r.parts[1].given, QStringLiteral("fehlt: bestellen(): Kunde → Shop\n"
                                                  "anders/zu viel: bestellen(): Shop → Kunde"));
    }

    void onlyFourMessagesAreListed()
    {
        SeqDocument given = shop();
        given.messages.clear();
        // The labels go in backwards to show that the list is sorted before it is cut: e comes
        // first in the document but is the one left out. The shared id x does no harm, as messages
        // are told apart by key.
        for (const char *label : {"e", "d", "c", "b", "a"})
            given.messages.append(message("x", "l1", "l2", label));
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(r.parts[1].given.section(u'\n', 1),
                 QStringLiteral("anders/zu viel: a: Kunde → Shop; b: Kunde → Shop; c: Kunde → Shop; d: Kunde → Shop"));
    }

    void deletedLifelineKeysOnItsId()
    {
        SeqDocument given = shop();
        given.lifelines.removeFirst();
        given.messages[0].label = QString();
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(shop(), given);
        QVERIFY(r.parts[1].given.contains(QStringLiteral("anders/zu viel: (ohne Name): ? → Shop; «return» "
                                                         "bestätigung: Shop → ?")));
        // The display shows ? for the lost end, but the key falls back on the raw id l1, so
        // messages to different deleted lifelines do not become equal.
        QCOMPARE(SeqDiagramExerciseChecker::msgKey(given, given.messages[1]), QStringLiteral("shop->l1:bestaetigung"));
    }

    void fragments()
    {
        // Guards are trimmed for display, and an else guard that is blank after trimming is shown
        // as else.
        QCOMPARE(SeqDiagramExerciseChecker::fragDisplay(alt(" ok ", " ")), QStringLiteral("alt[ok]/[else]"));
        // An else guard counts only for alt: x appears neither in the loop's text nor in its key,
        // whose last two fields stay empty.
        SeqFragment loop = alt("", "x");
        loop.kind = SeqFragmentKind::loop;
        QCOMPARE(SeqDiagramExerciseChecker::fragDisplay(loop), QStringLiteral("loop"));
        QCOMPARE(SeqDiagramExerciseChecker::fragKey(loop), QStringLiteral("loop::"));

        SeqDocument expected = shop();
        expected.fragments = {alt("ok", "fehler")};
        SeqDocument given = shop();
        given.fragments = {alt("OK", "")};
        const DiagramExerciseCheckResult r = SeqDiagramExerciseChecker::check(expected, given);
        QCOMPARE(r.total, 3);
        // The key takes in both guards, so a missing else guard makes the whole fragment missing
        // and surplus rather than partly right.
        QCOMPARE(r.parts[2].given, QStringLiteral("fehlt: alt[ok]/[fehler] · anders/zu viel: alt[OK]/[else]"));

        // Without an expected fragment the given ones are not judged.
        const DiagramExerciseCheckResult none = SeqDiagramExerciseChecker::check(shop(), given);
        QCOMPARE(none.total, 2);
        QCOMPARE(none.correct, 2);
    }

    // Only the last of several lifelines with the same key is marked; actor flag, message kind
    // and fragments never count.
    void diffHighlight()
    {
        SeqDocument expected = shop();
        expected.lifelines.append(lifeline("l3", "Kunde "));
        expected.lifelines.append(lifeline("l4", "Lager"));
        expected.fragments = {alt("a", "b")};
        SeqDocument given;
        given.lifelines = {lifeline("g1", "Shop", true), lifeline("g2", ""), lifeline("g3", "")};
        // The target zz belongs to no lifeline; the message must still be reported as extra
        // instead of being skipped.
        given.messages = {message("x1", "g1", "zz", "bestellen", SeqMessageKind::async_)};
        DiagramDiffHighlight d = SeqDiagramExerciseChecker::diffHighlight(expected, given);
        QCOMPARE(d.missingNodeIds, (QSet<QString>{QStringLiteral("l3"), QStringLiteral("l4")}));
        QCOMPARE(d.extraNodeIds, QSet<QString>{QStringLiteral("g3")});
        QCOMPARE(d.missingLinkIds, (QSet<QString>{QStringLiteral("m1"), QStringLiteral("m2")}));
        QCOMPARE(d.extraLinkIds, QSet<QString>{QStringLiteral("x1")});

        SeqDocument unnamed;
        unnamed.lifelines = {lifeline("e1", "")};
        // An empty name is a key like any other, so the one unnamed expected lifeline covers both
        // g2 and g3 and leaves just Shop as extra.
        QVERIFY(SeqDiagramExerciseChecker::diffHighlight(unnamed, given).extraNodeIds ==
                QSet<QString>{QStringLiteral("g1")});

        SeqDocument asyncCopy = shop();
        asyncCopy.messages[0].kind = SeqMessageKind::async_;
        // Both kind strings have to lead to the sequence comparison. The result is tested before
        // it is dereferenced, as compute can come back without one, and it is empty because sync
        // against async makes no difference.
        for (const char *kind : {"umlSequence", "sequence"}) {
            const auto viaKind =
                DiagramDiffHighlightX::compute(shop().toJson(), asyncCopy.toJson(), QString::fromLatin1(kind));
            QVERIFY(viaKind && viaKind->isEmpty());
        }
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSeqCheck)
#include "tst_seq_check.moc"
