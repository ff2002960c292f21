/*
 * Draws a framed landscape PDF in memory, writes finished bytes to disk and hands the path to a
 * viewer. The framed export wraps its content painter in a builder and joins the other exports in
 * writeAndOpen, which builds first, writes second and opens last, so no file is touched when
 * building fails. Standard exceptions from building or writing become a failed outcome, while a
 * viewer that refuses the file only changes the status. The viewer override and the font family
 * are process-wide; everything else travels through parameters.
 */
#include "modules/diagramme/services/diagram_pdf_exporter.h"

#include "utils/app_folders.h"
#include "utils/atomic_file.h"

#include <QBuffer>
#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// In points, taken off all four sides: a page 595 points high keeps 595 - 2 * 28 = 539 for
// drawing.
constexpr qreal kMargin = 28;
constexpr int kResolution = 72;  // one painter unit is one point

// The one slot shared by setViewerForTests and openInViewer. As a static inside a function it is
// constructed on first use, whatever the start-up order of other globals.
std::function<bool(const QString &)> &viewerOverride()
{
    static std::function<bool(const QString &)> viewer;
    return viewer;
}

// Noto Sans from the system's font files, loaded once; the family name is the fallback when
// the files are missing.
QString fontFamily()
{
    static const QString family = [] {
        QString found;
        const QString dir = QStringLiteral("/usr/share/fonts/truetype/noto/");
        // Both files are registered even after the first has given the family name, so that the
        // bold title finds a real bold face. A file that cannot be loaded yields id -1 and is
        // skipped.
        for (const char *file : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(dir + QLatin1String(file));
            const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (found.isEmpty() && !families.isEmpty())
                found = families.first();
        }
        return found.isEmpty() ? QStringLiteral("Noto Sans") : found;
    }();
    return family;
}

QFont pdfFont(qreal points, bool bold)
{
    QFont font(fontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Returns whether the viewer accepted the path; with an override set, its return value decides
// between opened and notOpened in the outcome.
bool openInViewer(const QString &path)
{
    if (viewerOverride())
        return viewerOverride()(path);
    // The desktop's file association, never a shell command line.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Only the prefix is translated; the error text goes into all three languages as it is. The path
// stays empty, which tells the caller that there is no file to point to.
DiagramPdfOutcome failedOutcome(const QString &error)
{
    DiagramPdfOutcome outcome;
    outcome.status = DiagramPdfOutcome::Status::failed;
    outcome.message = {QStringLiteral("PDF-Export fehlgeschlagen: ") + error,
                       QStringLiteral("PDF export failed: ") + error,
                       QStringLiteral("Error al exportar PDF: ") + error};
    return outcome;
}

} // namespace

QByteArray DiagramPdfExporter::buildLandscapeDiagram(const ContentPainter &content, const QString &title)
{
    QByteArray bytes;
    // The buffer writes into `bytes` and is declared outside the inner block, so it outlives the
    // writer that uses it.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw std::runtime_error("PDF buffer cannot be opened");
    {
        // Writer and painter live in a block of their own, so both are gone before the bytes are
        // checked and returned. The painter is declared after the writer and therefore destroyed
        // first, also when something throws.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Veltaro"));
        writer.setResolution(kResolution);
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                 QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
        // The layout has to be in place before the painter begins, because beginning opens the
        // first page with the layout set at that moment.
        if (!writer.setPageLayout(layout))
            throw std::runtime_error("PDF page layout rejected");

        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("PDF document cannot be started");
        // The painter's origin is the top-left corner inside the margins.
        const QRectF paint = layout.paintRect(QPageLayout::Point);
        // The layout's rectangle is in points and can be used as painter units only because the
        // resolution is 72; another resolution would need a conversion here.
        const qreal width = paint.width();
        qreal y = 0;

        const QFont titleFont = pdfFont(18, true);
        painter.setFont(titleFont);
        painter.setPen(QColor(0x00, 0x91, 0xFC));
        // Measured against the writer, not the screen: 18 points are 18 units at 72 dpi but 24 at
        // 96 dpi, and screen metrics would push everything below the title down.
        const QFontMetricsF titleMetrics(titleFont, &writer);
        // An empty title still takes its line.
        const qreal titleHeight = title.isEmpty()
            ? titleMetrics.height()
            : std::max(titleMetrics.height(),
                       titleMetrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, title).height());
        // Uses the same width and word wrap as the measurement above; if they differed, the title
        // could break into more lines than were reserved and run into the subtitle.
        painter.drawText(QRectF(0, y, width, titleHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
        y += titleHeight + 4;

        const QFont subtitleFont = pdfFont(9, false);
        painter.setFont(subtitleFont);
        painter.setPen(QColor(0x75, 0x75, 0x75));
        const qreal subtitleHeight = QFontMetricsF(subtitleFont, &writer).height();
        painter.drawText(QRectF(0, y, width, subtitleHeight), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Exportiert mit Veltaro · Diagramme"));
        y += subtitleHeight + 12;

        painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 0.75));
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        y += 12;

        // Calling an empty std::function would throw, so without a painter the document is just
        // the frame.
        if (content) {
            painter.save();
            try {
                // The area starts below the divider. A title long enough to use up the page would
                // make the remaining height negative, so it stops at 0: with 539 points and y at
                // 600 the content gets 0, not -61.
                content(painter, QRectF(0, y, width, std::max<qreal>(0, paint.height() - y)));
            } catch (...) {
                // The saved state is restored and the painter ended before the exception travels
                // on, so the writer is not destroyed under an active painter. The bare throw keeps
                // the original exception type and text for writeAndOpen.
                painter.restore();
                painter.end();
                throw;
            }
            painter.restore();
        }
        if (!painter.end())
            throw std::runtime_error("PDF document cannot be finished");
    }
    if (bytes.isEmpty())
        throw std::runtime_error("PDF document is empty");
    return bytes;
}

QCoro::Task<DiagramPdfOutcome> DiagramPdfExporter::exportLandscapeDiagram(ContentPainter content, QString fileName,
                                                                          QString title)
{
    // Built when the export asks for it, so a failure while drawing is reported like any other.
    DocumentBuilder builder = [content = std::move(content), title]() -> QCoro::Task<QByteArray> {
        co_return buildLandscapeDiagram(content, title);
    };
    DiagramPdfOutcome outcome = co_await exportDocument(std::move(builder), std::move(fileName));
    co_return outcome;
}

// The parameters are taken by value because a coroutine may suspend: they then live in its frame,
// where references could outlast the caller's objects.
QCoro::Task<DiagramPdfOutcome> DiagramPdfExporter::exportDocument(DocumentBuilder builder, QString fileName)
{
    DiagramPdfOutcome outcome = co_await writeAndOpen(std::move(builder), exportFolder(), std::move(fileName), false);
    co_return outcome;
}

QCoro::Task<DiagramPdfOutcome> DiagramPdfExporter::exportDocumentReplacing(DocumentBuilder builder, QString folder,
                                                                           QString fileName)
{
    DiagramPdfOutcome outcome = co_await writeAndOpen(std::move(builder), std::move(folder), std::move(fileName), true);
    co_return outcome;
}

QCoro::Task<DiagramPdfOutcome> DiagramPdfExporter::writeAndOpen(DocumentBuilder builder, QString folder,
                                                                QString fileName, bool replace)
{
    QString path;
    try {
        if (!builder)
            throw std::runtime_error("no document");
        // An empty path given to QDir means the current directory, so without this check the PDF
        // would land wherever the program was started.
        if (folder.isEmpty())
            throw std::runtime_error("no folder to write to");
        // The builder stays in this coroutine's frame until the task has finished. A lambda
        // coroutine reads its captures through the closure object, so the closure must not be
        // destroyed while the task is still running.
        QCoro::Task<QByteArray> build = builder();
        const QByteArray bytes = co_await std::move(build);
        QString error;
        if (replace) {
            path = QDir(folder).filePath(pdfFileName(fileName));
            // Clearing the path brings this branch to the same failure sign as the other one, an
            // empty path with the reason in `error`, so one check below serves both.
            if (!writeFileAtomically(path, bytes, &error))
                path.clear();
        } else {
            path = writeNewFileAtomically(folder, pdfFileName(fileName), bytes, &error);
        }
        if (path.isEmpty())
            throw std::runtime_error(error.toStdString());
    } catch (const std::exception &e) {
        co_return failedOutcome(QString::fromStdString(e.what()));
    }

    // From here on the file exists, so a viewer that does not open it leads to notOpened with the
    // path, never to failed.
    DiagramPdfOutcome outcome;
    outcome.path = path;
    if (openInViewer(path)) {
        outcome.status = DiagramPdfOutcome::Status::opened;
        const QString saved = QStringLiteral("PDF gespeichert: ") + path;
        outcome.message = {saved, saved, saved};
    } else {
        outcome.status = DiagramPdfOutcome::Status::notOpened;
        outcome.message = {QStringLiteral("PDF gespeichert, konnte aber nicht geöffnet werden: ") + path,
                           QStringLiteral("PDF saved, but it could not be opened: ") + path,
                           QStringLiteral("PDF guardado, pero no se pudo abrir: ") + path};
    }
    co_return outcome;
}

QCoro::Task<DiagramPdfOutcome> DiagramPdfExporter::shareDocument(DocumentBuilder builder, QString fileName)
{
    DiagramPdfOutcome outcome = co_await exportDocument(std::move(builder), std::move(fileName));
    co_return outcome;
}

QString DiagramPdfExporter::pdfFileName(const QString &fileName)
{
    QString name = fileName;
    // "a/b" becomes "a_b.pdf", while "Plan.PDF" stays as it is: the lower-case copy serves only
    // the comparison. An empty name gives ".pdf".
    name.replace(u'/', u'_').replace(u'\\', u'_');
    if (!name.toLower().endsWith(QStringLiteral(".pdf")))
        name += QStringLiteral(".pdf");
    return name;
}

QString DiagramPdfExporter::exportFolder()
{
    // Where the user looks for what a program saved; a viewer that is not there must not cost
    // the only copy, so nothing here is removed at exit.
    return AppFolders::downloadsDir();
}

void DiagramPdfExporter::setViewerForTests(std::function<bool(const QString &)> viewer)
{
    // The function stays in place for the rest of the process until another call replaces it.
    viewerOverride() = std::move(viewer);
}
