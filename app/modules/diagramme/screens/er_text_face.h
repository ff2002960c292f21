#pragma once

#include "modules/diagramme/screens/diagram_software_face.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>

// The name of an ER element (an entity, a relationship, an attribute with its key rule) under
// the software renderer, painted by a node of its own on one line. That renderer clips a text
// item to the whole changed region of a frame, which costs each glyph a span list, and the
// lines of a dragged entity run over many ovals; this node paints each changed rectangle on its
// own and skips the glyphs outside it. It paints as the text item would, with its font and in
// its box.
class ErTextFace : public DiagramSoftwareFace {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY lookChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY lookChanged)
    // The box the text is centred in, both ways, in the item's coordinates.
    Q_PROPERTY(QRectF textBox READ textBox WRITE setTextBox NOTIFY lookChanged)
    // A rule beneath the text (a key's underline); empty for none.
    Q_PROPERTY(QRectF rule MEMBER m_rule NOTIFY lookChanged)
    Q_PROPERTY(QColor ruleColor MEMBER m_ruleColor NOTIFY lookChanged)

public:
    using DiagramSoftwareFace::DiagramSoftwareFace;

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QRectF textBox() const { return m_textBox; }
    void setTextBox(const QRectF &box);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void layOut();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QRectF m_textBox;
    QRectF m_rule;
    QColor m_ruleColor = Qt::transparent;
    // Laid out once per change of the text, its font or its box.
    bool m_laidOut = false;
    QPointF m_at;
    QRectF m_covers;
    QList<QGlyphRun> m_runs;
};
