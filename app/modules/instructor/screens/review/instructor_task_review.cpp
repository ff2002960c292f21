/*
 * Recovers what a student answered in a stored test task and prepares the screen that replays it.
 * resolvePayloads does the central work: from the submitted texts and the task it derives the
 * student's state, the exercise kind, the two diagram documents and their difference. The
 * predicates read that result beside the task to classify it, and exercise() turns task, payloads
 * and a chosen state into a screen name with properties. For navigation the task travels as JSON
 * text, written by routeProperties and read back by readTask. Apart from compiled patterns and
 * constant tables, nothing is kept between calls.
 */
#include "modules/instructor/screens/review/instructor_task_review.h"

#include "app_navigator.h"
#include "modules/diagramme/models/diagram_diff_highlight.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_exam_scorer.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/models/desk_check.h"
#include "screen_registry.h"
#include "modules/instructor/screens/instructor_exam_pages.h"
#include "exam/instructor_exam.h"
#include "services/synced_store.h"
#include "utils/json_util.h"

#include <QMap>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

const QString InstructorTaskReview::kRoute = QStringLiteral("InstructorTaskReviewPage");

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

// A packet number beyond any real rule set: such an answer would otherwise list billions of
// empty verdicts.
constexpr int kMaxLegacyPacket = 10000;

// Empty text, invalid JSON and JSON that is not an object, such as [1], all give none, so callers
// can look up keys without checking the type again.
std::optional<ordered_json> parseObject(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    std::optional<ordered_json> j = json::parse(text.toUtf8());
    if (!j || !j->is_object())
        return std::nullopt;
    return j;
}

// An empty object counts as no content here, although the optional holding it is set.
bool nonEmptyObject(const std::optional<ordered_json> &j)
{
    return j && j->is_object() && !j->empty();
}

// Texts as they are, numbers in their shortest form; anything else is no text.
QString textOf(const ordered_json &value)
{
    if (value.is_string())
        return json::toQString(value.get<std::string>());
    if (value.is_number())
        return SyncedStoreBase::cloudText(SyncedStoreBase::cloudFromJson(value));
    return {};
}

// A missing key, a null and an empty text all come back as empty, so callers cannot tell them
// apart.
QString textAt(const ordered_json &obj, const char *key)
{
    const auto it = obj.find(key);
    return it == obj.end() ? QString() : textOf(*it);
}

QString removeFirst(QString text, const QString &marker)
{
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.remove(at, marker.size());
    return text;
}

// Both arrow spellings separate, with the spaces around them: "a → b -> c" gives a, b and c. An
// arrow at either end leaves an empty piece, which the callers drop.
QStringList splitAtArrows(const QString &text)
{
    static const QRegularExpression arrows(QStringLiteral("\\s*→\\s*|\\s*->\\s*"), kUnicode);
    return text.split(arrows);
}

// The stored id goes through currentId first, so the comparison uses the translated id and not the
// one saved with the task.
const DeskCheckTask *deskCheckById(const QString &stored)
{
    const QString id = DeskCheckCatalog::currentId(stored);
    for (const DeskCheckTask &t : DeskCheckCatalog::tasks()) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

// The task's frozen solution document, when it has one.
std::optional<ordered_json> expectedDocOf(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    if (!content.expectedJson)
        return std::nullopt;
    return SyncedStoreBase::jsonFromCloud(*content.expectedJson);
}

// The solution of a diagram task stored without one: from its seed, only when that gives the
// stored task again.
std::optional<ordered_json> regeneratedExpected(const InstructorTaskRef &task)
{
    if (!task.content().diagram)
        return std::nullopt;
    const std::optional<InstructorTaskRef> same = InstructorGeneratedTasks::rebuild(task);
    return same ? expectedDocOf(*same) : std::nullopt;
}

QString sourceLine(const QString &source, const QString &lang)
{
    // The limit applies to the source alone: 120 characters stay whole, 121 become 120 and an
    // ellipsis. The language prefix comes on top.
    const QString cut = source.size() > 120 ? source.left(120) + QChar(0x2026) : source;
    return lang.isEmpty() ? cut : lang + QStringLiteral(": ") + cut;
}

} // namespace

// Judges by the task alone, before any answer is parsed. A task of another kind still opens when
// its id is in the desk check catalogue, while a generated task without a diagram needs its
// generated kind.
bool InstructorTaskReview::canOpen(const InstructorTaskRef &task)
{
    if (task.kind == InstructorTaskKind::deskCheck || task.kind == InstructorTaskKind::programming)
        return true;
    if (deskCheckById(task.id))
        return true;
    if (task.content().diagram)
        return true;
    return task.kind == InstructorTaskKind::generated && task.content().generatedKind.has_value();
}

// Searches from strict to loose in separate passes, so an exact title late in the test wins over a
// mere prefix match early in it. An id that matches nothing falls through to the titles. Among
// equal matches the first in test order is taken.
std::optional<InstructorTaskRef> InstructorTaskReview::resolveTask(const QString &taskId, const QString &taskTitle,
                                                                   const InstructorTest &test)
{
    if (!taskId.isEmpty()) {
        for (const InstructorTaskRef &t : test.tasks) {
            if (t.id == taskId)
                return t;
        }
    }
    // Cuts one bracketed group at the end: "Joins (10 P)" becomes "Joins", so a title shown with
    // its points still finds its task.
    static const QRegularExpression points(QStringLiteral(" \\([^)]*\\)$"), kUnicode);
    const QString shortTitle = QString(taskTitle).remove(points);
    for (const InstructorTaskRef &t : test.tasks) {
        if (t.title == taskTitle || t.title == shortTitle)
            return t;
    }
    for (const InstructorTaskRef &t : test.tasks) {
        if (taskTitle.startsWith(t.title) || shortTitle.startsWith(t.title))
            return t;
    }
    return std::nullopt;
}

QVariantMap InstructorTaskReview::routeProperties(const InstructorTaskRef &task, const QString &given,
                                                  const QString &expected, const QString &rawAnswer,
                                                  const QString &studentName, const QString &resultSummary,
                                                  const QString &pointsLabel, const QString &prompt)
{
    // The task is flattened to JSON text because route properties are plain variants; readTask
    // reverses this step.
    const ordered_json taskJson = SyncedStoreBase::jsonFromCloud(veltaro::cloud::Value(task.toMap()));
    return {
        {QStringLiteral("task"), QString::fromUtf8(json::dumpCompact(taskJson))},
        {QStringLiteral("given"), given},
        {QStringLiteral("expected"), expected},
        {QStringLiteral("rawAnswer"), rawAnswer},
        {QStringLiteral("studentName"), studentName},
        {QStringLiteral("resultSummary"), resultSummary},
        {QStringLiteral("pointsLabel"), pointsLabel},
        {QStringLiteral("prompt"), prompt},
    };
}

bool InstructorTaskReview::open(const InstructorTaskRef &task, const QString &given, const QString &expected,
                                const QString &rawAnswer, const QString &studentName, const QString &resultSummary,
                                const QString &pointsLabel, const QString &prompt)
{
    return AppNavigator::instance()->push(kRoute, routeProperties(task, given, expected, rawAnswer, studentName,
                                                                  resultSummary, pointsLabel, prompt));
}

// Takes the task as JSON text or as a map. Content that fromMap rejects with InstructorReadError
// becomes none, like malformed text; other exceptions pass through.
std::optional<InstructorTaskRef> InstructorTaskReview::readTask(const QVariant &value)
{
    std::optional<ordered_json> j;
    if (value.typeId() == QMetaType::QString)
        j = parseObject(value.toString());
    else if (value.canConvert<QVariantMap>())
        j = json::fromVariant(value.toMap());
    if (!j || !j->is_object())
        return std::nullopt;
    try {
        return InstructorTaskRef::fromMap(SyncedStoreBase::cloudFromJson(*j).toMap());
    } catch (const InstructorReadError &) {
        return std::nullopt;
    }
}


// Rebuilds the structured answer from text such as "Reihenfolge: ArpStep.a → ArpStep.b; IP=x;
// MAC=y", which gives order [a, b], ip x and mac y. Either marker is enough to try, but the order
// itself is read only after "Reihenfolge:".
std::optional<ordered_json> InstructorTaskReview::parseLegacyArp(const QString &input)
{
    const QString text = input.trimmed();
    if (!text.contains(u"Reihenfolge:") && !text.contains(u"ArpStep."))
        return std::nullopt;
    static const QRegularExpression withIp(QStringLiteral("Reihenfolge:\\s*(.*?);\\s*IP="), kUnicode | kCaseless);
    static const QRegularExpression toEnd(QStringLiteral("Reihenfolge:\\s*(.*)$"), kUnicode | kCaseless);
    QRegularExpressionMatch m = withIp.match(text);
    // The pattern that stops at "; IP=" has to be tried first. The open-ended one would pull the
    // IP and MAC parts into the last step.
    if (!m.hasMatch())
        m = toEnd.match(text);
    QStringList order;
    if (m.hasMatch()) {
        for (const QString &piece : splitAtArrows(m.captured(1))) {
            const QString step = removeFirst(piece.trimmed(), QStringLiteral("ArpStep."));
            if (!step.isEmpty())
                order.append(step);
        }
    }
    static const QRegularExpression ipRe(QStringLiteral("IP=([^;]*)"), kUnicode);
    static const QRegularExpression macRe(QStringLiteral("MAC=(.*)"), kUnicode);
    // Without a match captured(1) is empty, so a missing part simply becomes an empty text. The IP
    // ends at the next semicolon, the MAC at the end of its line.
    const QString ip = ipRe.match(text).captured(1).trimmed();
    const QString mac = macRe.match(text).captured(1).trimmed();
    // One filled part is enough for a state; the others are then stored empty.
    if (order.isEmpty() && ip.isEmpty() && mac.isEmpty())
        return std::nullopt;
    return ordered_json{{"order", json::fromStringList(order)}, {"ip", ip}, {"mac", mac}};
}

// Collects verdicts by packet number and lays them out as a list starting at packet 1. "P1=allow,
// P3=?" gives [allow, null, null]: packet 2 was not mentioned and packet 3 is open, and both read
// as null.
std::optional<ordered_json> InstructorTaskReview::parseLegacyFirewall(const QString &input)
{
    const QString text = input.trimmed();
    static const QRegularExpression verdictRe(QStringLiteral("P(\\d+)\\s*=\\s*(allow|deny|\\?)"), kUnicode | kCaseless);
    QMap<int, QString> verdicts;  // "" stands for an open verdict
    int matches = 0;
    int highest = 0;
    for (auto it = verdictRe.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++matches;
        bool ok = false;
        int packet = m.captured(1).toInt(&ok);
        // Numbers that do not fit an int or exceed the limit land in slot 0, which the list below
        // does not read. They still count as matches: "P1=deny P99999=allow" passes the minimum of
        // two and gives [deny].
        if (!ok || packet > kMaxLegacyPacket)
            packet = 0;
        const QString verdict = m.captured(2).toLower();
        // A packet named twice keeps its last verdict.
        verdicts[packet] = verdict == u"?" ? QString() : verdict;
        highest = qMax(highest, packet);
    }
    if (matches < 2)
        return std::nullopt;
    ordered_json list = ordered_json::array();
    for (int n = 1; n <= highest; ++n) {
        const QString v = verdicts.value(n);
        list.push_back(v.isEmpty() ? ordered_json(nullptr) : ordered_json(v));
    }
    return ordered_json{{"ask", "packets"}, {"verdicts", std::move(list)}};
}

// Needs the step prefix and at least two steps: "DnsChainStep.a → DnsChainStep.b" gives order [a,
// b], while a single step gives none.
std::optional<ordered_json> InstructorTaskReview::parseLegacyDnsChain(const QString &input)
{
    const QString text = input.trimmed();
    if (!text.contains(u"DnsChainStep."))
        return std::nullopt;
    QStringList order;
    for (const QString &piece : splitAtArrows(text)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            order.append(removeFirst(trimmed, QStringLiteral("DnsChainStep.")));
    }
    if (order.size() < 2)
        return std::nullopt;
    return ordered_json{{"ask", "chain"}, {"order", json::fromStringList(order)}};
}

// A raw answer of nothing but spaces counts as missing, and the given text takes its place.
QString InstructorTaskReview::rawOf(const QString &given, const QString &rawAnswer)
{
    const QString raw = rawAnswer.trimmed();
    return raw.isEmpty() ? given.trimmed() : raw;
}

// The sources are tried in order of priority, and a later one fills only what is still open.
// Moving a step therefore changes which source wins, for instance whether the submitted document
// or the one inside the answer is shown.
InstructorReviewPayloads InstructorTaskReview::resolvePayloads(const InstructorTaskRef &task, const QString &given,
                                                               const QString &expected, const QString &rawAnswer)
{
    using K = InstructorGeneratedKind;
    InstructorReviewPayloads p;
    const QString raw = rawOf(given, rawAnswer);
    const std::optional<K> kind = task.content().generatedKind;

    p.studentState = instructorParseGivenState(raw);
    p.exerciseKind = instructorParseExerciseKind(raw);
    // The kind named in the answer comes first; the task's own generated kind is the fallback.
    if (!p.exerciseKind && kind)
        p.exerciseKind = instructorGeneratedKindName(*kind);

    // Older submissions kept some answers as plain text only.
    struct Legacy {
        const char *name;
        K kind;
        std::optional<ordered_json> (*parse)(const QString &);
    };
    static const Legacy legacies[] = {{"dns", K::dns, &parseLegacyDnsChain},
                                      {"firewall", K::firewall, &parseLegacyFirewall},
                                      {"arp", K::arp, &parseLegacyArp}};
    for (const Legacy &legacy : legacies) {
        // A structured state, or the first text parser that succeeds, ends the search.
        if (p.studentState)
            break;
        const QString name = QString::fromLatin1(legacy.name);
        // Either sign is enough: the kind found above or the task's generated kind.
        if (p.exerciseKind != name && kind != legacy.kind)
            continue;
        std::optional<ordered_json> state = legacy.parse(raw);
        // The raw answer may hold other content while the readable text still carries the old
        // form, so the given text gets a second try.
        if (!state)
            state = legacy.parse(given);
        if (state) {
            p.studentState = std::move(state);
            // The name follows the parser that succeeded, even where the answer had named another
            // kind.
            p.exerciseKind = name;
        }
    }

    std::optional<InstructorDiagramPayload> student = InstructorDiagramPayload::tryParse(raw);
    if (!student)
        student = InstructorDiagramPayload::tryParse(given);
    if (student) {
        // A payload with an empty document still supplies the diagram kind, and the document stays
        // open for the later sources.
        if (!student->doc.empty())
            p.givenDoc = student->doc;
        p.diagramKind = student->kind;
    }
    if (const std::optional<InstructorDiagramPayload> solution = InstructorDiagramPayload::tryParse(expected)) {
        if (!solution->doc.empty())
            p.expectedDoc = solution->doc;
        if (!p.diagramKind)
            p.diagramKind = solution->kind;
    }
    if (!p.diagramKind) {
        // The stored name goes before the generated kind because it describes the diagram itself.
        const QString stored = task.content().diagramKindName;
        if (!stored.isEmpty())
            p.diagramKind = stored;
        else if (kind)
            p.diagramKind = instructorGeneratedKindName(*kind);
    }

    // A diagram editor's own exam answer carries its document (and some the solution's).
    const std::optional<ordered_json> answer = parseObject(raw);
    // Fills a document only while it is unset and the answer holds an object under the key. The
    // answer's diagramKind is adopted only along with a document, and only if no earlier source
    // gave a kind.
    auto takeDoc = [&](std::optional<ordered_json> &doc, const char *key) {
        if (doc || !answer)
            return;
        const auto it = answer->find(key);
        if (it == answer->end() || !it->is_object())
            return;
        doc = *it;
        if (!p.diagramKind && answer->contains("diagramKind"))
            p.diagramKind = textAt(*answer, "diagramKind");
    };
    takeDoc(p.givenDoc, "givenDoc");
    takeDoc(p.expectedDoc, "expectedDoc");

    if (!p.expectedDoc) {
        // The frozen solution comes first; rebuilding from the seed is tried only when there is
        // none.
        p.expectedDoc = expectedDocOf(task);
        if (!p.expectedDoc)
            p.expectedDoc = regeneratedExpected(task);
    }
    // A correct diagram answer stored without its document shows the solution itself.
    if (!nonEmptyObject(p.givenDoc) && nonEmptyObject(p.expectedDoc) && saysCorrect(raw))
        p.givenDoc = p.expectedDoc;
    // The solution is passed first and the student's document second, which fixes what counts as
    // missing and what as extra. If the solution was just put in for the student's document, both
    // sides are equal.
    if (p.diagramKind && p.givenDoc && p.expectedDoc)
        p.diff = DiagramDiffHighlightX::compute(p.expectedDoc, p.givenDoc, *p.diagramKind);
    return p;
}

bool InstructorTaskReview::saysCorrect(const QString &raw)
{
    // This is a text search for the compact spelling at any depth of the answer; "ok": true with a
    // space does not match.
    return raw.contains(u"\"ok\":true");
}

bool InstructorTaskReview::isDiagram(const InstructorTaskRef &task, const InstructorReviewPayloads &p)
{
    // A generated kind settles the question alone. Documents in the payloads count only for tasks
    // without one.
    if (const std::optional<InstructorGeneratedKind> kind = task.content().generatedKind)
        return InstructorExamLauncher::isDiagramKind(*kind);
    return p.diagramKind && (p.givenDoc || p.expectedDoc);
}

bool InstructorTaskReview::isDeskCheck(const InstructorTaskRef &task, const InstructorReviewPayloads &p)
{
    // Three independent signs are accepted; the last comes from the answer, which is why the
    // payloads are needed here.
    return task.kind == InstructorTaskKind::deskCheck || deskCheckById(task.id) || p.exerciseKind == u"deskCheck";
}

bool InstructorTaskReview::isProgramming(const InstructorTaskRef &task)
{
    return task.kind == InstructorTaskKind::programming || ProgrammingCatalog::byId(task.id);
}

// Desk checks and programming tasks are tested first because they need no generated kind. For the
// rest, a task without that kind is not stateful, and a diagram kind is not either.
bool InstructorTaskReview::isStatefulExercise(const InstructorTaskRef &task, const InstructorReviewPayloads &p)
{
    if (isDeskCheck(task, p) || isProgramming(task))
        return true;
    const std::optional<InstructorGeneratedKind> kind = task.content().generatedKind;
    return kind && !InstructorExamLauncher::isDiagramKind(*kind);
}

// Picks the most telling text in fixed order: the answer's source, the source inside givenState,
// its "given" text, then the plain given text. {"lang": "sql", "source": "SELECT 1"} is shown as
// "sql: SELECT 1".
QString InstructorTaskReview::givenDisplayText(const QString &raw, const QString &given)
{
    const std::optional<ordered_json> answer = parseObject(raw);
    if (!answer)
        return given.trimmed();
    const QString outerLang = textAt(*answer, "lang");
    const QString source = textAt(*answer, "source");
    if (!source.trimmed().isEmpty())
        return sourceLine(source, outerLang);
    const auto state = answer->find("givenState");
    if (state != answer->end() && state->is_object()) {
        const QString stateSource = textAt(*state, "source");
        if (!stateSource.trimmed().isEmpty()) {
            const QString lang = textAt(*state, "lang");
            // A state without a language of its own takes the one from the enclosing answer.
            return sourceLine(stateSource, lang.isEmpty() ? outerLang : lang);
        }
    }
    const QString inner = textAt(*answer, "given").trimmed();
    return inner.isEmpty() ? given.trimmed() : inner;
}

// Filters out texts that report a result instead of an answer: a lone dash, exactly "richtig" or
// "falsch" in any case, and whatever starts with "keine". "Falsch" is refused, "falsch verbunden"
// passes.
bool InstructorTaskReview::looksLikeSimpleAnswer(const QString &text)
{
    if (text.isEmpty() || text == QString(QChar(0x2014)))
        return false;
    const QString lower = text.toLower();
    return lower != u"richtig" && lower != u"falsch" && !lower.startsWith(u"keine");
}

// Falls back step by step from the resolved state to a fresh parse of the raw text and then to the
// readable text, so that an answer kept only as text can still be replayed.
std::optional<ordered_json> InstructorTaskReview::effectiveStudentState(const InstructorReviewPayloads &p,
                                                                        const QString &raw, const QString &given)
{
    if (nonEmptyObject(p.studentState))
        return p.studentState;
    if (std::optional<ordered_json> parsed = instructorParseGivenState(raw); nonEmptyObject(parsed))
        return parsed;
    for (const QString &candidate : {givenDisplayText(raw, given).trimmed(), given.trimmed()}) {
        // Text opening like JSON is structure rather than something the student typed, so it is
        // not wrapped as an answer.
        if (candidate.startsWith(u'{') || candidate.startsWith(u'['))
            continue;
        // The same text is stored under three keys, so a reader of any one of them finds it: 42
        // becomes answer, given and value.
        if (looksLikeSimpleAnswer(candidate))
            return ordered_json{{"answer", candidate}, {"given", candidate}, {"value", candidate}};
    }
    return std::nullopt;
}

// The state is a separate argument and p.studentState is not read here, so the caller decides
// which state is replayed. None means there is no screen to show.
std::optional<InstructorReviewExercise> InstructorTaskReview::exercise(const InstructorTaskRef &task,
                                                                       const InstructorReviewPayloads &p,
                                                                       const QString &key, bool reveal,
                                                                       const std::optional<ordered_json> &state)
{
    InstructorReviewExercise e;
    e.key = key;
    std::optional<QVariantMap> reviewState;
    if (state)
        reviewState = json::toVariantMap(*state);
    // Shared by both catalogue branches. It writes into e, which already carries the key, and
    // returns a copy. Without a state the reviewState property is absent rather than empty.
    auto catalogueScreen = [&](const QString &screen, QVariantMap properties) -> std::optional<InstructorReviewExercise> {
        if (!ScreenRegistry::urlOf(screen))
            return std::nullopt;
        properties[QStringLiteral("taskId")] = task.id;
        properties[QStringLiteral("embedded")] = true;
        properties[QStringLiteral("revealSolution")] = reveal;
        if (reviewState)
            properties[QStringLiteral("reviewState")] = *reviewState;
        e.screen = screen;
        e.properties = properties;
        return e;
    };
    if (isDeskCheck(task, p)) {
        // The kind or the answer can say desk check while the catalogue lacks the id. That ends in
        // none and does not fall through to the generic task screen.
        if (!deskCheckById(task.id))
            return std::nullopt;
        return catalogueScreen(QStringLiteral("DeskCheckTaskScreen"), {});
    }
    if (isProgramming(task)) {
        if (!ProgrammingCatalog::byId(task.id))
            return std::nullopt;
        return catalogueScreen(QStringLiteral("ProgrammingTaskScreen"), {{QStringLiteral("csharpOnly"), false}});
    }
    // The same screen the task was sat in, showing the stored task or nothing.
    const std::optional<InstructorExamScreen> screen = InstructorExamPages::taskScreen(task, true, reviewState, reveal);
    if (!screen)
        return std::nullopt;
    // A task without a seed gets 0. The catalogue branches above return before this and leave the
    // seed at its default.
    e.seed = task.content().seed.value_or(0);
    e.screen = screen->name;
    e.properties = screen->properties;
    return e;
}

