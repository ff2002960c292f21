#pragma once

#include "modules/diagramme/models/class_models.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

// The scenarios of the class-diagram exercises: a German task text that spells out the whole
// solution, and the solution itself. They are shipped as the asset "class_scenarios.json" in
// two ordered lists, the domain scenarios and the design-pattern scenarios. Exam tasks name a
// scenario by its title, so titles are the keys and must never change.

struct ClassScenario {
    QString prompt;
    ClassDiagramDocument document;  // its title is the scenario title

    QString title() const { return document.title; }
};

// The catalogue file is missing or not in the expected form; the message says where.
class ClassScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClassScenarioCatalogue {
    QList<ClassScenario> domain;
    QList<ClassScenario> patterns;
};

namespace ClassScenarios {

// Reads a catalogue file. All of it or nothing: throws ClassScenarioError on the first entry
// that is not well formed, and on a title that occurs twice in one list.
ClassScenarioCatalogue parse(const QByteArray &json);

// The shipped catalogue, read from the asset folder on first use and kept from then on. A
// failed read throws ClassScenarioError and is tried again on the next call.
const ClassScenarioCatalogue &catalogue();
const QList<ClassScenario> &domain();
const QList<ClassScenario> &patterns();

// Forgets the loaded catalogue, so that a test can point the asset folder elsewhere.
void resetForTests();

} // namespace ClassScenarios
