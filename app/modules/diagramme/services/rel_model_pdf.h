#pragma once

#include "modules/diagramme/models/rel_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QString>

// The relational editor's PDF page: the tables as cards (name, then one row per column with
// its key mark and type) flowing left to right, and below them one line per foreign key.
// `language` picks the headings ("de" unless "en" or "es").
DiagramPdfExporter::ContentPainter buildRelModelListingPdf(RelModelDocument document, QString language);

// "Bestellung.kunde_id → Kunde.id", with "?" for a missing table or an empty column.
QString relModelListingLine(const RelModelDocument &document, const RelForeignKey &fk);
