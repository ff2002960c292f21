#pragma once

// Authoring helpers of the programming catalogue: a task is written once with the bodies of its
// starter and its model solution per language, and the frames (class, script) are put around
// them here, so every program of the catalogue has the same layout.

#include "models/programming_task.h"

#include <QPair>

using namespace Qt::StringLiterals;

namespace CatalogBuilder {

// One answer language of a task. Bodies and helpers use four blanks per level, relative to the
// method body (helpers: relative to the class body, or the top level in PHP).
struct LanguageCode {
    QString signature;  // "public static bool IstGerade(int zahl)" / "function istGerade(int $zahl): bool"
    QString functionName;
    QString starterBody;
    QString solutionBody;
    QString helpers = {};          // given members placed before the method
    QString head = {};             // extra using/import lines
    QString solutionHelpers = {};  // members the learner adds beside the method (model solution only)
};

struct TaskDef {
    QString id;
    QString title;
    QString description;
    std::optional<QString> methodsIntro;
    QList<ProgrammingApiMethod> methods;
    QString exampleOutput;
    ProgrammingTrack track;
    ProgrammingDifficulty difficulty;
    QList<UnitTestCase> tests;
    LanguageCode csharp;
    LanguageCode php;
    LanguageCode java;
    // Block id and line, in the solution order.
    QList<QPair<QString, QString>> pseudocode;
};

inline const QString ownMethodIntro = u"Du implementierst selbst die folgende Methode. Es gibt keine weiteren Hilfsmethoden."_s;
inline const QString helperMethodIntro =
    u"Du implementierst selbst die erste Methode. Die weiteren Methoden sind bereits vorhanden und werden von dir aufgerufen."_s;
inline const QString fixMethodIntro = u"Du korrigierst die vorhandene Methode. Es gibt keine weiteren Hilfsmethoden."_s;

// "Eingabe: …" / "Ausgabe: …" pairs separated by empty lines.
QString examples(const QList<QPair<QString, QString>> &pairs);
// The starter body of a task written from scratch: the placeholder line and a neutral return
// (none for an empty line).
QString todo(const QString &returnLine = {});

// Unit-test values.
inline QVariantList list(std::initializer_list<QVariant> values) { return QVariantList(values); }
QVariantList ints(std::initializer_list<qint64> values);
QVariantList texts(const QStringList &values);
// A test on a built-in scenario of the checker: its key as input, the protocol text expected.
inline UnitTestCase scenario(const QString &label, const QString &key, const QString &expected)
{
    return {label, key, expected};
}

QString csharpProgram(const LanguageCode &code, const QString &body, const QString &extraMembers = {});
QString phpProgram(const LanguageCode &code, const QString &body, const QString &extraMembers = {});
QString javaProgram(const LanguageCode &code, const QString &body, const QString &extraMembers = {});

ProgrammingTask build(const TaskDef &def);
// Model programs by language (C#, PHP, Java).
QHash<CodeLanguage, QString> solutions(const TaskDef &def);

} // namespace CatalogBuilder
