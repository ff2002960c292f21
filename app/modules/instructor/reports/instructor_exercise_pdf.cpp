/*
 * Lays a student's answer to a network plan, Gantt chart, weighted scoring or business calculation
 * beside the model solution on one landscape page. Control runs from comparePage() through
 * buildSide(), which picks a builder by the task's kind and calls it once per side with the same
 * saved state. The three drawn kinds first get their question, from the JSON stored with the task
 * or else generated again from its seed; the calculations are listed as text. Builders return
 * blocks, and drawings run later as callbacks, so these callbacks keep their own copies of the
 * data.
 */
#include "modules/instructor/reports/instructor_exercise_pdf.h"

#include "modules/instructor/reports/instructor_pdf.h"

#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/reports/instructor_diagram_pdf.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "modules/netzplan/models/netzplan_builder_draft.h"
#include "modules/netzplan/models/netzplan_checker.h"
#include "modules/netzplan/services/netzplan_pdf.h"
#include "services/synced_store.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using ReportPdf::Block;
using ReportPdf::Fonts;
using ReportPdf::TextStyle;

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kGrey(0x75, 0x75, 0x75);
const QColor kTrack(0xE6, 0xE6, 0xE6);
const QColor kBar(0x42, 0x7E, 0xC8);
constexpr double kMargin = 18;
// Shared by ganttBar(), which scales bars to this width, and by the painter in ganttSide(), which
// draws the track with it. Both must use the same value or bars no longer line up with their
// track.
constexpr double kChartWidth = 240;
constexpr double kNameCell = 88;
constexpr double kBarHeight = 12;

const QString kDash = QStringLiteral("—");

// With no stored solution this returns a JSON null, not an empty object. The callers test
// is_object() before they look up a key, so null leads them to the seed.
ordered_json expectedJson(const InstructorTaskRef &task)
{
    const InstructorTaskSnapshot &content = task.content();
    return content.expectedJson ? SyncedStoreBase::jsonFromCloud(*content.expectedJson) : ordered_json();
}

int seedOf(const InstructorTaskRef &task)
{
    return task.content().seed.value_or(1);
}

// A JSON value as the text a student typed: texts as they are, numbers in their shortest form.
QString valueText(const ordered_json &v)
{
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_null())
        return {};
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.is_object()) {
        QStringList parts;
        for (auto it = v.begin(); it != v.end(); ++it)
            parts.append(QString::fromStdString(it.key()) + QStringLiteral(": ") + valueText(it.value()));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    if (v.is_array()) {
        QStringList parts;
        for (const ordered_json &e : v)
            parts.append(valueText(e));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    // Only numbers get this far in parsed JSON, and dump() writes 2.5 as 2.5 without padding
    // zeros.
    return QString::fromStdString(v.dump());
}

QDate readDate(const ordered_json &obj, const char *key, QDate fallback)
{
    const QString text = json::getString(obj, key).trimmed();
    // Only the first ten characters are read, so a stored time after the day, as in
    // yyyy-MM-ddTHH:mm, does not make the date invalid. Missing or unreadable text gives the
    // fallback.
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? d : fallback;
}

QString dateText(QDate d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : kDash;
}

QHash<QString, QString> strMap(const ordered_json &state, const char *key)
{
    QHash<QString, QString> out;
    const auto it = state.find(key);
    // A missing or wrongly typed group gives an empty map. In nutzwertSide() that reads as nothing
    // entered, and the question's own values are shown.
    if (it == state.end() || !it->is_object())
        return out;
    for (auto e = it->begin(); e != it->end(); ++e)
        out.insert(QString::fromStdString(e.key()), valueText(e.value()));
    return out;
}

QList<QList<int>> intMatrix(const ordered_json &obj, const char *key)
{
    QList<QList<int>> out;
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_array())
        return out;
    for (const ordered_json &row : *it) {
        // A row that is not a list is dropped and the rows after it move up by one, whereas a cell
        // that is not a number becomes 0 and keeps its column.
        if (!row.is_array())
            continue;
        QList<int> r;
        for (const ordered_json &v : row)
            r.append(v.is_number() ? int(v.get<double>()) : 0);
        out.append(r);
    }
    return out;
}

Block note(const QString &text, double size = 10)
{
    return Block::textBlock(text, TextStyle{size, false, kGrey});
}

// For a task that stored no drawing of its own and whose seed now gives another task.
Block notDrawn()
{
    return note(QStringLiteral("Die gespeicherte Aufgabe lässt sich hier nicht zeichnen; oben steht, was gespeichert ist."));
}

// --- weighted scoring ---

QList<Block> nutzwertSide(const InstructorTaskRef &task, const ordered_json &state, bool solution)
{
    // Both sides use the same question; only the values put into the cells differ. The keys under
    // "scores", "nutzwerte" and "totals" come from NutzwertKeys, so the saved state must be
    // written with the same keys.
    const std::optional<NutzwertQuestion> question = InstructorExercisePdf::nutzwertQuestion(task);
    if (!question)
        return {notDrawn()};
    const NutzwertQuestion &q = *question;
    const QHash<QString, QString> scores = strMap(state, "scores");
    const QHash<QString, QString> nutzwerte = strMap(state, "nutzwerte");
    const QHash<QString, QString> totals = strMap(state, "totals");

    QString best;
    if (solution) {
        // value() gives an empty text for an index outside the list, where at() would be out of
        // bounds.
        best = q.alternatives.value(q.bestIndex);
    } else {
        const auto it = state.find("best");
        std::optional<int> index;
        QString text;
        if (it != state.end()) {
            text = valueText(*it).trimmed();
            // The choice may be saved as a number or as text. With three alternatives, the number
            // 1 names the second one, 7 is out of range and is printed as "7", and a missing
            // choice becomes a dash.
            if (it->is_number_integer())
                index = it->get<int>();
            else if (it->is_string())
                index = NutzwertKeys::parseWhole(text);
        }
        if (index && *index >= 0 && *index < q.alternatives.size())
            best = q.alternatives.at(*index);
        else
            best = text.isEmpty() ? kDash : text;
    }

    // A cell the exercise asked for shows what the student entered; a given one the question's value.
    const auto cell = [&](const QHash<QString, QString> &entered, const QString &key, int own) {
        // Whether the key exists decides, not whether it holds text. A missing key means the value
        // was given in the exercise, so the question's number is printed; a key with blank text
        // means the student left the cell empty, so a dash is printed.
        if (solution || !entered.contains(key))
            return QString::number(own);
        const QString t = entered.value(key).trimmed();
        return t.isEmpty() ? kDash : t;
    };

    ReportPdf::Table table;
    table.header = QStringList{QStringLiteral("Kriterium"), QStringLiteral("Gew.")} + q.alternatives;
    table.headerSize = 8;
    table.cellSize = 7;
    // The first two entries are for the criterion and its weight. The loop adds one alignment and
    // one width per alternative, which keeps both lists as long as the header.
    table.aligns = {Qt::AlignLeft, Qt::AlignLeft};
    table.widths = {2.2, 0.8};
    for (qsizetype a = 0; a < q.alternatives.size(); ++a) {
        table.aligns.append(Qt::AlignHCenter);
        table.widths.append(1.2);
    }
    for (qsizetype c = 0; c < q.criteria.size(); ++c) {
        QStringList row{q.criteria.at(c).name, QString::number(q.criteria.at(c).weight) + u'%'};
        for (qsizetype a = 0; a < q.alternatives.size(); ++a) {
            // The chained value() calls give 0 where a stored matrix has too few rows or columns,
            // so a short matrix still fills the table.
            const int s = q.scores.value(c).value(a);
            const int n = q.nutzwerte.value(c).value(a);
            row.append(cell(scores, NutzwertKeys::score(int(c), int(a)), s) + QStringLiteral(" / ") +
                       cell(nutzwerte, NutzwertKeys::nutzwert(int(c), int(a)), n));
        }
        table.rows.append(row);
    }
    // The empty second text holds the place of the weight column, so that each total stands under
    // its alternative.
    QStringList sum{QStringLiteral("Summe"), QString()};
    for (qsizetype a = 0; a < q.alternatives.size(); ++a)
        sum.append(cell(totals, NutzwertKeys::total(int(a)), q.totals.value(a)));
    table.rows.append(sum);

    return {Block::textBlock(q.topicTitle, {10, true}), Block::gap(4),
            Block::textBlock(QStringLiteral("Beste: ") + best, {10, true}), Block::gap(6), Block::tableBlock(table)};
}

// --- Gantt chart ---

QList<Block> ganttSide(const InstructorTaskRef &task, const ordered_json &state, bool solution)
{
    // Both sides draw the same bars from the question; they differ only in the date line, which is
    // the expected end or the student's pick.
    const std::optional<GanttQuestion> question = InstructorExercisePdf::ganttQuestion(task);
    if (!question)
        return {notDrawn()};
    const GanttQuestion &q = *question;
    QList<Block> out;
    out.append(Block::textBlock(QStringLiteral("Projektstart: %1  ·  %2 Arbeitstage")
                                    .arg(dateText(q.projectStart))
                                    .arg(q.totalWorkingDays),
                                {9}));
    out.append(Block::gap(4));
    if (solution) {
        out.append(Block::textBlock(QStringLiteral("Projektende: ") + dateText(q.expectedEnd), {11, true}));
    } else {
        const QDate picked = readDate(state, "picked", QDate());
        // The validity test comes first, so a missing pick is never compared. It is printed as a
        // dash in red, like a wrong date.
        const bool right = picked.isValid() && GanttExerciseGenerator::datesEqual(picked, q.expectedEnd);
        out.append(Block::textBlock(QStringLiteral("Gewählt: ") + dateText(picked), {11, true, right ? kGreen : kRed}));
    }
    out.append(Block::gap(8));

    // End indexes are inclusive and start at 0, so activities ending at 3 and 7 need 8 columns.
    // Starting from 1 keeps the count positive for an empty list.
    int columns = 1;
    for (const GanttActivity &a : q.activities)
        columns = std::max(columns, a.endIndex + 1);
    for (const GanttActivity &a : q.activities) {
        const InstructorExercisePdf::GanttBar bar = InstructorExercisePdf::ganttBar(a.startIndex, a.endIndex, columns);
        const QString name = a.nameKey;
        const QString days = QString::number(a.durationDays) + u'd';
        // The callback runs after this function has returned, so it holds copies of the name, days
        // and bar, not references to the loop's variables. The extra 4 is the space between two
        // rows.
        out.append(Block::drawing(kBarHeight + 4, [name, days, bar](QPainter &p, const QRectF &area, const Fonts &fonts) {
            const QFont f = fonts.font(8);
            p.setFont(f);
            p.setPen(Qt::black);
            const QRectF line(area.left(), area.top(), area.width(), kBarHeight);
            p.drawText(QRectF(line.left(), line.top(), kNameCell, kBarHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
            const double x0 = line.left() + kNameCell;
            p.fillRect(QRectF(x0, line.top(), kChartWidth, kBarHeight), kTrack);
            p.fillRect(QRectF(x0 + bar.x, line.top(), bar.width, kBarHeight), kBar);
            p.setPen(Qt::black);
            // A bar near the right edge can pass the end of the track because of its minimum
            // width. The day count therefore starts 6 after whichever reaches further.
            p.drawText(QRectF(x0 + std::max(kChartWidth, bar.x + bar.width) + 6, line.top(), 60, kBarHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, days);
        }));
    }
    return out;
}

// --- network plan ---

std::optional<int> timeValue(const ordered_json &obj, const char *key)
{
    // An empty result means the student entered no number, which is different from an entered 0.
    // Text counts as not entered, and a fraction loses its decimals.
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_number())
        return std::nullopt;
    return int(it->get<double>());
}

QList<Block> netzplanSide(const InstructorTaskRef &task, const ordered_json &state, bool solution)
{
    const std::optional<NetzplanPlan> stored = InstructorExercisePdf::netzplanPlan(task);
    if (!stored)
        return {notDrawn()};
    const NetzplanPlan &plan = *stored;
    NetzplanTimes expected;
    // The plan's calculated times are put in the same form as the student's entries, so that both
    // can be compared field by field and drawn by the same code.
    for (const NetzplanActivity &a : plan.activities())
        expected.insert(a.id, NodeUserTimes::of(plan.values(a.id)));

    NetzplanTimes student;
    const ordered_json times = json::getObject(state, "times");
    for (auto it = times.begin(); it != times.end(); ++it) {
        if (!it->is_object())
            continue;
        NodeUserTimes t;
        t.faz = timeValue(*it, "faz");
        t.fez = timeValue(*it, "fez");
        t.saz = timeValue(*it, "saz");
        t.sez = timeValue(*it, "sez");
        t.gp = timeValue(*it, "gp");
        t.fp = timeValue(*it, "fp");
        student.insert(QString::fromStdString(it.key()), t);
    }
    QList<std::pair<QString, QPointF>> positions;
    const ordered_json pos = json::getObject(state, "positions");
    for (auto it = pos.begin(); it != pos.end(); ++it)
        positions.append({QString::fromStdString(it.key()),
                          QPointF(json::getDouble(*it, "dx"), json::getDouble(*it, "dy"))});
    QList<NetzplanEdge> studentEdges;
    for (const ordered_json &e : json::getArray(state, "edges")) {
        const QString from = json::getString(e, "from");
        const QString to = json::getString(e, "to");
        // An arrow that lacks one of its ends is left out.
        if (!from.isEmpty() && !to.isEmpty())
            studentEdges.append({from, to});
    }
    QList<NetzplanEdge> expectedEdges;
    // Arrows run from predecessor to activity: if C lists A and B, this adds A to C and B to C.
    for (const NetzplanActivity &a : plan.activities())
        for (const QString &p : a.predecessors)
            expectedEdges.append({p, a.id});

    // The solution in its own layout; the student's board with only what was placed, where it
    // was placed.
    NetzplanLayout layout = NetzplanGenerator::autoLayout(plan, 224, 146);
    // The automatic layout also serves as the list of known activities. A saved position is kept
    // only if its id occurs there, and the student's own coordinates replace the automatic ones.
    if (!solution) {
        NetzplanLayout placed;
        for (const auto &[id, at] : positions) {
            if (netzplanPosition(layout, id))
                placed.append({id, at});
        }
        layout = placed;
    }

    // Built from the student's entries whichever side is drawn, so both drawings get the same list
    // of wrong fields.
    QHash<QString, QStringList> wrong;
    for (const NetzplanActivity &a : plan.activities()) {
        const NodeUserTimes want = expected.value(a.id);
        const auto got = student.constFind(a.id);
        QStringList fields;
        for (const auto &[key, field] : NodeUserTimes::fields()) {
            // The end test must stay first, since the later parts read through the iterator. An
            // activity without entries gets all its fields listed, and a single field left empty
            // counts as wrong too.
            if (got == student.constEnd() || !((*got).*field) || (*got).*field != want.*field)
                fields.append(key.toUpper());
        }
        if (!fields.isEmpty())
            wrong.insert(a.id, fields);
    }

    NetzplanPdf::Options options;
    options.layout = layout;
    options.wrongFields = wrong;
    // The drawing has to fit inside a panel. If the page area is 806 wide, a panel is (806 - 12) /
    // 2 = 397 and its inside 397 - 16 = 381, so 370 fits. Check this limit when the margins or the
    // gap change.
    options.maxWidth = 370;
    options.maxHeight = 390;
    // Activities the student never placed stay off the student's side, while the solution shows
    // the whole plan.
    options.onlyLaidOut = !solution;
    if (solution) {
        options.criticalPath = plan.criticalPath();
        options.edges = expectedEdges;
    } else {
        // The student's side shows what was given: no path or arrow of the solution.
        const QString typed = json::getString(state, "criticalPath").trimmed();
        options.criticalPath = typed.isEmpty() ? QStringList() : NetzplanChecker::parseCriticalPath(typed);
        options.edges = studentEdges;
    }
    const NetzplanTimes shown = solution ? expected : student;
    // Laid out here only to learn the height, which the block must know before painting. paint()
    // later gets the same plan, times and options; if they differed, the reserved height would no
    // longer match.
    const NetzplanPdf::Drawing d = NetzplanPdf::layout(plan, shown, options);
    QFont header;
    header.setBold(true);
    header.setPointSizeF(9);
    // Leaves room for one line of bold 9 pt text and a gap of 4 in addition to the box of the
    // plan.
    const double height = d.box.height() + QFontMetricsF(header).height() + 4;
    return {Block::drawing(height, [plan, shown, options](QPainter &p, const QRectF &area, const Fonts &fonts) {
        p.setFont(fonts.font(9));
        NetzplanPdf::paint(p, area.topLeft(), plan, shown, options);
    })};
}

// --- business calculations ---

QList<Block> textFallback(const InstructorTaskRef &task, const ordered_json &state, bool solution)
{
    // The solution is the task's stored text as it stands, while the student's side is put
    // together from the saved fields.
    if (solution) {
        const QString expected = task.content().expected.trimmed();
        if (expected.isEmpty())
            return {note(QStringLiteral("(keine Lösung gespeichert)"), 9)};
        return {Block::textBlock(expected, {9})};
    }
    if (!state.is_object() || state.empty())
        return {note(QStringLiteral("(keine Antwort)"), 9)};
    // One line per entered value: a group of values (the amounts, the percentages) is spelt
    // out entry by entry, an empty group left out, never printed as a record.
    QList<Block> out;
    for (auto it = state.begin(); it != state.end(); ++it) {
        // The page's mark of a shown solution, in words.
        if (it.key() == "revealed") {
            if (it.value().is_boolean() && it.value().get<bool>())
                out.append(Block::textBlock(QStringLiteral("(Lösung angezeigt)"), {8}));
            continue;
        }
        // A plain value is printed with its label on one line. Only objects go on to the loop
        // below, which looks one level deep.
        if (!it.value().is_object()) {
            out.append(Block::textBlock(InstructorAnswerDisplay::fieldLabel(QString::fromStdString(it.key())) + QStringLiteral(": ")
                                            + valueText(it.value()),
                                        {8}));
            continue;
        }
        const QString unit = it.key() == "percents" ? QStringLiteral(" (%)") : QString();
        for (auto entry = it.value().begin(); entry != it.value().end(); ++entry)
            out.append(Block::textBlock(InstructorAnswerDisplay::fieldLabel(QString::fromStdString(entry.key())) + unit + QStringLiteral(": ")
                                            + InstructorAnswerDisplay::shownGiven(valueText(entry.value()), &task),
                                        {8}));
    }
    // The state can hold keys and still give no line, for example with only empty groups or
    // "revealed" set to false. That reads the same as no answer.
    if (out.isEmpty())
        return {note(QStringLiteral("(keine Antwort)"), 9)};
    return out;
}

void paintPanel(QPainter &p, const QRectF &rect, const Fonts &fonts, const QString &title, const QList<Block> &content)
{
    // The clip, pen and brush set below would otherwise carry over to the second panel. The
    // matching restore() comes after the catch, so it also runs when the content fails.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect, 4, 4);
    const QRectF inner = rect.adjusted(8, 8, -8, -8);
    QList<Block> blocks{Block::textBlock(title, {11, true}), Block::gap(6)};
    blocks += content;
    p.setClipRect(rect);
    // Drawing callbacks run only now, outside the try block in buildSide(), so their failures have
    // to be caught here to keep the other panel and the page. The title is painted again in the
    // same place with a note below it; anything drawn before the failure stays.
    try {
        ReportPdf::paintStack(p, inner, fonts, blocks);
    } catch (...) {
        ReportPdf::paintStack(p, inner, fonts, {blocks.first(), blocks.at(1), note(QStringLiteral("(Darstellung fehlgeschlagen)"))});
    }
    p.restore();
}

} // namespace

// isVisualTask() and isVisualRow() accept exactly these names, and buildSide() compares against
// the same spellings. A kind added only here would get a page that says "(keine Visualisierung)".
const QStringList &InstructorExercisePdf::visualKinds()
{
    static const QStringList kinds{QStringLiteral("netzplan"),           QStringLiteral("gantt"),
                                   QStringLiteral("nutzwertanalyse"),    QStringLiteral("handelsKalkulation"),
                                   QStringLiteral("deckungsbeitrag"),    QStringLiteral("abschreibung")};
    return kinds;
}

QString InstructorExercisePdf::kindText(const InstructorTaskRef *task)
{
    if (!task)
        return {};
    const InstructorTaskSnapshot &content = task->content();
    // hasGk takes precedence even when its text is empty; the generated kind is consulted only
    // without it.
    if (content.hasGk)
        return content.gkText;
    return content.generatedKind ? instructorGeneratedKindName(*content.generatedKind) : QString();
}

bool InstructorExercisePdf::isVisualTask(const InstructorTaskRef *task)
{
    return task && visualKinds().contains(kindText(task));
}

bool InstructorExercisePdf::isVisualRow(const InstructorReviewRow &row, const InstructorTaskRef *task)
{
    try {
        // The task decides first. The "exerciseKind" in the raw answer is a second chance for a
        // row whose task is missing or of another kind.
        if (isVisualTask(task))
            return true;
        // With exceptions turned off, unreadable text gives a discarded value that is not an
        // object, so the next test also covers empty and broken answers.
        const ordered_json raw = ordered_json::parse(row.rawAnswer.toStdString(), nullptr, false);
        if (!raw.is_object())
            return false;
        const auto kind = raw.find("exerciseKind");
        return kind != raw.end() && visualKinds().contains(valueText(*kind));
    } catch (...) {
        return false;
    }
}

std::optional<ordered_json> InstructorExercisePdf::givenState(const QString &rawAnswer)
{
    const ordered_json raw = ordered_json::parse(rawAnswer.toStdString(), nullptr, false);
    if (!raw.is_object())
        return std::nullopt;
    // The result is empty for unreadable JSON and for a "givenState" that is missing or not an
    // object, so callers need not tell these cases apart.
    const auto state = raw.find("givenState");
    if (state == raw.end() || !state->is_object())
        return std::nullopt;
    return *state;
}

QList<Block> InstructorExercisePdf::buildSide(const InstructorTaskRef *task, const std::optional<ordered_json> &state,
                                              bool solution)
{
    const QString kind = kindText(task);
    // A missing state becomes an empty object, so the builders can look up keys without a test of
    // their own. The student's side then shows dashes, the question's own values or "(keine
    // Antwort)", depending on the kind.
    const ordered_json st = state.value_or(ordered_json::object());
    // A failure while building costs only this side; the other side is built by a separate call.
    try {
        if (task && kind == u"netzplan")
            return netzplanSide(*task, st, solution);
        if (task && kind == u"gantt")
            return ganttSide(*task, st, solution);
        if (task && kind == u"nutzwertanalyse")
            return nutzwertSide(*task, st, solution);
        if (task && (kind == u"handelsKalkulation" || kind == u"deckungsbeitrag" || kind == u"abschreibung"))
            return textFallback(*task, st, solution);
        return {Block::textBlock(QStringLiteral("(keine Visualisierung)"), {10})};
    } catch (...) {
        return {Block::textBlock(QStringLiteral("(Darstellung fehlgeschlagen)"), {10})};
    }
}

std::optional<GanttQuestion> InstructorExercisePdf::ganttQuestion(const InstructorTaskRef &task)
{
    const ordered_json e = expectedJson(task);
    // The stored question is used only if it has both an end date and a list of activities.
    // Otherwise the seed is tried.
    if (e.is_object() && e.contains("expectedEnd") && !e.at("expectedEnd").is_null() && e.contains("activities") &&
        e.at("activities").is_array()) {
        GanttQuestion q;
        q.projectStart = readDate(e, "projectStart", QDate(2026, 1, 1));
        // Fallbacks build on each other, so the order matters: the expected end falls back to the
        // project start, an activity's start to the project start, and its end to its own start.
        q.expectedEnd = readDate(e, "expectedEnd", q.projectStart);
        for (const ordered_json &a : e.at("activities")) {
            if (!a.is_object())
                continue;
            GanttActivity g;
            g.id = json::getString(a, "id");
            g.nameKey = json::getString(a, "nameKey");
            g.durationDays = json::getInt(a, "durationDays", 1);
            g.startIndex = json::getInt(a, "startIndex", 0);
            g.endIndex = json::getInt(a, "endIndex", 0);
            g.startDate = readDate(a, "startDate", q.projectStart);
            g.endDate = readDate(a, "endDate", g.startDate);
            q.activities.append(g);
        }
        q.totalWorkingDays = json::getInt(e, "totalWorkingDays", 1);
        return q;
    }
    // The rebuilt task itself is not used, only whether there is one. Without this test a seed
    // that now gives another exercise would be drawn as if it were the student's.
    if (!InstructorGeneratedTasks::rebuild(task))
        return std::nullopt;
    SeededRandom random(seedOf(task));
    return GanttExerciseGenerator::generate(random);
}

std::optional<NutzwertQuestion> InstructorExercisePdf::nutzwertQuestion(const InstructorTaskRef &task)
{
    const ordered_json e = expectedJson(task);
    const auto isList = [&](const char *key) { return e.is_object() && e.contains(key) && e.at(key).is_array(); };
    // All three lists must be present to use the stored form. "nutzwerte" and "totals" may be
    // missing; their cells then read as 0.
    if (isList("alternatives") && isList("criteria") && isList("scores")) {
        NutzwertQuestion q;
        q.scale = NutzwertScale::points1to10;
        for (const ordered_json &a : e.at("alternatives"))
            q.alternatives.append(valueText(a));
        // Criteria and matrix rows are matched by position, so row 0 of "scores" belongs to the
        // first criterion kept here.
        for (const ordered_json &c : e.at("criteria"))
            if (c.is_object())
                q.criteria.append({json::getString(c, "name"), json::getInt(c, "weight", 0)});
        q.scores = intMatrix(e, "scores");
        q.nutzwerte = intMatrix(e, "nutzwerte");
        for (const ordered_json &t : json::getArray(e, "totals"))
            q.totals.append(t.is_number() ? int(t.get<double>()) : 0);
        q.topicTitle = json::getString(e, "topicTitle");
        q.bestIndex = json::getInt(e, "bestIndex", 0);
        return q;
    }
    if (!InstructorGeneratedTasks::rebuild(task))
        return std::nullopt;
    const int seed = seedOf(task);
    NutzwertDifficulty difficulty = NutzwertDifficulty::medium;
    switch (task.content().difficulty) {
    case InstructorDifficulty::easy: difficulty = NutzwertDifficulty::easy; break;
    case InstructorDifficulty::medium: difficulty = NutzwertDifficulty::medium; break;
    case InstructorDifficulty::hard: difficulty = NutzwertDifficulty::hard; break;
    }
    // A new generator is started from the seed on each call, so the student's side and the
    // solution side get the same question.
    SeededRandom random(seed);
    return NutzwertanalyseGenerator::generate(random, difficulty, seed);
}

std::optional<NetzplanPlan> InstructorExercisePdf::netzplanPlan(const InstructorTaskRef &task)
{
    const ordered_json e = expectedJson(task);
    if (e.is_object() && e.contains("activities") && e.at("activities").is_array()) {
        QList<NetzplanActivity> activities;
        for (const ordered_json &a : e.at("activities"))
            if (a.is_object())
                activities.append({json::getString(a, "id"), json::getString(a, "label"), json::getInt(a, "duration", 1),
                                   json::getStringList(a, "predecessors")});
        // Activities that do not form a plan do not end the search: control goes on to the seed
        // below, as if nothing had been stored.
        if (std::optional<NetzplanPlan> plan = NetzplanGenerator::fromActivities(activities))
            return *plan;
    }
    if (!InstructorGeneratedTasks::rebuild(task))
        return std::nullopt;
    // The number of activities goes into the generator together with the seed, so changing a count
    // here changes the plan drawn for tasks of that difficulty that stored none.
    int count = 5;
    switch (task.content().difficulty) {
    case InstructorDifficulty::easy: count = 4; break;
    case InstructorDifficulty::medium: count = 5; break;
    case InstructorDifficulty::hard: count = 7; break;
    }
    SeededRandom random(seedOf(task));
    return NetzplanGenerator::generate(count, random);
}

// The end index is inclusive, hence the + 1. Start 2 and end 4 in 10 columns give x = 2 / 10 * 240
// = 48, an end at 5 / 10 * 240 = 120 and a width of 72.
InstructorExercisePdf::GanttBar InstructorExercisePdf::ganttBar(int startIndex, int endIndex, int columns)
{
    // Keeps the divisor at 1 or more, and as a double it prevents integer division, which would
    // turn 2 / 10 into 0.
    const double cols = std::max(1, columns);
    const double x = startIndex / cols * kChartWidth;
    const double end = std::clamp((endIndex + 1) / cols, 0.05, 1.0) * kChartWidth;
    // A minimum width of 8 keeps short activities visible. With 40 columns, an activity only in
    // the last one starts at 234 and would be 6 wide; it becomes 8 and ends at 242, beyond the
    // track's 240.
    return {x, std::max(8.0, end - x)};
}

QString InstructorExercisePdf::clip(const QString &text, qsizetype max)
{
    QString s = text;
    s.replace(QStringLiteral("→"), QStringLiteral("->"));
    s.replace(QStringLiteral("\u2014"), QStringLiteral("-"));
    s.replace(QStringLiteral("\u2013"), QStringLiteral("-"));
    // The Unicode option makes \s match no-break and other wide spaces too. Line breaks also
    // become single spaces, so the text ends up in one paragraph.
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    s = s.replace(spaces, QStringLiteral(" ")).trimmed();
    // The dots come on top of the limit, so a maximum of 140 can give 143 characters. The length
    // is measured after the spaces are collapsed.
    return s.size() > max ? s.left(max) + QStringLiteral("...") : s;
}

ReportPdf::Section InstructorExercisePdf::comparePage(bool showPoints, const QString &label,
                                                      const InstructorReviewRow &row, const QString &studentName,
                                                      const InstructorTaskRef *task)
{
    ReportPdf::Section page;
    page.landscape = true;
    page.margin = kMargin;
    page.blocks.append(
        Block::textBlock(clip(InstructorDiagramPdf::heading(label, studentName, row, showPoints), 140), {12, true}));
    if (!row.prompt.trimmed().isEmpty()) {
        page.blocks.append(Block::gap(4));
        page.blocks.append(Block::textBlock(clip(row.prompt, InstructorPdf::kPagePromptText), {9}));
    }
    page.blocks.append(Block::gap(8));

    // Read once and passed to both sides, because the network plan's solution also needs the
    // student's entries to find the wrong fields.
    const std::optional<ordered_json> state = givenState(row.rawAnswer);
    const QList<Block> student = buildSide(task, state, false);
    const QList<Block> solution = buildSide(task, state, true);
    // Both finished lists are copied into the callback, which paints after this function has
    // returned. The panel size is known only then, from the space left below the heading and
    // prompt.
    page.blocks.append(Block::fill(1, [student, solution](QPainter &p, const QRectF &area, const Fonts &fonts) {
        const double w = (area.width() - 12) / 2;
        paintPanel(p, QRectF(area.left(), area.top(), w, area.height()), fonts, QStringLiteral("Schülerantwort"), student);
        paintPanel(p, QRectF(area.left() + w + 12, area.top(), w, area.height()), fonts, QStringLiteral("Musterlösung"),
                   solution);
    }));
    return page;
}
