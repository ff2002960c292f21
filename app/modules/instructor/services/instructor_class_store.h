#pragma once

#include "engine/services/cloud_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// An instructor's named group of students, each with an optional label.
struct InstructorClass {
    QString id;
    QString name;
    QStringList memberUids;
    QHash<QString, QString> memberLabels;

    // Throws InstructorReadError when "memberUids" is not a list.
    static InstructorClass fromDoc(const veltaro::cloud::DocSnapshot &doc);
};

// The caller's classes in the cloud. Member changes read and write in one transaction, so two
// devices changing one class at once do not drop each other's change.
class InstructorClassStore {
public:
    static QCoro::Task<InstructorClass> create(QString name);
    static QCoro::Task<QList<InstructorClass>> listMine();
    // Live; signed out, one empty list (through the event loop) and no subscription.
    static std::unique_ptr<veltaro::cloud::Subscription> watchMine(std::function<void(const QList<InstructorClass> &)> listener);
    static QCoro::Task<void> addMember(QString classId, QString label, QString uid);
    static QCoro::Task<void> removeMember(QString classId, QString uid);
    static QCoro::Task<void> setMemberLabel(QString classId, QString label, QString uid);
    static QCoro::Task<void> setMembers(QString classId, QHash<QString, QString> memberLabels, QStringList memberUids);
    // Also renames the class on the caller's exams of that class.
    static QCoro::Task<void> rename(QString classId, QString name);
    static QCoro::Task<void> remove(QString classId);

    static QList<InstructorClass> sortedByName(QList<InstructorClass> classes);
};
