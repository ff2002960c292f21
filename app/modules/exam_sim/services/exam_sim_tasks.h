#pragma once

#include "modules/exam_sim/services/exam_sim_blocks.h"
#include "modules/instructor/models/instructor_models.h"

#include <QSet>
#include <QString>

#include <optional>
#include <stdexcept>

class SeededRandom;

// The two written AP2 tracks a simulation can be built for. Stored by name.
enum class Ap2SimTrack { fisi, ae };
QString ap2SimTrackName(Ap2SimTrack track);

namespace ExamSim {

// What one exam's task building draws from and keeps out: the generator's random source and
// the questions and catalogue tasks used so far.
struct TaskBuild {
    Exam exam = Exam::ap1;
    std::optional<Ap2SimTrack> track;  // AP2 only
    SeededRandom *random = nullptr;
    QString firm; // of the situation, so that every action step names the same one
    QSet<QString> usedQuestionIds;
    QSet<QString> usedProgrammingIds;
    QSet<QString> usedDeskCheckIds;
    QSet<QString> usedSqlIds;
};

// Every planned part as one exam task, in step and part order, each carrying the action-step
// fields the exam runner labels its pages with.
QList<InstructorTaskRef> buildTasks(TaskBuild &build, const QList<HsBlueprint> &steps);

// "2. HS – c) Backup (6 Pkt)"
QString partTitle(int step, int part, const QString &label, int points);

// Position of the first correct answer in the content's "antworten", as text; "0" without one.
QString quizExpectedIndex(const veltaro::cloud::Map &content);

// The solo exam record of a simulation: 90 minutes, open, no join code.
InstructorTest simulationRecord(const QString &testId, const QString &instructorName, const QString &title,
                                const QList<InstructorTaskRef> &tasks, const QString &situation);

} // namespace ExamSim

namespace ExamSim {

// A simulation that cannot be started as generated; the message names what came out.
class StartError : public std::runtime_error {
public:
    explicit StartError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The distinct whole step numbers ("hsNumber") of the tasks, in order of first appearance.
QList<int> stepNumbersOf(const QList<InstructorTaskRef> &tasks);
// "{1, 2, 4}"
QString stepSetText(const QList<int> &numbers);

// The reason a generated exam may not start, or none. AP1 needs four steps and at least 12
// tasks; AP2 four steps.
std::optional<QString> startProblem(Exam exam, const QList<InstructorTaskRef> &tasks);

// Runs the generator until its exam may start, at most `attempts` times: a plan that comes out
// too thin is drawn again rather than failing the start. Throws StartError with the last
// problem when every attempt fails.
template <class Blueprint, class Generate>
Blueprint generateStartable(Exam exam, Generate generate, int attempts = 5)
{
    std::optional<QString> problem;
    for (int i = 0; i < attempts; ++i) {
        Blueprint blueprint = generate();
        problem = startProblem(exam, blueprint.test.tasks);
        if (!problem)
            return blueprint;
    }
    throw StartError(*problem);
}

} // namespace ExamSim
