#pragma once

#include "models/question.h"
#include "modules/instructor/models/instructor_models.h"

#include <QList>
#include <QString>

#include <stdexcept>

struct ProgrammingTask;
struct DeskCheckTask;
struct SqlTask;
struct LinuxTask;
struct CmdTask;
struct GitTask;

// A group of catalogue tasks the task picker offers under one heading.
struct InstructorPickerGroup {
    QString title;
    QList<InstructorTaskRef> tasks;
};

// A top-level card of the task picker: its groups in order.
struct InstructorPickerSection {
    QString title;
    QList<InstructorPickerGroup> groups;
};

// An identifier that its catalogue does not hold.
class InstructorTaskNotFound : public std::runtime_error {
public:
    explicit InstructorTaskNotFound(const QString &id)
        : std::runtime_error(QString(QStringLiteral("no such element: ") + id).toStdString())
    {
    }
};

// Turns catalogue items and written questions into exam tasks. Each task freezes in its
// snapshot what the runner, the scorer and the review pages read, so a later change of the
// catalogue leaves published exams alone. Every task has weight normal and 0 points.
class InstructorTaskFactory {
public:
    InstructorTaskFactory() = delete;

    // The answers are shuffled afresh on every call (an unseeded source); the order then
    // stays with the task.
    static InstructorTaskRef fromQuiz(const Question &question);

    static InstructorTaskRef fromProgramming(const ProgrammingTask &task);
    static InstructorTaskRef fromDeskCheck(const DeskCheckTask &task);
    static InstructorTaskRef fromSql(const SqlTask &task);
    static InstructorTaskRef fromLinux(const LinuxTask &task);
    static InstructorTaskRef fromCmd(const CmdTask &task);
    static InstructorTaskRef fromGit(const GitTask &task);

    // By exact identifier; throws InstructorTaskNotFound for one the catalogue lacks.
    static InstructorTaskRef fromProgramming(const QString &id);
    static InstructorTaskRef fromDeskCheck(const QString &id);
    static InstructorTaskRef fromSql(const QString &id);
    static InstructorTaskRef fromLinux(const QString &id);
    static InstructorTaskRef fromCmd(const QString &id);
    static InstructorTaskRef fromGit(const QString &id);

    // A question the user wrote. `mode` is "text" or "mcq"; `answers` are maps {text, korrekt}.
    static InstructorTaskRef fromCustom(InstructorDifficulty difficulty, const QString &mode, const QString &question,
                                        const veltaro::cloud::Array &answers = {}, const QString &expected = {});

    // The programming section (groups "Programmieren", "Schreibtischtest"), then the course
    // section (groups "SQL", "Linux", "CMD", "Git"), every group in catalogue order.
    static QList<InstructorPickerSection> catalogSections(const QString &courseSectionTitle,
                                                          const QString &programmingSectionTitle);
};
