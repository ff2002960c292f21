#pragma once

#include "modules/diagramme/models/struktogramm_models.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"

// The structogram editor's PDF page: the heading "Struktogramm (Nassi-Shneiderman)" and the
// blocks as nested cells in one bordered box, the branch words in the given language.
DiagramPdfExporter::ContentPainter struktogrammPdf(StruktogrammDocument document, QString language);
