#pragma once

#include "modules/diagramme/models/er_models.h"

#include <QPointF>

// "Anordnen" for an ER board with relationships. Entities stand in columns by their distance
// from the first entity of their group, so that every relationship joins two neighbouring
// columns or two entities of one column; each column is ordered and placed level with what its
// entities join. Each diamond stands in the middle of the gap right of its first column, the
// diamonds of a gap one above the other, and its lines leave their entities through the sides
// facing the gap. A gap is widened until no line of it runs through another of its diamonds
// (and, up to twice its width, until its lines pass the ovals of wide fans); straight lines
// then never cross an entity or another gap's diamond. Entities of groups come first, one
// group below the other; entities without a relationship follow in rows of three.
// Every entity's attributes must be laid out already (their ovals set the steps).
void arrangeErColumns(ErDiagramDocument &document, QPointF origin, double columnGap, double rowGap);
