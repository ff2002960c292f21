#pragma once

#include "modules/diagramme/models/class_models.h"

#include <QString>

enum class ClassCodeLanguage { csharp, java, python, ruby, php };

// Code skeletons of a class diagram: class and interface headers with their supertypes, fields
// for attributes and navigable associations, empty method bodies. A pure function of the
// document and the language; the text is offered for copying, never written to a file.
class ClassCodeGenerator {
public:
    static QString generate(const ClassDiagramDocument &document, ClassCodeLanguage language);

    // Exposed for tests: whether a multiplicity stands for many targets ("*", "0..*", "1..n",
    // "2", "1..5"; not "1", "0..1", "many").
    static bool isMany(const QString &multiplicity);
};
