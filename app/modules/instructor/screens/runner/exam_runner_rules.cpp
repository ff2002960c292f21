/*
 * Holds the exam runner's decisions as free functions that keep no attempt state: clock texts,
 * whether an answer counts as empty, which page a task gets, labels, merging of stored answers and
 * the wording of failures. An answer is text that may be plain or a JSON object, so the emptiness
 * checks parse it and then look at its fields. A failed start goes through two steps, from the
 * error to a StartFailure and from there to a text in three languages.
 */
#include "modules/instructor/screens/runner/exam_runner_rules.h"

#include "modules/instructor/screens/solo/student_correction_screen.h"
#include "modules/instructor/services/instructor_task_kinds.h"
#include "utils/async_util.h"
#include "utils/json_util.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace ExamRunnerRules {
namespace {

QString twoDigits(qint64 n)
{
    // Pads but never cuts: 5 becomes "05", while 125 stays "125".
    return QString::number(n).rightJustified(2, u'0');
}

// A parsed value need not be an object, as the plain answer 42 is valid JSON too; callers
// therefore test is_object() before they look for keys.
std::optional<ordered_json> parsed(const QString &text)
{
    return json::parse(text.toUtf8());
}

// A missing key and a null both read as empty text. Other values that are not strings come back as
// compact JSON, so the number 5 gives "5" and false gives "false".
QString textOf(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromUtf8(json::dumpCompact(*it));
}

bool isDash(const QString &trimmed)
{
    return trimmed == u"—" || trimmed == u"-";
}

bool hasValue(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && !it->is_null();
}

bool nonEmptyList(const ordered_json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_array() && !it->empty();
}

// Only null and blank strings come out empty. An empty nested list gives "[]" and so counts as
// content.
QString elementText(const ordered_json &e)
{
    if (e.is_null())
        return {};
    if (e.is_string())
        return QString::fromStdString(e.get<std::string>()).trimmed();
    return QString::fromUtf8(json::dumpCompact(e)).trimmed();
}

// A state that holds work: code, an order of blocks.
bool stateHasWork(const ordered_json &state)
{
    return !textOf(state, "source").trimmed().isEmpty() || nonEmptyList(state, "order");
}

} // namespace

QString clockText(int secondsLeft)
{
    // A clock that has run past its end stays at 00:00. Minutes are not split into hours: 3725
    // seconds give "62:05".
    const int s = std::max(secondsLeft, 0);
    return twoDigits(s / 60) + u':' + twoDigits(s % 60);
}

bool clockWarns(int secondsLeft, bool locked)
{
    // The warning starts below a full minute, so 60 does not warn and 59 does; a locked attempt
    // warns at any time.
    return locked || secondsLeft < 60;
}

QString countdownText(int seconds)
{
    const int s = std::max(seconds, 0);
    const int h = s / 3600;
    const int m = (s % 3600) / 60;
    const QString ms = twoDigits(m) + u':' + twoDigits(s % 60);
    // Hours appear only when there are some: 125 seconds give "02:05" and 3725 give "01:02:05".
    return h == 0 ? ms : twoDigits(h) + u':' + ms;
}

// Blank text and a lone dash are empty; other text that is not a JSON object is an answer. For an
// object, only a dash in "given" opens the question at all, and then source, answer or order in
// its state can still show work: {"given":"—","givenState":{"source":"x"}} is not empty.
bool rawLooksEmpty(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty() || isDash(t))
        return true;
    const std::optional<ordered_json> j = parsed(t);
    if (!j || !j->is_object())
        return false;
    if (!isDash(textOf(*j, "given").trimmed()))
        return false;
    const auto state = j->find("givenState");
    if (state == j->end() || !state->is_object())
        return true;
    return !(!textOf(*state, "source").trimmed().isEmpty() || !textOf(*state, "answer").trimmed().isEmpty()
             || nonEmptyList(*state, "order"));
}

// Works through the shapes an exercise answer can have, from the most telling field to the least;
// the first one that decides returns. The order matters, since work in the state must count even
// when "given" is blank.
bool exerciseAnswerEmpty(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    const std::optional<ordered_json> parsedText = parsed(t);
    // Text that is not a JSON object is an answer as it stands, and so is an object with a
    // "givenDoc", whose content is not examined here.
    if (!parsedText || !parsedText->is_object() || parsedText->contains("givenDoc"))
        return false;
    const ordered_json &j = *parsedText;
    const auto state = j.find("givenState");
    const bool stateIsObject = state != j.end() && state->is_object();
    if (stateIsObject) {
        if (stateHasWork(*state))
            return false;
        const auto items = state->find("items");
        if (items != state->end() && items->is_array()) {
            for (const ordered_json &e : *items) {
                // One filled item is enough. When all are blank the decision is left to the fields
                // outside the state.
                if (!elementText(e).isEmpty())
                    return false;
            }
        }
    }
    if (j.contains("given")) {
        const QString given = textOf(j, "given").trimmed();
        // Only the em dash marks a blank here; a plain hyphen counts as something the student
        // gave.
        if (!given.isEmpty() && given != u"—")
            return false;
        return !(stateIsObject && stateHasWork(*state));
    }
    // A bare verdict such as {"ok":false} shows that the exercise was answered, although it holds
    // nothing of the answer itself.
    if (j.contains("ok") && !hasValue(j, "parts") && !hasValue(j, "source") && !hasValue(j, "items")
        && !hasValue(j, "givenState"))
        return false;
    // A "source" key with blank text skips this block, leaving only "order" to count as work:
    // {"source":""} is empty, {"source":"","order":["b"]} is not.
    if (!j.contains("source") || !textOf(j, "source").trimmed().isEmpty()) {
        const auto items = j.find("items");
        if (items != j.end() && items->is_array()) {
            const bool allBlank = std::all_of(items->begin(), items->end(),
                                              [](const ordered_json &e) { return elementText(e).isEmpty(); });
            if (allBlank)
                return true;
        }
        const auto parts = j.find("parts");
        // Without a list of parts there is no sign of blankness, so the object counts as answered;
        // {"source":"int x;"} ends here.
        if (parts == j.end() || !parts->is_array())
            return false;
        // Every part must be blank for the answer to be empty, and an entry that is not an object
        // counts as blank. Givens of "-" and "7" together are an answer.
        return std::all_of(parts->begin(), parts->end(), [](const ordered_json &p) {
            if (!p.is_object())
                return true;
            const QString given = textOf(p, "given").trimmed();
            return given.isEmpty() || isDash(given);
        });
    }
    return !nonEmptyList(j, "order");
}

bool isChoice(const InstructorTaskRef &task)
{
    if (task.kind == InstructorTaskKind::quiz)
        return true;
    // A custom task offers choices unless its content is in text mode; the remaining kinds are
    // never a choice.
    return task.kind == InstructorTaskKind::custom
           && !task.content().textMode();
}

bool answeredByScreen(const InstructorTaskRef &task)
{
    return task.kind == InstructorTaskKind::generated || task.kind == InstructorTaskKind::programming
           || task.kind == InstructorTaskKind::deskCheck || task.content().diagram;
}

PageKind plannedKind(const InstructorTaskRef &task)
{
    // Embedded tasks are sorted out before the choice test; otherwise a custom task with a diagram
    // and no text mode would get a choice page.
    if (task.content().diagram || task.kind == InstructorTaskKind::generated
        || task.kind == InstructorTaskKind::programming || task.kind == InstructorTaskKind::deskCheck)
        return PageKind::Embedded;
    if (isChoice(task))
        return PageKind::Choice;
    switch (task.kind) {
    // Custom tasks reach this point only in text mode, because isChoice() has taken the others.
    case InstructorTaskKind::custom: return PageKind::FreeText;
    case InstructorTaskKind::sql: return PageKind::Sql;
    case InstructorTaskKind::linux:
    case InstructorTaskKind::cmd:
    case InstructorTaskKind::git: return PageKind::Command;
    default: return PageKind::FreeText;
    }
}

QStringList choiceOptions(const InstructorTaskRef &task)
{
    QStringList out;
    for (const InstructorTaskSnapshot::Option &option : task.content().options) {
        // Skipped options leave no gap, so a position in this list can differ from the position
        // among the task's own options.
        if (option.form != InstructorTaskSnapshot::Option::Form::other)
            out << option.text;
    }
    return out;
}

QString questionOf(const InstructorTaskRef &task)
{
    const QString frage = task.content().question.value_or(QString());
    // A question of blanks only falls back to the title; a real one is returned untrimmed, with
    // its own spacing.
    return frage.trimmed().isEmpty() ? task.title : frage;
}

QString pretty(const QString &answer)
{
    const std::optional<ordered_json> j = parsed(answer);
    // Only an object with a non-null "source" is unwrapped, so {"source":"SELECT 1"} shows as
    // SELECT 1 and everything else is returned unchanged.
    if (j && j->is_object() && hasValue(*j, "source"))
        return textOf(*j, "source");
    return answer;
}

std::optional<int> chosenOption(const QString &answer)
{
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok);
    // " 2 " gives 2, while blank text or a letter gives none. The number is not compared with the
    // count of options, so callers have to check its range.
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool isActionStepExam(const InstructorTest &test, const QList<InstructorTaskRef> &tasks)
{
    // One task with a number is enough. Without one, the exam needs both a non-blank situation
    // text and "AP1" in its title, in upper or lower case.
    for (const InstructorTaskRef &t : tasks) {
        if (!t.content().hsNumber.isNull())
            return true;
    }
    return test.situationDe && !test.situationDe->trimmed().isEmpty() && test.title.toUpper().contains(u"AP1");
}

// Tries the sources of a label from the most exact to the weakest: number with part code, part
// label, task title, and last the position in the exam.
QString actionStepChipLabel(const InstructorTaskRef &task, int index)
{
    const InstructorTaskSnapshot &content = task.content();
    const veltaro::cloud::Value &number = content.hsNumber;
    const QString partCode = content.hsPartCode.trimmed();
    std::optional<qint64> hs;
    if (number.isNumber())
        hs = number.toInt();
    else if (number.isString()) {
        bool ok = false;
        const qint64 n = number.toString().trimmed().toLongLong(&ok);
        if (ok)
            hs = n;
    }
    // Both halves are needed: 3 and "b" give "3.b", but a number without a part code goes on to
    // the label.
    if (hs && !partCode.isEmpty())
        return QString::number(*hs) + u'.' + partCode;
    const QString label = content.hsPartLabel.trimmed();
    if (!label.isEmpty()) {
        static const QRegularExpression short_(QStringLiteral("^(\\d+)([a-z])$"), QRegularExpression::CaseInsensitiveOption);
        const auto m = short_.match(label);
        // A short label is brought into the same form, so "3B" becomes "3.b"; any other label is
        // shown as it is.
        return m.hasMatch() ? m.captured(1) + u'.' + m.captured(2).toLower() : label;
    }
    // Reads titles such as "2. HS – a) …" as "2.a", with either a long dash or a hyphen. Being
    // static, the pattern is compiled only once.
    static const QRegularExpression title(QStringLiteral("^(\\d+)\\.\\s*HS\\s*[–\\-]\\s*([a-z])\\)"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const auto m = title.match(task.title);
    if (m.hasMatch())
        return m.captured(1) + u'.' + m.captured(2).toLower();
    // The index counts from zero, the label from one.
    return QString::number(index + 1);
}

QStringList mergeStoredAnswers(QStringList local, const QStringList &stored)
{
    // The local list sets the length, and stored answers beyond it are ignored. A blank stored
    // answer never erases a local one: a, b, c merged with x and a blank gives x, b, c.
    const qsizetype n = std::min(local.size(), stored.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (!stored[i].trimmed().isEmpty())
            local[i] = stored[i];
    }
    return local;
}

int submissionTries(bool timedOut, bool locked)
{
    // The condition covers both flags, as || binds tighter than the conditional operator: either
    // one gives three tries.
    return timedOut || locked ? 3 : 1;
}

StartFailure classifyStartFailure(const QString &message)
{
    // Lower-cased once, so the phrases below must be written in lower case to match.
    const QString m = message.toLower();
    // Specific phrases come before the status pattern, because a 400 whose text says "not started
    // yet" would otherwise be reported as refused.
    if (m.contains(u"not started yet"))
        return StartFailure::NotStartedYet;
    if (m.contains(u"login required") || m.contains(u"id token") || m.contains(u"http 401"))
        return StartFailure::SignedOut;
    if (m.contains(u"timeout"))
        return StartFailure::TimedOut;
    // The function refuses an unknown, closed or foreign exam; other answers are its own trouble.
    static const QRegularExpression refusal(QStringLiteral("http 40[034]\\b"));
    // 401 is left out here since it already means signed out above. The word boundary keeps longer
    // numbers such as 4000 from matching.
    if (refusal.match(m).hasMatch())
        return StartFailure::Refused;
    return StartFailure::ServerError;
}

// Uses the exception's type where that is known and its text otherwise.
StartFailure classifyStartFailure(const std::exception &error)
{
    using veltaro::cloud::CloudError;
    if (dynamic_cast<const TimeoutError *>(&error))
        return StartFailure::TimedOut;
    if (const auto *cloud = dynamic_cast<const CloudError *>(&error)) {
        const StartFailure byText = classifyStartFailure(cloud->message());
        // These two readings of the text outrank the error code, as they tell the student more
        // precisely what to do. The others yield to it: Unavailable with "timeout" in its text is
        // still NoConnection.
        if (byText == StartFailure::NotStartedYet || byText == StartFailure::SignedOut)
            return byText;
        switch (cloud->code()) {
        case CloudError::Code::DeadlineExceeded: return StartFailure::TimedOut;
        case CloudError::Code::Unavailable: return StartFailure::NoConnection;
        case CloudError::Code::PermissionDenied: return StartFailure::SignedOut;
        default: return byText;
        }
    }
    return classifyStartFailure(QString::fromUtf8(error.what()));
}

LocalizedText startFailureText(StartFailure failure)
{
    switch (failure) {
    case StartFailure::NotStartedYet:
        return {QStringLiteral("Der Test beginnt erst zur geplanten Zeit."),
                QStringLiteral("The test opens at the scheduled time."),
                QStringLiteral("El examen empieza a la hora programada.")};
    case StartFailure::Refused:
        return {QStringLiteral("Code unbekannt oder Test geschlossen."),
                QStringLiteral("Unknown code or the test is closed."),
                QStringLiteral("Código desconocido o examen cerrado.")};
    case StartFailure::SignedOut:
        return {QStringLiteral("Bitte melde dich an, um den Test zu starten."),
                QStringLiteral("Please sign in to start the test."),
                QStringLiteral("Inicia sesión para empezar el examen.")};
    case StartFailure::TimedOut:
        return {QStringLiteral("Der Server hat nicht rechtzeitig geantwortet. Bitte versuche es gleich noch einmal."),
                QStringLiteral("The server did not answer in time. Please try again in a moment."),
                QStringLiteral("El servidor no respondió a tiempo. Inténtalo de nuevo en un momento.")};
    case StartFailure::NoConnection:
        return {QStringLiteral("Keine Verbindung zum Server. Bitte prüfe die Verbindung und versuche es erneut."),
                QStringLiteral("No connection to the server. Please check the connection and try again."),
                QStringLiteral("Sin conexión con el servidor. Comprueba la conexión e inténtalo de nuevo.")};
    // Leaves the switch for the general text below, which also serves as the return for a value
    // outside the enumeration.
    case StartFailure::ServerError:
        break;
    }
    return {QStringLiteral("Der Server konnte den Test nicht starten. Bitte versuche es später erneut."),
            QStringLiteral("The server could not start the test. Please try again later."),
            QStringLiteral("El servidor no pudo iniciar el examen. Inténtalo más tarde.")};
}

// None means that the failure is not one of the two known final refusals. Unlike the start
// messages, the text is matched with its case as written.
std::optional<LocalizedText> submitRefusalText(const QString &message)
{
    if (!message.contains(u"submitAttempt http 400"))
        return std::nullopt;
    if (message.contains(u"Time is up"))
        return LocalizedText{QStringLiteral("Die Bearbeitungszeit ist abgelaufen. Der Server nimmt keine Antworten mehr an; "
                                            "gewertet wird, was rechtzeitig gespeichert war."),
                             QStringLiteral("The time for this test is over. The server takes no more answers; what was "
                                            "saved in time is scored."),
                             QStringLiteral("El tiempo del examen ha terminado. El servidor ya no acepta respuestas; se "
                                            "evalúa lo guardado a tiempo.")};
    if (message.contains(u"Test is closed"))
        return LocalizedText{QStringLiteral("Der Test wurde geschlossen. Der Server nimmt keine Antworten mehr an."),
                             QStringLiteral("The test has been closed. The server takes no more answers."),
                             QStringLiteral("El examen se ha cerrado. El servidor ya no acepta respuestas.")};
    return std::nullopt;
}

} // namespace ExamRunnerRules

// Builds up to two lines, the time of submission and the result. A missing part is left out with
// its label, so an attempt with neither gives empty text.
QString ExamRunnerRules::handedInText(const InstructorTest &test, const InstructorSubmission &attempt, const QString &language)
{
    const auto in = [&language](const char *de, const char *en, const char *es) {
        return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(language);
    };
    QStringList lines;
    if (attempt.submittedAt) {
        // The submission time is shown in the zone of the device. English gets the year-first
        // date; every other language gets day, month, year.
        const QDateTime at = attempt.submittedAt->toLocalTime();
        lines << in("Abgegeben am %1 um %2 Uhr.", "Submitted on %1 at %2.", "Entregado el %1 a las %2.")
                     .arg(at.toString(language == u"en" ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd.MM.yyyy")),
                          at.toString(QStringLiteral("HH:mm")));
    }
    QString result;
    // A single-task exam shows its result line alone. Otherwise a percentage or a grade must
    // exist, and the percentage, if there is one, goes in front followed by " % · ".
    if (test.singleTask)
        result = StudentCorrectionScreenModel::resultLineFor(test, attempt, language);
    else if (attempt.percent || attempt.grade)
        result = (attempt.percent ? StudentCorrectionScreenModel::wholePercent(*attempt.percent) + QStringLiteral(" % · ") : QString())
                 + StudentCorrectionScreenModel::resultLineFor(test, attempt, language).trimmed();
    if (!result.isEmpty())
        lines << in("Ergebnis: ", "Result: ", "Resultado: ") + result;
    return lines.join(u'\n');
}
