#pragma once

#include "l10n/localized_text.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// The decisions of the exam runner and the waiting room that need no screen: clock texts,
// which stored answers count as none, the page kinds, chip labels and start failures.
namespace ExamRunnerRules {

// Minutes (at least two digits) and seconds: 59 "00:59", 7200 "120:00".
QString clockText(int secondsLeft);
bool clockWarns(int secondsLeft, bool locked);
// Minutes and seconds, with hours in front from one hour on: 90061 "25:01:01".
QString countdownText(int seconds);

// Blank, a dash, or an exercise answer whose "given" is a dash without any state behind it.
bool rawLooksEmpty(const QString &raw);
// The empty check of an embedded exercise's answer text (the forward button's question).
bool exerciseAnswerEmpty(const QString &text);

// How a task's page is built.
enum class PageKind {
    Embedded,             // an exercise screen answers it
    Choice,               // the runner's own single-choice list
    FreeText,             // a custom question answered in words
    Sql,
    Command,              // linux, cmd, git
    GeneratedFallback,    // a generated kind without a screen of its own here
    ProgrammingFallback,  // the programming task is not in the catalogue
    DeskCheckFallback,
    DiagramFallback,
};
// What the page of a task would be if its exercise screen could be built.
PageKind plannedKind(const InstructorTaskRef &task);
// Whether the task is answered by an exercise screen's collector (whether or not one was built).
bool answeredByScreen(const InstructorTaskRef &task);
bool isChoice(const InstructorTaskRef &task);

// The options of a quiz or choice task, in stored order.
QStringList choiceOptions(const InstructorTaskRef &task);
// The question of a choice or free-text task: "frage", else the title.
QString questionOf(const InstructorTaskRef &task);
// The stored answer as shown in a text field: a JSON object's "source", else the text itself.
QString pretty(const QString &answer);
// The chosen option of a stored answer; none when it is not a whole number.
std::optional<int> chosenOption(const QString &answer);

// Action-step exams (the exam simulations): any task with "hsNumber", or a situation text and
// "AP1" in the title.
bool isActionStepExam(const InstructorTest &test, const QList<InstructorTaskRef> &tasks);
// "2.b" from hsNumber and hsPartCode, "3.a" from a label "3a" or a title "3. HS – a)", else the
// page number from 1.
QString actionStepChipLabel(const InstructorTaskRef &task, int index);

// The stored answers taken over: each non-blank stored answer replaces the local one; extra
// ones are dropped.
QStringList mergeStoredAnswers(QStringList local, const QStringList &stored);

// What a student who opens an exam again after handing it in reads: when it was handed in
// and, once scored, its result ("Ergebnis: 85 % · Note 2 gut").
QString handedInText(const InstructorTest &test, const InstructorSubmission &attempt, const QString &language);

// Tries of one submission: 3 when it ends without the student's choice or is locked, else 1.
int submissionTries(bool timedOut, bool locked);

// Why an attempt could not start.
enum class StartFailure { NotStartedYet, Refused, SignedOut, TimedOut, NoConnection, ServerError };
StartFailure classifyStartFailure(const std::exception &error);
StartFailure classifyStartFailure(const QString &message);
// The dialog text of a failure (the waiting room stands for NotStartedYet).
LocalizedText startFailureText(StartFailure failure);

// The server's final refusal of a hand-in, in words: the time including its grace is over, or
// the exam is closed. None for other failures, which may pass on a retry.
std::optional<LocalizedText> submitRefusalText(const QString &message);

} // namespace ExamRunnerRules
