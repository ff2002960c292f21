/*
 * Builds the page descriptions of an exam's correction report and grade sheet, and the names and
 * folder the exports use. For the report, the rows of a submission become text blocks in one
 * flowing section, while diagram and visual rows leave a pointer line there and add a landscape
 * page to a separate list. That list is appended after the flowing section, so the page numbers on
 * the pointer lines follow the order in which rows are met. Answers pass through pdfAnswer, which
 * picks the readable form of the stored text, and then mostly through pdfText, which reduces it to
 * printable characters. Creating the report folder is the one step here that touches the disk.
 */
#include "modules/instructor/reports/instructor_pdf.h"

#include "modules/instructor/services/instructor_diagram_payload.h"
#include "modules/instructor/reports/instructor_diagram_pdf.h"
#include "modules/instructor/reports/instructor_exercise_pdf.h"
#include "modules/instructor/tasks/instructor_answer_display.h"
#include "modules/instructor/tasks/instructor_answer_words.h"

#include "utils/app_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using ReportPdf::Block;
using ReportPdf::TextStyle;

namespace {

// Stands for a missing value. pdfText also returns it for text with nothing left, but turns the
// same character into "-" when it occurs inside its input.
const QString kDash = QStringLiteral("—");
constexpr qsizetype kWhole = InstructorPdf::kWholeText;
const QString kSep = QStringLiteral("  ·  ");
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kGrey(0x61, 0x61, 0x61);

// Rounds half away from zero: 66.5 gives "67", and a limit of 90 seconds, 1.5 minutes, gives "2".
QString whole(double value)
{
    return QString::number(qint64(std::round(value)));
}

// Tests whether a grade is present, not its value, so a grade of 0 would print as "0" and not as
// the dash.
QString gradeText(const std::optional<int> &grade)
{
    return grade ? QString::number(*grade) : kDash;
}

// These are the same plain marks pdfText puts in place of ballot signs, so they come through a
// later pdfText call unchanged.
QString statusMark(bool ok)
{
    return ok ? QStringLiteral("[ok]") : QStringLiteral("[x]");
}

// The two leading spaces set the points apart from a title. They shrink to one where the whole
// line goes through pdfText, as on the pointer lines.
QString pointsText(const InstructorReviewRow &row)
{
    return QStringLiteral("  (%1/%2 P)").arg(row.points).arg(row.maxPoints);
}

// Returns the first task with this identifier, or null when the exam has none. The pointer leads
// into exam.tasks, so it holds only while that list lives and stays unchanged.
const InstructorTaskRef *taskOf(const InstructorTest &exam, const QString &taskId)
{
    for (const InstructorTaskRef &t : exam.tasks)
        if (t.id == taskId)
            return &t;
    return nullptr;
}

// Without grades the verdict rests on the error list alone: no errors reads "bestanden", one or
// more reads "Fehler".
QString studentHeading(const InstructorSubmission &s, bool showGrades)
{
    const QString name = InstructorPdf::pdfText(s.displayName());
    if (!showGrades)
        return name + QStringLiteral("  -  ") + (s.errors.isEmpty() ? QStringLiteral("bestanden") : QStringLiteral("Fehler"));
    // An empty label counts as a missing one, so the brackets hold a dash and are not left empty.
    const QString label = s.gradeLabel && !s.gradeLabel->isEmpty() ? *s.gradeLabel : kDash;
    return name + QStringLiteral("  -  Note ") + gradeText(s.grade) + QStringLiteral(" (") + label + QStringLiteral("), ") +
           InstructorPdf::percentText(s.percent) + QStringLiteral(" %");
}

// Reduces a name to characters fit for a file name, so a slash or a dot cannot get through. "Anna
// Müller (3b)" is first collapsed to single spaces, then loses its brackets and ends as
// "Anna_Müller_3b". The result is empty when no character is kept.
QString nameForFile(const QString &displayName)
{
    // The ellipsis and the dash of an empty name are among the removed characters.
    const QString cleaned = InstructorPdf::pdfText(displayName, 40);
    QString kept;
    for (const QChar c : cleaned) {
        const char16_t u = c.unicode();
        const bool ascii = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (ascii || u == '_' || u == '-' || u == ' ' || QStringLiteral("äöüÄÖÜß").contains(c))
            kept.append(c);
    }
    // Trimming comes before the replacement, since outer spaces would otherwise turn into
    // underscores. A dropped character between two spaces leaves both: "A & B" becomes "A__B".
    return kept.trimmed().replace(u' ', u'_');
}

} // namespace

// The order of steps matters: signs and control characters are replaced first, because both can
// produce spaces that the later collapse has to merge. The length is measured last, on the text as
// it will print.
QString InstructorPdf::pdfText(const QString &text, qsizetype max)
{
    QString s = text;
    // No replacement text contains a sign searched for, so the order of the pairs does not affect
    // the result.
    static const QList<std::pair<QString, QString>> replacements{
        {QStringLiteral("→"), QStringLiteral("->")},     {QStringLiteral("←"), QStringLiteral("<-")},
        {QStringLiteral("\u2013"), QStringLiteral("-")}, {QStringLiteral("\u2014"), QStringLiteral("-")},
        {QStringLiteral("\u00A0"), QStringLiteral(" ")}, {QStringLiteral("☒"), QStringLiteral("[x]")},
        {QStringLiteral("☐"), QStringLiteral("[ ]")},    {QStringLiteral("☑"), QStringLiteral("[ok]")},
        {QStringLiteral("✓"), QStringLiteral("[ok]")},   {QStringLiteral("✗"), QStringLiteral("[x]")},
        {QStringLiteral("✔"), QStringLiteral("[ok]")},   {QStringLiteral("✘"), QStringLiteral("[x]")},
    };
    for (const auto &[from, to] : replacements)
        s.replace(from, to);
    // Tab, line feed and carriage return are left out of the class because the white space step
    // below covers them. A control character becomes a space and not nothing, so the words on its
    // two sides stay apart.
    static const QRegularExpression controls(QStringLiteral("[\\x{0000}-\\x{0008}\\x{000B}\\x{000C}\\x{000E}-\\x{001F}]"));
    s.replace(controls, QStringLiteral(" "));
    // The Unicode option lets \s match spaces beyond ASCII as well, such as the thin space.
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    s = s.replace(spaces, QStringLiteral(" ")).trimmed();
    // The ellipsis comes on top of the limit: with max 5, "abcdefg" becomes "abcde…", six units
    // long. If the fifth unit opened a surrogate pair, four would be kept.
    if (s.size() > max) {
        // Cut at a code-point boundary: half a surrogate pair would print as garbage.
        const qsizetype keep = max > 0 && s.at(max - 1).isHighSurrogate() ? max - 1 : max;
        s = s.left(keep) + u'…';
    }
    return s.isEmpty() ? kDash : s;
}

// The percent sign is left to the caller: headings append it, while the student table has it in
// the column title.
QString InstructorPdf::percentText(const std::optional<double> &percent)
{
    return percent ? whole(*percent) : kDash;
}

// Tries the forms from the most specific to the plainest: a diagram payload, a JSON object with
// diagram fields, an object with a source, then the wording of the review screens. The first match
// decides. `given` matters in the last step alone, where it chooses between the given and the
// expected wording.
QString InstructorPdf::pdfAnswer(const QString &text, const InstructorTaskRef *task, bool given)
{
    if (const auto payload = InstructorDiagramPayload::tryParse(text)) {
        // The summary decides whether there is anything to print; the printed words themselves
        // come from shownGiven.
        const QString summary = payload->summary.value_or(QString()).trimmed();
        return summary.isEmpty() ? QStringLiteral("[Diagramm]") : pdfText(InstructorAnswerDisplay::shownGiven(text, task), kWhole);
    }
    // With exceptions switched off, text that is not JSON gives a discarded value. That is not an
    // object, so plain answers drop through to the last step.
    const ordered_json j = ordered_json::parse(text.toStdString(), nullptr, false);
    if (j.is_object()) {
        // A key holding null counts as absent, so such an object can still be printed through its
        // source.
        const bool diagram = (j.contains("diagramKind") && !j.at("diagramKind").is_null()) ||
                             (j.contains("givenDoc") && !j.at("givenDoc").is_null());
        if (diagram) {
            QStringList parts;
            const auto list = j.find("parts");
            if (list != j.end() && list->is_array()) {
                for (const ordered_json &p : *list) {
                    if (!p.is_object())
                        continue;
                    // Reads a field without assuming its type: missing or null gives an empty
                    // string, and a non-string is written as JSON, so the number 5 prints as "5".
                    const auto str = [&](const char *key) {
                        const auto it = p.find(key);
                        if (it == p.end() || it->is_null())
                            return QString();
                        return it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString::fromStdString(it->dump());
                    };
                    // A part without a label is skipped and does not count towards the limit of
                    // eight below.
                    const QString label = str("label");
                    if (label.isEmpty())
                        continue;
                    const auto ok = p.find("ok");
                    // The type is checked before get<bool>, which would throw on a non-boolean. A
                    // missing or odd "ok" therefore counts as wrong.
                    const bool right = ok != p.end() && ok->is_boolean() && ok->get<bool>();
                    // A right part prints as "Name=Kunde", a wrong one with its correction, as in
                    // "Name: Kunde -> Artikel" once pdfText has replaced the arrow.
                    parts.append(right ? QString(label + u'=' + str("given"))
                                       : QString(label + QStringLiteral(": ") + str("given") + QStringLiteral(" → ") +
                                                 str("expected")));
                    // Stops after eight listed parts; the remaining ones are dropped without a
                    // mark.
                    if (parts.size() == 8)
                        break;
                }
            }
            // Reached when "parts" is missing, is not an array or has no labelled entry.
            if (parts.isEmpty())
                return QStringLiteral("[Diagramm]");
            return pdfText(QStringLiteral("Diagramm: ") + parts.join(QStringLiteral("; ")), kWhole);
        }
        // Line breaks in the source become single spaces in pdfText, so a program prints as
        // running text.
        const auto source = j.find("source");
        if (source != j.end() && !source->is_null())
            return pdfText(source->is_string() ? QString::fromStdString(source->get<std::string>())
                                               : QString::fromStdString(source->dump()),
                           kWhole);
    }
    // Everything else ends here, including JSON objects without diagram fields or a source.
    QString shown = given ? InstructorAnswerDisplay::shownGiven(text, task) : InstructorAnswerDisplay::shownExpected(text, task);
    // A solution of one line per part stays apart on the printed line.
    if (task && InstructorAnswerWords::actionStepQuestion(*task))
        shown.replace(u'\n', QStringLiteral("; "));
    // The dash is returned as it is, because pdfText would turn it into a plain hyphen.
    return shown == kDash ? kDash : pdfText(shown, kWhole);
}

// Dividing by 60.0 keeps the fraction for rounding: 2700 seconds print as "45 min". Zero tasks
// take the plural, as in "0 Aufgaben".
QString InstructorPdf::subtitleOf(const InstructorTest &exam, bool showGrades)
{
    const int tasks = exam.taskCount();
    QString s = QStringLiteral("Code ") + exam.joinCode + kSep + QString::number(tasks) + QStringLiteral(" Aufgabe") +
                (tasks == 1 ? QString() : QStringLiteral("n")) + kSep + whole(exam.timeLimitSec / 60.0) +
                QStringLiteral(" min");
    if (!showGrades)
        s += kSep + QStringLiteral("ohne Note");
    return s;
}

// The blocks follow one another as heading, prompt, given answer, solution and correction note,
// then a gap that sets off the next task. `task` may be null and is handed on as such.
QList<Block> InstructorPdf::taskBlock(const InstructorReviewRow &row, bool showGrades, const InstructorTaskRef *task)
{
    QList<Block> out;
    out.append(Block::textBlock(statusMark(row.ok) + QStringLiteral("  ") + pdfText(row.title, 100) +
                                    (showGrades ? pointsText(row) : QString()),
                                {10.5, true}));
    // A blank prompt leaves its line out, since pdfText would otherwise print "Aufgabe: —".
    if (!row.prompt.trimmed().isEmpty())
        out.append(Block::textBlock(QStringLiteral("Aufgabe: ") + pdfText(row.prompt, kWhole), {10}));
    out.append(Block::textBlock(QStringLiteral("Antwort: ") + pdfAnswer(row.given, task, true), {10}));
    out.append(Block::textBlock(QStringLiteral("Lösung: ") + pdfAnswer(row.expected, task, false), {10}));
    // The note as printed, not as stored: a diagram or a stored state reads as its values.
    const std::optional<QString> note = InstructorAnswerDisplay::shownCorrections(row, task);
    // The note appears for failed rows only, even if a passed row carries one.
    if (!row.ok && note && !note->trimmed().isEmpty())
        out.append(Block::textBlock(pdfText(*note, kWhole), {10, true, kRed}));
    out.append(Block::gap(12));
    return out;
}

// Walks the submissions in the given order and writes two results at once: the flowing blocks, and
// the landscape pages that the pointer lines name. A submission without an entry in `rows` still
// gets its heading, with nothing below it.
ReportPdf::Document InstructorPdf::buildCorrectionDocument(const ReportPdf::Fonts &fonts,
                                                           const QList<InstructorSubmission> &submissions,
                                                           bool showGrades, bool table, const RowsBySubmission &rows,
                                                           const InstructorTest &exam,
                                                           const std::optional<QString> &subtitle)
{
    ReportPdf::Document doc;
    doc.fonts = fonts;
    ReportPdf::Section flow;
    flow.flowing = true;
    QList<ReportPdf::Section> landscape;

    flow.blocks.append(Block::textBlock(exam.title, {20, true}));
    // A passed subtitle replaces the built one even when it is an empty string.
    flow.blocks.append(Block::textBlock(subtitle.value_or(subtitleOf(exam, showGrades)), {10, false, kGrey}));
    flow.blocks.append(Block::gap(16));

    if (table) {
        ReportPdf::Table t;
        if (showGrades) {
            // Header and widths belong together by position, and the cells below must keep the
            // same order. The widths are shares: of 660 points, 3, 1, 1.6 and 1 give columns of
            // 300, 100, 160 and 100.
            t.header = {QStringLiteral("Schüler"), QStringLiteral("%"), QStringLiteral("Note"), QStringLiteral("Fehler")};
            t.widths = {3, 1, 1.6, 1};
        } else {
            t.header = {QStringLiteral("Schüler"), QStringLiteral("Ergebnis"), QStringLiteral("Fehler")};
            t.widths = {3, 1.6, 1};
        }
        for (const InstructorSubmission &s : submissions) {
            const QString errors = QString::number(s.errors.size());
            // Trimming the grade cell removes the space left by a missing label: grade 2 with
            // "gut" reads "2 gut", without a label just "2".
            if (showGrades)
                t.rows.append({pdfText(s.displayName()), percentText(s.percent),
                               QString(gradeText(s.grade) + u' ' + s.gradeLabel.value_or(QString())).trimmed(), errors});
            else
                t.rows.append({pdfText(s.displayName()),
                               s.errors.isEmpty() ? QStringLiteral("bestanden") : QStringLiteral("Fehler"), errors});
        }
        flow.blocks.append(Block::tableBlock(t));
    }

    // Counts landscape pages across all students and is not reset per student, so a label is
    // unique in the document. It is not the physical page number in the PDF.
    int pageNumber = 0;
    for (const InstructorSubmission &s : submissions) {
        const QList<InstructorReviewRow> studentRows = rows.value(s.studentUid);
        flow.blocks.append(Block::gap(18));
        flow.blocks.append(Block::textBlock(studentHeading(s, showGrades), {12, true}));
        flow.blocks.append(Block::gap(8));

        // Looks ahead over the rows so that the hint stands once, before the student's first task.
        const bool anyLandscape = std::any_of(studentRows.begin(), studentRows.end(), [&](const InstructorReviewRow &r) {
            return InstructorDiagramPdf::isDiagramRow(r) || InstructorExercisePdf::isVisualRow(r, taskOf(exam, r.taskId));
        });
        if (anyLandscape)
            flow.blocks.append(Block::textBlock(
                QStringLiteral("Hinweis: Zu Diagramm-/Praxis-Aufgaben folgt eine Querformat-Seite mit Schülerantwort "
                               "(links) und Musterlösung (rechts)."),
                {9}));

        const QString student = s.displayName().trimmed();
        for (const InstructorReviewRow &row : studentRows) {
            const InstructorTaskRef *task = taskOf(exam, row.taskId);
            const bool diagram = InstructorDiagramPdf::isDiagramRow(row);
            // The diagram test wins, so a row that fits both kinds gets a single landscape page.
            const bool visual = !diagram && task && InstructorExercisePdf::isVisualRow(row, task);
            // An ordinary row prints in full in the flow; the other kinds leave a one-line pointer
            // in the same place.
            if (!diagram && !visual) {
                flow.blocks += taskBlock(row, showGrades, task);
                continue;
            }
            const int n = pageNumber + 1;
            const QString label = (diagram ? QStringLiteral("Diagrammseite ") : QStringLiteral("Aufgabenseite ")) +
                                  QString::number(n);
            // pdfText runs over the assembled line and narrows its double spaces, giving for
            // example "[x] ER-Modell (2/5 P) -> Diagrammseite 3".
            flow.blocks.append(Block::textBlock(pdfText(statusMark(row.ok) + QStringLiteral("  ") + row.title +
                                                            (showGrades ? pointsText(row) : QString()) +
                                                            QStringLiteral("  -> ") + label,
                                                        160),
                                                {10, true}));
            // One page is appended per number handed out, so page n of this list carries label n.
            // Skipping or reordering an append would break the pointers.
            landscape.append(diagram ? InstructorDiagramPdf::comparePage(showGrades, label, row, student)
                                     : InstructorExercisePdf::comparePage(showGrades, label, row, student, task));
            pageNumber = n;
        }
    }

    // The flowing part goes first, so all landscape pages follow the last student's text.
    doc.sections.append(flow);
    doc.sections += landscape;
    return doc;
}

// Gives one page per submission, in the order passed in. Without submissions it still returns a
// page, so the document is not empty.
ReportPdf::Document InstructorPdf::buildGradeSheet(const ReportPdf::Fonts &fonts,
                                                   const QList<InstructorSubmission> &submissions, bool showGrades,
                                                   const InstructorTest &exam)
{
    ReportPdf::Document doc;
    doc.fonts = fonts;
    if (submissions.isEmpty()) {
        ReportPdf::Section page;
        // Two fills of equal share split the free height in half, which centres the line
        // vertically.
        page.blocks = {Block::fill(1), Block::textBlock(QStringLiteral("Keine Abgaben"), {14, false, Qt::black, Qt::AlignHCenter}),
                       Block::fill(1)};
        doc.sections.append(page);
        return doc;
    }
    const auto centred = [](double size, bool bold) { return TextStyle{size, bold, Qt::black, Qt::AlignHCenter}; };
    for (const InstructorSubmission &s : submissions) {
        QString grade, detail;
        if (showGrades) {
            const QString label = s.gradeLabel && !s.gradeLabel->isEmpty() ? *s.gradeLabel : kDash;
            grade = QStringLiteral("Note ") + gradeText(s.grade) + QStringLiteral("  (") + label + u')';
            detail = percentText(s.percent) + QStringLiteral(" %");
        } else {
            // The same rule as in the report: no errors means passed.
            grade = s.errors.isEmpty() ? QStringLiteral("Bestanden") : QStringLiteral("Nicht bestanden");
            detail = QString::number(s.errors.size()) + QStringLiteral(" Fehler");
        }
        ReportPdf::Section page;
        page.margin = 48;
        // The fills share the height left over at 2 to 3: with 500 points free, 200 go above the
        // name and 300 below the result, which places the block somewhat above the middle.
        page.blocks = {Block::textBlock(exam.title, centred(14, true)),
                       Block::textBlock(QStringLiteral("Code ") + exam.joinCode, centred(11, false)),
                       Block::fill(2),
                       Block::textBlock(pdfText(s.displayName(), 80), centred(28, true)),
                       Block::gap(28),
                       Block::textBlock(grade, centred(36, true)),
                       Block::gap(12),
                       Block::textBlock(detail, centred(18, false)),
                       Block::fill(3),
                       Block::rule(),
                       Block::gap(8),
                       Block::textBlock(QStringLiteral("IHK-Note · Quorelle"), centred(10, false))};
        doc.sections.append(page);
    }
    return doc;
}

// Upper-casing comes first so that small letters survive the filter: "ab-12c" becomes "AB12C". A
// code without such characters gives an empty string.
QString InstructorPdf::safeJoinCode(const QString &joinCode)
{
    QString out;
    for (const QChar c : joinCode.toUpper()) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            out.append(c);
    }
    return out;
}

QString InstructorPdf::classFileName(const InstructorTest &exam)
{
    return QStringLiteral("klassentest-") + safeJoinCode(exam.joinCode) + QStringLiteral(".pdf");
}

// The suffix keeps the grade sheet from overwriting the class report of the same exam.
QString InstructorPdf::gradesFileName(const InstructorTest &exam)
{
    return QStringLiteral("klassentest-") + safeJoinCode(exam.joinCode) + QStringLiteral("-noten.pdf");
}

QString InstructorPdf::classShareFileName(const InstructorTest &exam)
{
    return QStringLiteral("klassentest-") + safeJoinCode(exam.joinCode) + QStringLiteral("-korrektur.pdf");
}

QString InstructorPdf::studentShareFileName(const InstructorTest &exam, const QString &displayName)
{
    return QStringLiteral("korrektur-") + safeJoinCode(exam.joinCode) + u'-' + nameForFile(displayName) +
           QStringLiteral(".pdf");
}

namespace {

// "<prefix>-<code>-<name>-<id>.pdf": the student's identifier keeps two students of one name
// (or of names without a letter the file name keeps) apart.
QString studentFile(const QString &prefix, const InstructorTest &exam, const InstructorSubmission &student)
{
    QString id;
    // The limit to code points below 128 is needed because isLetterOrNumber also accepts umlauts
    // and other scripts. "a1b2-c3d4-e5" gives "a1b2c3d4".
    for (const QChar c : student.studentUid) {
        if (id.size() < 8 && c.unicode() < 128 && c.isLetterOrNumber())
            id.append(c);
    }
    // A name with no usable character leaves two hyphens in a row, as in
    // "auswertung-AB12C--a1b2c3d4.pdf", and the identifier still tells the students apart.
    return prefix + u'-' + InstructorPdf::safeJoinCode(exam.joinCode) + u'-' + nameForFile(student.displayName()) + u'-' + id +
           QStringLiteral(".pdf");
}

} // namespace

QString InstructorPdf::studentFileName(const InstructorTest &exam, const InstructorSubmission &student)
{
    return studentFile(QStringLiteral("auswertung"), exam, student);
}

QString InstructorPdf::studentCoverFileName(const InstructorTest &exam, const InstructorSubmission &student)
{
    return studentFile(QStringLiteral("deckblatt"), exam, student);
}

// Callers must test for an empty result before joining a file name to it, since QDir reads an
// empty path as the current folder.
QString InstructorPdf::reportFolder()
{
    const QString path = QDir(AppFolders::appDataDir()).filePath(QStringLiteral("korrekturen"));
    // mkpath also succeeds when the folder already exists, so later calls pass through here to the
    // permission step.
    if (!QDir().mkpath(path))
        return {};
    // On a folder the execute bit is the right to enter it; without it the owner could not open
    // the files inside.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // A folder that cannot be narrowed is refused, although it exists by now.
    if (!QFile::setPermissions(path, owner))
        return {};
    return path;
}
