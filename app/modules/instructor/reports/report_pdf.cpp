/*
 * Lays out sections of blocks and paints them into a PDF held in memory. A block is first cut into
 * pieces of known height, each with a closure that paints it; a flowing section then places the
 * pieces page after page, while a fixed section stacks them on one page and shares the leftover
 * height among its fills. Measuring and painting use the same layout function on the same device,
 * which is what makes the reserved heights fit. The page layout has to be set before the painter
 * starts or a page is added. Failures while rendering leave as runtime_error.
 */
#include "modules/instructor/reports/report_pdf.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>
#include <stdexcept>
#include <vector>

namespace ReportPdf {

namespace {

constexpr int kResolution = 72;  // one painter unit is one point
// Applies on both sides, so the text of a cell is 6 points narrower than its column.
constexpr double kCellPadding = 3;

// A font that cannot be loaded raises no error: addApplicationFont returns -1 and the family name
// falls back to "Helvetica".
QString loadFamily(const char *file)
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/noto/") +
                                                     QLatin1String(file));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QStringLiteral("Helvetica") : families.first();
}

// A text laid out into lines at one width; kept alive while its lines are painted.
struct Laid {
    // A QTextLine is a handle into its layout, so the layout has to outlive every line taken from
    // it.
    std::unique_ptr<QTextLayout> layout;
    QColor color;
    double height = 0;
};

// Breaks the text at `width` and stacks the lines from y = 0, so a line's y() is its offset from
// the top of the text and `height` is the sum of the line heights.
Laid layOut(const QString &text, const QFont &font, double width, Qt::Alignment align, QPaintDevice *device)
{
    Laid laid;
    laid.layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option(align | Qt::AlignTop);
    // A word wider than the line is split inside, so it does not run past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Unhinted advances: glyphs sit where the PDF's widths say, so viewers find the words.
    option.setUseDesignMetrics(true);
    laid.layout->setTextOption(option);
    laid.layout->beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        // A column narrower than its padding asks for a negative width: 4 points less 6 is -2,
        // which is raised to 1 here.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    laid.layout->endLayout();
    laid.height = y;
    return laid;
}

// Puts the top of the line at `at`, whatever its place in the text. QTextLine::draw adds the
// line's own position, so its y is subtracted first: a line at y 28 painted at 0 is drawn from -28
// and lands at 0. Its x offset stays, because it carries the alignment.
void drawLine(QPainter &painter, const QTextLine &line, const QColor &color, QPointF at)
{
    painter.setPen(color);
    line.draw(&painter, QPointF(at.x(), at.y() - line.y()));
}

struct TableRow {
    QStringList cells;
    bool header = false;
};

struct TableGeometry {
    QList<double> x;      // left edge per column
    QList<double> width;  // per column
};

// Turns width shares into points. The longest row sets the number of columns, and a missing or
// non-positive share counts as 1. Shares 3, 1 and 2 on 600 points give widths 300, 100 and 200 at
// x 0, 300 and 400. Without columns both lists stay empty and nothing is divided.
TableGeometry tableGeometry(const Table &table, double width)
{
    qsizetype columns = table.header.size();
    for (const QStringList &row : table.rows)
        columns = std::max(columns, row.size());
    double total = 0;
    QList<double> shares;
    for (qsizetype c = 0; c < columns; ++c) {
        const double share = c < table.widths.size() && table.widths.at(c) > 0 ? table.widths.at(c) : 1.0;
        shares.append(share);
        total += share;
    }
    TableGeometry g;
    double x = 0;
    for (double share : shares) {
        g.x.append(x);
        g.width.append(width * share / total);
        x += width * share / total;
    }
    return g;
}

// The tallest cell sets the height. Font and text width must be the same as in paintRow, or the
// text would not fit the box reserved for it.
double rowHeight(const Table &table, const TableRow &row, const TableGeometry &g, const Fonts &fonts,
                 QPaintDevice *device)
{
    const QFont font = fonts.font(row.header ? table.headerSize : table.cellSize, row.header);
    // Starting from the height of one line keeps a row of empty cells from collapsing. The width
    // of 10 has no effect on a single space.
    double h = layOut(QStringLiteral(" "), font, 10, Qt::AlignLeft, device).height;
    for (qsizetype c = 0; c < row.cells.size() && c < g.width.size(); ++c)
        h = std::max(h, layOut(row.cells.at(c), font, g.width.at(c) - 2 * kCellPadding, Qt::AlignLeft, device).height);
    return h + 2 * kCellPadding;
}

// Paints the grey header background first, then borders and text over it. A row with fewer cells
// than columns still gets its empty boxes.
void paintRow(QPainter &painter, const Table &table, const TableRow &row, const TableGeometry &g, QPointF at,
              double height, const Fonts &fonts)
{
    const QFont font = fonts.font(row.header ? table.headerSize : table.cellSize, row.header);
    painter.save();
    // The guard is needed because last() must not be called on an empty list.
    if (row.header)
        painter.fillRect(QRectF(at.x(), at.y(), g.x.isEmpty() ? 0 : g.x.last() + g.width.last(), height),
                         QColor(0xEE, 0xEE, 0xEE));
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.5));
    for (qsizetype c = 0; c < g.x.size(); ++c) {
        const QRectF cell(at.x() + g.x.at(c), at.y(), g.width.at(c), height);
        painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
        if (c < row.cells.size()) {
            const Qt::Alignment align = c < table.aligns.size() ? table.aligns.at(c) : Qt::AlignLeft;
            // The text is laid out a second time, now with the column's alignment, which moves
            // lines sideways but does not change their height.
            Laid laid = layOut(row.cells.at(c), font, cell.width() - 2 * kCellPadding, align, painter.device());
            for (int i = 0; i < laid.layout->lineCount(); ++i) {
                const QTextLine line = laid.layout->lineAt(i);
                drawLine(painter, line, Qt::black,
                         QPointF(cell.left() + kCellPadding, cell.top() + kCellPadding + line.y()));
            }
        }
    }
    painter.restore();
}

// One piece of a flowing section that is never split: a line of text, a table row, a gap.
struct Piece {
    double height = 0;
    // Empty for a gap, which takes up height without painting.
    std::function<void(QPainter &, QPointF, double width)> paint;
    // Lets the page break tell spacing, which may be dropped, from content, which may not.
    bool isGap = false;
};

// The closures run after this function has returned, so they own or share all they paint and keep
// no reference to the block. A fill gives no pieces and therefore takes no room in a flowing
// section.
std::vector<Piece> piecesOf(const Block &b, double width, const Fonts &fonts, QPaintDevice *device)
{
    std::vector<Piece> out;
    switch (b.kind) {
    case Block::Kind::gap:
        out.push_back({b.amount, {}, true});
        break;
    case Block::Kind::rule:
        // The line runs through the middle of its 1 point of height, at 0.5.
        out.push_back({1, [](QPainter &p, QPointF at, double w) {
                           p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 0.75));
                           p.drawLine(QPointF(at.x(), at.y() + 0.5), QPointF(at.x() + w, at.y() + 0.5));
                       }});
        break;
    case Block::Kind::text: {
        // One layout is shared by the pieces of all its lines. It sits behind a shared_ptr because
        // std::function needs copyable captures, and Laid can only be moved.
        auto laid = std::make_shared<Laid>(layOut(b.text, fonts.font(b.style.size, b.style.bold), width, b.style.align,
                                                  device));
        for (int i = 0; i < laid->layout->lineCount(); ++i) {
            const QTextLine line = laid->layout->lineAt(i);
            const QColor color = b.style.color;
            // Each line is its own piece, which lets a paragraph continue on the next page.
            out.push_back({line.height(), [laid, i, color](QPainter &p, QPointF at, double) {
                               drawLine(p, laid->layout->lineAt(i), color, at);
                           }});
        }
        break;
    }
    case Block::Kind::table: {
        auto table = std::make_shared<Table>(b.table);
        auto g = std::make_shared<TableGeometry>(tableGeometry(b.table, width));
        QList<TableRow> rows;
        // The header is an ordinary first row: it prints once and is not repeated when the table
        // runs on to another page.
        if (!table->header.isEmpty())
            rows.append({table->header, true});
        for (const QStringList &r : table->rows)
            rows.append({r, false});
        for (const TableRow &row : rows) {
            const double h = rowHeight(*table, row, *g, fonts, device);
            // The measured height is handed to the painting step, so box and reserved space agree.
            out.push_back({h, [table, g, row, h, fonts](QPainter &p, QPointF at, double) {
                               paintRow(p, *table, row, *g, at, h, fonts);
                           }});
        }
        break;
    }
    case Block::Kind::drawing: {
        const Painter paint = b.paint;
        const double h = b.amount;
        // A drawing is a single piece and so is not split between pages. Its height is fixed here;
        // its width is known at painting time.
        out.push_back({h, [paint, h, fonts](QPainter &p, QPointF at, double w) {
                           if (paint)
                               paint(p, QRectF(at.x(), at.y(), w, h), fonts);
                       }});
        break;
    }
    case Block::Kind::fill:
        break;
    }
    return out;
}

// Saving and restoring around the call keeps a piece's pen and brush out of the next piece.
void paintPiece(QPainter &painter, const Piece &piece, QPointF at, double width)
{
    if (!piece.paint)
        return;
    painter.save();
    piece.paint(painter, at, width);
    painter.restore();
}

class Writer {
public:
    Writer(const Document &doc, QPdfWriter &pdf, QPainter &painter) : m_doc(doc), m_pdf(pdf), m_painter(painter) {}

    // Starts a page in the section's own format and fills it. `first` must be true for exactly the
    // first call, because that one starts the painter and later ones add a page to the running
    // document.
    void section(const Section &s, bool first)
    {
        // A4 is 595 by 842 points, so margins of 48 in portrait leave 499 by 746 to paint on.
        const QPageLayout layout(QPageSize(QPageSize::A4), s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(s.margin, s.margin, s.margin, s.margin), QPageLayout::Point);
        // Must come before begin or newPage: the layout takes effect on the page started next.
        if (!m_pdf.setPageLayout(layout))
            throw std::runtime_error("PDF page layout rejected");
        if (first) {
            if (!m_painter.begin(&m_pdf))
                throw std::runtime_error("PDF document cannot be started");
        } else if (!m_pdf.newPage()) {
            throw std::runtime_error("PDF page cannot be added");
        }
        // Only the size of the paint rectangle is used, because the painter's origin already lies
        // at the inner corner of the margins.
        m_area = QRectF(QPointF(0, 0), layout.paintRect(QPageLayout::Point).size());
        if (s.flowing)
            flow(s.blocks);
        else
            paintStack(m_painter, m_area, m_doc.fonts, s.blocks);
    }

private:
    // Places pieces downwards and opens a new page when the next one does not fit. With 700 points
    // of height and y at 695, a gap of 18 moves y to 700; a line of 14 would then reach 714, so it
    // starts the next page at 0.
    void flow(const QList<Block> &blocks)
    {
        double y = 0;
        for (const Block &b : blocks) {
            for (const Piece &piece : piecesOf(b, m_area.width(), m_doc.fonts, m_painter.device())) {
                // The test for y > 0 lets a piece taller than a page be painted at the top of one;
                // without it an empty page would be left before it.
                if (y > 0 && y + piece.height > m_area.height()) {
                    // A gap that does not fit ends the page; the next page starts only with
                    // something to show, so a trailing gap leaves no empty page behind.
                    if (piece.isGap) {
                        y = m_area.height();
                        continue;
                    }
                    if (!m_pdf.newPage())
                        throw std::runtime_error("PDF page cannot be added");
                    y = 0;
                }
                paintPiece(m_painter, piece, QPointF(0, y), m_area.width());
                y += piece.height;
            }
        }
    }

    const Document &m_doc;
    QPdfWriter &m_pdf;
    QPainter &m_painter;
    // Set by section for its page and read by flow, which therefore has to run after it.
    QRectF m_area;
};

} // namespace

QFont Fonts::font(double points, bool isBold) const
{
    QFont f(isBold ? bold : regular);
    f.setPointSizeF(points);
    f.setHintingPreference(QFont::PreferNoHinting);
    // Both font files may report the same family name, so the weight has to be set as well to
    // select the bold face.
    f.setBold(isBold);
    return f;
}

// The files are loaded on the first call and the names kept for the rest of the process. Qt's font
// database needs a running GUI application by then.
Fonts Fonts::notoSans()
{
    static const Fonts fonts{loadFamily("NotoSans-Regular.ttf"), loadFamily("NotoSans-Bold.ttf")};
    return fonts;
}

Block Block::textBlock(const QString &text, const TextStyle &style)
{
    Block b;
    b.kind = Kind::text;
    b.text = text;
    b.style = style;
    return b;
}

// `amount` depends on the kind: points of height for a gap or a drawing, a share of the free
// height for a fill.
Block Block::gap(double points)
{
    Block b;
    b.kind = Kind::gap;
    b.amount = points;
    return b;
}

Block Block::rule()
{
    Block b;
    b.kind = Kind::rule;
    return b;
}

Block Block::tableBlock(const Table &table)
{
    Block b;
    b.kind = Kind::table;
    b.table = table;
    return b;
}

Block Block::drawing(double height, Painter paint)
{
    Block b;
    b.kind = Kind::drawing;
    b.amount = height;
    b.paint = std::move(paint);
    return b;
}

// Works in two passes, because the height of a fill is known only once everything else has been
// measured. With 559 points of height and 259 used, fills of 1 and 2 get 100 and 200 points.
void paintStack(QPainter &painter, const QRectF &area, const Fonts &fonts, const QList<Block> &blocks)
{
    std::vector<std::vector<Piece>> laid;
    double used = 0, shares = 0;
    for (const Block &b : blocks) {
        // An entry is stored for every block, an empty one for a fill, so the index in the second
        // pass matches the block list.
        laid.push_back(piecesOf(b, area.width(), fonts, painter.device()));
        for (const Piece &p : laid.back())
            used += p.height;
        if (b.kind == Block::Kind::fill)
            shares += std::max(0.0, b.amount);
    }
    // Content taller than the area leaves no free height: fills shrink to zero and the rest runs
    // on past the lower edge.
    const double free = std::max(0.0, area.height() - used);
    double y = area.top();
    for (size_t i = 0; i < laid.size(); ++i) {
        const Block &b = blocks.at(qsizetype(i));
        if (b.kind == Block::Kind::fill) {
            const double h = shares > 0 ? free * std::max(0.0, b.amount) / shares : 0;
            // A fill may carry a painter, which receives exactly the rectangle worked out for it.
            if (b.paint) {
                painter.save();
                b.paint(painter, QRectF(area.left(), y, area.width(), h), fonts);
                painter.restore();
            }
            y += h;
            continue;
        }
        for (const Piece &piece : laid[i]) {
            paintPiece(painter, piece, QPointF(area.left(), y), area.width());
            y += piece.height;
        }
    }
}

// A negative share is treated as zero by paintStack.
Block Block::fill(double share, Painter paint)
{
    Block b;
    b.kind = Kind::fill;
    b.amount = share;
    b.paint = std::move(paint);
    return b;
}

// Writes the sections in order and returns the finished bytes, or throws; a partly written
// document is not returned.
QByteArray render(const Document &document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw std::runtime_error("PDF buffer cannot be opened");
    {
        // The inner scope closes the writer before the bytes are checked and returned. The painter
        // is declared after it and so is destroyed first, as a painter must not outlive its
        // device.
        QPdfWriter writer(&buffer);
        // Set before any layout, because text is measured on this device and the heights count as
        // points.
        writer.setResolution(kResolution);
        // No document information: the reports carry student names in their pages only.
        writer.setCreator(QString());
        writer.setTitle(QString());
        QPainter painter;
        Writer out(document, writer, painter);
        try {
            bool first = true;
            for (const Section &s : document.sections) {
                out.section(s, first);
                first = false;
            }
            // A document without sections still gets one blank page, since the painter is started
            // inside section.
            if (first)
                out.section(Section{}, true);
        } catch (...) {
            // The failure may have come before begin succeeded, and end on an inactive painter
            // would just print a warning.
            if (painter.isActive())
                painter.end();
            throw;
        }
        if (!painter.end())
            throw std::runtime_error("PDF document cannot be finished");
    }
    if (bytes.isEmpty())
        throw std::runtime_error("PDF document is empty");
    return bytes;
}

// Returns the height used, so a caller can place the next item below it. The height of `area` is
// not consulted: long text runs on beyond its lower edge.
double drawWrapped(QPainter &painter, const QRectF &area, const QString &text, const QFont &font, const QColor &color,
                   Qt::Alignment align)
{
    Laid laid = layOut(text, font, area.width(), align, painter.device());
    painter.save();
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        drawLine(painter, line, color, QPointF(area.left(), area.top() + line.y()));
    }
    painter.restore();
    return laid.height;
}

// Uses the same layout as drawWrapped, so at equal width and font it gives the height that call
// returns. The painter supplies the device alone; nothing is drawn.
double wrappedHeight(QPainter &painter, const QString &text, const QFont &font, double width)
{
    return layOut(text, font, width, Qt::AlignLeft, painter.device()).height;
}

} // namespace ReportPdf
