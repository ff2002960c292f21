/*
 * Holds the answers of programming and desk-check tasks and judges them, without drawing anything.
 * Each state class owns a task and a context whose flags decide whether input is locked and
 * whether the solution is shown. A stored answer enters through applyState as JSON and is judged
 * again by the checkers instead of being read back as a verdict; collectExam writes the keys that
 * applyState reads. A programming task must be localized before its review has any effect, while a
 * desk check can be reviewed right after construction.
 */
#include "models/task_answer_state.h"

#include "data/programming_catalog.h"
#include "exam/instructor_exam.h"
#include "services/programming_i18n.h"
#include "utils/json_util.h"
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using nlohmann::ordered_json;

namespace {

const QString allPassedText = u"Alle Tests bestanden"_s;
const QString orderCorrectText = u"Reihenfolge korrekt"_s;
const QString learnerFaultText = u"Fehler in der Schülerlösung"_s;

// A JSON value as text: strings as they are, null as empty, anything else as compact JSON.
QString textForm(const ordered_json &value)
{
    // Dumping a string would keep its JSON quotes, so strings are unpacked directly. The number 42
    // becomes "42", and null gives an empty text instead of the word null.
    if (value.is_string())
        return json::toQString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromUtf8(json::dumpCompact(value));
}

// Gives nullptr for a non-object or an absent key, but a key holding null still gives a valid
// pointer. The pointer refers into the object, so it must not outlive it.
const ordered_json *member(const ordered_json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A null pointer or a non-array gives an empty list, so the result of member() can be passed
// straight in. Null elements stay as empty texts, which keeps later elements at their positions.
QStringList textsOf(const ordered_json *array)
{
    QStringList texts;
    if (array && array->is_array()) {
        for (const ordered_json &element : *array)
            texts << textForm(element);
    }
    return texts;
}

} // namespace

// --- programming task -------------------------------------------------------------------------

ProgrammingTaskState::ProgrammingTaskState(ProgrammingTask task, TaskScreenContext context, bool csharpOnly)
    : m_task(std::move(task)), m_context(std::move(context)), m_csharpOnly(csharpOnly)
{
    m_source = starterFor(CodeLanguage::csharp);
}

bool ProgrammingTaskState::locked() const
{
    return m_context.revealSolution || m_context.reviewState.has_value() || m_context.scopeInReview;
}

// Only runChecks asks this: an exam withholds the verdict but does not block editing.
bool ProgrammingTaskState::inExam() const
{
    return m_context.embedded || m_context.inExamScope;
}

QString ProgrammingTaskState::starterFor(CodeLanguage language) const
{
    // A language without a starter gives an empty text, because value() falls back to a default
    // entry.
    return m_task.starters.value(language).code;
}

QString ProgrammingTaskState::codeFor(CodeLanguage language) const
{
    if (!m_context.revealSolution)
        return starterFor(language);
    return ProgrammingSolutions::modelSolution(m_task, language);
}

// While unlocked this replaces the source with the localized starter, so text already typed is
// lost. Call it before the learner edits.
void ProgrammingTaskState::localize(const QString &languageCode)
{
    m_task = ProgrammingI18n::localize(m_task, languageCode);
    if (!locked())
        m_source = starterFor(m_language);
    // Must be set before the next call, which returns at once while the flag is false.
    m_i18nReady = true;
    applyReviewIfNeeded();
}

// Each key is looked up in the nested givenState first and then in the outer object. A key that is
// present but null counts as found and does not fall through.
void ProgrammingTaskState::applyState(const ordered_json &state)
{
    const ordered_json *given = member(state, "givenState");
    const ordered_json m = given && given->is_object() ? *given : state;
    const auto read = [&](const char *key) -> std::optional<QString> {
        if (const ordered_json *v = member(m, key))
            return textForm(*v);
        if (const ordered_json *v = member(state, key))
            return textForm(*v);
        return std::nullopt;
    };
    // A missing or unknown language name ends up as C#.
    m_language = codeLanguageFromName(read("lang").value_or(QString())).value_or(CodeLanguage::csharp);
    const QString source = read("source").value_or(QString());
    // Pseudocode answers are stored with an empty source, so they show the starter of their
    // language here.
    m_source = source.isEmpty() ? starterFor(m_language) : source;
}

// Judges the stored answer first and only then puts the solution in place. Without a review state
// and without a reveal it changes nothing, so practice input survives.
void ProgrammingTaskState::applyReviewIfNeeded()
{
    if (!m_i18nReady)
        return;
    const std::optional<ordered_json> &state = m_context.reviewState;
    if (!m_context.revealSolution && !state)
        return;

    std::optional<QList<UnitTestResult>> results;
    std::optional<bool> orderCorrect;
    std::optional<QString> status;
    if (state) {
        applyState(*state);
        if (m_language == CodeLanguage::pseudocode) {
            orderCorrect = ProgrammingChecker::checkPseudocode(textsOf(member(*state, "order")), m_task);
            status = *orderCorrect ? orderCorrectText : learnerFaultText;
        } else {
            const ordered_json *stored = member(*state, "source");
            // applyState swaps an empty source for the starter. While revealing, the stored text
            // itself is tested, so an empty answer is judged as empty.
            const QString source = m_context.revealSolution && stored ? textForm(*stored) : m_source;
            results = ProgrammingChecker::runCodeTests(m_language, source, m_task);
            status = ProgrammingChecker::allPassed(*results) ? allPassedText : learnerFaultText;
        }
    }
    // Has to follow the judging above, since it overwrites the language and source that were
    // judged. The results then still describe the learner's answer while the solution is
    // displayed.
    if (m_context.revealSolution) {
        m_language = CodeLanguage::csharp;
        m_source = codeFor(CodeLanguage::csharp);
    }
    m_results = results;
    m_orderCorrect = orderCorrect;
    if (status)
        m_statusText = status;
}

void ProgrammingTaskState::changeLanguage(CodeLanguage language)
{
    // A lock normally blocks switching, but a revealed solution may be viewed in other languages.
    if (m_csharpOnly || (locked() && !m_context.revealSolution))
        return;
    m_language = language;
    m_source = codeFor(language);
    // While revealing, the verdict belongs to the stored answer and not to the displayed code, so
    // switching keeps it.
    if (!m_context.revealSolution) {
        m_results.reset();
        m_orderCorrect.reset();
    }
}

void ProgrammingTaskState::resetCode()
{
    if (locked())
        return;
    m_source = starterFor(m_language);
    m_results.reset();
    m_orderCorrect.reset();
}

// Sets one verdict and clears the other, so results of two languages never stand side by side. The
// block order matters only for pseudocode; other languages run the current source.
std::optional<bool> ProgrammingTaskState::runChecks(const QStringList &blockOrder)
{
    if (inExam() || locked())
        return std::nullopt;
    if (m_language == CodeLanguage::pseudocode) {
        m_orderCorrect = ProgrammingChecker::checkPseudocode(blockOrder, m_task);
        m_results.reset();
        return m_orderCorrect;
    }
    m_results = ProgrammingChecker::runCodeTests(m_language, m_source, m_task);
    m_orderCorrect.reset();
    return ProgrammingChecker::allPassed(*m_results);
}

// Not a pure read: it takes over the editor text and, for a C#-only task, forces the language.
// Without editor text the source held so far is used.
QString ProgrammingTaskState::collectExam(const std::optional<QString> &editorSource,
                                          const std::optional<QStringList> &orderedIds)
{
    if (editorSource)
        m_source = *editorSource;
    if (m_csharpOnly)
        m_language = CodeLanguage::csharp;
    if (m_language == CodeLanguage::pseudocode) {
        const QStringList ids = orderedIds.value_or(QStringList());
        ordered_json state = ordered_json::object();
        state["lang"] = "pseudocode";
        state["order"] = json::fromStringList(ids);
        state["source"] = "";
        return instructorExamState(u"programming"_s, ids.join(u" → "_s), state, false);
    }
    QString given;
    // Only the short form is cut: 130 characters become the first 100 plus an ellipsis, while the
    // state below keeps the full source. A source of blanks alone gives an empty short form.
    if (!m_source.trimmed().isEmpty())
        given = m_source.size() <= 100 ? m_source : m_source.left(100) + u"…"_s;
    ordered_json state = ordered_json::object();
    state["lang"] = json::toStdString(codeLanguageName(m_language));
    state["source"] = json::toStdString(m_source);
    return instructorExamState(u"programming"_s, given, state, false);
}

// --- desk check -------------------------------------------------------------------------------

DeskCheckTaskState::DeskCheckTaskState(DeskCheckTask task, TaskScreenContext context)
    : m_task(std::move(task)), m_context(std::move(context))
{
    // Both lists have one slot per item, whatever its kind, so an item index fits either of them.
    m_texts = QStringList(m_task.items.size());
    m_choices = QStringList(m_task.items.size());
    if (m_task.traceTable) {
        for (qsizetype r = 0; r < m_task.traceTable->rows.size(); ++r)
            m_cells << QStringList(m_task.traceTable->headers.size());
    }
}

bool DeskCheckTaskState::locked() const
{
    return m_context.revealSolution || m_context.reviewState.has_value() || m_context.scopeInReview;
}

void DeskCheckTaskState::setText(qsizetype item, const QString &text)
{
    if (item >= 0 && item < m_texts.size())
        m_texts[item] = text;
}

void DeskCheckTaskState::choose(qsizetype item, const QString &choice)
{
    if (item >= 0 && item < m_choices.size())
        m_choices[item] = choice;
}

// Ignores given cells and positions outside the grid, so given cells stay empty in m_cells.
void DeskCheckTaskState::setCell(qsizetype row, qsizetype column, const QString &text)
{
    if (!m_task.traceTable || !m_task.traceTable->isLearnerCell(row, column) || row >= m_cells.size()
        || column >= m_cells.at(row).size())
        return;
    m_cells[row][column] = text;
}

QStringList DeskCheckTaskState::answers() const
{
    QStringList list;
    for (qsizetype i = 0; i < m_task.items.size(); ++i)
        list << (m_task.items.at(i).kind == DeskCheckAnswerKind::choice ? m_choices.at(i) : m_texts.at(i));
    return list;
}

QList<QStringList> DeskCheckTaskState::tableAnswers() const
{
    return m_cells;
}

DeskCheckCheckResult DeskCheckTaskState::check()
{
    m_result = DeskCheckChecker::check(answers(), tableAnswers(), m_task);
    return *m_result;
}

// Overlays stored values on the current ones. A shorter stored list leaves the remaining entries
// as they were, and surplus entries are ignored.
void DeskCheckTaskState::applyState(const ordered_json &state)
{
    if (const ordered_json *items = member(state, "items"); items && items->is_array()) {
        for (qsizetype i = 0; i < m_task.items.size() && i < qsizetype(items->size()); ++i) {
            const QString value = textForm((*items)[i]);
            if (m_task.items.at(i).kind == DeskCheckAnswerKind::choice)
                m_choices[i] = value;
            else
                m_texts[i] = value;
        }
    }
    if (!m_task.traceTable)
        return;
    ordered_json rows = ordered_json::array();
    const ordered_json *tableJson = member(state, "tableJson");
    const ordered_json *table = member(state, "table");
    // A non-empty tableJson text takes precedence. If it does not parse to an array, rows stays
    // empty and the table key is not tried.
    if (tableJson && tableJson->is_string() && !tableJson->get<std::string>().empty()) {
        const auto parsed = json::parse(QByteArray::fromStdString(tableJson->get<std::string>()));
        if (parsed && parsed->is_array())
            rows = *parsed;
    } else if (table && table->is_array()) {
        rows = *table;
    }
    for (qsizetype r = 0; r < m_cells.size() && r < qsizetype(rows.size()); ++r) {
        const ordered_json &stored = rows[r];
        // A row that is not an array counts as a single cell, so a bare 5 can fill column 0 only.
        const QStringList cells = stored.is_array() ? textsOf(&stored) : QStringList{textForm(stored)};
        for (qsizetype c = 0; c < m_cells.at(r).size() && c < cells.size(); ++c) {
            if (m_task.traceTable->isLearnerCell(r, c))
                m_cells[r][c] = cells.at(c);
        }
    }
}

void DeskCheckTaskState::fillSolution()
{
    for (qsizetype i = 0; i < m_task.items.size(); ++i) {
        if (m_task.items.at(i).kind == DeskCheckAnswerKind::choice)
            m_choices[i] = m_task.items.at(i).expected;
        else
            m_texts[i] = m_task.items.at(i).expected;
    }
    if (!m_task.traceTable)
        return;
    for (qsizetype r = 0; r < m_cells.size(); ++r) {
        for (qsizetype c = 0; c < m_cells.at(r).size(); ++c) {
            if (m_task.traceTable->isLearnerCell(r, c))
                m_cells[r][c] = m_task.traceTable->rows.at(r).value(c);
        }
    }
}

void DeskCheckTaskState::applyReviewIfNeeded()
{
    const std::optional<ordered_json> &state = m_context.reviewState;
    if (!m_context.revealSolution) {
        if (state) {
            applyState(*state);
            check();
        }
        return;
    }
    // The stored answer must be checked before fillSolution overwrites it. Without one, the filled
    // solution itself is checked.
    std::optional<DeskCheckCheckResult> kept;
    if (state) {
        applyState(*state);
        kept = DeskCheckChecker::check(answers(), tableAnswers(), m_task);
    }
    fillSolution();
    m_result = kept ? *kept : DeskCheckChecker::check(answers(), tableAnswers(), m_task);
}

// Answers "5", "" and " x " are summarised as "Q1=5; Q3=x". The ok flag compares trimmed items
// regardless of case; an item with no expected text cannot clear it, and table cells do not
// influence it.
QString DeskCheckTaskState::collectExam() const
{
    const QStringList given = answers();
    QStringList parts;
    bool ok = true;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString answer = given.at(i).trimmed();
        if (!answer.isEmpty())
            parts << u"Q"_s + QString::number(i + 1) + u"="_s + answer;
        const QString expected = m_task.items.at(i).expected.trimmed();
        if (!expected.isEmpty() && answer.toLower() != expected.toLower())
            ok = false;
    }
    ordered_json rows = ordered_json::array();
    for (const QStringList &row : tableAnswers())
        rows.push_back(json::fromStringList(row));
    ordered_json state = ordered_json::object();
    state["items"] = json::fromStringList(given);
    // The table is stored as JSON text inside the JSON state, the form applyState looks for first.
    state["tableJson"] = json::dumpCompact(rows).toStdString();
    return instructorExamState(u"deskCheck"_s, parts.join(u"; "_s), state, ok);
}
