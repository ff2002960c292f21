#pragma once

#include "modules/diagramme/models/er_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QString>

// The ER editor's PDF page: the Chen legend, one card per entity with its attributes, and one
// line per relationship with its cardinalities, as text rather than a drawing. `language` picks
// the headings ("de", "en", "es"; German otherwise).
DiagramPdfExporter::ContentPainter buildErDiagramListingPdf(ErDiagramDocument document, QString language);

// "Kunde (1) —◇ bestellt ◇— (n) Bestellung"; a missing entity shows "?".
QString erRelationListingLine(const ErRelation &relation, const ErDiagramDocument &document);
