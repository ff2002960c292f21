#pragma once

#include "modules/diagramme/models/class_models.h"

#include <QList>
#include <QString>
#include <QStringList>

// The names the class editor offers inside an exercise, taken from the solution. Without a
// solution (free editing) every list is empty. Names are matched by classNormLabel.
namespace ClassSuggestions {

// Trimmed, lower-cased, all white space removed; umlauts, ß and a trailing "()" stay.
QString normLabel(const QString &text);

// The names of all solution classes.
QStringList classNames(const ClassDiagramDocument *solution);
// The solution's classes (or interfaces) that the document has no class of the same name for.
QStringList missingClassNames(const ClassDiagramDocument *solution, const ClassDiagramDocument &document,
                              bool isInterface);
// The member names of the solution class with that name, or of all solution classes when no
// class has it.
QStringList memberNames(const ClassDiagramDocument *solution, const QString &className);

// The first solution class with the same name, or null.
const UmlClass *matchingClass(const ClassDiagramDocument *solution, const QString &name);

// Takes a suggested member into the dialog's working members: a copy of the first solution
// member of that name (else a public String attribute named label) replaces the first working
// member of the same name, or is inserted by kind.
void takeOverMember(const ClassDiagramDocument *solution, QList<ClassMember> &working, const QString &label);

// The parameter dialog's result: the rows whose trimmed name or trimmed type is not empty.
QList<MethodParameter> keptParameters(const QList<MethodParameter> &rows);

} // namespace ClassSuggestions
