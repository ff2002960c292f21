/*
 * Awaits the exporter, then toasts the outcome's message and hands the same outcome back to the
 * caller.
 */
#include "modules/diagramme/widgets/diagram_pdf_export_ui.h"

#include "widgets/account_dialogs.h"
#include "widgets/screen_support.h"

QCoro::Task<DiagramPdfOutcome> exportDiagramPdfFromScreen(QPointer<QQuickItem> screen,
                                                          DiagramPdfExporter::ContentPainter content,
                                                          QString fileName, QString title)
{
    DiagramPdfOutcome outcome =
        co_await DiagramPdfExporter::exportLandscapeDiagram(std::move(content), std::move(fileName), std::move(title));
    // The page may have gone during the await, so it is checked only now.
    if (isShown(screen))
        ScreenSupport::toast(outcome.message);
    co_return outcome;
}
