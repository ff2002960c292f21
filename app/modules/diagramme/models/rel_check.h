#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/rel_models.h"

#include <QString>
#include <QStringList>

// Compares a learner's relational model with the solution in three parts: tables, columns with
// their PK/FK marks, and foreign-key connections. Names go through diagramLabelKey; column types
// and positions are never compared. A foreign key matches only in its own direction. Columns the
// task does not name (RelColumn.nameStated) count by their marks, and a key line to or from one
// matches any line between the same two tables. Nothing
// here throws or changes a document.
class RelModelExerciseChecker {
public:
    static DiagramExerciseCheckResult check(const RelModelDocument &expected, const RelModelDocument &given);
    // The exam answer of a relational task: the three parts, "relModel" and the given document.
    static QString instructorPayload(const RelModelDocument &expected, const RelModelDocument &given);
    static DiagramDiffHighlight diffHighlight(const RelModelDocument &expected, const RelModelDocument &given);
    // The columns of the expected tables that the given table of the same name lacks or marks
    // otherwise (PK/FK), as "<expected table id>#<column index>"; tables missing as a whole are
    // diffHighlight's.
    static QSet<QString> columnsToMark(const RelModelDocument &expected, const RelModelDocument &given);

    struct ForeignKeyMatch {
        QStringList all;     // displays of every expected foreign key, sorted
        QStringList extra;   // unmatched given foreign keys, in document order
        QStringList missing; // unmatched expected foreign keys, in document order
    };
    static ForeignKeyMatch matchForeignKeys(const RelModelDocument &expected, const RelModelDocument &given);

    // "bestellung.kunde_id->kunde.id", or "bestellung->kunde" without both column names.
    static QString foreignKeyStructureKey(const RelForeignKey &fk, const RelModelDocument &document);
    // "Bestellung.kunde_id → Kunde.id".
    static QString foreignKeyDisplay(const RelForeignKey &fk, const RelModelDocument &document);
    // "Tabellen: Kunde[id(PK), name]; ... FK: Bestellung.kunde_id → Kunde.id."
    static QString structureSentence(const RelModelDocument &document);
};
