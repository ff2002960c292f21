#pragma once

#include "engine/services/cloud_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// An instructor's named group of students, each with an optional label (the name the
// instructor knows the student by).
struct InstructorClass {
    QString id;
    QString name;
    QStringList memberUids;
    QHash<QString, QString> memberLabels;

    // A missing name reads as "Klasse"; blank labels and empty uids are left out. Throws
    // InstructorReadError when "memberUids" is not a list.
    static InstructorClass fromDoc(const veltaro::cloud::DocSnapshot &doc);
};

// The caller's classes in the cloud. Its refusals are CloudErrors with the texts "not signed in",
// "empty name" and "class missing". Member changes read and write in one transaction, so two
// devices changing one class at once do not drop each other's change.
class InstructorClassStore {
public:
    static QCoro::Task<InstructorClass> create(QString name);
    // Sorted by the lower-cased name; empty when signed out.
    static QCoro::Task<QList<InstructorClass>> listMine();
    // The same list, live. Signed out, one empty list (through the event loop); a failing query
    // or an unreadable class gives an empty list as well. Destroying the handle stops it.
    static std::unique_ptr<veltaro::cloud::Subscription> watchMine(std::function<void(const QList<InstructorClass> &)> listener);
    // An existing member keeps his label; use setMemberLabel to change it.
    static QCoro::Task<void> addMember(QString classId, QString label, QString uid);
    // A class that no longer exists is left alone.
    static QCoro::Task<void> removeMember(QString classId, QString uid);
    // A blank label removes the label and keeps the member; a label for a non-member adds him.
    static QCoro::Task<void> setMemberLabel(QString classId, QString label, QString uid);
    // Each non-empty uid once, in order of first occurrence; trimmed labels of members only.
    static QCoro::Task<void> setMembers(QString classId, QHash<QString, QString> memberLabels, QStringList memberUids);
    // Also renames the class on the caller's exams of that class (failures there are ignored).
    static QCoro::Task<void> rename(QString classId, QString name);
    // The class only: its exams keep their class id and name.
    static QCoro::Task<void> remove(QString classId);

    static QList<InstructorClass> sortedByName(QList<InstructorClass> classes);
};
