#pragma once

#include "l10n/localized_text.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

class QPainter;

// What an export did, for the calling screen to show (while it is still on display).
struct DiagramPdfOutcome {
    enum class Status { opened, notOpened, failed };
    Status status = Status::failed;
    QString path;  // the written file; empty when nothing was written
    LocalizedText message;
};

// Turns a diagram into a one-page A4 landscape PDF with the standard frame (title, subtitle,
// divider), writes it into the downloads folder under a name no earlier export holds and opens
// it in the system's PDF viewer. No state.
class DiagramPdfExporter {
public:
    DiagramPdfExporter() = delete;

    // Draws the diagram into `area` (points, below the divider; the diagram must fit in it).
    using ContentPainter = std::function<void(QPainter &painter, const QRectF &area)>;
    // Builds a finished PDF document; throws on failure.
    using DocumentBuilder = std::function<QCoro::Task<QByteArray>()>;

    // A4 landscape (841.89 x 595.28 pt), 28 pt margins: the title (18 pt bold, accent colour),
    // "Exportiert mit Veltaro · Diagramme" (9 pt grey), a thin divider, then the content.
    // Throws std::runtime_error when the document cannot be encoded.
    static QByteArray buildLandscapeDiagram(const ContentPainter &content, const QString &title);

    // The frame around the content, exported as `fileName`.
    static QCoro::Task<DiagramPdfOutcome> exportLandscapeDiagram(ContentPainter content, QString fileName,
                                                                  QString title);
    // Builds, writes and opens; a failure anywhere is reported in the outcome, never thrown.
    static QCoro::Task<DiagramPdfOutcome> exportDocument(DocumentBuilder builder, QString fileName);
    // On the desktop the same as exportDocument.
    static QCoro::Task<DiagramPdfOutcome> shareDocument(DocumentBuilder builder, QString fileName);
    // As exportDocument, into `folder` under exactly the cleaned name, replacing an earlier file
    // of that name (reports that are exported again for the same exam).
    static QCoro::Task<DiagramPdfOutcome> exportDocumentReplacing(DocumentBuilder builder, QString folder,
                                                                  QString fileName);

    // The file name with ".pdf" appended unless it ends so already (case ignored). Separators
    // are replaced, so the file stays in the export folder; an earlier export of the name is
    // kept and the new one numbered ("klassendiagramm (2).pdf").
    static QString pdfFileName(const QString &fileName);
    // The folder exports go to: the downloads folder, created on the first export.
    static QString exportFolder();

    // Tests replace the viewer (and see the path it was asked to open); an empty function
    // restores the desktop's own.
    static void setViewerForTests(std::function<bool(const QString &path)> viewer);

private:
    static QCoro::Task<DiagramPdfOutcome> writeAndOpen(DocumentBuilder builder, QString folder, QString fileName,
                                                       bool replace);
};
