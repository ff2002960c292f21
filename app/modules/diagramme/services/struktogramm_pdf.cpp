/*
 * Draws a structogram by walking its block tree twice with the same layout code: a first Drawer
 * only measures the height, a second one paints with the scale found from it. Each layout method
 * takes the top left corner and width of its block and returns the height it used, which the
 * caller adds to find the next y. A height must therefore never depend on whether the pass paints,
 * or the frame and scale would no longer match the drawing.
 */
#include "modules/diagramme/services/struktogramm_pdf.h"

#include "l10n/localized_text.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kCellLine(0x75, 0x75, 0x75);
const QColor kFrameLine(0x61, 0x61, 0x61);

constexpr double kPad = 6;
// Fixed whatever the condition's length, so branch() can add it without measuring any text.
constexpr double kHeadHeight = 48;
// Taken off the width at every loop level: three nested loops in a width of 300 leave 258 for the
// innermost body.
constexpr double kBodyIndent = 14;
constexpr int kWrap = Qt::TextWordWrap;

QFont font(double pt, bool bold = false)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// One pass lays the tree out at a width; with `paint` off it only measures.
class Drawer {
public:
    // The painter is needed in the measuring pass too, since the text heights come from its font
    // metrics.
    Drawer(QPainter &p, const QString &language, bool paint)
        : m_p(p), m_paint(paint),
          m_yes(LocalizedText{QStringLiteral("ja"), QStringLiteral("yes"), QStringLiteral("sí")}.in(language)),
          m_no(LocalizedText{QStringLiteral("nein"), QStringLiteral("no"), QStringLiteral("no")}.in(language))
    {
    }

    // Stacks the blocks without gaps and returns their total height, 0 for an empty list.
    double sequence(const QList<StruktoBlock> &blocks, double x, double y, double w)
    {
        const double top = y;
        for (const StruktoBlock &b : blocks)
            y += block(b, x, y, w);
        return y - top;
    }

private:
    double block(const StruktoBlock &b, double x, double y, double w)
    {
        // The order of the two calls sets the order on the page: while and for loops have their
        // condition above the body, a do-while below it. The part laid out first gives the offset
        // of the second.
        switch (b.kind) {
        case StruktoBlockKind::statement: return textCell(b.text, false, x, y, w);
        case StruktoBlockKind::ifElse: return branch(b, x, y, w);
        case StruktoBlockKind::whileLoop:
        case StruktoBlockKind::forLoop: {
            const double head = textCell(b.text, true, x, y, w);
            return head + loopBody(b, x, y + head, w);
        }
        case StruktoBlockKind::doWhile: {
            const double body = loopBody(b, x, y, w);
            return body + textCell(b.text, true, x, y + body, w);
        }
        }
        return 0;
    }

    // A cell with 6 of room on every side and a thin line along its bottom.
    double textCell(const QString &text, bool bold, double x, double y, double w)
    {
        m_p.setFont(font(10, bold));
        // The height of 1e6 leaves the wrapped text free to grow downwards. The width stays at
        // least 1 even where nested branches and loops have used up the room.
        const QRectF box(x + kPad, y + kPad, std::max(1.0, w - 2 * kPad), 1e6);
        // An empty text still takes one line. The factor 1.0 turns the integer font height into a
        // double, as std::max needs two arguments of one type.
        const double textHeight = std::max(m_p.fontMetrics().height() * 1.0,
                                           m_p.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | kWrap, text).height());
        const double h = textHeight + 2 * kPad;
        if (m_paint) {
            m_p.setPen(Qt::black);
            m_p.drawText(QRectF(box.topLeft(), QSizeF(box.width(), textHeight)), Qt::AlignLeft | Qt::AlignTop | kWrap,
                         text);
            bottomLine(x, y + h, w);
        }
        return h;
    }

    void bottomLine(double x, double y, double w)
    {
        m_p.setPen(QPen(kCellLine, 0.6));
        m_p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }

    // The body column: indented, with a strong line down its left edge.
    double loopBody(const StruktoBlock &b, double x, double y, double w)
    {
        // The indented column is bare at its left, so the sequence is laid out first to learn how
        // long the strong line has to be. An empty body has height 0 and gets no line.
        const double h = sequence(b.loopBody, x + kBodyIndent, y, w - kBodyIndent);
        if (m_paint && h > 0) {
            m_p.setPen(QPen(kFrameLine, 1.5));
            m_p.drawLine(QPointF(x + kBodyIndent, y), QPointF(x + kBodyIndent, y + h));
        }
        return h;
    }

    double branch(const StruktoBlock &b, double x, double y, double w)
    {
        if (m_paint) {
            branchHead(b.text, x, y, w);
            bottomLine(x, y + kHeadHeight, w);
        }
        // Both bodies start at the same y, and the longer one sets the height: with 60 on the left
        // and 90 on the right the branch takes 48 + 90 = 138.
        const double half = w / 2;
        const double left = sequence(b.thenBody, x, y + kHeadHeight, half);
        const double right = sequence(b.elseBody, x + half, y + kHeadHeight, half);
        if (m_paint && left > 0) {
            m_p.setPen(QPen(kCellLine, 0.6));
            m_p.drawLine(QPointF(x + half, y + kHeadHeight), QPointF(x + half, y + kHeadHeight + left));
        }
        return kHeadHeight + std::max(left, right);
    }

    void branchHead(const QString &condition, double x, double y, double w)
    {
        // The two slanted lines meet here, at the middle of the lower edge, where the halves for
        // yes and no begin. The condition stands between them, the two words in the outer corners.
        const QPointF bottomCentre(x + w / 2, y + kHeadHeight);
        m_p.setPen(QPen(kFrameLine, 0.9));
        m_p.drawLine(QPointF(x, y), bottomCentre);
        m_p.drawLine(QPointF(x + w, y), bottomCentre);
        const QRectF free(x + 8, y + 4, std::max(1.0, w - 16), kHeadHeight - 8);
        m_p.setPen(Qt::black);
        m_p.setFont(font(10, true));
        m_p.drawText(free, Qt::AlignHCenter | Qt::AlignTop | kWrap, condition);
        // Set before word(), which measures and draws with the painter's current font.
        m_p.setFont(font(8));
        word(free, m_yes, -0.92, -0.7);
        word(free, m_no, 0.92, -0.7);
    }

    // A word placed in the free space by relative position: -1 left or bottom, 1 right or top.
    void word(const QRectF &free, const QString &text, double ax, double ay)
    {
        // Only the room the word leaves over is shared out. With 40 of height, a word 10 high and
        // ay -0.7, its top lies 0.85 × 30 = 25.5 below the top; ax -0.92 leaves 4 % of the spare
        // width on its left.
        const QRectF size = m_p.boundingRect(free, Qt::AlignLeft | Qt::AlignTop, text);
        const double left = free.left() + (ax + 1) / 2 * (free.width() - size.width());
        const double top = free.top() + (1 - ay) / 2 * (free.height() - size.height());
        m_p.drawText(QRectF(left, top, size.width(), size.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }

    QPainter &m_p;
    bool m_paint;
    QString m_yes;
    QString m_no;
};

} // namespace

DiagramPdfExporter::ContentPainter struktogrammPdf(StruktogrammDocument document, QString language)
{
    return [document = std::move(document), language = std::move(language)](QPainter &p, const QRectF &area) {
        p.save();
        const QFont heading = font(12, true);
        p.setFont(heading);
        p.setPen(Qt::black);
        const QString title = QStringLiteral("Struktogramm (Nassi-Shneiderman)");
        const double headingHeight = p.boundingRect(area, Qt::AlignLeft | Qt::AlignTop, title).height();
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop, title);

        const double top = area.top() + headingHeight + 10;
        const double width = area.width();
        // Measured at full width and before any scaling, because the scale depends on this height.
        const double height = Drawer(p, language, false).sequence(document.root, 0, 0, width);
        // The page is not split: a structogram taller than the room left is drawn smaller.
        const double room = std::max(1.0, area.bottom() - top);
        // Never enlarges. A height of 900 in a room of 600 gives 2/3, and since both directions
        // shrink alike, a width of 480 is drawn as 320.
        const double scale = height > room ? room / height : 1.0;
        // Moving comes before scaling, so the offset stays in page units and the drawing can start
        // at (0, 0).
        p.translate(area.left(), top);
        p.scale(scale, scale);
        Drawer(p, language, true).sequence(document.root, 0, 0, width);
        // Drawn last, over the ends of the cell lines, and without a brush so that it does not
        // cover the cells.
        p.setPen(QPen(kFrameLine, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0, 0, width, height));
        p.restore();
    };
}
