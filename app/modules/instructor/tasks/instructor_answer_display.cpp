/*
 * Turns stored answers, solutions and correction notes into text a person can read. givenOf and
 * expectedOf work from raw data: they take an answer's JSON or a task's snapshot and pick the most
 * telling form it holds. shownGiven and shownExpected accept raw or already worded text and run it
 * through shownText and then the task's vocabulary in InstructorAnswerWords. correctionsOf builds
 * a note with one of two prefixes, by which shownCorrections later recognises it. No state passes
 * between calls, and input that one step cannot read falls through to a plainer form.
 */
#include "modules/instructor/tasks/instructor_answer_display.h"

#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_answer_json.h"
#include "modules/instructor/tasks/instructor_answer_words.h"
#include "modules/instructor/tasks/instructor_diagram_words.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/bwl/models/abschreibung.h"
#include "modules/bwl/models/deckungsbeitrag.h"
#include "modules/bwl/models/handels_kalkulation.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "modules/netzwerk/models/network_fault_models.h"
#include "modules/netzwerk/models/subnetting_models.h"
#include "modules/programming/models/desk_check.h"
#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
namespace aj = InstructorAnswerJson;

namespace {

// Stands for a blank value. clean returns it instead of an empty string, so code that tests a
// cleaned text for emptiness has to compare with this dash.
const QString kDash = QStringLiteral("—");
const QString kEnvelopeMarker = QStringLiteral("\"__diagram\"");
constexpr qsizetype kSourceCut = 160;

QString trimmedText(const ordered_json &value)
{
    return aj::text(value).trimmed();
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

// "k=v" for each entry of an object, "—" for an empty value; a business value's key by its title.
QStringList entryPieces(const ordered_json &object, const QString &separator, const QString &prefix = {})
{
    QStringList pieces;
    if (!object.is_object())
        return pieces;
    for (const auto &[key, value] : object.items())
        pieces.append(prefix + InstructorAnswerDisplay::fieldLabel(QString::fromStdString(key)) + separator
                      + orDash(trimmedText(value)));
    return pieces;
}

// Keeps the first 160 characters and marks a cut with an ellipsis, so 200 characters become 161.
// With lang "java" the text starts with "[java] ". Line breaks stay, as the text does not go
// through clean here.
QString sourceDisplay(const QString &source, const QString &lang)
{
    QString shown = source.size() > kSourceCut ? source.left(kSourceCut) + u'…' : source;
    if (!lang.isEmpty())
        shown = u'[' + lang + QStringLiteral("] ") + shown;
    return shown;
}

// A non-empty list given as its entries' texts; none when empty or not a list.
std::optional<QStringList> listTexts(const ordered_json &value)
{
    if (!value.is_array() || value.empty())
        return std::nullopt;
    QStringList out;
    for (const ordered_json &item : value)
        out.append(trimmedText(item));
    return out;
}

// Source text goes before an order, so a state holding both shows only the source. A state with
// neither gives an empty string, which lets givenFromObject go on to its next form.
QString programmingFromState(const ordered_json &state)
{
    const QString source = trimmedText(aj::at(state, "source"));
    if (!source.isEmpty())
        return sourceDisplay(source, trimmedText(aj::at(state, "lang")));
    if (const auto order = listTexts(aj::at(state, "order")))
        return order->join(QStringLiteral(" → "));
    return {};
}

// Writes one character for each answer, so positions match the stored list: [true, 0, "1", null]
// gives "101?". Booleans, numbers and strings are accepted; whatever is neither 1 nor 0 becomes a
// question mark.
QString logicFromState(const ordered_json &state)
{
    const ordered_json &answers = aj::at(state, "answers");
    if (!answers.is_array())
        return {};
    QString out;
    for (const ordered_json &a : answers) {
        const bool one = (a.is_boolean() && a.get<bool>()) || (a.is_number() && a.get<double>() == 1.0)
                         || (a.is_string() && a.get<std::string>() == "1");
        const bool zero = (a.is_boolean() && !a.get<bool>()) || (a.is_number() && a.get<double>() == 0.0)
                          || (a.is_string() && a.get<std::string>() == "0");
        out += one ? u'1' : zero ? u'0' : u'?';
    }
    return out;
}

QString subnetFromState(const ordered_json &state)
{
    QStringList pieces = entryPieces(aj::at(state, "fields"), QStringLiteral("="));
    if (state.contains("splitPrefix") || state.contains("splitNets") || state.contains("splitEnds")) {
        pieces.append(QStringLiteral("Präfix ") + orDash(trimmedText(aj::at(state, "splitPrefix"))));
        const auto numbered = [&pieces](const ordered_json &list, const QString &label) {
            if (!list.is_array())
                return;
            int n = 0;
            // Blank entries keep their number: ["x", ""] gives "Netz1 x" and "Netz2 —".
            for (const ordered_json &item : list)
                pieces.append(label + QString::number(++n) + u' ' + orDash(trimmedText(item)));
        };
        numbered(aj::at(state, "splitNets"), QStringLiteral("Netz"));
        numbered(aj::at(state, "splitEnds"), QStringLiteral("Ende"));
    }
    const ordered_json &octets = aj::at(state, "maskOctets");
    // A mask with no octet filled in is left out, but one filled octet is enough to show them all.
    // Blank octets become question marks to keep the positions: ["255", "", "0", ""] reads "Maske
    // 255.?.0.?".
    if (octets.is_array() && std::any_of(octets.begin(), octets.end(), [](const ordered_json &o) { return !trimmedText(o).isEmpty(); })) {
        QStringList parts;
        for (const ordered_json &o : octets) {
            const QString t = trimmedText(o);
            parts.append(t.isEmpty() ? QStringLiteral("?") : t);
        }
        pieces.append(QStringLiteral("Maske ") + parts.join(u'.'));
    }
    return pieces.join(QStringLiteral("; "));
}

QString netzplanFromState(const ordered_json &state)
{
    QStringList pieces;
    if (state.contains("criticalPath")) {
        const ordered_json &path = state.at("criticalPath");
        const QString text = path.is_array() ? listTexts(path).value_or(QStringList()).join(u'-') : trimmedText(path);
        pieces.append(QStringLiteral("Kritischer Pfad: ") + orDash(text));
    }
    const ordered_json &times = aj::at(state, "times");
    if (times.is_object() && !times.empty()) {
        // The array fixes the order of the values, whatever order the state has them in. Activity
        // "A" with fez "3" and faz "0" reads "A(FAZ=0, FEZ=3)"; an activity without a value is
        // dropped.
        static const std::pair<const char *, const char *> keys[] = {{"faz", "FAZ="}, {"fez", "FEZ="}, {"gp", "GP="},
                                                                      {"saz", "SAZ="}, {"sez", "SEZ="}, {"fp", "FP="}};
        QStringList activities;
        for (const auto &[id, values] : times.items()) {
            QStringList parts;
            for (const auto &[key, label] : keys) {
                const QString v = trimmedText(aj::at(values, key));
                if (!v.isEmpty())
                    parts.append(QString::fromLatin1(label) + v);
            }
            if (!parts.isEmpty())
                activities.append(QString::fromStdString(id) + u'(' + parts.join(QStringLiteral(", ")) + u')');
        }
        if (!activities.isEmpty())
            pieces.append(QStringLiteral("Zeiten: ") + activities.join(QStringLiteral("; ")));
    }
    return pieces.join(QStringLiteral(" | "));
}

QString deskCheckFromState(const ordered_json &state)
{
    QStringList pieces;
    const ordered_json &items = aj::at(state, "items");
    if (items.is_array()) {
        int n = 0;
        for (const ordered_json &item : items)
            pieces.append(u'Q' + QString::number(++n) + u'=' + orDash(trimmedText(item)));
    }
    // The table lies under tableJson or table, with tableJson winning when both exist, and either
    // may hold it as JSON text. If that text does not parse, the null value put in its place is no
    // array and the table is left out.
    ordered_json table = state.contains("tableJson") ? aj::at(state, "tableJson") : aj::at(state, "table");
    if (table.is_string())
        table = aj::parse(aj::text(table)).value_or(ordered_json());
    if (table.is_array() && !table.empty()) {
        QStringList rows;
        for (const ordered_json &row : table) {
            QStringList cells;
            if (row.is_array()) {
                for (const ordered_json &cell : row)
                    cells.append(trimmedText(cell));
            } else {
                cells.append(trimmedText(row));
            }
            // Blank cells go, so the remaining ones no longer tell their column: ["1", "", "5"]
            // reads "1,5". A table with nothing filled in still appears, as "Tabelle: (leer)".
            cells.removeAll(QString());
            if (!cells.isEmpty())
                rows.append(cells.join(u','));
        }
        pieces.append(rows.isEmpty() ? QStringLiteral("Tabelle: (leer)") : QStringLiteral("Tabelle: ") + rows.join(QStringLiteral(" | ")));
    }
    return pieces.join(QStringLiteral("; "));
}

// A plain answer wins for each kind. Without one, only downloadTime, raid, backup and httpRest
// have other members to read, and the rest give an empty string.
QString answerForm(const QString &kind, const ordered_json &state)
{
    const QString answer = trimmedText(aj::at(state, "answer"));
    if (!answer.isEmpty())
        return answer;
    if (kind == u"downloadTime") {
        // Fixed order from days to seconds, blank units skipped: hours "1" and seconds "30" give
        // "1h 30s".
        static const std::pair<const char *, const char *> units[] = {{"days", "d"}, {"hours", "h"}, {"minutes", "min"}, {"seconds", "s"}};
        QStringList pieces;
        for (const auto &[key, unit] : units) {
            const QString v = trimmedText(aj::at(state, key));
            if (!v.isEmpty())
                pieces.append(v + QString::fromLatin1(unit));
        }
        if (!pieces.isEmpty())
            return pieces.join(u' ');
    }
    if (kind != u"raid" && kind != u"backup" && kind != u"httpRest")
        return {};
    const ordered_json &fields = aj::at(state, "fields");
    if (fields.is_object() && !fields.empty())
        return entryPieces(fields, QStringLiteral("=")).join(QStringLiteral("; "));
    const ordered_json &days = aj::at(state, "days");
    if (days.is_object() && !days.empty())
        return entryPieces(days, QStringLiteral(": "), QStringLiteral("Tag ")).join(QStringLiteral("; "));
    return {};
}

// Picks the reader by the kind's stored name, so these strings have to match what givenKindName
// returns. An unknown kind falls to the plain answer at the end. An empty result makes
// givenFromObject try the answer's other members.
QString fromGivenState(const QString &kind, const ordered_json &state)
{
    static const QStringList answerKinds{
        QStringLiteral("imageSize"), QStringLiteral("numberSystems"), QStringLiteral("eui64"), QStringLiteral("chmod"),
        QStringLiteral("downloadTime"), QStringLiteral("parity"), QStringLiteral("gantt"), QStringLiteral("backup"),
        QStringLiteral("raid"), QStringLiteral("cryptoCaesar"), QStringLiteral("cryptoXor"), QStringLiteral("httpRest"),
        QStringLiteral("markupXml"), QStringLiteral("markupJson"), QStringLiteral("markupXmlJson"), QStringLiteral("regex")};
    const QString answer = trimmedText(aj::at(state, "answer"));
    if (kind == u"programming")
        return programmingFromState(state);
    if (kind == u"logic")
        return logicFromState(state);
    if (kind == u"subnettingV4" || kind == u"subnettingV6")
        return subnetFromState(state);
    if (kind == u"netzplan")
        return netzplanFromState(state);
    if (answerKinds.contains(kind))
        return answerForm(kind, state);
    if (kind == u"dns" || kind == u"cryptoTlsOrder") {
        if (const auto order = listTexts(aj::at(state, "order")))
            return order->join(QStringLiteral(" -> "));
        return kind == u"dns" ? answer : trimmedText(aj::at(state, "choice"));
    }
    if (kind == u"arp") {
        QStringList pieces;
        if (const auto order = listTexts(aj::at(state, "order")))
            pieces.append(QStringLiteral("Reihenfolge: ") + order->join(QStringLiteral(" -> ")));
        if (const QString ip = trimmedText(aj::at(state, "ip")); !ip.isEmpty())
            pieces.append(QStringLiteral("IP=") + ip);
        if (const QString mac = trimmedText(aj::at(state, "mac")); !mac.isEmpty())
            pieces.append(QStringLiteral("MAC=") + mac);
        return pieces.join(QStringLiteral("; "));
    }
    if (kind == u"firewall") {
        QStringList pieces;
        if (const auto verdicts = listTexts(aj::at(state, "verdicts"))) {
            for (qsizetype i = 0; i < verdicts->size(); ++i)
                pieces.append(u'P' + QString::number(i + 1) + u'=' + (verdicts->at(i).isEmpty() ? QStringLiteral("?") : verdicts->at(i)));
        }
        return pieces.join(QStringLiteral(", "));
    }
    if (kind == u"vlan") {
        if (!answer.isEmpty())
            return answer;
        return aj::holdsValue(aj::at(state, "cells")) || aj::holdsValue(aj::at(state, "table"))
                   ? QStringLiteral("VLAN-Tabelle ausgefüllt") : QString();
    }
    if (kind == u"deskCheck")
        return deskCheckFromState(state);
    if (kind == u"handelsKalkulation") {
        QStringList pieces = entryPieces(aj::at(state, "amounts"), QStringLiteral("="));
        pieces += entryPieces(aj::at(state, "percents"), QStringLiteral("%="));
        return pieces.join(QStringLiteral(" · "));
    }
    if (kind == u"deckungsbeitrag" || kind == u"abschreibung")
        return entryPieces(aj::at(state, "values"), QStringLiteral("=")).join(QStringLiteral(" · "));
    if (kind == u"handlungsschritt") {
        // Per part "a) 270,8"; a chosen option by its id (the text needs the question).
        QStringList pieces;
        const ordered_json &answers = aj::at(state, "answers");
        if (answers.is_object()) {
            // A part without a value still shows its code with a dash, and several values of one
            // part are joined: {"a": {"x": "1", "y": "2"}, "b": ""} reads "a) 1 / 2; b) —".
            for (const auto &[code, part] : answers.items()) {
                QStringList values;
                if (part.is_object()) {
                    for (const auto &[key, value] : part.items()) {
                        if (const QString v = trimmedText(value); !v.isEmpty())
                            values.append(v);
                    }
                } else if (const QString v = trimmedText(part); !v.isEmpty()) {
                    values.append(v);
                }
                pieces.append(QString::fromStdString(code) + QStringLiteral(") ") + orDash(values.join(QStringLiteral(" / "))));
            }
        }
        if (!pieces.isEmpty())
            return pieces.join(QStringLiteral("; "));
    }
    return answer;
}

using InstructorAnswerWords::actionStepQuestion;

// The kind recorded in the answer beats the task's. A desk check is tested before the generated
// kind, and a task with neither gives an empty name, which fromGivenState treats as an unknown
// kind.
QString givenKindName(const ordered_json &answer, const InstructorTaskRef &task)
{
    if (answer.contains("exerciseKind"))
        return aj::textAt(answer, "exerciseKind");
    if (InstructorAnswerDisplay::isDeskCheckTask(task))
        return QStringLiteral("deskCheck");
    if (const auto kind = task.content().generatedKind)
        return instructorGeneratedKindName(*kind);
    return {};
}

// Nothing when the steps after the given state do not decide; throws nothing.
std::optional<QString> givenFromObject(const ordered_json &answer, const InstructorTaskRef &task)
{
    // Forms are tried from the richest to the poorest: the state, the source, the order, the
    // summary in given, and last the bare ok flag. A blank form hands on to the next. Two exits
    // break this chain: an action step with answers, and an order holding something other than
    // text.
    const ordered_json &state = aj::at(answer, "givenState");
    if (state.is_object()) {
        // An action step's chosen options read as their texts, which only the question knows.
        if (const auto question = actionStepQuestion(task); question && aj::at(state, "answers").is_object()) {
            HsAnswers answers;
            for (const auto &[code, part] : aj::at(state, "answers").items())
                answers.set(QString::fromStdString(code), HsPartAnswer::fromJson(part));
            return HandlungsschrittGenerator::formatAnswers(*question, answers);
        }
        const QString fromState = fromGivenState(givenKindName(answer, task), state);
        if (!fromState.isEmpty())
            return fromState;
    }
    const QString source = trimmedText(aj::at(answer, "source"));
    if (!source.isEmpty())
        return sourceDisplay(source, trimmedText(aj::at(answer, "lang")));
    const ordered_json &order = aj::at(answer, "order");
    if (order.is_array() && !order.empty()) {
        QStringList items;
        for (const ordered_json &item : order) {
            // An order with a non-text entry ends the search without trying given or ok. givenOf
            // then returns the cleaned JSON, which shownText recognises by its first brace and
            // flattens.
            if (!item.is_string())
                return std::nullopt;
            items.append(aj::text(item));
        }
        return items.join(QStringLiteral(" → "));
    }
    const QString given = trimmedText(aj::at(answer, "given"));
    if (InstructorAnswerDisplay::isUsefulGiven(given))
        return InstructorAnswerDisplay::clean(given);
    // The limit of three members keeps a larger record from being reduced to its flag. {"ok":
    // true, "given": "richtig"} gets here because isUsefulGiven rejects "richtig". correctionsOf
    // recognises the first text by its opening "korrekt (", so the two have to change together.
    if (answer.contains("ok") && !answer.contains("givenDoc") && !answer.contains("parts") && answer.size() <= 3) {
        const ordered_json &ok = answer.at("ok");
        return ok.is_boolean() && ok.get<bool>() ? QStringLiteral("korrekt (keine Detailantwort gespeichert)")
                                                 : QStringLiteral("keine/ungültige Antwort");
    }
    return std::nullopt;
}

// The solution counterpart of subnetFromState. A split pairs each network with its last address,
// and a network beyond the end of the address list appears without one. Other questions list just
// the fields in ask, in that order.
QString subnetExpected(const SubnetQuestion &q)
{
    QStringList pieces;
    if (q.kind == SubnetKind::split) {
        for (qsizetype i = 0; i < q.splitNetworks.size(); ++i) {
            QString piece = QStringLiteral("Netz") + QString::number(i + 1) + u' ' + q.splitNetworks.at(i);
            if (i < q.splitLastAddresses.size())
                piece += u'…' + q.splitLastAddresses.at(i);
            pieces.append(piece);
        }
        return QStringLiteral("Präfix ") + q.splitNewPrefix + QStringLiteral("; ") + pieces.join(QStringLiteral("; "));
    }
    for (SubnetField field : q.ask)
        pieces.append(SubnetFieldX::label(field) + u'=' + q.values.value(field));
    return pieces.join(QStringLiteral("; "));
}

QString netzplanExpected(const NetzplanPlan &plan)
{
    QStringList activities;
    for (const NetzplanActivity &a : plan.activities()) {
        const CpmValues &v = plan.values(a.id);
        activities.append(QStringLiteral("%1 FAZ=%2 FEZ=%3 GP=%4").arg(a.id).arg(v.faz).arg(v.fez).arg(v.gp));
    }
    return QStringLiteral("Kritischer Pfad: ") + plan.criticalPath().join(u'-') + QStringLiteral(" | ")
           + activities.join(QStringLiteral("; "));
}

// Translates the stored id with currentId, then looks for exactly that task. An unknown id gives
// none rather than a default task, which isDeskCheckTask relies on to tell desk checks from other
// tasks.
std::optional<DeskCheckTask> exactDeskCheck(const QString &stored)
{
    const QString id = DeskCheckCatalog::currentId(stored);
    for (const DeskCheckTask &t : DeskCheckCatalog::tasks()) {
        if (t.id == id)
            return t;
    }
    return std::nullopt;
}

} // namespace

QString InstructorAnswerDisplay::fieldLabel(const QString &key)
{
    // The tables are asked in turn, so a name present in more than one takes its title from the
    // first. A key that none of them knows comes back unchanged, which lets entryPieces pass it
    // keys of other kinds.
    if (const std::optional<HandelsRow> row = HandelsRowX::fromName(key))
        return HandelsRowX::germanTitle(*row);
    if (const std::optional<DbRow> row = DbRowX::fromName(key))
        return DbRowX::germanTitle(*row);
    if (const std::optional<AfaRow> row = AfaRowX::fromName(key))
        return AfaRowX::germanTitle(*row);
    return key;
}

bool InstructorAnswerDisplay::isDeskCheckTask(const InstructorTaskRef &task)
{
    // The id counts too, so a task of another kind is a desk check when the catalogue has its id.
    // Conversely, the kind can match while the catalogue lacks the id; deskCheckExpected is then
    // empty.
    return task.kind == InstructorTaskKind::deskCheck || exactDeskCheck(task.id).has_value();
}

// Replaces symbols by ASCII, turns control characters into spaces and collapses whitespace, line
// breaks included, into single spaces. " ✓ A → B" becomes "[ok] A -> B", and a text with nothing
// left becomes the dash. JSON that will be parsed again must not pass through here, since the
// strings inside it would change.
QString InstructorAnswerDisplay::clean(const QString &text)
{
    static const std::pair<const char16_t *, const char16_t *> symbols[] = {
        {u"→", u"->"}, {u"←", u"<-"}, {u"×", u"x"},   {u"☒", u"[x]"}, {u"☐", u"[ ]"},
        {u"✓", u"[ok]"}, {u"✗", u"[x]"}, {u"✔", u"[ok]"}, {u"✘", u"[x]"}, {u"☑", u"[ok]"}};
    QString out = text;
    for (const auto &[from, to] : symbols)
        out.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u <= 0x08 || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F))
            c = u' ';
    }
    out = out.simplified();
    return orDash(out);
}

// Sorts out summaries that hold a verdict or a count in place of the answer: "richtig", "OK", "3/5
// Zeilen", or a text starting with "Netzplan:" that names no path. "Netzplan: Pfad A-C" passes.
bool InstructorAnswerDisplay::isUsefulGiven(const QString &given)
{
    static const QRegularExpression lines(QStringLiteral("^\\d+/\\d+\\s*zeilen$"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString t = given.trimmed();
    const QString lower = t.toLower();
    if (t.isEmpty() || t == kDash || lower == u"richtig" || lower == u"korrekt" || lower == u"ok")
        return false;
    if (lower.startsWith(u"netzplan:") && !lower.contains(u"pfad"))
        return false;
    return !lines.match(t).hasMatch();
}

// Text that is not a JSON object is taken as the answer itself. For an object, givenFromObject
// picks the form; if it finds none, or throws on a member of an unexpected type, the cleaned raw
// text is returned instead.
QString InstructorAnswerDisplay::givenOf(const QString &answer, const InstructorTaskRef &task)
{
    const QString trimmed = answer.trimmed();
    if (trimmed.isEmpty())
        return kDash;
    const std::optional<ordered_json> object = aj::parseObject(trimmed);
    if (!object)
        return clean(trimmed);
    try {
        if (std::optional<QString> given = givenFromObject(*object, task))
            return *given;
    } catch (...) {
    }
    return clean(trimmed);
}

// Rebuilds the solution from the seed, so it fits only while the generators still draw the same
// task from it; expectedOf checks that with rebuild before calling. Subnetting and netzplan get
// their own wording, other kinds the expected text of a recreated task, or an empty string when
// recreating fails.
QString InstructorAnswerDisplay::richExpected(InstructorGeneratedKind kind, int seed, InstructorDifficulty difficulty,
                                              const QString &hsTemplate)
{
    using K = InstructorGeneratedKind;
    if (kind == K::subnettingV4 || kind == K::subnettingV6) {
        SeededRandom random(seed);
        return subnetExpected(SubnettingGenerator::generate(random, kind == K::subnettingV6 ? IpVersion::v6 : IpVersion::v4));
    }
    if (kind == K::netzplan) {
        SeededRandom random(seed);
        // The size shapes the draw: with another number here, a stored seed would give a different
        // plan.
        const int size = difficulty == InstructorDifficulty::easy ? 4 : difficulty == InstructorDifficulty::medium ? 5 : 7;
        return netzplanExpected(NetzplanGenerator::generate(size, random));
    }
    InstructorGeneratedOptions options;
    options.difficulty = difficulty;
    options.seed = seed;
    options.hsTemplate = hsTemplate;
    if (kind == K::handlungsschritt)
        options.targetPoints = 25;
    const std::optional<InstructorTaskRef> fresh = InstructorGeneratedTasks::recreate(kind, options);
    return fresh ? fresh->content().expected : QString();
}

// Numbers follow the position in the catalogue, so a question without an expected value leaves a
// gap: "7", "", "9" give "Q1=7; Q3=9".
QString InstructorAnswerDisplay::deskCheckExpected(const InstructorTaskRef &task)
{
    const std::optional<DeskCheckTask> desk = exactDeskCheck(task.id);
    if (!desk)
        return {};
    QStringList pieces;
    for (qsizetype i = 0; i < desk->items.size(); ++i) {
        const QString e = desk->items.at(i).expected.trimmed();
        if (!e.isEmpty())
            pieces.append(u'Q' + QString::number(i + 1) + u'=' + e);
    }
    if (desk->traceTable) {
        const DeskCheckTraceTable &table = *desk->traceTable;
        QStringList cells;
        // Leaves out the prefilled rows at the top, and column 0 of the others. With headers "Nr",
        // "i", "s" and the row "1", "2", "3" the result is "i=2, s=3".
        for (qsizetype r = table.prefilledRows; r < table.rows.size(); ++r) {
            const QStringList &row = table.rows.at(r);
            for (qsizetype c = 1; c < row.size(); ++c) {
                const QString cell = row.at(c).trimmed();
                if (!cell.isEmpty())
                    cells.append(table.headers.value(c) + u'=' + cell);
            }
        }
        if (!cells.isEmpty())
            pieces.append(QStringLiteral("Tabelle: ") + cells.join(QStringLiteral(", ")));
    }
    return pieces.join(QStringLiteral("; "));
}

// Tries the sources of a solution in turn: a complete envelope, the desk check catalogue, the
// stored text, a fresh draw, the task's expected document, and last whatever plain text there is.
// The first that yields something returns, so moving a step changes which source wins.
QString InstructorAnswerDisplay::expectedOf(const QString &expected, const InstructorTaskRef &task)
{
    const QString trimmed = expected.trimmed();
    // A cheap text test before parsing. A complete envelope is returned uncleaned because clean
    // would rewrite symbols and spacing inside its JSON.
    if (trimmed.contains(QStringLiteral("\"__diagram\""))) {
        if (const auto object = aj::parseObject(trimmed)) {
            const ordered_json &marker = aj::at(*object, "__diagram");
            if (marker.is_boolean() && marker.get<bool>() && aj::at(*object, "doc").is_object())
                return trimmed;
        }
    }
    if (isDeskCheckTask(task)) {
        const QString desk = deskCheckExpected(task);
        if (!desk.trimmed().isEmpty())
            return clean(desk);
    }
    const InstructorTaskSnapshot &content = task.content();
    const std::optional<InstructorGeneratedKind> kind = content.generatedKind;
    const std::optional<int> seed = content.seed;
    const QString stored = content.expected.trimmed();
    const bool diagram = kind && InstructorExamLauncher::isDiagramKind(*kind);
    if (kind && !diagram && !stored.isEmpty())
        return clean(stored);
    // Drawn again only while the seed still gives the stored task.
    if (kind && seed && !diagram && InstructorGeneratedTasks::rebuild(task)) {
        const QString rich = richExpected(*kind, *seed, content.difficulty, content.hsTemplate);
        if (!rich.trimmed().isEmpty())
            return clean(rich);
    }
    if (diagram) {
        if (content.hasExpectedDoc())
            return InstructorDiagramPayload::encode(aj::fromCloud(*content.expectedJson), instructorGeneratedKindName(*kind), stored);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return clean(stored.isEmpty() ? trimmed : stored);
}

namespace {

// The values of a stored record, never its braces: "key=value" per entry, nested entries as
// "key.sub=value", lists as their items; empty values and internal keys are left out.
void flatten(const ordered_json &value, const QString &path, QStringList &out)
{
    if (value.is_object()) {
        for (const auto &[key, entry] : value.items()) {
            if (key.rfind("__", 0) == 0)
                continue;
            const QString name = QString::fromStdString(key);
            flatten(entry, path.isEmpty() ? name : path + u'.' + name, out);
        }
        return;
    }
    if (value.is_array()) {
        QStringList items;
        for (const ordered_json &item : value) {
            QStringList inner;
            // List items start with an empty path, as the list's own name is put in front once:
            // {"a": {"b": ["1", "", "2"]}} gives "a.b=1, 2".
            flatten(item, QString(), inner);
            if (!inner.isEmpty())
                items.append(inner.join(QStringLiteral(", ")));
        }
        if (!items.isEmpty())
            out.append(path.isEmpty() ? items.join(QStringLiteral(", ")) : path + u'=' + items.join(QStringLiteral(", ")));
        return;
    }
    const QString text = trimmedText(value);
    if (!text.isEmpty())
        out.append(path.isEmpty() ? text : path + u'=' + text);
}

// "a:{number: 270,8}; d:{choiceId: b}" and "amounts: {x: 1} percents: {}", as older screens
// wrote their summaries: the groups' values without the braces, empty groups left out.
QString withoutRecordBraces(const QString &text)
{
    static const QRegularExpression emptyGroup(QStringLiteral("[\\w.-]*\\s*:?\\s*\\{\\s*\\}"));
    static const QRegularExpression group(QStringLiteral("\\{([^{}]*)\\}"));
    static const QRegularExpression valueKey(QStringLiteral("^(number|choiceId|answer|value|text)\\s*:\\s*"));
    QString out = text;
    out.remove(emptyGroup);
    // Each round opens one group that has no braces inside, so nested groups go from the inside
    // out. After eight rounds the rest just loses its braces and keeps keys such as "number:".
    for (int guard = 0; guard < 8 && out.contains(u'{'); ++guard) {
        QRegularExpressionMatch m = group.match(out);
        if (!m.hasMatch())
            break;
        // Splitting at comma plus space keeps a decimal comma whole: "number: 270,8" stays one
        // entry and becomes "270,8" once valueKey is removed. Other keys stay, so "{x: 1}" reads
        // "x: 1".
        QStringList entries = m.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
        for (QString &entry : entries)
            entry = entry.trimmed().remove(valueKey);
        out.replace(m.capturedStart(), m.capturedLength(), u' ' + entries.join(QStringLiteral(", ")));
    }
    out.remove(u'{').remove(u'}');
    return InstructorAnswerDisplay::clean(out);
}

// In text mode a quiz or custom task does not count, so digits typed there are not looked up as an
// index.
bool isChoiceTask(const InstructorTaskRef &task)
{
    return (task.kind == InstructorTaskKind::quiz || task.kind == InstructorTaskKind::custom)
           && !task.content().textMode();
}

// A choice answer is the index of the option ("0"), or several ("0,2"): their texts.
std::optional<QString> choiceTexts(const QString &given, const InstructorTaskRef &task)
{
    static const QRegularExpression indices(QStringLiteral("^\\d+(\\s*[,;]\\s*\\d+)*$"));
    if (!isChoiceTask(task) || !indices.match(given).hasMatch())
        return std::nullopt;
    // Options without a record are not counted, while blank ones stay in the list to hold their
    // index. With A, B and C, "0,2" reads "A / C".
    QStringList options;
    for (const InstructorTaskSnapshot::Option &option : task.content().options) {
        if (option.record())
            options.append(option.text.trimmed());
    }
    QStringList texts;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString &piece : given.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = piece.trimmed().toInt(&ok);
        // One index that does not fit drops the whole translation, so no half-translated answer
        // appears: "0,7" with three options gives none.
        if (!ok || n < 0 || n >= options.size() || options.at(n).isEmpty())
            return std::nullopt;
        texts.append(options.at(n));
    }
    return texts.join(QStringLiteral(" / "));
}

// The right options of a choice task; none when it marks none.
std::optional<QString> rightOptions(const InstructorTaskRef &task)
{
    if (!isChoiceTask(task))
        return std::nullopt;
    QStringList texts;
    for (const InstructorTaskSnapshot::Option &option : task.content().options) {
        if (option.record() && option.correct && !option.text.trimmed().isEmpty())
            texts.append(option.text.trimmed());
    }
    return texts.isEmpty() ? std::nullopt : std::optional(texts.join(QStringLiteral(" / ")));
}

// A network fault's causes by their German names, also in texts stored before they had them.
QString faultLabels(QString text)
{
    for (NetworkFaultKind kind : NetworkFaultX::allKinds()) {
        const QRegularExpression name(QStringLiteral("\\b%1\\b").arg(NetworkFaultX::name(kind)));
        text.replace(name, NetworkFaultX::germanLabel(kind));
    }
    return text;
}

QString shownText(const QString &text, const InstructorTaskRef *task, bool given);

// Adds the task's vocabulary to what shownText returns. Without a task there is none to add, and
// an action step is left to shownText, which words it from its question.
QString shown(const QString &text, const InstructorTaskRef *task, bool given)
{
    const QString out = shownText(text, task, given);
    if (!task || task->content().generatedKind == InstructorGeneratedKind::handlungsschritt)
        return out;
    // What a kind stored as keys and ids reads as its labels and values.
    if (const std::optional<InstructorAnswerWords::Parts> parts = InstructorAnswerWords::read(*task, out, given))
        return InstructorAnswerWords::joined(*parts);
    if (task->content().generatedKind == InstructorGeneratedKind::networkFault)
        return faultLabels(out);
    return out;
}

// Tries special forms before general ones: the task's options or question, drawings, option
// indices, JSON, and last text with record braces. The order matters, since a drawing's envelope
// is JSON as well and would otherwise be flattened into its values. The given flag tells an answer
// from a solution, which differ for choices and action steps.
QString shownText(const QString &text, const InstructorTaskRef *task, bool given)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return kDash;
    if (task && !given && trimmed != kDash) {
        // The stored expected text of a choice may be the right option's index.
        if (const std::optional<QString> right = rightOptions(*task))
            return *right;
    }
    if (task) {
        if (const std::optional<HandlungsschrittQuestion> question = actionStepQuestion(*task)) {
            // A solution is written from the question alone and the passed text is ignored. An
            // answer is worded here only if it can be read; otherwise it goes on to the forms
            // below.
            if (!given)
                return HandlungsschrittGenerator::formatExpected(*question);
            if (const std::optional<HsAnswers> answers = InstructorAnswerWords::actionStepAnswers(trimmed))
                return HandlungsschrittGenerator::formatAnswers(*question, *answers);
        }
    }
    if (const std::optional<InstructorDiagramPayload> payload = InstructorDiagramPayload::tryParse(trimmed)) {
        // A drawing reads as its editor's summary, in the solution's own form; what it lacks
        // is the correction's to say.
        std::optional<QString> drawn;
        if (!payload->doc.empty())
            drawn = InstructorDiagramWords::summary(payload->kind, payload->doc);
        // Class members are summarised in braces ("Kunde{name:String}"): shown in parentheses.
        QString summary = InstructorAnswerDisplay::clean(drawn.value_or(payload->summary.value_or(QString())));
        // A summary that is itself a stored envelope (an empty solution document) says nothing.
        if (summary == kDash || summary.contains(kEnvelopeMarker))
            return QStringLiteral("Diagramm");
        return summary.replace(u'{', u'(').replace(u'}', u')');
    }
    // An envelope cut short when it was stored no longer parses; it still is a diagram.
    if (trimmed.contains(kEnvelopeMarker))
        return QStringLiteral("Diagramm");
    if (given && task) {
        if (const std::optional<QString> choice = choiceTexts(trimmed, *task))
            return *choice;
    }
    if (trimmed.startsWith(u'{') || trimmed.startsWith(u'[')) {
        if (const std::optional<ordered_json> value = aj::parse(trimmed)) {
            if (value->is_object()) {
                const ordered_json &doc = aj::at(*value, "givenDoc");
                if (doc.is_object() && !doc.empty()) {
                    QString kind = aj::textAt(*value, "diagramKind").trimmed();
                    if (kind.isEmpty() && task)
                        kind = task->content().diagramKindName.trimmed();
                    const std::optional<QString> brief = kind.isEmpty() ? std::nullopt : InstructorDiagramWords::summary(kind, doc);
                    if (!brief || brief->trimmed().isEmpty())
                        return QStringLiteral("Diagramm");
                    return InstructorAnswerDisplay::clean(*brief).replace(u'{', u'(').replace(u'}', u')');
                }
                const QString read = InstructorAnswerDisplay::givenOf(trimmed, task ? *task : InstructorTaskRef{});
                // A result that is still the cleaned JSON starts with a brace and goes on to
                // flatten below.
                if (!read.startsWith(u'{') && !read.startsWith(u'['))
                    return read.contains(u'{') ? withoutRecordBraces(read) : read;
            }
            QStringList values;
            flatten(*value, QString(), values);
            return InstructorAnswerDisplay::clean(values.join(QStringLiteral("; ")));
        }
    }
    if (trimmed.contains(u'{'))
        return withoutRecordBraces(trimmed);
    return trimmed;
}

} // namespace

QString InstructorAnswerDisplay::shownGiven(const QString &given, const InstructorTaskRef *task)
{
    return shown(given, task, true);
}

QString InstructorAnswerDisplay::shownExpected(const QString &expected, const InstructorTaskRef *task)
{
    return shown(expected, task, false);
}

// The note's prefix decides: "Korrektur: " is first compared part by part, "Erwartet: " has its
// solution reworded by shownExpected, and a note with neither is returned trimmed but otherwise
// unchanged.
std::optional<QString> InstructorAnswerDisplay::shownCorrections(const InstructorReviewRow &row, const InstructorTaskRef *task)
{
    if (row.ok || !row.corrections)
        return std::nullopt;
    const QString note = row.corrections->trimmed();
    // Only the parts that were wrong, each with what was expected there; nothing when every
    // part holds (a revealed solution earns nothing, but has nothing to correct).
    if (note.startsWith(QStringLiteral("Korrektur: "))) {
        std::optional<InstructorAnswerWords::Parts> wrong;
        const auto drawn = InstructorDiagramPayload::tryParse(row.given.trimmed());
        const auto solution = InstructorDiagramPayload::tryParse(row.expected.trimmed());
        // Two drawings are compared as documents when the solution holds one; otherwise the task's
        // words compare the two texts. An unset result means that no comparison was possible,
        // unlike an empty list, and the note then passes to the prefix loop below.
        if (drawn && solution && !solution->doc.empty())
            wrong = InstructorDiagramWords::wrongParts(solution->kind, solution->doc, drawn->doc);
        else if (task)
            wrong = InstructorAnswerWords::wrongParts(*task, row.given, row.expected);
        if (wrong && wrong->isEmpty())
            return std::nullopt;
        if (wrong)
            return QStringLiteral("Korrektur: ") + InstructorAnswerWords::joined(*wrong);
    }
    // The prefix is cut off before shownExpected and put back after it, since stored JSON is
    // recognised by how the text starts. With a choice task that marks option B as right,
    // "Erwartet: 1" becomes "Erwartet: B".
    for (const QString &prefix : {QStringLiteral("Korrektur: "), QStringLiteral("Erwartet: ")}) {
        if (note.startsWith(prefix))
            return prefix + shownExpected(note.mid(prefix.size()), task);
    }
    return note;
}

// Builds the note that shownCorrections reads back, so the prefixes must stay the same in both.
// With expected "42", a wrong answer "41" gives "Korrektur: 42" and a dash gives "Erwartet: 42".
// There is no note without a solution, or when answer and solution are the same text.
std::optional<QString> InstructorAnswerDisplay::correctionsOf(std::optional<bool> ok, const QString &expected,
                                                              const QString &given)
{
    // An unset ok is not equal to true, so an answer without a verdict can get a note just as a
    // wrong one does.
    if (ok == true)
        return std::nullopt;
    const QString e = expected.trimmed();
    const QString g = given.trimmed();
    if (e.isEmpty() || e == kDash)
        return std::nullopt;
    // A text starting with "korrekt (" is what givenFromObject writes when just the ok flag was
    // stored. It holds no answer to correct, so the note gives the solution as for a blank answer.
    if (!g.isEmpty() && g != kDash && !g.startsWith(QStringLiteral("korrekt ("))) {
        if (g == e)
            return std::nullopt;
        return QStringLiteral("Korrektur: ") + e;
    }
    return QStringLiteral("Erwartet: ") + e;
}
