#include "plugins/cloud_store/access_rules.h"

#include "engine/services/json_text.h"

#include <nlohmann/json.hpp>

#include <QSet>
#include <nlohmann/json.hpp>

namespace veltaro::cloud::local {

namespace {

using Keys = QSet<QString>;

QString str(const Map *m, const char *key)
{
    return m ? valueOf(*m, QLatin1String(key)).toString() : QString();
}

// A notification the inbox can show: one of the types the app writes, scalar fields, and
// texts no longer than a card holds.
bool notificationShapeAllowed(const Map *doc)
{
    static const Keys types{QStringLiteral("friend_request"),  QStringLiteral("friend_accepted"),
                            QStringLiteral("friend_rejected"), QStringLiteral("pvp_result"),
                            QStringLiteral("instructor_test"), QStringLiteral("instructor_correction")};
    constexpr qsizetype kMaxFields = 16, kMaxTitle = 200, kMaxBody = 2000, kMaxOtherText = 500;
    if (!doc || doc->size() > size_t(kMaxFields) || !types.contains(str(doc, "type")))
        return false;
    for (const auto &[key, value] : *doc) {
        if (value.isArray() || value.isMap())
            return false;
        const qsizetype limit = key == QLatin1String("body") ? kMaxBody : key == QLatin1String("title") ? kMaxTitle : kMaxOtherText;
        if (value.isString() && value.toString().size() > limit)
            return false;
    }
    return true;
}

bool isRead(RuleOp op)
{
    return op == RuleOp::Get || op == RuleOp::List;
}

// Top-level keys whose values differ (added, removed or changed).
Keys changedKeys(const Map *before, const Map *after)
{
    static const Map empty;
    const Map &b = before ? *before : empty;
    const Map &a = after ? *after : empty;
    Keys out;
    for (const auto &[k, v] : a) {
        auto it = b.find(k);
        if (it == b.end() || !(it->second == v))
            out.insert(k);
    }
    for (const auto &[k, v] : b) {
        if (a.find(k) == a.end())
            out.insert(k);
    }
    return out;
}

bool onlyChanged(const Map *before, const Map *after, const Keys &allowed)
{
    const Keys changed = changedKeys(before, after);
    for (const QString &k : changed) {
        if (!allowed.contains(k))
            return false;
    }
    return true;
}

bool sameValue(const Map *before, const Map *after, const char *key)
{
    const Value &b = before ? valueOf(*before, QLatin1String(key)) : Value();
    const Value &a = after ? valueOf(*after, QLatin1String(key)) : Value();
    const bool hasB = before && before->count(QLatin1String(key));
    const bool hasA = after && after->count(QLatin1String(key));
    return hasA == hasB && a == b;
}

// Documents owned through one uid field: the owner reads and writes them; a missing document
// may be looked at by anyone signed in (it tells nothing).
bool ownedBy(RuleOp op, const Map *before, const Map *after, const char *ownerField, const QString &uid)
{
    switch (op) {
    case RuleOp::Get:
    case RuleOp::List:
        return !before || str(before, ownerField) == uid;
    case RuleOp::Create:
        return str(after, ownerField) == uid;
    case RuleOp::Update:
        return str(before, ownerField) == uid && str(after, ownerField) == uid;
    case RuleOp::Delete:
        return !before || str(before, ownerField) == uid;
    }
    return false;
}

bool parentOwnedBy(const ResourcePath &path, const char *ownerField, const RuleContext &ctx)
{
    const std::optional<Map> parent = ctx.lookup ? ctx.lookup(path.parentDocument()) : std::nullopt;
    return parent && valueOf(*parent, QLatin1String(ownerField)).toString() == *ctx.uid;
}

std::optional<Map> lookup(const RuleContext &ctx, const QStringList &segments)
{
    return ctx.lookup ? ctx.lookup(ResourcePath{segments}) : std::nullopt;
}

const QString kExams = QStringLiteral("instructor_tests");

// How far a non-owner may see into an exam's tasks: not at all before its own attempt was
// started by the server, the tasks without their solutions while it sits the exam, and
// everything once the owner released its correction.
enum class TaskAccess { None, Tasks, Solutions };

TaskAccess taskAccess(const QString &examId, const Map *exam, const RuleContext &ctx)
{
    if (exam && valueOf(*exam, QStringLiteral("instructorUid")).toString() == *ctx.uid)
        return TaskAccess::Solutions;
    const std::optional<Map> sub = lookup(ctx, {kExams, examId, QStringLiteral("submissions"), *ctx.uid});
    if (!sub || !valueOf(*sub, QStringLiteral("startedAt")).isTimestamp())
        return TaskAccess::None;
    return valueOf(*sub, QStringLiteral("correctionSentAt")).isNull() ? TaskAccess::Tasks : TaskAccess::Solutions;
}

TaskAccess taskAccess(const QString &examId, const RuleContext &ctx)
{
    const std::optional<Map> exam = lookup(ctx, {kExams, examId});
    return taskAccess(examId, exam ? &*exam : nullptr, ctx);
}

// Notifications of the exam kinds come from the exam's owner and go to its students only:
// those invited, those of its class, and those who sat it (joined by code).
bool examNoticeAllowed(const Map *doc, const char *recipientField, const QString &uid, const RuleContext &ctx)
{
    const QString type = str(doc, "type");
    if (!type.startsWith(QLatin1String("instructor_")))
        return true;
    const QString testId = str(doc, "testId");
    const QString recipient = str(doc, recipientField);
    if (testId.isEmpty() || recipient.isEmpty())
        return false;
    const std::optional<Map> exam = lookup(ctx, {kExams, testId});
    if (!exam || valueOf(*exam, QStringLiteral("instructorUid")).toString() != uid)
        return false;
    if (valueOf(*exam, QStringLiteral("invitedUids")).toStringList().contains(recipient))
        return true;
    const QString classId = valueOf(*exam, QStringLiteral("classId")).toString();
    if (!classId.isEmpty()) {
        const std::optional<Map> group = lookup(ctx, {QStringLiteral("instructor_classes"), classId});
        if (group && valueOf(*group, QStringLiteral("instructorUid")).toString() == uid
            && valueOf(*group, QStringLiteral("memberUids")).toStringList().contains(recipient))
            return true;
    }
    return lookup(ctx, {kExams, testId, QStringLiteral("submissions"), recipient}).has_value();
}

bool isSolutionKey(const QString &key)
{
    return key.startsWith(QLatin1String("expected")) || key == QLatin1String("korrekt") || key == QLatin1String("correct")
        || key == QLatin1String("solution") || key == QLatin1String("solutionSummary")
        || key == QLatin1String("musterloesung");
}

Value withoutSolutionValues(const Value &v, int depth);

Map withoutSolutionKeys(const Map &m, int depth)
{
    Map out;
    for (const auto &[key, value] : m) {
        if (key == QLatin1String("expectedJson") && value.isMap()) {
            // The frozen question of an action step carries its part prompts next to the
            // answers; of every other model document only its title is shown.
            const Map &doc = value.toMap();
            if (valueOf(doc, QStringLiteral("kind")).toString() == QLatin1String("handlungsschritt")
                || valueOf(doc, QStringLiteral("parts")).isArray()) {
                out.emplace(key, withoutSolutionValues(value, depth + 1));
            } else if (valueOf(doc, QStringLiteral("title")).isString()) {
                out.emplace(key, Map{{QStringLiteral("title"), valueOf(doc, QStringLiteral("title"))}});
            }
            continue;
        }
        if (!isSolutionKey(key))
            out.emplace(key, withoutSolutionValues(value, depth + 1));
    }
    return out;
}

QString withoutSolutionText(const QString &text, int textDepth);

// Drops solution keys at every level of a JSON value (texts within it that hold JSON too);
// true when it changed.
bool stripSolutionJson(nlohmann::ordered_json &j, int textDepth)
{
    bool changed = false;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end();) {
            if (isSolutionKey(QString::fromStdString(it.key()))) {
                it = j.erase(it);
                changed = true;
            } else {
                changed = stripSolutionJson(it.value(), textDepth) || changed;
                ++it;
            }
        }
    } else if (j.is_array()) {
        for (auto &e : j)
            changed = stripSolutionJson(e, textDepth) || changed;
    } else if (j.is_string()) {
        const QString inner = QString::fromStdString(j.get_ref<const std::string &>());
        const QString stripped = withoutSolutionText(inner, textDepth + 1);
        if (stripped != inner) {
            j = stripped.toStdString();
            changed = true;
        }
    }
    return changed;
}

// Options stored as JSON text are looked into as well, read by the application's own reader:
// whatever it takes for JSON (white space before it, nesting, text within text) is stripped.
QString withoutSolutionText(const QString &text, int textDepth)
{
    // Text within text within text ...: nobody stores that but to hide something.
    if (textDepth > 8)
        return QString();
    std::optional<nlohmann::ordered_json> parsed = jsontext::parse(text.toUtf8());
    if (!parsed || !(parsed->is_object() || parsed->is_array() || parsed->is_string()))
        return text;
    if (!stripSolutionJson(*parsed, textDepth))
        return text;
    return QString::fromStdString(parsed->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

Value withoutSolutionValues(const Value &v, int depth)
{
    if (depth > 32)
        return Value();
    if (v.isMap())
        return Value(withoutSolutionKeys(v.toMap(), depth));
    if (v.isArray()) {
        Array out;
        for (const Value &e : v.toArray())
            out.push_back(withoutSolutionValues(e, depth + 1));
        return Value(std::move(out));
    }
    if (v.isString())
        return Value(withoutSolutionText(v.toString(), 0));
    return v;
}

QString pairKey(const QString &a, const QString &b)
{
    // Code-unit order, as the clients build it.
    return a < b ? a + QLatin1Char('_') + b : b + QLatin1Char('_') + a;
}

// Whether a friend-request id is a pair key with the caller as one of its two uids.
bool pairKeyOf(const QString &id, const QString &uid)
{
    return id.startsWith(uid + QLatin1Char('_')) || id.endsWith(QLatin1Char('_') + uid);
}

// ---- per collection --------------------------------------------------------------------

bool friendRequest(RuleOp op, const ResourcePath &path, const Map *before, const Map *after, const QString &uid)
{
    auto party = [&](const Map *m) { return str(m, "requesterId") == uid || str(m, "targetId") == uid; };
    // A new request (or one replacing the pair's document) is written whole by its sender.
    auto newRequest = [&] {
        const QString target = str(after, "targetId");
        const Value &status = valueOf(*after, QStringLiteral("status"));
        return str(after, "requesterId") == uid && !target.isEmpty() && target != uid
            && (status.isNull() || status.toString() == QLatin1String("pending")) && path.id() == pairKey(uid, target);
    };
    switch (op) {
    case RuleOp::Get:
    case RuleOp::List:
    case RuleOp::Delete:
        // Pair keys are built from uids that others know, so outsiders get the same refusal
        // whether or not the pair has a request: a missing document is readable only under a
        // key of the caller's own.
        return before ? party(before) : pairKeyOf(path.id(), uid);
    case RuleOp::Create:
        return newRequest();
    case RuleOp::Update: {
        if (!party(before))
            return false;
        if (newRequest())
            return true;
        if (!sameValue(before, after, "requesterId") || !sameValue(before, after, "targetId"))
            return false;
        Keys allowed;
        if (str(before, "targetId") == uid) {
            allowed = {QStringLiteral("status"), QStringLiteral("acceptedAt"), QStringLiteral("targetName"),
                       QStringLiteral("timestamp")};
            if (!sameValue(before, after, "status")) {
                const QString s = str(after, "status");
                if (s != QLatin1String("accepted") && s != QLatin1String("rejected"))
                    return false;
            }
        } else {
            allowed = {QStringLiteral("requesterName")};
        }
        return onlyChanged(before, after, allowed);
    }
    }
    return false;
}

bool pvpChallenge(RuleOp op, const Map *before, const Map *after, const QString &uid)
{
    auto isChallenger = [&](const Map *m) { return str(m, "challengerUid") == uid; };
    auto isOpponent = [&](const Map *m) { return str(m, "opponentUid") == uid; };
    switch (op) {
    case RuleOp::Get:
    case RuleOp::List:
    case RuleOp::Delete:
        return !before || isChallenger(before) || isOpponent(before);
    case RuleOp::Create:
        // A duel starts on the challenger's turn with nothing of the opponent in it, so no
        // finished result can be written without both sides playing.
        return isChallenger(after) && str(after, "status") == QLatin1String("challenger_playing")
            && !after->count(QStringLiteral("opponentAnswers")) && !after->count(QStringLiteral("opponentScore"))
            && !after->count(QStringLiteral("finishedAt"));
    case RuleOp::Update: {
        if (!sameValue(before, after, "challengerUid") || !sameValue(before, after, "opponentUid"))
            return false;
        Keys allowed;
        QSet<QString> statuses;
        // Each side plays once: the challenger only while playing, the opponent only while the
        // duel waits for them, so no finished duel can be rewritten.
        const QString was = str(before, "status");
        if (isChallenger(before) && was == QLatin1String("challenger_playing")) {
            allowed += Keys{QStringLiteral("challengerAnswers"), QStringLiteral("challengerScore"), QStringLiteral("status")};
            statuses += {QStringLiteral("challenger_playing"), QStringLiteral("waiting_for_opponent"), QStringLiteral("cancelled")};
        }
        if (isOpponent(before) && was == QLatin1String("waiting_for_opponent")) {
            allowed += Keys{QStringLiteral("opponentAnswers"), QStringLiteral("opponentScore"), QStringLiteral("status"),
                            QStringLiteral("finishedAt")};
            statuses += QStringLiteral("finished");
        }
        if (!sameValue(before, after, "status") && !statuses.contains(str(after, "status")))
            return false;
        return !allowed.isEmpty() && onlyChanged(before, after, allowed);
    }
    }
    return false;
}

bool instructorTest(RuleOp op, const Map *before, const Map *after, const QString &uid)
{
    switch (op) {
    case RuleOp::Get:
        return true;  // by id: the join-code path and the students' watches
    case RuleOp::List:
        return str(before, "instructorUid") == uid
            || (before && valueOf(*before, QStringLiteral("invitedUids")).toStringList().contains(uid));
    case RuleOp::Create: {
        const Value &count = valueOf(*after, QStringLiteral("participantCount"));
        return str(after, "instructorUid") == uid && (count.isNull() || (count.isNumber() && count.toDouble() == 0));
    }
    case RuleOp::Update:
        // The participant count belongs to the attempt function.
        return str(before, "instructorUid") == uid && str(after, "instructorUid") == uid
            && sameValue(before, after, "participantCount");
    case RuleOp::Delete:
        return !before || str(before, "instructorUid") == uid;
    }
    return false;
}

const Keys &instructorSubmissionFields()
{
    static const Keys keys{QStringLiteral("forceSubmitRequested"), QStringLiteral("forceSubmitRequestedBy"),
                           QStringLiteral("forceSubmitRequestedAt"), QStringLiteral("pointsAdjustedBy"),
                           QStringLiteral("pointsAdjustedAt"), QStringLiteral("correctionSentAt"),
                           QStringLiteral("correctionSentBy"), QStringLiteral("instructorDisplayName"),
                           QStringLiteral("instructorDisplayNameAt"), QStringLiteral("percent"), QStringLiteral("grade"),
                           QStringLiteral("gradeLabel"), QStringLiteral("taskPoints")};
    return keys;
}

const Keys &forcedSubmissionFields()
{
    static const Keys keys{QStringLiteral("forceSubmitted"), QStringLiteral("forceSubmittedBy"), QStringLiteral("answers"),
                           QStringLiteral("errors"), QStringLiteral("submittedAt"), QStringLiteral("startedAt"),
                           QStringLiteral("studentName")};
    return keys;
}

// Fields a student never writes: the start time and the score with its submission time
// (kept by the attempt functions, which score the stored answers), the instructor's flags,
// corrections, names and points.
const Keys &studentForbiddenFields()
{
    static const Keys keys{QStringLiteral("startedAt"), QStringLiteral("submittedAt"), QStringLiteral("percent"),
                           QStringLiteral("grade"), QStringLiteral("gradeLabel"), QStringLiteral("errors"),
                           QStringLiteral("taskPoints"), QStringLiteral("forceSubmitRequested"),
                           QStringLiteral("forceSubmitRequestedBy"), QStringLiteral("forceSubmitRequestedAt"),
                           QStringLiteral("forceSubmitted"), QStringLiteral("forceSubmittedBy"),
                           QStringLiteral("correctionSentAt"), QStringLiteral("correctionSentBy"),
                           QStringLiteral("instructorDisplayName"), QStringLiteral("instructorDisplayNameAt"),
                           QStringLiteral("pointsAdjustedBy"), QStringLiteral("pointsAdjustedAt")};
    return keys;
}

bool examSubmission(RuleOp op, const ResourcePath &path, const Map *before, const Map *after, const RuleContext &ctx)
{
    const QString &uid = *ctx.uid;
    const std::optional<Map> exam = ctx.lookup ? ctx.lookup(path.parentDocument()) : std::nullopt;
    const bool owner = exam && valueOf(*exam, QStringLiteral("instructorUid")).toString() == uid;
    const bool student = path.id() == uid;
    switch (op) {
    case RuleOp::Get:
    case RuleOp::List:
        return owner || student;
    case RuleOp::Delete:
        return owner;
    case RuleOp::Create:
    case RuleOp::Update: {
        if (owner) {
            Keys allowed = instructorSubmissionFields();
            if (valueOf(*after, QStringLiteral("forceSubmitted")) == Value(true))
                allowed += forcedSubmissionFields();
            if (onlyChanged(before, after, allowed))
                return true;
        }
        if (student && exam) {
            const Value &submitted = before ? valueOf(*before, QStringLiteral("submittedAt")) : Value();
            if (!submitted.isNull())
                return false;  // a submitted attempt is final for the student
            // Only an attempt the server started: that is where invitation and code are checked.
            if (!before || !valueOf(*before, QStringLiteral("startedAt")).isTimestamp())
                return false;
            // A closed exam and a time that has run out take no more answers.
            if (valueOf(*exam, QStringLiteral("status")).toString() != QLatin1String("open"))
                return false;
            const std::optional<Timestamp> deadline = attemptDeadline(*exam, *before);
            if (deadline && Timestamp::now() > *deadline)
                return false;
            const Keys changed = changedKeys(before, after);
            return !changed.intersects(studentForbiddenFields());
        }
        return false;
    }
    }
    return false;
}

bool soloCourse(RuleOp op, const ResourcePath &path, const Map *before, const Map *after, const RuleContext &ctx)
{
    if (path.segments.size() == 2)
        return ownedBy(op, before, after, "ownerUid", *ctx.uid);
    if (path.segments.size() != 4)
        return false;
    const QString sub = path.segments.at(2);
    if (sub == QLatin1String("tasks"))
        return parentOwnedBy(path, "ownerUid", ctx);
    if (sub == QLatin1String("submissions"))
        return path.id() == *ctx.uid && parentOwnedBy(path, "ownerUid", ctx);
    return false;
}

// A filter `field == uid` (or `field array-contains uid`) on a top-level field.
bool constrainedTo(const std::vector<Filter> &where, const char *field, Filter::Op op, const QString &uid)
{
    for (const Filter &f : where) {
        if (f.op == op && f.field.size() == 1 && f.field.first() == QLatin1String(field) && f.value.isString()
            && f.value.toString() == uid)
            return true;
    }
    return false;
}

bool ownerFilter(const std::vector<Filter> &where, const char *field, const QString &uid)
{
    return constrainedTo(where, field, Filter::Op::Equal, uid);
}

// Whether a filter names a field the reader is not shown: the rows it returns would tell it.
bool filtersHiddenFields(const std::vector<Filter> &where)
{
    for (const Filter &f : where) {
        for (const QString &segment : f.field) {
            if (isSolutionKey(segment) || segment == QLatin1String("joinCode") || segment == QLatin1String("tasks"))
                return true;
        }
    }
    return false;
}

} // namespace

bool queryAllowed(const ResourcePath &collection, const std::vector<Filter> &where, const RuleContext &ctx)
{
    const QStringList &s = collection.segments;
    if (s.isEmpty() || s.size() % 2 == 0)
        return false;
    const QString &name = s.first();
    const int depth = int(s.size());

    if (name == QLatin1String("config"))
        return depth == 1;
    if (!ctx.uid || ctx.uid->isEmpty())
        return false;
    const QString &uid = *ctx.uid;

    // The document a sub-collection hangs under, owned through `ownerField`.
    auto parentOwned = [&](const char *ownerField) {
        const std::optional<Map> parent = ctx.lookup ? ctx.lookup(ResourcePath{s.mid(0, depth - 1)}) : std::nullopt;
        return parent && valueOf(*parent, QLatin1String(ownerField)).toString() == uid;
    };

    if (depth == 1) {
        if (name == QLatin1String("friend_requests"))
            return ownerFilter(where, "requesterId", uid) || ownerFilter(where, "targetId", uid);
        if (name == QLatin1String("notifications"))
            return ownerFilter(where, "uid", uid);
        if (name == QLatin1String("pvp_challenges"))
            return ownerFilter(where, "challengerUid", uid) || ownerFilter(where, "opponentUid", uid);
        if (name == QLatin1String("instructor_tests"))
            return ownerFilter(where, "instructorUid", uid)
                || (constrainedTo(where, "invitedUids", Filter::Op::ArrayContains, uid) && !filtersHiddenFields(where));
        if (name == QLatin1String("instructor_templates") || name == QLatin1String("instructor_classes"))
            return ownerFilter(where, "instructorUid", uid);
        if (name == QLatin1String("solo_courses"))
            return ownerFilter(where, "ownerUid", uid);
        // users, nicknames, join codes and the write-only collections are never listed.
        return false;
    }
    if (depth != 3)
        return false;
    const QString &sub = s.at(2);
    if (name == QLatin1String("instructor_tests")) {
        if (sub == QLatin1String("tasks")) {
            const TaskAccess access = taskAccess(s.at(1), ctx);
            return access == TaskAccess::Solutions || (access == TaskAccess::Tasks && !filtersHiddenFields(where));
        }
        return sub == QLatin1String("submissions") && parentOwned("instructorUid");
    }
    if (name == QLatin1String("instructor_templates"))
        return sub == QLatin1String("tasks") && parentOwned("instructorUid");
    if (name == QLatin1String("solo_courses"))
        return (sub == QLatin1String("tasks") || sub == QLatin1String("submissions")) && parentOwned("ownerUid");
    return false;
}

QString ruleOpName(RuleOp op)
{
    switch (op) {
    case RuleOp::Get: return QStringLiteral("read");
    case RuleOp::List: return QStringLiteral("list");
    // Whether a set creates or replaces depends on what is stored: a refusal names neither.
    case RuleOp::Create:
    case RuleOp::Update: return QStringLiteral("write");
    case RuleOp::Delete: return QStringLiteral("delete");
    }
    return {};
}

bool rulesAllow(RuleOp op, const ResourcePath &path, const Map *before, const Map *after, const RuleContext &ctx)
{
    const QStringList &s = path.segments;
    if (s.size() < 2)
        return false;
    const QString &collection = s.first();
    const int depth = int(s.size());

    // The app's version document is public and written only by the makers.
    if (collection == QLatin1String("config"))
        return depth == 2 && isRead(op);

    if (!ctx.uid || ctx.uid->isEmpty())
        return false;
    const QString &uid = *ctx.uid;

    // An update of a missing document fails as "not found", which tells the caller only what
    // reading that document would.
    if (op == RuleOp::Update && !before)
        return rulesAllow(RuleOp::Get, path, nullptr, nullptr, ctx);

    if (collection == QLatin1String("users"))
        return depth == 2 && s.at(1) == uid && op != RuleOp::Delete;

    if (collection == QLatin1String("nicknames")) {
        if (depth != 2)
            return false;
        switch (op) {
        case RuleOp::Get: return true;
        case RuleOp::List: return false;
        case RuleOp::Create: return str(after, "uid") == uid;
        case RuleOp::Update: return str(before, "uid") == uid && str(after, "uid") == uid;
        case RuleOp::Delete: return !before || str(before, "uid") == uid;
        }
    }

    if (collection == QLatin1String("friend_requests"))
        return depth == 2 && friendRequest(op, path, before, after, uid);

    if (collection == QLatin1String("notifications")) {
        if (depth != 2)
            return false;
        switch (op) {
        case RuleOp::Get:
        case RuleOp::List:
        case RuleOp::Delete: return !before || str(before, "uid") == uid;
        case RuleOp::Create:
            return str(after, "senderId") == uid && notificationShapeAllowed(after) && examNoticeAllowed(after, "uid", uid, ctx);
        case RuleOp::Update: return false;  // never changed after writing
        }
    }

    if (collection == QLatin1String("notification_requests"))
        return depth == 2 && op == RuleOp::Create && str(after, "senderUid") == uid
            && examNoticeAllowed(after, "targetUid", uid, ctx);

    if (collection == QLatin1String("pvp_challenges"))
        return depth == 2 && pvpChallenge(op, before, after, uid);

    if (collection == QLatin1String("instructor_tests")) {
        if (depth == 2)
            return instructorTest(op, before, after, uid);
        if (depth == 4 && s.at(2) == QLatin1String("tasks"))
            return isRead(op) ? taskAccess(s.at(1), ctx) != TaskAccess::None : parentOwnedBy(path, "instructorUid", ctx);
        if (depth == 4 && s.at(2) == QLatin1String("submissions"))
            return examSubmission(op, path, before, after, ctx);
        return false;
    }

    if (collection == QLatin1String("instructor_join_codes")) {
        if (depth != 2)
            return false;
        switch (op) {
        case RuleOp::Get: return true;
        case RuleOp::List: return false;
        case RuleOp::Create:
        case RuleOp::Update: {
            // An exam's creation writes its code first and the exam after it (or both in one
            // batch), so the exam may still be missing; an existing exam must be the caller's.
            const QString testId = str(after, "testId");
            if (testId.isEmpty() || !ctx.lookup)
                return false;
            const std::optional<Map> exam = ctx.lookup(ResourcePath{{QStringLiteral("instructor_tests"), testId}});
            if (exam && valueOf(*exam, QStringLiteral("instructorUid")).toString() != uid)
                return false;
            return ownedBy(op, before, after, "instructorUid", uid);
        }
        case RuleOp::Delete: return ownedBy(op, before, after, "instructorUid", uid);
        }
    }

    if (collection == QLatin1String("instructor_templates")) {
        if (depth == 2)
            return ownedBy(op, before, after, "instructorUid", uid);
        return depth == 4 && s.at(2) == QLatin1String("tasks") && parentOwnedBy(path, "instructorUid", ctx);
    }

    if (collection == QLatin1String("instructor_classes"))
        return depth == 2 && ownedBy(op, before, after, "instructorUid", uid);

    if (collection == QLatin1String("solo_courses"))
        return soloCourse(op, path, before, after, ctx);

    // The signer's address and contact: written once, read back only by the signer.
    if (collection == QLatin1String("instructor_avv_acceptances"))
        return depth == 2
            && ((op == RuleOp::Create && str(after, "uid") == uid) || (op == RuleOp::Get && before && str(before, "uid") == uid));

    return false;
}

std::optional<Timestamp> attemptDeadline(const Map &exam, const Map &submission)
{
    const Value &started = valueOf(submission, QStringLiteral("startedAt"));
    if (!started.isTimestamp())
        return std::nullopt;
    const Value &limit = valueOf(exam, QStringLiteral("timeLimitSec"));
    const qint64 seconds = limit.isNumber() && limit.toDouble() > 0 ? qint64(limit.toDouble()) : kDefaultTimeLimitSec;
    return Timestamp{started.toTimestamp().micros + seconds * 1'000'000 + kAttemptGraceMs * 1000};
}

bool filtersSeeRedactedRows(const ResourcePath &collection, const RuleContext &ctx)
{
    const QStringList &s = collection.segments;
    return s.size() == 3 && s.first() == kExams && s.at(2) == QLatin1String("tasks") && ctx.uid && !ctx.uid->isEmpty()
        && taskAccess(s.at(1), ctx) == TaskAccess::Tasks;
}

Map taskWithoutSolutions(const Map &task)
{
    return withoutSolutionKeys(task, 0);
}

Map redactForReader(const ResourcePath &path, Map doc, const RuleContext &ctx)
{
    const QStringList &s = path.segments;
    if (s.size() < 2 || s.first() != kExams || !ctx.uid || ctx.uid->isEmpty())
        return doc;
    if (s.size() == 2) {
        if (valueOf(doc, QStringLiteral("instructorUid")).toString() == *ctx.uid)
            return doc;
        // The code is what lets others in; the start function checks it.
        doc.erase(QStringLiteral("joinCode"));
        auto tasks = doc.find(QStringLiteral("tasks"));
        if (tasks == doc.end() || !tasks->second.isArray() || tasks->second.toArray().empty())
            return doc;
        const TaskAccess access = taskAccess(s.at(1), &doc, ctx);
        if (access == TaskAccess::None) {
            if (!doc.count(QStringLiteral("taskCount")))
                doc[QStringLiteral("taskCount")] = qint64(tasks->second.toArray().size());
            tasks->second = Array{};
        } else if (access == TaskAccess::Tasks) {
            tasks->second = withoutSolutionValues(tasks->second, 0);
        }
        return doc;
    }
    if (s.size() == 4 && s.at(2) == QLatin1String("tasks") && taskAccess(s.at(1), ctx) != TaskAccess::Solutions)
        return taskWithoutSolutions(doc);
    // The scorer's error rows name the model answers: the student sees them with its correction.
    if (s.size() == 4 && s.at(2) == QLatin1String("submissions") && s.at(3) == *ctx.uid
        && valueOf(doc, QStringLiteral("correctionSentAt")).isNull() && doc.count(QStringLiteral("errors"))
        && taskAccess(s.at(1), ctx) != TaskAccess::Solutions)
        doc[QStringLiteral("errors")] = withoutSolutionValues(doc[QStringLiteral("errors")], 0);
    return doc;
}

} // namespace veltaro::cloud::local
