#pragma once

#include "modules/diagramme/models/pap_models.h"
#include "modules/diagramme/services/diagram_listing_pdf.h"

// The flowchart editor's PDF page: a heading and a legend, then its symbols with their kinds
// and its flows with their labels, in the given language ("de", "en", "es").
QList<DiagramPdfTextLine> papPdfListing(const PapDocument &document, const QString &language);
DiagramPdfExporter::ContentPainter papDiagramPdf(const PapDocument &document, const QString &language);
