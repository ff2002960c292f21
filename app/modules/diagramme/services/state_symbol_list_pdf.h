#pragma once

#include "modules/diagramme/models/state_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

// The state editor's PDF export: its states with their kinds ("Symbole"), then its transitions
// with their labels ("Transitionen"), in the given language ("de", "en", "es").
DiagramPdfExporter::ContentPainter stateDiagramSymbolListPdf(StateDocument document, QString language);
