#include "modules/diagramme/screens/class_card_face.h"

#include "widgets/software_paint_node.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <optional>

// What a face paints, taken over from its item when the scene syncs: the renderer may paint it
// while the item changes on.
class ClassCardFaceNode : public SoftwarePaintNode {
public:
    using SoftwarePaintNode::SoftwarePaintNode;

    // One line of a member column: where it is drawn from, what it covers, its glyphs.
    struct Line {
        QPointF at;
        QRectF covers;
        QList<QGlyphRun> runs;
        QColor color;
    };
    struct Picture {
        QSizeF size;
        qreal inset = 0;
        qreal bandHeight = 0;
        qreal bandRadius = 0;
        QColor bandColor, ruleColor, dividerColor, textColor;
        std::optional<QRectF> divider;
        std::optional<QRectF> clip;
        QList<Line> lines;
        QList<Line> header;
    };

    void set(Picture picture)
    {
        m_picture = std::move(picture);
        setBounds(QRectF(QPointF(), m_picture.size));
    }

protected:
    void paint(QPainter &painter) override
    {
        const Picture &p = m_picture;
        const qreal inner = p.size.width() - 2 * p.inset;
        if (inner <= 0)
            return;
        // A frame may repaint several small pieces of the box, each on its own: only what
        // reaches into the piece is drawn.
        const QRectF shown = painter.hasClipping() ? painter.clipBoundingRect() : QRectF(QPointF(), p.size);
        // Filled as the box's rectangles are, in whole pixels; only the band's rounded top
        // corners are smoothed. Its rounded bottom lies beneath its rule, cut off.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // As the software renderer fills a rectangle item: its width in whole units of the item.
        const QRectF band(p.inset, p.inset, std::round(inner), p.bandHeight);
        if (p.bandColor.alpha() > 0 && p.bandHeight > 0 && band.intersects(shown)) {
            const qreal r = std::min({p.bandRadius, band.width() / 2, band.height()});
            if (r > 0) {
                painter.fillRect(QRectF(band.left() + r, band.top(), band.width() - 2 * r, r), p.bandColor);
                painter.fillRect(band.adjusted(0, r, 0, 0), p.bandColor);
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(p.bandColor);
                // Each corner of the band's outline on a small box of its own: the same arc,
                // without filling the whole band to show a corner of it.
                const qreal s = 2 * r + 2;
                for (const bool left : {true, false}) {
                    const QRectF corner(left ? band.left() : band.right() - r, band.top(), r, r);
                    if (!corner.intersects(shown))
                        continue;
                    painter.save();
                    painter.setClipRect(corner, Qt::IntersectClip);
                    painter.drawRoundedRect(QRectF(left ? band.left() : band.right() - s, band.top(), s, s), r, r);
                    painter.restore();
                }
                painter.restore();
            } else {
                painter.fillRect(band, p.bandColor);
            }
        }
        painter.fillRect(QRectF(p.inset, band.bottom(), inner, 1), p.ruleColor);
        if (p.divider)
            painter.fillRect(*p.divider, p.dividerColor);
        for (const Line &text : p.header)
            if (text.covers.intersects(shown)) {
                painter.setPen(text.color);
                for (const QGlyphRun &run : text.runs)
                    painter.drawGlyphRun(text.at, run);
            }
        if (p.lines.isEmpty())
            return;
        if (p.clip)
            painter.setClipRect(*p.clip, Qt::IntersectClip);
        painter.setPen(p.textColor);
        for (const Line &line : p.lines)
            if (line.covers.intersects(shown))
                for (const QGlyphRun &run : line.runs)
                    painter.drawGlyphRun(line.at, run);
    }

private:
    Picture m_picture;
};

void ClassCardFace::setRows(int table, const QVariantList &rows)
{
    if (m_tables[table].rows == rows)
        return;
    m_tables[table].rows = rows;
    m_tables[table].laidOut = false;
    Q_EMIT lookChanged();
}

void ClassCardFace::setMemberFont(const QFont &font)
{
    if (m_memberFont == font)
        return;
    m_memberFont = font;
    for (Table &table : m_tables)
        table.laidOut = false;
    Q_EMIT lookChanged();
}

void ClassCardFace::setHeaderTexts(const QVariantList &texts)
{
    if (m_headerTexts == texts)
        return;
    // A text that only moved (a resize centres the header anew) keeps its glyphs.
    const auto placeless = [](QVariantMap t) {
        t.remove(QStringLiteral("x"));
        t.remove(QStringLiteral("y"));
        return t;
    };
    QList<HeaderText> kept;
    if (texts.size() == m_headerTexts.size() && texts.size() == m_header.size())
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QVariantMap now = texts[i].toMap(), was = m_headerTexts[i].toMap();
            if (placeless(now) != placeless(was))
                break;
            const QPointF by(now.value(QStringLiteral("x")).toDouble() - was.value(QStringLiteral("x")).toDouble(),
                             now.value(QStringLiteral("y")).toDouble() - was.value(QStringLiteral("y")).toDouble());
            kept.append({m_header[i].at + by, m_header[i].color, m_header[i].runs});
        }
    m_headerTexts = texts;
    if (kept.size() == texts.size()) {
        m_header = kept;
        Q_EMIT lookChanged();
        return;
    }
    m_header.clear();
    // Laid out as a text item lays out one line of plain text in its box.
    for (const QVariant &entry : texts) {
        const QVariantMap t = entry.toMap();
        const QRectF box(t.value(QStringLiteral("x")).toDouble(), t.value(QStringLiteral("y")).toDouble(),
                         t.value(QStringLiteral("width")).toDouble(), t.value(QStringLiteral("height")).toDouble());
        const std::optional<DiagramFaceTextLine> line = diagramFaceTextLine(
            t.value(QStringLiteral("text")).toString(), t.value(QStringLiteral("font")).value<QFont>(), box,
            t.value(QStringLiteral("across")).toBool() ? Qt::AlignHCenter : Qt::AlignLeft,
            t.value(QStringLiteral("down")).toBool());
        if (line)
            m_header.append({line->at, t.value(QStringLiteral("color")).value<QColor>(), line->runs});
    }
    Q_EMIT lookChanged();
}

void ClassCardFace::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    DiagramSoftwareFace::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void ClassCardFace::layOut(Table &table) const
{
    table.laidOut = true;
    for (auto &column : table.columns)
        column.clear();
    if (table.rows.isEmpty())
        return;
    // The rows of a painted table share one font (the table's `joined`).
    QFont font = m_memberFont;
    font.setItalic(table.rows.first().toMap().value(QStringLiteral("italic")).toBool());
    static const QString keys[3] = {QStringLiteral("symbol"), QStringLiteral("signature"), QStringLiteral("type")};
    for (int c = 0; c < 3; ++c) {
        QStringList lines;
        for (const QVariant &row : std::as_const(table.rows))
            lines << row.toMap().value(keys[c]).toString();
        QTextLayout layout(lines.join(QChar::LineSeparator), font);
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (int i = 0;; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(1e6);
            line.setPosition(QPointF(0, i * kRowHeight));
            if (i == 0)
                table.lineHeight = line.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            table.columns[c].append({line.glyphRuns(), line.naturalTextWidth()});
        }
    }
}

QSGNode *ClassCardFace::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = faceNode<ClassCardFaceNode>(old);
    if (!node)
        return nullptr;
    ClassCardFaceNode::Picture p;
    p.size = size();
    p.inset = m_inset;
    p.bandHeight = m_bandHeight;
    p.bandRadius = m_bandRadius;
    p.bandColor = m_bandColor;
    p.ruleColor = m_ruleColor;
    p.dividerColor = m_dividerColor;
    p.textColor = m_textColor;
    if (m_clipMembers)
        p.clip = QRectF(m_inset, m_inset, width() - 2 * m_inset, height() - 2 * m_inset);
    // The signature and the type share what the symbol leaves, 2.2 to 1.5.
    const qreal rest = std::max<qreal>(0, m_membersWidth - kSymbolWidth);
    const qreal offsets[3] = {0, kSymbolWidth, kSymbolWidth + rest * 2.2 / 3.7};
    qreal top = m_membersY;
    const bool joined[2] = {m_attributesJoined, m_methodsJoined};
    for (int t = 0; t < 2; ++t) {
        Table &table = m_tables[t];
        if (t == 1 && m_divider) {
            p.divider = QRectF(m_membersX, top + (kDividerHeight - 1) / 2, m_membersWidth, 1);
            top += kDividerHeight;
        }
        if (joined[t] && !table.rows.isEmpty()) {
            if (!table.laidOut)
                layOut(table);
            // A joined line sits where a row's text centred in its 18 units would.
            const qreal y = top + (kRowHeight - table.lineHeight) / 2;
            // What a line covers, with a pixel's smoothing round it.
            for (int c = 0; c < 3; ++c) {
                const QPointF at(m_membersX + offsets[c], y);
                for (qsizetype i = 0; i < table.columns[c].size(); ++i) {
                    const auto &[runs, width] = table.columns[c][i];
                    if (!runs.isEmpty())
                        p.lines.append({at, QRectF(at.x() - 2, y + i * kRowHeight - 2, width + 4, table.lineHeight + 4),
                                        runs, m_textColor});
                }
            }
        }
        top += table.rows.size() * kRowHeight;
    }
    for (const HeaderText &text : std::as_const(m_header)) {
        QRectF covers;
        for (const QGlyphRun &run : text.runs)
            covers |= run.boundingRect();
        p.header.append({text.at, covers.translated(text.at).adjusted(-2, -2, 2, 2), text.runs, text.color});
    }
    node->set(std::move(p));
    return node;
}
