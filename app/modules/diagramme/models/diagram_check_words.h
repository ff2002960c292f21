#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"

#include <QHash>
#include <QString>
#include <nlohmann/json_fwd.hpp>

// A diagram check in the diagram's own words: the comparison keys some checkers list
// ("Komposition:projekt->aufgabe:1/1..*", "extend:gutscheineinloesen->kursbuchen") read as the
// names the two documents write ("Komposition: Projekt → Aufgabe (1 / 1..*)",
// "«extend»: Gutschein einlösen → Kurs buchen"). The practice bar and the instructor's review
// surfaces both show a check through it; texts without keys stay as they are.
class DiagramCheckWords {
public:
    // The names of the solution and of the drawing (their JSON forms), which the keys stand for;
    // where both write a name of one key, the solution's form is taken.
    DiagramCheckWords(const nlohmann::ordered_json &expectedDoc, const nlohmann::ordered_json &givenDoc);

    // A part's text ("fehlt: a, b · extra: c" or a plain list) with every key in words.
    QString words(const QString &text) const;
    // The result with the given and the expected text of every part in words.
    DiagramExerciseCheckResult result(DiagramExerciseCheckResult result) const;

private:
    QString relationWords(const QString &kind, const QString &ends, const QString &multiplicities) const;
    QString nameOf(const QString &key) const;

    QHash<QString, QString> m_names; // comparison key -> name as written
};
