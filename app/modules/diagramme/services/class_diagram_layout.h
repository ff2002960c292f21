#pragma once

#include "modules/diagramme/models/class_models.h"
#include "modules/diagramme/services/diagram_auto_layout.h"

// Arranges a whole class diagram: inheritance trees top-down with each supertype centred over
// its subtypes, aggregation and composition parts beside their whole, the classes other
// relations join as trees below them (144 between levels, room for multiplicities), the rest in
// rows below; overlaps are pushed apart and the result is moved to the margin (72, 48). Looks only at
// sizes and relations, never at present positions, and places every class. Inheritance cycles
// are cut where the walk would enter a class already on its own path.
DiagramPositions layoutClassDiagram(const ClassDiagramDocument &document);
