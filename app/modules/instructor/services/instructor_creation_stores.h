#pragma once

#include "modules/instructor/models/instructor_models.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A class as the exam creation page lists it.
struct InstructorClassChoice {
    QString id;
    QString name;
    QStringList memberUids;
};

// What the exam creation page needs of an exam template.
struct InstructorTemplateDraft {
    QString id;
    QString name;
    int timeLimitSec = 2700;
    bool singleTask = false;
    QList<InstructorTaskRef> tasks;
};

// The stores the exam creation page writes through that live in other modules (classes,
// templates, knowledge checks). Each module installs its operations at start-up; a missing one
// fails as "unavailable", so the page reports it like any other store failure.
namespace InstructorCreationStores {

struct Operations {
    std::function<QCoro::Task<QList<InstructorClassChoice>>()> listMyClasses;
    std::function<QCoro::Task<std::optional<InstructorTemplateDraft>>(QString id)> loadTemplate;
    std::function<QCoro::Task<void>(QString name, bool singleTask, QList<InstructorTaskRef> tasks, int timeLimitSec)>
        createTemplate;
    std::function<QCoro::Task<void>(QString id, QString name, QList<InstructorTaskRef> tasks, int timeLimitSec)>
        updateTemplate;
    std::function<QCoro::Task<InstructorTest>(QList<InstructorTaskRef> tasks, int timeLimitSec, QString title)>
        createKnowledgeCheck;
};

// Sets the operations that are given; the others stay as they were.
void install(const Operations &operations);
// Back to none installed (tests).
void reset();

QCoro::Task<QList<InstructorClassChoice>> listMyClasses();
QCoro::Task<std::optional<InstructorTemplateDraft>> loadTemplate(QString id);
QCoro::Task<void> createTemplate(QString name, bool singleTask, QList<InstructorTaskRef> tasks, int timeLimitSec);
QCoro::Task<void> updateTemplate(QString id, QString name, QList<InstructorTaskRef> tasks, int timeLimitSec);
QCoro::Task<InstructorTest> createKnowledgeCheck(QList<InstructorTaskRef> tasks, int timeLimitSec, QString title);

} // namespace InstructorCreationStores
