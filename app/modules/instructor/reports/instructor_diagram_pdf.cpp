/*
 * Builds the landscape report page that sets a student's diagram beside the model solution.
 * comparePage gathers both documents with docsForRow, turns each into a ReportDrawing with
 * buildForKind, brings the two to one scale and leaves the painting to a block that runs later.
 * The documents come from the row's payloads, then from its raw answer, and as a last resort the
 * solution is generated again from the title in the student's document. Unreadable or absent
 * diagrams become a short grey note, so one bad side does not cost the reader the other. Text from
 * the row passes through clip and safe before it is laid out.
 */
#include "modules/instructor/reports/instructor_diagram_pdf.h"

#include "modules/instructor/reports/instructor_pdf.h"

#include "modules/diagramme/services/activity_state_diagram_pdf.h"
#include "modules/diagramme/services/class_diagram_pdf.h"
#include "modules/diagramme/services/er_rel_diagram_pdf.h"
#include "modules/diagramme/services/seq_diagram_pdf.h"
#include "modules/diagramme/services/use_case_diagram_pdf.h"
#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "modules/instructor/tasks/instructor_diagram_recovery.h"
#include "modules/instructor/tasks/instructor_generated_tasks.h"
#include "services/synced_store.h"

#include <QPainter>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using ReportPdf::Block;
using ReportPdf::Fonts;

namespace {

const QColor kGrey(0x75, 0x75, 0x75);
const QColor kBand(0xE3, 0xEE, 0xFA);
const QColor kBorder(0xC8, 0xC8, 0xC8);
constexpr double kMargin = 22;

// Parses with exceptions switched off, so plain text or an empty answer comes back as a discarded
// value and gives none, just like JSON that is not an object.
std::optional<ordered_json> parseObject(const QString &text)
{
    const ordered_json j = ordered_json::parse(text.toStdString(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    return j;
}

bool nonEmptyObject(const std::optional<ordered_json> &doc)
{
    return doc && doc->is_object() && !doc->empty();
}

ReportDrawing note(const QString &text)
{
    ReportDrawing d;
    d.size = QSizeF(260, 16);
    d.paint = [text](QPainter &p, const QRectF &area, const Fonts &fonts) {
        // The width is raised to at least 260 so that a note in a narrow area is not wrapped to
        // that area's width.
        ReportPdf::drawWrapped(p, QRectF(area.topLeft(), QSizeF(std::max(area.width(), 260.0), 16)), text,
                               fonts.font(10), kGrey);
    };
    return d;
}

// Joins a measured frame and its painter into one drawing. Without a frame the painter still runs,
// in a nominal area of 60 by 16.
template <class Frame>
ReportDrawing drawing(const std::optional<Frame> &frame, DiagramPdfExporter::ContentPainter content)
{
    ReportDrawing d;
    d.size = frame ? frame->size : QSizeF(60, 16);
    // Checked at compile time, because some frame types have no scale member; their drawings keep
    // the default scale of ReportDrawing.
    if constexpr (requires { frame->scale; }) {
        if (frame)
            d.scale = frame->scale;
    }
    d.paint = [content = std::move(content)](QPainter &p, const QRectF &area, const Fonts &) { content(p, area); };
    return d;
}

// The drawing at `scale` in place of its own, when that is smaller: two sides of a page are
// compared at one scale, so a small answer is not blown up beside the solution.
ReportDrawing atScale(const ReportDrawing &d, double scale)
{
    // Only ever shrinks. A scale of zero or less on either side means there is nothing to compare,
    // so the drawing is returned as it is.
    if (d.scale <= 0 || scale <= 0 || scale >= d.scale)
        return d;
    const double factor = scale / d.scale;
    ReportDrawing out = d;
    out.size = d.size * factor;
    out.scale = scale;
    // Holds a copy of the drawing and lets it paint at its own size from the origin, while the
    // painter's transform moves and shrinks the result. For example, a 300 by 200 drawing at scale
    // 1 brought to 0.5 reports 150 by 100, but its own painter still sees 300 by 200.
    out.paint = [d, factor](QPainter &p, const QRectF &area, const Fonts &fonts) {
        p.save();
        p.translate(area.topLeft());
        p.scale(factor, factor);
        d.paint(p, QRectF(QPointF(0, 0), d.size), fonts);
        p.restore();
    };
    return out;
}

// Reads the document as the type belonging to the kind and pairs its frame with its painter. Both
// must get the same document and limits, such as 360 and 400 here, or the measured size would no
// longer fit what is painted.
ReportDrawing kindDrawing(const ordered_json &doc, const QString &kind)
{
    if (kind == u"umlClass") {
        const auto d = ClassDiagramDocument::fromJson(doc);
        return drawing(classDiagramPdfFrame(d, 360, 400), buildClassDiagramPdf(d, 360, 400));
    }
    if (kind == u"umlUseCase") {
        const auto d = UcDocument::fromJson(doc);
        return drawing(useCaseDiagramPdfFrame(d, 360, 400), buildUseCaseDiagramPdf(d, 360, 400));
    }
    if (kind == u"umlSequence") {
        SeqDiagramPdf d = seqDiagramPdf(SeqDocument::fromJson(doc));
        return drawing(d.frame, std::move(d.paint));
    }
    // BPMN and EPK documents are activity documents in another notation.
    if (kind == u"umlActivity" || kind == u"bpmn" || kind == u"epk") {
        const auto d = ActivityDocument::fromJson(doc);
        return drawing(activityDiagramPdfFrame(d), buildActivityDiagramPdf(d));
    }
    if (kind == u"umlState") {
        const auto d = StateDocument::fromJson(doc);
        return drawing(stateDiagramPdfFrame(d), buildStateDiagramPdf(d));
    }
    if (kind == u"erDiagram") {
        const auto d = ErDiagramDocument::fromJson(doc);
        return drawing(erDiagramPdfFrame(d), buildErDiagramPdf(d));
    }
    if (kind == u"relModel") {
        const auto d = RelModelDocument::fromJson(doc);
        return drawing(relModelPdfFrame(d), buildRelModelPdf(d));
    }
    // Reached for an unknown or empty kind; the note names it, for example "(Diagrammtyp foo)".
    return note(QStringLiteral("(Diagrammtyp ") + kind + u')');
}

void paintPanel(QPainter &p, const QRectF &rect, const Fonts &fonts, const QString &title, const ReportDrawing &content)
{
    const QFont titleFont = fonts.font(11, true);
    // Measured with the same font and inner width as the drawing below, so a wrapped title still
    // fits the band. The 8 is 4 above and 4 below the text: a title 14 high gives a band of 22,
    // and the box starts 28 below the top.
    const double band = ReportPdf::wrappedHeight(p, title, titleFont, rect.width() - 12) + 8;
    p.fillRect(QRectF(rect.left(), rect.top(), rect.width(), band), kBand);
    ReportPdf::drawWrapped(p, QRectF(rect.left() + 6, rect.top() + 4, rect.width() - 12, band), title, titleFont,
                           QColor(0x0D, 0x3C, 0x61));
    const QRectF box(rect.left(), rect.top() + band + 6, rect.width(), std::max(0.0, rect.height() - band - 6));
    p.setPen(QPen(kBorder, 0.75));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    const QSizeF size = content.size;
    // Centres the drawing in the box. The lower bound of 0 pins one that is too large to the left
    // or top edge: in a box 400 wide, a width of 300 starts at 50 and a width of 500 at 0.
    const QPointF at(box.left() + std::max(0.0, (box.width() - size.width()) / 2),
                     box.top() + std::max(0.0, (box.height() - size.height()) / 2));
    p.save();
    try {
        content.paint(p, QRectF(at, size), fonts);
    } catch (...) {
        p.restore();
        p.save();
        ReportPdf::drawWrapped(p, QRectF(box.left() + 8, box.top() + 8, box.width() - 16, 16),
                               QStringLiteral("(Diagramm konnte nicht gelesen werden)"), fonts.font(10), kGrey);
    }
    p.restore();
}

} // namespace

// Looser than docsForRow: an empty "givenDoc" object or even a null "diagramKind" is enough. Such
// a row counts as a diagram row although there may be nothing to draw, and its panels then show a
// note.
bool InstructorDiagramPdf::rawHasDiagram(const QString &raw)
{
    const std::optional<ordered_json> j = parseObject(raw);
    if (!j)
        return false;
    const auto given = j->find("givenDoc");
    const auto expected = j->find("expectedDoc");
    return (given != j->end() && given->is_object()) || (expected != j->end() && expected->is_object()) ||
           j->contains("diagramKind");
}

bool InstructorDiagramPdf::isDiagramRow(const InstructorReviewRow &row)
{
    return InstructorDiagramPayload::tryParse(row.given) || InstructorDiagramPayload::tryParse(row.expected) ||
           rawHasDiagram(row.rawAnswer);
}

// Fills kind, given and expected separately, and the first source that supplies one keeps it: the
// row's payloads, then the raw answer, then the rebuilt solution. The student's side decides the
// kind when both payloads name one.
InstructorDiagramPdf::Docs InstructorDiagramPdf::docsForRow(const InstructorReviewRow &row)
{
    Docs docs;
    const auto given = InstructorDiagramPayload::tryParse(row.given);
    const auto expected = InstructorDiagramPayload::tryParse(row.expected);
    if (given)
        docs.kind = given->kind;
    else if (expected)
        docs.kind = expected->kind;
    if (given)
        docs.given = given->doc;
    // An empty solution is not taken, which leaves room for the raw answer or a rebuild. An empty
    // student document is kept above, so the raw answer does not replace it.
    if (expected && !expected->doc.empty())
        docs.expected = expected->doc;

    if (const std::optional<ordered_json> raw = parseObject(row.rawAnswer)) {
        if (!docs.kind && raw->contains("diagramKind") && !raw->at("diagramKind").is_null()) {
            const ordered_json &k = raw->at("diagramKind");
            // A kind not stored as text is written out as JSON, so 5 becomes "5" and later ends in
            // the note for unknown kinds.
            docs.kind = k.is_string() ? QString::fromStdString(k.get<std::string>()) : QString::fromStdString(k.dump());
        }
        const auto g = raw->find("givenDoc");
        if (!docs.given && g != raw->end() && g->is_object())
            docs.given = *g;
        const auto e = raw->find("expectedDoc");
        if (!docs.expected && e != raw->end() && e->is_object() && !e->empty())
            docs.expected = *e;
    }

    // The rebuild comes last because it needs the final kind and student document, and it runs
    // only when no stored solution has any content.
    if (!nonEmptyObject(docs.expected) && nonEmptyObject(docs.given) && docs.kind && !docs.kind->isEmpty()) {
        if (auto rebuilt = rebuildExpectedFromGiven(*docs.given, *docs.kind))
            docs.expected = std::move(rebuilt);
    }
    return docs;
}

// Generates a task of the same kind under the title found in the student's document and takes that
// task's expected document. Every failure, exceptions included, gives none, so the page is still
// made, with a note in place of the solution.
std::optional<ordered_json> InstructorDiagramPdf::rebuildExpectedFromGiven(const ordered_json &given,
                                                                            const QString &kindName)
{
    try {
        const auto kind = instructorGeneratedKindFromName(kindName);
        if (!kind || !InstructorExamLauncher::isDiagramKind(*kind))
            return std::nullopt;
        const std::optional<QString> title = InstructorDiagramRecovery::usefulTitle(given);
        if (!title || title->isEmpty())
            return std::nullopt;
        InstructorGeneratedOptions options;
        options.difficulty = instructorGeneratedDefaultDifficulty(*kind);
        // A fixed seed makes the options depend on the kind and title alone, so repeated reports
        // ask for the same task.
        options.seed = 1;
        options.scenarioTitle = *title;
        const InstructorTaskRef task = InstructorGeneratedTasks::create(*kind, options);
        const InstructorTaskSnapshot &content = task.content();
        // Also guards the dereference below: hasExpectedDoc() is true only when expectedJson is
        // set and not empty.
        if (!content.hasExpectedDoc())
            return std::nullopt;
        return SyncedStoreBase::jsonFromCloud(*content.expectedJson);
    } catch (...) {
        return std::nullopt;
    }
}

std::pair<ReportDrawing, ReportDrawing> InstructorDiagramPdf::atOneScale(const ReportDrawing &given,
                                                                         const ReportDrawing &expected)
{
    const double common = given.scale > 0 && expected.scale > 0 ? std::min(given.scale, expected.scale) : 0;
    return {atScale(given, common), atScale(expected, common)};
}

ReportDrawing InstructorDiagramPdf::buildForKind(const ordered_json &doc, const QString &kindName)
{
    // Tested before the kind, so an absent document gives this note even when the kind is unknown
    // as well.
    if (!doc.is_object() || doc.empty())
        return note(QStringLiteral("(keine Diagrammdaten)"));
    try {
        ReportDrawing d = kindDrawing(doc, kindName);
        // Drawing errors surface while the page is painted; the panel shows the same note then.
        return d;
    } catch (...) {
        return note(QStringLiteral("(Diagramm konnte nicht gelesen werden)"));
    }
}

// Rewrites text into simpler characters on a single line. The order matters: symbols are replaced
// or dropped first and control characters become spaces, so that the last step can merge the gaps
// both leave. For example, "A → B", a line break and "• C" become "A -> B - C".
QString InstructorDiagramPdf::safe(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString s = text;
    static const QList<std::pair<QString, QString>> replacements{
        {QStringLiteral("→"), QStringLiteral("->")}, {QStringLiteral("←"), QStringLiteral("<-")},
        {QStringLiteral("⇒"), QStringLiteral("=>")}, {QStringLiteral("⇐"), QStringLiteral("<=")},
        {QStringLiteral("\u2013"), QStringLiteral("-")}, {QStringLiteral("\u2014"), QStringLiteral("-")},
        {QStringLiteral("\u2015"), QStringLiteral("-")}, {QStringLiteral("\u2212"), QStringLiteral("-")},
        {QStringLiteral("\u00A0"), QStringLiteral(" ")}, {QStringLiteral("•"), QStringLiteral("-")},
        {QStringLiteral("□"), QString()},                {QStringLiteral("■"), QString()},
        {QStringLiteral("☒"), QStringLiteral("[x]")},   {QStringLiteral("☐"), QStringLiteral("[ ]")},
        {QStringLiteral("☑"), QStringLiteral("[ok]")},  {QStringLiteral("◇"), QStringLiteral("-")},
        {QStringLiteral("◆"), QStringLiteral("-")},
    };
    for (const auto &[from, to] : replacements)
        s.replace(from, to);
    // Tab, line feed and carriage return are left out of this set because the whitespace pattern
    // below takes care of them.
    static const QRegularExpression controls(QStringLiteral("[\\x{0000}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}]"));
    s.replace(controls, QStringLiteral(" "));
    // With Unicode properties on, \s also covers wide and thin spaces beyond ASCII.
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    s.replace(spaces, QStringLiteral(" "));
    return s.trimmed();
}

// The limit applies after safe(), which can lengthen or shorten the text, and does not count the
// dots: with a max of 5, "abcdefg" becomes "abcde...", 8 characters long.
QString InstructorDiagramPdf::clip(const QString &text, qsizetype max)
{
    const QString s = safe(text);
    return s.size() > max ? s.left(max) + QStringLiteral("...") : s;
}

// Gives, for example, "[ok] Kundenmodell (3/4 P)", or just "[ok] Kundenmodell" when points are
// hidden.
QString InstructorDiagramPdf::statusPiece(const InstructorReviewRow &row, bool showPoints)
{
    QString s = (row.ok ? QStringLiteral("[ok]") : QStringLiteral("[x]")) + u' ' + row.title;
    if (showPoints)
        s += QStringLiteral(" (%1/%2 P)").arg(row.points).arg(row.maxPoints);
    return s;
}

// Blank parts are left out before joining, so no separator is left dangling: without a student
// name the result is like "Aufgabe 2 · [x] EPK".
QString InstructorDiagramPdf::heading(const QString &label, const QString &studentName, const InstructorReviewRow &row,
                                     bool showPoints)
{
    QStringList parts;
    if (!label.trimmed().isEmpty())
        parts.append(label.trimmed());
    if (!studentName.trimmed().isEmpty())
        parts.append(studentName.trimmed());
    parts.append(statusPiece(row, showPoints));
    return parts.join(QStringLiteral(" · "));
}

// Lays out heading, optional prompt and the two panels. The panels are added even without any
// documents, so a row passed in here gets a page in any case.
ReportPdf::Section InstructorDiagramPdf::comparePage(bool showPoints, const QString &label,
                                                     const InstructorReviewRow &row, const QString &studentName)
{
    ReportPdf::Section page;
    page.landscape = true;
    page.margin = kMargin;
    page.blocks.append(Block::textBlock(clip(heading(label, studentName, row, showPoints), 140), {12, true}));
    if (!row.prompt.trimmed().isEmpty()) {
        page.blocks.append(Block::gap(4));
        page.blocks.append(Block::textBlock(clip(row.prompt, InstructorPdf::kPagePromptText), {9}));
    }
    page.blocks.append(Block::gap(8));

    const Docs docs = docsForRow(row);
    const QString kind = docs.kind.value_or(QString());
    // Takes the place of an absent document; buildForKind answers an empty object with the note
    // that there is no diagram data.
    const ordered_json empty = ordered_json::object();
    const auto [given, expected] = atOneScale(buildForKind(docs.given.value_or(empty), kind),
                                              buildForKind(docs.expected.value_or(empty), kind));
    // The drawings are copied into the block because it is painted after this method has returned.
    page.blocks.append(Block::fill(1, [given, expected](QPainter &p, const QRectF &area, const Fonts &fonts) {
        // Splits the area into two equal panels with a gap of 12: an area 772 wide gives 380 each,
        // and the second starts at 392.
        const double w = (area.width() - 12) / 2;
        paintPanel(p, QRectF(area.left(), area.top(), w, area.height()), fonts, QStringLiteral("Schülerantwort"), given);
        paintPanel(p, QRectF(area.left() + w + 12, area.top(), w, area.height()), fonts, QStringLiteral("Musterlösung"),
                   expected);
    }));
    return page;
}
