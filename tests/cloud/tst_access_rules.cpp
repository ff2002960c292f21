/*
 * Checks the document store's access rules by acting as different users on seeded documents. Most
 * cases are rows of one table: a row names the actor, the documents present beforehand and a
 * single get, query or commit, and says whether it must pass or be refused with PermissionDenied.
 * The remaining tests look at what an answer gives away, by comparing two refusals word for word
 * or by checking which fields a role gets to see. The tests share one store in a temporary
 * directory, held open by a keeper client, and each empties it before seeding, so no case depends
 * on another's documents.
 */
#include "support/test_main.h"
#include "cloud_test_util.h"

#include "modules/instructor/models/instructor_task_snapshot.h"

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace cloudtest;

namespace {

// One row of the rules table. Only the member that belongs to kind is read: path for Get, query
// for List, writes for Commit; the factories below leave the other two empty.
struct RuleCase {
    QString actor;  // empty: signed out
    // Written in this order before the action. A vector rather than a map, so that a row can
    // change a seed by its position, as the submitted seeds below do with index 1.
    std::vector<std::pair<QString, Map>> seeds;
    enum Kind { Get, List, Commit } kind = Get;
    QString path;
    Query query;
    std::vector<Write> writes;  // one batch
    // Whether the action must succeed. The default expects a refusal, so a row that forgets to say
    // so fails on an allowed action instead of passing unnoticed.
    bool allowed = false;
};

using Seeds = std::vector<std::pair<QString, Map>>;

// The factories fill RuleCase by position, so the empty braces must line up with its members: here
// the last two stand for query and writes. A member added or moved in the struct has to be
// followed in all three aggregate initialisations.
RuleCase getCase(QString actor, Seeds seeds, QString path, bool allowed)
{
    return RuleCase{std::move(actor), std::move(seeds), RuleCase::Get, std::move(path), {}, {}, allowed};
}
RuleCase listCase(QString actor, Seeds seeds, Query q, bool allowed)
{
    return RuleCase{std::move(actor), std::move(seeds), RuleCase::List, {}, std::move(q), {}, allowed};
}
// Puts several writes into one commit, for rules whose outcome depends on documents written
// together, such as a join code and its exam.
RuleCase batchCase(QString actor, Seeds seeds, std::vector<Write> writes, bool allowed)
{
    return RuleCase{std::move(actor), std::move(seeds), RuleCase::Commit, {}, {}, std::move(writes), allowed};
}
// The common case of a single write, passed on as a batch of one so that both forms take the same
// path through rules().
RuleCase commitCase(QString actor, Seeds seeds, Write w, bool allowed)
{
    return batchCase(std::move(actor), std::move(seeds), {std::move(w)}, allowed);
}
// Set, Merge and Delete leave the fourth member of Write empty. It holds the field changes of an
// Update, which rows build by hand with an empty map and entries such as {{"status"}, "rejected"}.
Write setDoc(QString path, Map m) { return Write{Write::Kind::Set, std::move(path), std::move(m), {}}; }
Write mergeDoc(QString path, Map m) { return Write{Write::Kind::Merge, std::move(path), std::move(m), {}}; }
Write deleteDoc(QString path) { return Write{Write::Kind::Delete, std::move(path), {}, {}}; }

// Used in written data only. Seeds take a concrete Timestamp instead, because movedOn has to add
// microseconds to it.
const Value srv = Value::serverTimestamp();

// Every row is made before the first runs: a seeded time moves on with the clock, so that a
// row keeps its distance from "now" however long the rows before it took on a busy machine.
Map movedOn(Map m, qint64 micros)
{
    // Works on a copy, so the row keeps its data. Nested maps are handled by recursion; times
    // inside an array stay as they are. Example: a start seeded 12 s before the rows were made,
    // run 5 s later, is moved on by 5,000,000 µs and is again 12 s old instead of 17 s.
    for (auto &[key, v] : m) {
        if (v.isTimestamp())
            v = Timestamp{v.toTimestamp().micros + micros};
        else if (v.isMap())
            v = movedOn(v.toMap(), micros);
    }
    return m;
}

} // namespace

// QTest carries column values through Qt's meta-type system, so each type given to addColumn and
// QFETCH is declared here. The macro has to stand at global scope, which is why it comes after the
// anonymous namespace closes.
Q_DECLARE_METATYPE(RuleCase)
Q_DECLARE_METATYPE(veltaro::cloud::Query)
Q_DECLARE_METATYPE(veltaro::cloud::Write)

class TestAccessRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before the first run of rules(), so all rows and their seeded times
    // exist before any case acts. Rows are grouped by collection and often come in pairs that
    // differ in one thing, the actor, a field or the seeded state, so that a failing row points at
    // the rule concerned.
    void rules_data()
    {
        QTest::addColumn<RuleCase>("c");
        // Taken before any seed asks for the time. rules() measures from here how far to move the
        // seeded times, so the distances are right to within the time it takes to build the rows.
        m_rowsMadeAt = Timestamp::now().micros;
        // Uids as the store sees them. Ids of documents repeat the same names, as in users/alice
        // or alice_bob, so changing a value here means changing the paths too.
        const QString A = "alice", B = "bob", C = "carol", I = "inst", S = "stud";

        // users/{uid}: the owner only, never deleted.
        const Seeds user{{"users/alice", {{"nickname", "Alice#1234"}}}};
        QTest::newRow("users: owner reads") << getCase(A, user, "users/alice", true);
        QTest::newRow("users: other user reads") << getCase(B, user, "users/alice", false);
        QTest::newRow("users: signed out reads") << getCase("", user, "users/alice", false);
        // The nested map stands for a real profile field: a merge by the owner may carry maps, not
        // just plain values.
        QTest::newRow("users: owner merges") << commitCase(A, user, mergeDoc("users/alice", {{"xp", Map{{"total", 3}}}}), true);
        QTest::newRow("users: other user merges") << commitCase(B, user, mergeDoc("users/alice", {{"xp", 1}}), false);
        // The same actor may merge into this document, so the refusal is about deleting and not
        // about who asks.
        QTest::newRow("users: owner deletes") << commitCase(A, user, deleteDoc("users/alice"), false);

        // nicknames/{key}: readable by id, created once, kept by their owner.
        const Seeds nick{{"nicknames/alice#1234", {{"uid", "alice"}}}};
        QTest::newRow("nicknames: anyone signed in gets") << getCase(B, nick, "nicknames/alice#1234", true);
        QTest::newRow("nicknames: signed out gets") << getCase("", nick, "nicknames/alice#1234", false);
        // The same user gets this document by id two rows above. Refusing the list means a name
        // has to be known to be looked up; the collection cannot be read through to collect names
        // and uids.
        QTest::newRow("nicknames: listing") << listCase(B, nick, Query::of("nicknames"), false);
        QTest::newRow("nicknames: create own") << commitCase(A, {}, setDoc("nicknames/alice#1234", {{"uid", A}}), true);
        QTest::newRow("nicknames: create for another uid") << commitCase(B, {}, setDoc("nicknames/alice#1234", {{"uid", A}}), false);
        // The written document would be valid for a free name, since uid is the caller. It is
        // refused because the seeded entry belongs to alice.
        QTest::newRow("nicknames: take over a taken name") << commitCase(B, nick, setDoc("nicknames/alice#1234", {{"uid", B}}), false);
        // Writing the same entry again passes, so an owner that repeats its claim after an unclear
        // answer does not get an error.
        QTest::newRow("nicknames: rewrite own") << commitCase(A, nick, setDoc("nicknames/alice#1234", {{"uid", A}}), true);
        QTest::newRow("nicknames: delete another's") << commitCase(B, nick, deleteDoc("nicknames/alice#1234"), false);
        QTest::newRow("nicknames: delete own") << commitCase(A, nick, deleteDoc("nicknames/alice#1234"), true);

        // friend_requests/{pairKey}
        const Map pending{{"requesterId", A}, {"targetId", B}, {"requesterName", "Alice#1234"}, {"targetName", "bob#0001"},
                          {"status", "pending"}};
        // The id is made of both uids and is the same whichever of the two asks: the row below
        // where bob sends the new request still writes alice_bob. One pair therefore has one
        // document.
        const Seeds request{{"friend_requests/alice_bob", pending}};
        QTest::newRow("friends: requester creates a pending request")
            << commitCase(A, {}, setDoc("friend_requests/alice_bob", {{"requesterId", A}, {"targetId", B}, {"status", "pending"}, {"timestamp", srv}}), true);
        QTest::newRow("friends: requester creates it accepted")
            << commitCase(A, {}, setDoc("friend_requests/alice_bob", {{"requesterId", A}, {"targetId", B}, {"status", "accepted"}}), false);
        // Valid fields under an id that does not match the two uids. Were this allowed, a pair
        // could have a second request beside the one at its own key.
        QTest::newRow("friends: request under another id")
            << commitCase(A, {}, setDoc("friend_requests/x", {{"requesterId", A}, {"targetId", B}, {"status", "pending"}}), false);
        // The document is the valid one from the first row; only the actor differs, so it is the
        // comparison of requesterId with the caller that refuses it.
        QTest::newRow("friends: request in another's name")
            << commitCase(C, {}, setDoc("friend_requests/alice_bob", {{"requesterId", A}, {"targetId", B}, {"status", "pending"}}), false);
        // The merge repeats requesterId and targetId with their stored values. Sending an
        // unchanged party field is fine; the answer rests on the caller being the target.
        QTest::newRow("friends: target accepts")
            << commitCase(B, request, mergeDoc("friend_requests/alice_bob", {{"requesterId", A}, {"targetId", B}, {"status", "accepted"},
                                                                     {"acceptedAt", srv}, {"timestamp", srv}}), true);
        // An Update names its fields by path: the map stays empty and the change sits in the last
        // member. It has to be judged by the resulting status just like the merge above.
        QTest::newRow("friends: target rejects")
            << commitCase(B, request, Write{Write::Kind::Update, "friend_requests/alice_bob", {}, {{{"status"}, "rejected"}}}, true);
        QTest::newRow("friends: requester accepts own request")
            << commitCase(A, request, mergeDoc("friend_requests/alice_bob", {{"status", "accepted"}}), false);
        // Each name belongs to the party it describes. The requester may change requesterName, and
        // the next row has the target try the same field and be refused.
        QTest::newRow("friends: requester renames itself") << commitCase(A, request, mergeDoc("friend_requests/alice_bob", {{"requesterName", "Al#0002"}}), true);
        QTest::newRow("friends: target renames the requester") << commitCase(B, request, mergeDoc("friend_requests/alice_bob", {{"requesterName", "X#0000"}}), false);
        // The roles swap: bob was the target of the rejected request and now asks alice. The write
        // lands on an existing document, so it must be accepted as a change from rejected to a new
        // pending request, not just as a creation.
        QTest::newRow("friends: a new request replaces a rejected one")
            << commitCase(B, {{"friend_requests/alice_bob", {{"requesterId", A}, {"targetId", B}, {"status", "rejected"}}}},
                     setDoc("friend_requests/alice_bob", {{"requesterId", B}, {"targetId", A}, {"status", "pending"}}), true);
        QTest::newRow("friends: party reads") << getCase(B, request, "friend_requests/alice_bob", true);
        // Nothing is seeded, so the get finds no document, and passing means the answer has no
        // error. With no fields to look at, alice can only be recognised as a party by the id.
        QTest::newRow("friends: party reads its missing pair") << getCase(A, {}, "friend_requests/alice_bob", true);
        QTest::newRow("friends: outsider reads") << getCase(C, request, "friend_requests/alice_bob", false);
        // This row and the next send the same query. It passes for alice because the filter pins
        // requesterId to the caller; for carol it would return other people's requests.
        QTest::newRow("friends: party queries") << listCase(A, request, Query::of("friend_requests").whereEqual("requesterId", A), true);
        QTest::newRow("friends: outsider queries") << listCase(C, request, Query::of("friend_requests").whereEqual("requesterId", A), false);
        QTest::newRow("friends: either party deletes") << commitCase(B, request, deleteDoc("friend_requests/alice_bob"), true);
        QTest::newRow("friends: outsider deletes") << commitCase(C, request, deleteDoc("friend_requests/alice_bob"), false);

        // notifications: written with senderId == caller, read and deleted by the recipient.
        const Seeds note{{"notifications/n1", {{"uid", B}, {"senderId", A}, {"type", "friend_request"}}}};
        // The reference row for this collection: the refused rows after it each leave out, replace
        // or add something, so a change to what a valid notification holds should start here.
        QTest::newRow("notifications: sender adds")
            << commitCase(A, {}, setDoc("notifications/n2", {{"uid", B}, {"senderId", A}, {"type", "friend_request"}, {"title", "Neue Freundschaftsanfrage"}, {"timestamp", srv}}), true);
        QTest::newRow("notifications: a type the app does not write")
            << commitCase(A, {}, setDoc("notifications/n2", {{"uid", B}, {"senderId", A}, {"type", "phishing"}}), false);
        QTest::newRow("notifications: no type") << commitCase(A, {}, setDoc("notifications/n2", {{"uid", B}, {"senderId", A}}), false);
        // 900 characters against the 25 of the title accepted above, so the limit lies somewhere
        // between. The value is well past it on purpose of the row's name, not at the edge.
        QTest::newRow("notifications: a title larger than a card")
            << commitCase(A, {}, setDoc("notifications/n2", {{"uid", B}, {"senderId", A}, {"type", "friend_request"}, {"title", QString(900, QLatin1Char('x'))}}), false);
        QTest::newRow("notifications: a nested value")
            << commitCase(A, {}, setDoc("notifications/n2", {{"uid", B}, {"senderId", A}, {"type", "pvp_result"}, {"scores", Array{1, 2}}}), false);
        QTest::newRow("notifications: sender pretends to be another")
            << commitCase(A, {}, setDoc("notifications/n2", {{"uid", B}, {"senderId", C}}), false);
        // The filter has to pin uid to the caller. The next row sends the same query as the sender
        // and is refused, although that user wrote the matching notification.
        QTest::newRow("notifications: recipient queries") << listCase(B, note, Query::of("notifications").whereEqual("uid", B), true);
        QTest::newRow("notifications: someone else queries") << listCase(A, note, Query::of("notifications").whereEqual("uid", B), false);
        QTest::newRow("notifications: never changed") << commitCase(B, note, mergeDoc("notifications/n1", {{"title", "x"}}), false);
        // Deleting is the recipient's right although changing is not, as the row above shows; the
        // sender can do neither once the notification is stored.
        QTest::newRow("notifications: recipient deletes") << commitCase(B, note, deleteDoc("notifications/n1"), true);
        QTest::newRow("notifications: sender deletes") << commitCase(A, note, deleteDoc("notifications/n1"), false);

        // The exam kinds: from the exam's owner to its invited students, its class and those
        // who sat it.
        const Map classExam{{"instructorUid", I}, {"status", "open"}, {"invitedUids", Array{S}}, {"classId", "k"}};
        // Each seed makes one kind of recipient: stud is in invitedUids, bob is a member of class
        // k named by classId, and carol has a submission. alice appears in none of them and serves
        // as the stranger.
        const Seeds examNotes{{"instructor_tests/t1", classExam},
                              {"instructor_classes/k", {{"instructorUid", I}, {"memberUids", Array{B}}}},
                              {"instructor_tests/t1/submissions/carol", {{"startedAt", Timestamp::now()}}}};
        // senderId is set from the same argument the rows use as actor, so the general sender rule
        // is met throughout and the rows differ only in the link between sender, recipient and
        // exam t1.
        const auto examNote = [](const QString &from, const QString &to, const char *type) {
            return setDoc("notifications/e1", {{"uid", to}, {"senderId", from}, {"type", type}, {"testId", "t1"},
                                               {"title", "Test"}, {"body", "Du bist eingeladen."}});
        };
        QTest::newRow("exam notifications: owner invites an invited student")
            << commitCase(I, examNotes, examNote(I, S, "instructor_test"), true);
        QTest::newRow("exam notifications: owner invites a class member") << commitCase(I, examNotes, examNote(I, B, "instructor_test"), true);
        QTest::newRow("exam notifications: owner sends a correction to one who sat it")
            << commitCase(I, examNotes, examNote(I, C, "instructor_correction"), true);
        // Same exam, owner and type as the accepted invitations. Only the recipient changes, to a
        // uid that is neither invited nor in the class and has no submission.
        QTest::newRow("exam notifications: owner writes to a stranger") << commitCase(I, examNotes, examNote(I, A, "instructor_test"), false);
        // alice names herself truthfully as sender and stud is invited, so what refuses this is
        // that t1 belongs to inst.
        QTest::newRow("exam notifications: another user sends the exam's invitation")
            << commitCase(A, examNotes, examNote(A, S, "instructor_test"), false);
        // With no exam there is no owner to compare the sender with, and the answer must be a
        // refusal, not an error of another kind.
        QTest::newRow("exam notifications: for a missing exam")
            << commitCase(I, {}, examNote(I, S, "instructor_correction"), false);
        // A push request needs the same link to the exam as the notification. With senderUid equal
        // to the caller and no exam type, the first row of the next group passes; here type and
        // testId bring in the owner check.
        QTest::newRow("exam notifications: push request of another user")
            << commitCase(A, examNotes, setDoc("notification_requests/p1", {{"senderUid", A}, {"targetUid", S}, {"type", "instructor_test"},
                                                                            {"testId", "t1"}}), false);

        // notification_requests: write-only.
        QTest::newRow("push requests: own sender") << commitCase(A, {}, setDoc("notification_requests/p1", {{"senderUid", A}, {"targetUid", B}}), true);
        QTest::newRow("push requests: other sender") << commitCase(A, {}, setDoc("notification_requests/p1", {{"senderUid", B}}), false);
        // Even the user who wrote the request cannot read it back.
        QTest::newRow("push requests: read")
            << getCase(A, {{"notification_requests/p1", {{"senderUid", A}}}}, "notification_requests/p1", false);

        // pvp_challenges
        const Seeds duel{{"pvp_challenges/d1", {{"challengerUid", A}, {"opponentUid", B}, {"status", "challenger_playing"}}}};
        // An empty opponentUid is accepted at creation, so a duel can start before an opponent is
        // known.
        QTest::newRow("duels: challenger creates")
            << commitCase(A, {}, setDoc("pvp_challenges/d2", {{"challengerUid", A}, {"opponentUid", ""}, {"status", "challenger_playing"}}), true);
        QTest::newRow("duels: created already finished")
            << commitCase(A, {}, setDoc("pvp_challenges/d2", {{"challengerUid", A}, {"opponentUid", B}, {"status", "finished"}}), false);
        // The score is 0, so it is the presence of the field that counts, not its value: the
        // challenger may not create any result for the other side.
        QTest::newRow("duels: created with the opponent's score")
            << commitCase(A, {}, setDoc("pvp_challenges/d2", {{"challengerUid", A}, {"opponentUid", B}, {"status", "challenger_playing"},
                                                               {"opponentScore", 0}}), false);
        QTest::newRow("duels: created for another challenger") << commitCase(A, {}, setDoc("pvp_challenges/d2", {{"challengerUid", B}}), false);
        // Result and status change in one merge. The stored status is still challenger_playing,
        // which is what lets the challenger write; once it is waiting_for_opponent the rows below
        // refuse the same field.
        QTest::newRow("duels: challenger stores its result")
            << commitCase(A, duel, mergeDoc("pvp_challenges/d1", {{"challengerAnswers", Array{0, -1}}, {"challengerScore", 1},
                                                         {"status", "waiting_for_opponent"}}), true);
        QTest::newRow("duels: challenger writes the opponent's score") << commitCase(A, duel, mergeDoc("pvp_challenges/d1", {{"opponentScore", 0}}), false);
        QTest::newRow("duels: challenger finishes the duel") << commitCase(A, duel, mergeDoc("pvp_challenges/d1", {{"status", "finished"}}), false);
        // With duel above, these two give the three states a duel passes through:
        // challenger_playing, waiting_for_opponent, finished. The same kinds of write are tried
        // against different states, because the rules depend on the stored status as well as on
        // the caller.
        const Seeds waiting{{"pvp_challenges/d1", {{"challengerUid", A}, {"opponentUid", B}, {"status", "waiting_for_opponent"}}}};
        const Seeds finished{{"pvp_challenges/d1", {{"challengerUid", A}, {"opponentUid", B}, {"status", "finished"}}}};
        QTest::newRow("duels: challenger rewrites a waiting duel")
            << commitCase(A, waiting, mergeDoc("pvp_challenges/d1", {{"challengerScore", 9}}), false);
        // Tries to go backwards: setting the status to waiting_for_opponent must not reopen a
        // finished duel and make the score writable again.
        QTest::newRow("duels: challenger rewrites a finished duel")
            << commitCase(A, finished, mergeDoc("pvp_challenges/d1", {{"challengerScore", 9}, {"status", "waiting_for_opponent"}}), false);
        // The opponent's fields are the right ones, but the stored status is challenger_playing.
        // The row where the opponent finishes writes such a result from waiting_for_opponent and
        // passes.
        QTest::newRow("duels: opponent plays before the challenger is done")
            << commitCase(B, duel, mergeDoc("pvp_challenges/d1", {{"opponentScore", 1}, {"status", "finished"}}), false);
        QTest::newRow("duels: opponent rewrites a finished duel")
            << commitCase(B, finished, mergeDoc("pvp_challenges/d1", {{"opponentScore", 5}}), false);
        QTest::newRow("duels: opponent finishes")
            << commitCase(B, waiting, mergeDoc("pvp_challenges/d1", {{"opponentAnswers", Array{1}}, {"opponentScore", 1}, {"status", "finished"},
                                                         {"finishedAt", srv}}), true);
        QTest::newRow("duels: opponent writes the challenger's score") << commitCase(B, duel, mergeDoc("pvp_challenges/d1", {{"challengerScore", 9}}), false);
        QTest::newRow("duels: outsider reads") << getCase(C, duel, "pvp_challenges/d1", false);
        // Declining is a delete, so it needs no status of its own; the seeded duel is still in its
        // first state.
        QTest::newRow("duels: opponent declines") << commitCase(B, duel, deleteDoc("pvp_challenges/d1"), true);

        // config/app_version: public, read-only.
        const Seeds config{{"config/app_version", {{"latestVersion", "3.7.1"}}}};
        // An empty actor becomes a client without a uid in rules(). This row passes for such a
        // client, so the version can be read before anyone signs in.
        QTest::newRow("config: signed out reads") << getCase("", config, "config/app_version", true);
        QTest::newRow("config: user writes") << commitCase(A, config, mergeDoc("config/app_version", {{"forceUpdate", true}}), false);

        // instructor_tests and their sub-collections
        const Map exam{{"instructorUid", I}, {"status", "open"}, {"invitedUids", Array{S}}, {"participantCount", 0}};
        // The base for the exam rows: an open exam with stud invited and one task whose snapshot
        // holds a solution. No submission exists yet, so nobody has started it.
        const Seeds exams{{"instructor_tests/t1", exam}, {"instructor_tests/t1/tasks/000", {{"index", 0}, {"snapshot", Map{{"expected", "x"}}}}}};
        // carol is not invited and still gets the exam by its id, as someone would who comes with
        // a join code. What is held back from her in that document is checked in examReadsByRole.
        QTest::newRow("exams: student gets by id") << getCase(C, exams, "instructor_tests/t1", true);
        // Lists pass when the filter ties the result to the caller: instructorUid equal to it
        // here, invitedUids containing it in the next row. carol's query below has the owner's
        // filter with another uid and is refused.
        QTest::newRow("exams: owner lists") << listCase(I, exams, Query::of("instructor_tests").whereEqual("instructorUid", I), true);
        QTest::newRow("exams: invited student lists")
            << listCase(S, exams, Query::of("instructor_tests").whereArrayContains("invitedUids", S), true);
        QTest::newRow("exams: others list another's exams")
            << listCase(C, exams, Query::of("instructor_tests").whereEqual("instructorUid", I), false);
        // participantCount has to start at 0. The next row tries 3, and a later one shows that
        // even the owner cannot set it afterwards, so an exam's creator cannot make up
        // participants.
        QTest::newRow("exams: owner creates") << commitCase(I, {}, setDoc("instructor_tests/t2", {{"instructorUid", I}, {"participantCount", 0}}), true);
        QTest::newRow("exams: created with participants") << commitCase(I, {}, setDoc("instructor_tests/t2", {{"instructorUid", I}, {"participantCount", 3}}), false);
        QTest::newRow("exams: created for another") << commitCase(C, {}, setDoc("instructor_tests/t2", {{"instructorUid", I}}), false);
        QTest::newRow("exams: owner closes") << commitCase(I, exams, mergeDoc("instructor_tests/t1", {{"status", "closed"}}), true);
        QTest::newRow("exams: student closes") << commitCase(S, exams, mergeDoc("instructor_tests/t1", {{"status", "closed"}}), false);
        QTest::newRow("exams: owner sets the participant count") << commitCase(I, exams, mergeDoc("instructor_tests/t1", {{"participantCount", 5}}), false);
        QTest::newRow("exams: owner deletes") << commitCase(I, exams, deleteDoc("instructor_tests/t1"), true);
        // The tasks only once the server started the caller's attempt (what it sees of them is
        // examReadsByRole's).
        Seeds sitting = exams;
        // Only stud has an attempt. The rows that let carol read tasks from these seeds show that
        // someone else's start opens nothing for her.
        sitting.push_back({"instructor_tests/t1/submissions/stud", {{"startedAt", Timestamp::now()}}});
        // Uses exams and not sitting: stud is invited but has no submission document, and an
        // invitation alone does not open the tasks.
        QTest::newRow("exams: invited student lists the tasks before its start")
            << listCase(S, exams, Query::of("instructor_tests/t1/tasks"), false);
        QTest::newRow("exams: outsider lists the tasks") << listCase(C, sitting, Query::of("instructor_tests/t1/tasks"), false);
        QTest::newRow("exams: outsider gets a task") << getCase(C, sitting, "instructor_tests/t1/tasks/000", false);
        QTest::newRow("exams: started student lists the tasks") << listCase(S, sitting, Query::of("instructor_tests/t1/tasks"), true);
        QTest::newRow("exams: owner lists the tasks") << listCase(I, exams, Query::of("instructor_tests/t1/tasks"), true);
        QTest::newRow("exams: student writes a task") << commitCase(S, exams, setDoc("instructor_tests/t1/tasks/001", {{"index", 1}}), false);
        QTest::newRow("exams: owner writes a task") << commitCase(I, exams, setDoc("instructor_tests/t1/tasks/001", {{"index", 1}}), true);

        // The last part of the path is the student's uid. It is the tie between a submission and
        // its student: the rows compare stud, carol and inst against this one document.
        const QString sub = "instructor_tests/t1/submissions/stud";
        // The exam comes first and the submission second. The next seeds reach the submission by
        // index 1, so the order matters.
        const Seeds started{{"instructor_tests/t1", exam}, {sub, {{"startedAt", Timestamp::now()}, {"studentName", "Stu#0001"}}}};
        Seeds submitted = started;
        // The key is absent in started, so emplace adds it; it would leave an existing value
        // alone. These rows need an attempt that has a submission time, not a particular time.
        submitted[1].second.emplace("submittedAt", Timestamp{2});
        // The fields a student may send while its attempt runs. The refused rows below use the
        // same seeds and caller and add or swap in other fields.
        QTest::newRow("submissions: student saves a draft")
            << commitCase(S, started, mergeDoc(sub, {{"answers", Array{"a"}}, {"draftSavedAt", srv}, {"studentName", "Stu#0001"}}), true);
        // The score and the submission time are the attempt function's: a student cannot claim points.
        QTest::newRow("submissions: student writes its own score")
            << commitCase(S, started, mergeDoc(sub, {{"answers", Array{"a"}}, {"percent", 100.0}, {"grade", 1}, {"submittedAt", srv}}), false);
        QTest::newRow("submissions: student writes errors or task points")
            << commitCase(S, started, mergeDoc(sub, {{"errors", Array{}}, {"taskPoints", Map{{"q1", 50}}}}), false);
        // From here on most rows send a single field, so that each is shown to be refused by
        // itself and not because of a companion. Moving startedAt, for instance, would give the
        // student a fresh time limit.
        QTest::newRow("submissions: student marks itself submitted") << commitCase(S, started, mergeDoc(sub, {{"submittedAt", srv}}), false);
        QTest::newRow("submissions: student moves its start") << commitCase(S, started, mergeDoc(sub, {{"startedAt", srv}}), false);
        // The merge carries only answers, which is allowed on a running attempt; the stored
        // submittedAt is what closes it.
        QTest::newRow("submissions: student writes after submitting") << commitCase(S, submitted, mergeDoc(sub, {{"answers", Array{"b"}}}), false);
        QTest::newRow("submissions: student forces itself") << commitCase(S, started, mergeDoc(sub, {{"forceSubmitted", true}}), false);
        QTest::newRow("submissions: student names itself for the instructor")
            << commitCase(S, started, mergeDoc(sub, {{"instructorDisplayName", "Top"}}), false);
        // No submission is seeded, so the merge would create the document. A start must come from
        // the server, otherwise a student could choose the moment at which its time begins; the
        // next row refuses a creation by way of answers too.
        QTest::newRow("submissions: student starts without the function") << commitCase(S, {{"instructor_tests/t1", exam}}, mergeDoc(sub, {{"startedAt", srv}}), false);
        QTest::newRow("submissions: student drafts without a started attempt")
            << commitCase(S, {{"instructor_tests/t1", exam}}, mergeDoc(sub, {{"answers", Array{"a"}}, {"studentName", "S"}}), false);
        // Answers count until the time limit and its grace, and only while the exam is open.
        const auto startedAgo = [&](qint64 seconds, const char *status) {
            // A copy, so the shared exam keeps its open status and stays without a time limit for
            // the other rows.
            Map timed = exam;
            timed["timeLimitSec"] = 2;
            timed["status"] = status;
            // Timestamps count microseconds, hence the factor: 12 s become 12,000,000. rules()
            // moves the start on before seeding, so the attempt has this age when the row runs and
            // not only when it is made.
            return Seeds{{"instructor_tests/t1", timed},
                         {sub, {{"startedAt", Timestamp{Timestamp::now().micros - seconds * 1'000'000}}}}};
        };
        const Write draft = mergeDoc(sub, {{"answers", Array{"a"}}, {"draftSavedAt", srv}});
        // With a limit of 2 s, a start 12 s ago is 10 s over and still accepted, and one 35 s ago
        // is 33 s over and refused. The rows lie well apart so that a slow run does not tip either
        // of them; if the grace changes, both ages have to be checked against it.
        QTest::newRow("submissions: student saves within the grace") << commitCase(S, startedAgo(12, "open"), draft, true);
        QTest::newRow("submissions: student saves after limit and grace") << commitCase(S, startedAgo(35, "open"), draft, false);
        // 1 s is inside the 2 s limit, so only the closed status can refuse this draft.
        QTest::newRow("submissions: student saves to a closed exam") << commitCase(S, startedAgo(1, "closed"), draft, false);
        // The same late age and closed status that stop the student do not bind the owner, who has
        // to be able to end an attempt left open.
        QTest::newRow("submissions: owner finalises a late attempt")
            << commitCase(I, startedAgo(35, "closed"), mergeDoc(sub, {{"submittedAt", srv}, {"forceSubmitted", true}, {"percent", 0.0}}), true);
        QTest::newRow("submissions: owner sets a display name")
            << commitCase(I, started, mergeDoc(sub, {{"instructorDisplayName", "Max"}, {"instructorDisplayNameAt", srv}}), true);
        QTest::newRow("submissions: owner adjusts points")
            << commitCase(I, submitted, mergeDoc(sub, {{"taskPoints", Map{{"t", 3}}}, {"percent", 60.0}, {"grade", 3}, {"pointsAdjustedBy", I}}), true);
        // Answers by themselves are the student's and not the owner's to change. The next row
        // sends answers together with submittedAt and forceSubmitted, the one form in which the
        // owner may store them: ending the attempt for the student.
        QTest::newRow("submissions: owner rewrites answers") << commitCase(I, started, mergeDoc(sub, {{"answers", Array{"x"}}}), false);
        QTest::newRow("submissions: owner finalises a forced submission")
            << commitCase(I, started, mergeDoc(sub, {{"answers", Array{"x"}}, {"submittedAt", srv}, {"forceSubmitted", true},
                                             {"forceSubmittedBy", I}, {"forceSubmitRequested", true}}), true);
        QTest::newRow("submissions: another student writes") << commitCase(C, started, mergeDoc("instructor_tests/t1/submissions/stud", {{"answers", Array{}}}), false);
        QTest::newRow("submissions: another student reads") << getCase(C, started, sub, false);
        QTest::newRow("submissions: student reads its own") << getCase(S, started, sub, true);
        QTest::newRow("submissions: owner lists all") << listCase(I, started, Query::of("instructor_tests/t1/submissions"), true);
        // A second student's submission, so that a list of all of them would really hold someone
        // else's data when stud asks for it.
        Seeds two = started;
        two.push_back({"instructor_tests/t1/submissions/carol", {{"studentName", "C"}}});
        QTest::newRow("submissions: student lists all") << listCase(S, two, Query::of("instructor_tests/t1/submissions"), false);
        QTest::newRow("submissions: owner deletes") << commitCase(I, started, deleteDoc(sub), true);
        QTest::newRow("submissions: student deletes") << commitCase(S, started, deleteDoc(sub), false);

        // instructor_join_codes: create-only for the exam's owner, get by id.
        const Seeds code{{"instructor_join_codes/ABC234", {{"testId", "t1"}, {"instructorUid", I}}}};
        // t1 is seeded with inst as its owner, so the claim in the code can be compared with the
        // stored exam. carol's claim on the same exam two rows below fails that comparison.
        QTest::newRow("join codes: owner creates") << commitCase(I, exams, setDoc("instructor_join_codes/ABC234", {{"testId", "t1"}, {"instructorUid", I}}), true);
        // carol names herself and an exam id that is not seeded, which would be fine for a free
        // code, as the XYZ789 rows show. ABC234 is taken, and a code once created stays with its
        // exam.
        QTest::newRow("join codes: another instructor takes it over")
            << commitCase(C, code, setDoc("instructor_join_codes/ABC234", {{"testId", "t9"}, {"instructorUid", C}}), false);
        QTest::newRow("join codes: for another's exam")
            << commitCase(C, exams, setDoc("instructor_join_codes/XYZ789", {{"testId", "t1"}, {"instructorUid", C}}), false);
        // The exam is not there yet, so nothing can confirm the owner; the write passes because
        // the code names the caller itself. This lets code and exam be written one after the
        // other.
        QTest::newRow("join codes: owner writes it before the exam")
            << commitCase(C, {}, setDoc("instructor_join_codes/XYZ789", {{"testId", "t9"}, {"instructorUid", C}}), true);
        // Both documents go into one commit, with the code first. The exam does not exist when the
        // commit starts, and the result must not depend on its being there already.
        QTest::newRow("join codes: owner writes it with the exam")
            << batchCase(C, {}, {setDoc("instructor_join_codes/XYZ789", {{"testId", "t9"}, {"instructorUid", C}}),
                                 setDoc("instructor_tests/t9", {{"instructorUid", C}, {"participantCount", 0}})}, true);
        QTest::newRow("join codes: before the exam in another's name")
            << commitCase(C, {}, setDoc("instructor_join_codes/XYZ789", {{"testId", "t9"}, {"instructorUid", I}}), false);
        QTest::newRow("join codes: without an exam id")
            << commitCase(C, {}, setDoc("instructor_join_codes/XYZ789", {{"instructorUid", C}}), false);
        QTest::newRow("join codes: student looks one up") << getCase(S, code, "instructor_join_codes/ABC234", true);
        // Refused even for the instructor who owns the only code: the codes are meant to be known,
        // not browsed.
        QTest::newRow("join codes: listing") << listCase(I, code, Query::of("instructor_join_codes"), false);

        // templates, classes, solo checks: the owner only.
        const Seeds tpl{{"instructor_templates/tp", {{"instructorUid", I}, {"name", "T"}}}};
        QTest::newRow("templates: owner creates") << commitCase(I, {}, setDoc("instructor_templates/tp2", {{"instructorUid", I}}), true);
        QTest::newRow("templates: another reads") << getCase(C, tpl, "instructor_templates/tp", false);
        // The task holds no uid of its own. The right to write it comes from instructorUid in the
        // template above it, which is why both task rows seed tpl.
        QTest::newRow("templates: owner writes a task") << commitCase(I, tpl, setDoc("instructor_templates/tp/tasks/0", {{"index", 0}}), true);
        QTest::newRow("templates: another writes a task") << commitCase(C, tpl, setDoc("instructor_templates/tp/tasks/0", {{"index", 0}}), false);
        QTest::newRow("classes: another edits members")
            << commitCase(C, {{"instructor_classes/k", {{"instructorUid", I}}}}, mergeDoc("instructor_classes/k", {{"memberUids", Array{C}}}), false);
        const Seeds solo{{"solo_courses/s1", {{"ownerUid", A}, {"title", "Check"}}}};
        QTest::newRow("solo: owner writes its submission") << commitCase(A, solo, mergeDoc("solo_courses/s1/submissions/alice", {{"startedAt", srv}}), true);
        // alice owns the course, but a submission's id has to be the uid of the caller. Owning the
        // parent does not allow writing an attempt in bob's name.
        QTest::newRow("solo: a submission under another uid") << commitCase(A, solo, mergeDoc("solo_courses/s1/submissions/bob", {{"startedAt", srv}}), false);
        QTest::newRow("solo: another reads the course") << getCase(B, solo, "solo_courses/s1", false);

        // instructor_avv_acceptances: written once by the signer, read back by the signer only.
        const Seeds avv{{"instructor_avv_acceptances/x", {{"uid", A}, {"street", "Hauptstr. 1"}}}};
        QTest::newRow("avv: signer creates") << commitCase(A, {}, setDoc("instructor_avv_acceptances/x", {{"uid", A}, {"acceptedAt", srv}}), true);
        QTest::newRow("avv: creating for another") << commitCase(A, {}, setDoc("instructor_avv_acceptances/x", {{"uid", B}}), false);
        QTest::newRow("avv: signer reads back") << getCase(A, avv, "instructor_avv_acceptances/x", true);
        QTest::newRow("avv: another reads the address") << getCase(B, avv, "instructor_avv_acceptances/x", false);
        // The signer may create and read the record but not alter it, so what was accepted stays
        // as it was signed.
        QTest::newRow("avv: signer changes it") << commitCase(A, avv, mergeDoc("instructor_avv_acceptances/x", {{"street", "x"}}), false);

        // A collection no rule mentions is closed: access has to be granted, so a new collection
        // needs its rule before the app can use it.
        QTest::newRow("unknown collection") << commitCase(A, {}, setDoc("scratch/x", {{"a", 1}}), false);
    }
    // One store (and, on the server backends, one server and database) for every case, emptied
    // before each: making them is what costs, not the cases.
    void initTestCase() { m_keeper = std::make_unique<Client>(m_dir.path()); }
    // Closes the store while the directory still exists. An open database file would keep the
    // temporary directory from being removed on Windows.
    void cleanupTestCase() { m_keeper.reset(); }

    // Runs one row: empty the store, sign the actor in, seed, act, compare. Seeding is not subject
    // to the actor's rights, since rows seed documents their actor could not write, such as
    // users/alice for bob.
    void rules()
    {
        QFETCH(RuleCase, c);
        emptyStore();
        // An empty actor turns into nullopt, a client with nobody signed in, and not into a user
        // whose uid is the empty string.
        Client client(m_dir.path(), c.actor.isEmpty() ? std::nullopt : std::optional<QString>(c.actor));
        // Measured for each row just before its seeds are written, so rows late in the table are
        // moved on further than early ones.
        const qint64 sinceRowsWereMade = Timestamp::now().micros - m_rowsMadeAt;
        for (const auto &[path, data] : c.seeds)
            client.seed(path, movedOn(data, sinceRowsWereMade));
        // Stays empty when the action succeeds. A get of a missing document counts as success here
        // too, which the row about a party's missing pair relies on.
        std::optional<CloudError> error;
        if (c.kind == RuleCase::Get)
            error = run(client.store->get(c.path)).error;
        else if (c.kind == RuleCase::List)
            error = run(client.store->query(c.query)).error;
        else {
            // All writes of the row go into one commit, so they pass or fail together.
            Batch batch;
            for (const Write &w : c.writes)
                batch.add(w);
            error = run(client.store->commit(std::move(batch))).error;
        }
        if (c.allowed) {
            // The message is printed on failure, since a refusal that should not be there says
            // more than the row's name alone.
            QVERIFY2(!error, qPrintable(error ? error->message() : QString()));
        } else {
            // Has to come before the next two checks, which dereference the error: QVERIFY returns
            // from the test when it fails.
            QVERIFY(error);
            // Any other failure, such as a malformed query, must not pass for a refusal. The code
            // is compared for this reason, and not merely the presence of an error.
            QCOMPARE(error->code(), CloudError::Code::PermissionDenied);
            QVERIFY(error->message().contains(QLatin1String("permission")));
        }
    }

    // A query that could return another user's private documents is refused before it runs,
    // so a guess that matches and one that does not get the same answer.
    void queriesTellNothingAboutOthers_data()
    {
        // hit matches a document seeded in the test function, miss matches none; the two differ in
        // the compared value and nothing else.
        QTest::addColumn<Query>("hit");
        QTest::addColumn<Query>("miss");
        QTest::newRow("agreement e-mail in users")
            << Query::of("users").whereEqual("avvEmail", "bob@example.org") << Query::of("users").whereEqual("avvEmail", "x@y.z");
        QTest::newRow("notification body")
            << Query::of("notifications").whereEqual("body", "secret") << Query::of("notifications").whereEqual("body", "guess");
        // Naming bob's uid in the filter makes the query precise but not allowed: the caller is
        // alice. The answer must not reveal whether the guessed body was right.
        QTest::newRow("another's notifications by uid")
            << Query::of("notifications").whereEqual("uid", "bob").whereEqual("body", "secret")
            << Query::of("notifications").whereEqual("uid", "bob").whereEqual("body", "guess");
        QTest::newRow("class membership")
            << Query::of("instructor_classes").whereArrayContains("memberUids", "bob")
            << Query::of("instructor_classes").whereArrayContains("memberUids", "nobody");
        QTest::newRow("who started an exam")
            << Query::of("instructor_tests/t1/submissions").whereEqual("studentName", "Bob#0001")
            << Query::of("instructor_tests/t1/submissions").whereEqual("studentName", "Eve#0002");
        QTest::newRow("exams by a field other than the owner")
            << Query::of("instructor_tests").whereEqual("status", "open") << Query::of("instructor_tests").whereEqual("status", "gone");
    }
    // Seeds one document of another user for each row and sends both queries as alice. The rows
    // share these seeds, so the values here have to keep matching the hit queries.
    void queriesTellNothingAboutOthers()
    {
        QFETCH(Query, hit);
        QFETCH(Query, miss);
        emptyStore();
        Client client(m_dir.path(), QStringLiteral("alice"));
        client.seed("users/bob", {{"avvEmail", "bob@example.org"}});
        client.seed("notifications/n1", {{"uid", "bob"}, {"senderId", "carol"}, {"body", "secret"}});
        client.seed("instructor_classes/k", {{"instructorUid", "inst"}, {"memberUids", Array{"bob"}}});
        client.seed("instructor_tests/t1", {{"instructorUid", "inst"}, {"status", "open"}});
        client.seed("instructor_tests/t1/submissions/bob", {{"studentName", "Bob#0001"}, {"startedAt", Timestamp{1}}});
        const auto a = run(client.store->query(hit));
        const auto b = run(client.store->query(miss));
        // Both must fail before the errors are read. If only the miss were refused, or only the
        // hit, that difference alone would answer the guess.
        QVERIFY(a.error && b.error);
        QCOMPARE(a.error->code(), CloudError::Code::PermissionDenied);
        QCOMPARE(b.error->code(), a.error->code());
        // The texts are compared as well as the codes, because a message that named a document or
        // a match would tell what the code hides.
        QCOMPARE(b.error->message(), a.error->message());
    }

    // Pair keys are made of uids others know: an outsider's read or write of the pair's
    // document is refused alike whether or not the pair has a request.
    void friendRequestsTellOutsidersNothing_data()
    {
        QTest::addColumn<Write>("write");  // none: a read
        // A default Write has an empty path, which the test function takes as the sign to do a get
        // instead of a commit.
        QTest::newRow("read") << Write{};
        QTest::newRow("update") << Write{Write::Kind::Update, "friend_requests/alice_bob", {}, {{{"status"}, "accepted"}}};
        QTest::newRow("merge") << mergeDoc("friend_requests/alice_bob", {{"status", "accepted"}});
        // The seeded request again, field for field. Sending exactly what is stored must not be
        // answered differently from writing to an absent document.
        QTest::newRow("replace")
            << setDoc("friend_requests/alice_bob", {{"requesterId", "alice"}, {"targetId", "bob"}, {"status", "pending"}});
        QTest::newRow("delete") << deleteDoc("friend_requests/alice_bob");
    }
    // Does the same action as carol twice, with and without the request, and keeps both errors to
    // compare. Every row has to be refused in either state.
    void friendRequestsTellOutsidersNothing()
    {
        QFETCH(Write, write);
        // Indexed by the loop's bool: slot 1 holds the answer with the request present, slot 0 the
        // one without it.
        std::optional<CloudError> answers[2];
        for (const bool exists : {true, false}) {
            // Emptied on each pass, otherwise the request from the first pass would still be there
            // when its absence is tested.
            emptyStore();
            Client carol(m_dir.path(), QStringLiteral("carol"));
            if (exists)
                carol.seed("friend_requests/alice_bob", {{"requesterId", "alice"}, {"targetId", "bob"}, {"status", "pending"}});
            answers[exists] = write.path.isEmpty() ? run(carol.store->get("friend_requests/alice_bob")).error
                                                   : run(carol.store->commit(Batch().add(write))).error;
            QVERIFY(answers[exists]);
            QCOMPARE(answers[exists]->code(), CloudError::Code::PermissionDenied);
        }
        // carol knows both uids and can form the key, so a different text would be enough to tell
        // her whether alice and bob have a request.
        QCOMPARE(answers[false]->message(), answers[true]->message());
    }

    // What each role reads of an exam: the code only its owner, the tasks only after the
    // caller's start, their solutions only once its correction is released.
    void examReadsByRole_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<bool>("seesCode");
        QTest::addColumn<bool>("readsTasks");
        QTest::addColumn<bool>("seesSolutions");
        // stud is invited but has no submission; sits has started, and done also has submittedAt
        // and correctionSentAt. sits and done are not in invitedUids, so their access to the tasks
        // comes from their attempts alone.
        QTest::newRow("outsider") << "carol" << false << false << false;
        QTest::newRow("invited student before its start") << "stud" << false << false << false;
        QTest::newRow("student sitting the exam") << "sits" << false << true << false;
        QTest::newRow("student after the correction's release") << "done" << false << true << true;
        QTest::newRow("owner") << "inst" << true << true << true;
    }
    // Runs the same reads for each role and stops where the role's view ends: without access to
    // the tasks after the refusals, with the solutions after comparing whole documents. Only the
    // student sitting the exam reaches the last part, which checks what is stripped and that
    // filters do not give it away.
    void examReadsByRole()
    {
        QFETCH(QString, actor);
        QFETCH(bool, seesCode);
        QFETCH(bool, readsTasks);
        QFETCH(bool, seesSolutions);
        emptyStore();
        Client client(m_dir.path(), actor);
        // Options come in three forms: a map without a flag, a map with korrekt, and JSON text
        // that carries the flag inside a string. Each has to be stripped in its own way while its
        // text stays.
        const Map quiz{{"index", 0}, {"kind", "quiz"}, {"id", "q1"},
                       {"snapshot", Map{{"frage", "Port?"},
                                        {"antworten", Array{Value(Map{{"text", "21"}}), Value(Map{{"text", "443"}, {"korrekt", true}}),
                                                            Value(QStringLiteral("{\"text\":\"80\",\"korrekt\":false}"))}}}}};
        // Solutions at two depths: expected directly in the snapshot, and expectedNumber inside a
        // part of expectedJson. Removing only top-level fields would leave the second one
        // readable.
        const Map step{{"index", 1}, {"kind", "generated"}, {"id", "hs_3"},
                       {"snapshot", Map{{"prompt", "Berechne."}, {"expected", "5 Mbit/s"}, {"seed", 3},
                                        {"expectedJson", Map{{"kind", "handlungsschritt"}, {"title", "1. HS"},
                                                             {"parts", Array{Value(Map{{"prompt", "a) Rate?"}, {"expectedNumber", 5}})}}}}}}};
        const Map custom{{"index", 2}, {"kind", "custom"}, {"id", "c1"},
                         {"snapshot", Map{{"frage", "Warum?"}, {"mode", "text"}, {"expected", "Darum"}}}};
        const Map exam{{"instructorUid", "inst"}, {"status", "open"}, {"joinCode", "ABC234"}, {"invitedUids", Array{"stud"}},
                       {"tasksExternal", true}, {"taskCount", 3}};
        // t2 keeps its tasks in the exam document itself, with the same quiz as t1/tasks/000, so
        // the two ways of storing a task can be compared below.
        Map inline_ = exam;
        inline_["tasks"] = Array{Value(quiz)};
        client.seed("instructor_tests/t1", exam);
        client.seed("instructor_tests/t2", inline_);
        client.seed("instructor_tests/t1/tasks/000", quiz);
        client.seed("instructor_tests/t1/tasks/001", step);
        client.seed("instructor_tests/t1/tasks/002", custom);
        // Both exams get the same attempts, so a role has the same standing in t1 and t2.
        for (const char *t : {"t1", "t2"}) {
            client.seed(QString("instructor_tests/%1/submissions/sits").arg(t), {{"startedAt", Timestamp::now()}});
            client.seed(QString("instructor_tests/%1/submissions/done").arg(t),
                        {{"startedAt", Timestamp::now()}, {"submittedAt", Timestamp::now()}, {"correctionSentAt", Timestamp::now()}});
        }

        const auto examDoc = run(client.store->get("instructor_tests/t1"));
        QVERIFY(examDoc.ok());
        // The exam can be read by every role; what varies is whether the code is in it. taskCount
        // on the next line shows that the rest of the document still arrives.
        QCOMPARE(examDoc.value->data.count("joinCode") == 1, seesCode);
        QCOMPARE(examDoc.value->value("taskCount"), Value(3));
        // Nor does a filter on the code tell it by the rows it returns.
        const auto byCode = run(client.store->query(
            Query::of("instructor_tests").whereArrayContains("invitedUids", actor).whereEqual("joinCode", "ABC234")));
        // Asserted just for roles without the code. For the owner the query's result is left open,
        // since inst is not among the invited.
        if (!seesCode)
            QCOMPARE(byCode.code(), CloudError::Code::PermissionDenied);

        const auto tasks = run(client.store->query(Query::of("instructor_tests/t1/tasks")));
        const auto one = run(client.store->get("instructor_tests/t1/tasks/000"));
        // Reading the collection and reading one task by id must agree, so that neither is a way
        // round the other.
        QCOMPARE(tasks.ok(), readsTasks);
        QCOMPARE(one.ok(), readsTasks);
        // The inline task list of an older exam follows the same lines.
        const Array inlineTasks = run(client.store->get("instructor_tests/t2")).value->value("tasks").toArray();
        // The exam itself stays readable, so here the tasks are left out of the document instead
        // of the read being refused: 1 entry for a role that may read them, 0 for the others.
        QCOMPARE(inlineTasks.size(), size_t(readsTasks ? 1 : 0));
        if (!readsTasks) {
            QCOMPARE(tasks.code(), CloudError::Code::PermissionDenied);
            QCOMPARE(one.code(), CloudError::Code::PermissionDenied);
            return;
        }
        // The ids 000 to 002 are padded with zeros, so the documents come in the order of the
        // seeds and the positions used below mean quiz, step and custom.
        QCOMPARE(tasks.value->docs.size(), size_t(3));
        const Map q = tasks.value->docs.at(0).value("snapshot").toMap();
        const Map hs = tasks.value->docs.at(1).value("snapshot").toMap();
        const Map c = tasks.value->docs.at(2).value("snapshot").toMap();
        // Get, query and inline list must show the same task for the same role. A field stripped
        // in one and left in another would make this or the next line fail.
        QCOMPARE(Value(one.value->data), Value(tasks.value->docs.at(0).data));
        QCOMPARE(inlineTasks.at(0), Value(tasks.value->docs.at(0).data));
        // What the runner shows stays: the question, the options' texts, the part prompts.
        QCOMPARE(valueOf(q, "frage").toString(), QStringLiteral("Port?"));
        // The option is read by its position: stripping may take the flag out but must not drop or
        // reorder options, since answers refer to what the student saw.
        QCOMPARE(valueOf(valueOf(q, "antworten").toArray().at(1).toMap(), "text").toString(), QStringLiteral("443"));
        const Map hsDoc = valueOf(hs, "expectedJson").toMap();
        QCOMPARE(valueOf(valueOf(hsDoc, "parts").toArray().at(0).toMap(), "prompt").toString(), QStringLiteral("a) Rate?"));
        QCOMPARE(valueOf(hs, "seed"), Value(3));
        QCOMPARE(valueOf(c, "frage").toString(), QStringLiteral("Warum?"));
        // For the owner and after the release the tasks equal the seeds in full, so nothing is
        // stripped for them, and the checks on stripping below do not apply.
        if (seesSolutions) {
            QCOMPARE(Value(tasks.value->docs.at(0).data), Value(quiz));
            QCOMPARE(Value(tasks.value->docs.at(1).data), Value(step));
            QCOMPARE(Value(tasks.value->docs.at(2).data), Value(custom));
            return;
        }
        // The filter is put together by hand because the field lies inside the snapshot: a
        // FieldPath of two parts stands for snapshot, then expected.
        Query bySolution = Query::of("instructor_tests/t1/tasks");
        bySolution.where.push_back({FieldPath{"snapshot", "expected"}, Filter::Op::Equal, Value("Darum")});
        // A filter naming a solution field is refused outright. If it ran, the number of rows
        // returned would confirm or deny the guess Darum.
        QCOMPARE(run(client.store->query(bySolution)).code(), CloudError::Code::PermissionDenied);
        // Whole options, flag included, match only as the student sees them: a right guess and
        // a wrong one come back alike.
        const auto byOption = [&](const Value &option) {
            // Returns the number of matching tasks, or -1 for a failed query, so that a refusal
            // cannot be mistaken for a query that ran and found nothing.
            Query q = Query::of("instructor_tests/t1/tasks");
            q.where.push_back({FieldPath{"snapshot", "antworten"}, Filter::Op::ArrayContains, option});
            const auto r = run(client.store->query(q));
            return r.ok() ? int(r.value->docs.size()) : -1;
        };
        // This is the stored option exactly, and it finds 0 tasks, just like the wrong guess on
        // the next line. Compared with the stored data, the first would give 1 and the second 0,
        // and that would name the right answer.
        QCOMPARE(byOption(Value(Map{{"text", "443"}, {"korrekt", true}})), 0);
        QCOMPARE(byOption(Value(Map{{"text", "21"}, {"korrekt", true}})), 0);
        QCOMPARE(byOption(Value(QStringLiteral("{\"text\":\"80\",\"korrekt\":false}"))), 0);
        // The option without its flag is what the student sees, and it matches 1 task. So the
        // filter does run, against the stripped view, and the zeros above are not due to a query
        // that never matches.
        QCOMPARE(byOption(Value(Map{{"text", "443"}})), 1);
        Query wholeTask = Query::of("instructor_tests/t1/tasks");
        // The complete stored snapshot, expected included. Since the student's view lacks that
        // field, equality fails and the query returns no task, though it is not refused.
        wholeTask.where.push_back({FieldPath{"snapshot"}, Filter::Op::Equal, valueOf(custom, "snapshot")});
        QVERIFY(run(client.store->query(wholeTask)).value->docs.empty());
        // The matching task is the second one. Were the limit applied before the filter, 000 would
        // use up the single place and the result would be empty; the limit has to count matches.
        wholeTask.limit = 1;
        wholeTask.where = {{FieldPath{"kind"}, Filter::Op::Equal, Value("generated")}};
        const auto limited = run(client.store->query(wholeTask));
        QCOMPARE(limited.value->docs.size(), size_t(1));
        QCOMPARE(limited.value->docs.at(0).id, QStringLiteral("001"));
        QVERIFY(!valueOf(q, "antworten").toArray().at(1).toMap().count("korrekt"));
        // The option stays a string after stripping. The flag must be gone from its text while 80
        // on the next line remains, so the string cannot simply be emptied.
        QVERIFY(!valueOf(q, "antworten").toArray().at(2).toString().contains("korrekt"));
        QVERIFY(valueOf(q, "antworten").toArray().at(2).toString().contains("80"));
        QVERIFY(!hs.count("expected"));
        // Checks that no number comes back, which holds whether the field is removed or replaced
        // by something that is not a number.
        QVERIFY(!valueOf(valueOf(hsDoc, "parts").toArray().at(0).toMap(), "expectedNumber").isNumber());
        QVERIFY(!c.count("expected"));
    }

    // Options stored as JSON text are stripped wherever the app's reader takes them for JSON,
    // and what the app reads of such an option is the same before and after: a student sitting
    // the exam neither sees the flag nor finds the task by a filter on the stored text. (A list,
    // and a text within such a text, that hold JSON are stripped too, though the app shows them
    // as they are.)
    void optionTextsAreStrippedAsTheAppReadsThem_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("shown");  // the option's text in the app (null: not compared)
        QTest::newRow("plain") << R"({"text":"80","korrekt":true})" << "80";
        QTest::newRow("space first") << R"( {"text":"80","korrekt":true})" << "80";
        // White space on both sides: a check that looks only at the first character for a brace
        // would take this for plain text and pass the flag on.
        QTest::newRow("line break first") << "\n\t{\"text\":\"80\",\"korrekt\":true}\r\n" << "80";
        // The text starts with U+FEFF, which is neither a brace nor ordinary white space, so it
        // needs its own row.
        QTest::newRow("byte order mark") << QStringLiteral("\uFEFF{\"text\":\"80\",\"korrekt\":true}") << "80";
        // The solution sits two levels down under other key names, and its value 443 must
        // disappear together with the key.
        QTest::newRow("nested") << R"({"text":"80","meta":{"hint":{"correct":true,"solution":"443"}}})" << "80";
        QTest::newRow("in a list") << R"([{"text":"80","korrekt":true}])" << QString();
        // JSON text inside a JSON string, its quotes escaped twice in the source. shown is a null
        // string, so what the app reads of it is not compared.
        QTest::newRow("text within the text") << "{\"text\":\"{\\\"text\\\":\\\"80\\\",\\\"korrekt\\\":true}\"}" << QString();
    }
    // Takes one stored option through the store as the student sits and checks three things: no
    // solution is left in the text, the app still reads the same option text, and a filter matches
    // the stripped text but not the stored one.
    void optionTextsAreStrippedAsTheAppReadsThem()
    {
        QFETCH(QString, option);
        QFETCH(QString, shown);
        emptyStore();
        Client client(m_dir.path(), QStringLiteral("sits"));
        // The option under test comes first, at the index 0 used below. The second is an ordinary
        // map, so the list mixes both forms.
        const Map snapshot{{"frage", "Port?"}, {"antworten", Array{Value(option), Value(Map{{"text", "21"}})}}};
        client.seed("instructor_tests/t1", {{"instructorUid", "inst"}, {"status", "open"}, {"invitedUids", Array{"sits"}},
                                            {"tasksExternal", true}, {"taskCount", 1}});
        client.seed("instructor_tests/t1/tasks/000", {{"index", 0}, {"kind", "quiz"}, {"id", "q1"}, {"snapshot", snapshot}});
        client.seed("instructor_tests/t1/submissions/sits", {{"startedAt", Timestamp::now()}});

        const auto task = run(client.store->get("instructor_tests/t1/tasks/000"));
        QVERIFY(task.ok());
        const Map seen = task.value->value("snapshot").toMap();
        const QString stripped = valueOf(seen, "antworten").toArray().at(0).toString();
        // 443 is the value of solution in the nested row and occurs in no other; checking it shows
        // that the value goes along with its key.
        for (const char *key : {"korrekt", "correct", "solution", "443"})
            QVERIFY2(!stripped.contains(QLatin1String(key)), qPrintable(stripped));
        // Uses the app's own reader and not a parser of the test's, so a change in how the app
        // takes options for JSON shows up here.
        const auto read = [](const Map &snap) {
            return InstructorTaskSnapshot::read(snap, QStringLiteral("q1"), QString(), InstructorDifficulty::medium).options.at(0).text;
        };
        if (!shown.isNull()) {
            // The first comparison checks the row itself, that the app reads the stored option as
            // expected; the second that stripping did not change this.
            QCOMPARE(read(snapshot), shown);
            QCOMPARE(read(seen), shown);
        }
        Query byText = Query::of("instructor_tests/t1/tasks");
        byText.where.push_back({FieldPath{"snapshot", "antworten"}, Filter::Op::ArrayContains, Value(option)});
        // The query runs without an error and finds nothing: the student's view no longer holds
        // this text. If it matched, a student could try both values of the flag.
        QCOMPARE(run(client.store->query(byText)).value->docs.size(), size_t(0));
        // Same query with the text the student was given. It finds the task, so the 0 before comes
        // from stripping and not from the way the filter is built.
        byText.where.back().value = Value(stripped);
        QCOMPARE(run(client.store->query(byText)).value->docs.size(), size_t(1));
    }

    // A commit's precondition answers whether a document exists or changed: on a document the
    // caller may not read it is refused as that read is, whether or not the document is there.
    void preconditionsTellNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("another pair's friend request") << "friend_requests/alice_bob";
        QTest::newRow("whether a student started an exam") << "instructor_tests/t1/submissions/bob";
        QTest::newRow("another user's document") << "users/bob";
    }
    // For each path, commits as carol with a precondition on a document she may not read, once
    // with the document there and once without, and expects the same refusal both times.
    void preconditionsTellNothing()
    {
        QFETCH(QString, path);
        std::optional<CloudError> answers[2];
        for (const bool exists : {true, false}) {
            emptyStore();
            Client carol(m_dir.path(), QStringLiteral("carol"));
            carol.seed("instructor_tests/t1", {{"instructorUid", "inst"}, {"status", "open"}});
            // One map carries the fields for all three paths, a request's parties and a
            // submission's start, so the rows need to give no data of their own.
            if (exists)
                carol.seed(path, {{"requesterId", "alice"}, {"targetId", "bob"}, {"startedAt", Timestamp::now()}});
            // The store of the database itself, as the server runs it for a connection: the
            // preconditions come from the client unchecked.
            carol.backend->setUid(QStringLiteral("carol"));
            local::SqliteDocumentStore direct(carol.backend);
            // This write is carol's own user document and would be allowed by itself, so a refusal
            // can only come from the precondition on the other path.
            const std::vector<Write> writes{mergeDoc("users/carol", {{"xp", 1}})};
            const auto r = run(direct.commitChecked(writes, {{path, 0}}));
            QVERIFY2(r.error, exists ? "answered for an existing document" : "answered for a missing document");
            answers[exists] = r.error;
            QCOMPARE(answers[exists]->code(), CloudError::Code::PermissionDenied);
        }
        QCOMPARE(answers[false]->message(), answers[true]->message());
        // The refused commit must not have stored its write. The keeper looks at the store
        // directly, since reading as carol would go through the rules again.
        QVERIFY(!m_keeper->raw("users/carol"));
    }

    // A sender's notifications are limited per minute; the exam kinds come from the exam's owner only.
    void notificationFloodsAreRefused()
    {
        emptyStore();
        Client mallory(m_dir.path(), QStringLiteral("mallory"));
        mallory.seed("instructor_tests/t1", {{"instructorUid", "inst"}, {"status", "open"}, {"invitedUids", Array{"bob"}}});
        int sent = 0, limited = 0, refused = 0;
        for (int i = 0; i < 100; ++i) {
            // Odd numbers send friend_request, which mallory may do, and even ones an exam
            // invitation she has no right to: 50 of each. bob is invited to t1, so her not owning
            // the exam is what refuses the even ones.
            const char *type = i % 2 ? "friend_request" : "instructor_test";
            const auto r = run(mallory.store->commit(Batch().set(QString("notifications/n%1").arg(i),
                                                                 {{"uid", "bob"}, {"senderId", "mallory"}, {"type", type},
                                                                  {"testId", "t1"}, {"title", "Test"}, {"body", "Klick!"}})));
            // Sorts each answer into one counter. One that fits none, such as a refusal of an odd
            // number, is not counted and makes the sums below fall short.
            if (r.ok())
                ++sent;
            else if (r.code() == CloudError::Code::ResourceExhausted)
                ++limited;
            else if (r.code() == CloudError::Code::PermissionDenied && i % 2 == 0)
                ++refused;
        }
        // All 50 exam notifications are refused for lack of permission, including those sent after
        // the limit was reached, and they do not use up the sender's allowance, as the next count
        // shows.
        QCOMPARE(refused, 50);
        QCOMPARE(sent, local::SqliteDocumentStore::kNotificationsPerMinute);
        // What is left of the 50 permitted ones. The counts hold as long as the limit is at most
        // 50 and the loop ends within the minute the limit covers.
        QCOMPARE(limited, 50 - local::SqliteDocumentStore::kNotificationsPerMinute);
        const auto last = run(mallory.store->commit(
            Batch().set("notifications/last", {{"uid", "bob"}, {"senderId", "mallory"}, {"type", "friend_request"}})));
        // The allowance is used up by now, so a further friend_request is limited too; the text is
        // checked because it tells the sender the reason.
        QVERIFY(last.error && last.error->message().contains("Too many notifications"));
    }

private:
    // Clears the tables through the keeper's own database connection, past the rules. Clients made
    // afterwards open the same directory and so see an empty store. Must run before a test seeds,
    // or its documents are deleted with the rest.
    void emptyStore() { m_keeper->backend->database().exec("DELETE FROM doc_fields; DELETE FROM docs"); }

    // Declared before the keeper, so it is destroyed after it: members go in reverse order, and
    // the directory has to outlive the store in it.
    QTemporaryDir m_dir;
    // Signed in as nobody; used for emptying the store and for looking at raw documents. It exists
    // from initTestCase to cleanupTestCase.
    std::unique_ptr<Client> m_keeper;
    qint64 m_rowsMadeAt = 0;  // when rules_data made its rows, in microseconds

private Q_SLOTS:

    // The counterpart to the refused queries: with uid pinned to the caller the query is allowed,
    // so finding nothing is an empty result and not an error. bob's notification has the same body
    // and must neither appear nor change the answer.
    void ownQueriesThatMatchNothingAnswerEmpty()
    {
        emptyStore();
        Client client(m_dir.path(), QStringLiteral("alice"));
        client.seed("notifications/n1", {{"uid", "bob"}, {"senderId", "carol"}, {"body", "secret"}});
        const auto r = run(client.store->query(Query::of("notifications").whereEqual("uid", "alice").whereEqual("body", "secret")));
        // Prints whichever failure there was, an error of the store or one of another kind, since
        // either would make the next line's access to the value invalid.
        QVERIFY2(r.ok(), qPrintable(r.error ? r.error->message() : r.otherError));
        QVERIFY(r.value->docs.empty());
    }
};

// The moc include below belongs with this: a class with Q_OBJECT declared in a .cpp file needs its
// generated code included in that same file.
VELTARO_TEST_GUILESS_MAIN(TestAccessRules)
#include "tst_access_rules.moc"
