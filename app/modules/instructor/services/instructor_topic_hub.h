#pragma once

#include "modules/instructor/services/instructor_generated.h"

#include <QList>

// The generated-kind catalogue in the picker's order (one entry per kind; the picker groups
// the entries by their group text and keeps this order inside each group).
const QList<InstructorGeneratedMeta> &instructorGeneratedCatalog();
// The catalogue entry of a kind.
const InstructorGeneratedMeta &instructorGeneratedMeta(InstructorGeneratedKind kind);
