#include "modules/diagramme/screens/er_text_face.h"

#include "widgets/software_paint_node.h"

#include <QPainter>

// What a face paints, taken over from its item when the scene syncs.
class ErTextFaceNode : public SoftwarePaintNode {
public:
    using SoftwarePaintNode::SoftwarePaintNode;

    struct Picture {
        QRectF bounds;
        QPointF at;
        QRectF covers;
        QList<QGlyphRun> runs;
        QColor color;
        QRectF rule;
        QColor ruleColor;
    };

    void set(Picture picture)
    {
        m_picture = std::move(picture);
        setBounds(m_picture.bounds);
    }

protected:
    void paint(QPainter &painter) override
    {
        const Picture &p = m_picture;
        // A frame may repaint several small pieces of the element, each on its own: only what
        // reaches into the piece is drawn.
        const QRectF shown = painter.hasClipping() ? painter.clipBoundingRect() : p.bounds;
        // As the software renderer fills a rectangle item: at its place, in whole units.
        if (!p.rule.isEmpty() && p.rule.intersects(shown)) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.translate(p.rule.topLeft());
            painter.fillRect(QRectF(QPointF(), p.rule.size()).toAlignedRect(), p.ruleColor);
            painter.restore();
        }
        if (p.runs.isEmpty() || !p.covers.intersects(shown))
            return;
        painter.setPen(p.color);
        for (const QGlyphRun &run : p.runs)
            painter.drawGlyphRun(p.at, run);
    }

private:
    Picture m_picture;
};

void ErTextFace::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_laidOut = false;
    Q_EMIT lookChanged();
}

void ErTextFace::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    m_laidOut = false;
    Q_EMIT lookChanged();
}

void ErTextFace::setTextBox(const QRectF &box)
{
    if (m_textBox == box)
        return;
    m_textBox = box;
    m_laidOut = false;
    Q_EMIT lookChanged();
}

void ErTextFace::layOut()
{
    m_laidOut = true;
    m_runs.clear();
    m_covers = QRectF();
    // Laid out as a text item lays out one line of plain text centred in its box.
    const std::optional<DiagramFaceTextLine> line =
        diagramFaceTextLine(m_text, m_font, m_textBox, Qt::AlignHCenter, true);
    if (!line)
        return;
    m_at = line->at;
    m_runs = line->runs;
    // What the text covers, with a pixel's smoothing round it.
    for (const QGlyphRun &run : std::as_const(m_runs))
        m_covers |= run.boundingRect();
    m_covers = m_covers.translated(m_at).adjusted(-2, -2, 2, 2);
}

QSGNode *ErTextFace::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = faceNode<ErTextFaceNode>(old);
    if (!node)
        return nullptr;
    if (!m_laidOut)
        layOut();
    node->set({m_covers | m_rule, m_at, m_covers, m_runs, m_color, m_rule, m_ruleColor});
    return node;
}
