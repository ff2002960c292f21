#pragma once

#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>

// A diagram editor's PDF action: exports through DiagramPdfExporter and shows the outcome as a
// snack bar on the editor's page, unless the page has been closed in the meantime.
QCoro::Task<DiagramPdfOutcome> exportDiagramPdfFromScreen(QPointer<QQuickItem> screen,
                                                          DiagramPdfExporter::ContentPainter content,
                                                          QString fileName, QString title);
