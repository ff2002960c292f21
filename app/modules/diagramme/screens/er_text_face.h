#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The name of an ER element (an entity, a relationship, an attribute with its key rule) under
// the software renderer, painted by a node of its own on one line. That renderer clips a text
// item to the whole changed region of a frame, which costs each glyph a span list, and the
// lines of a dragged entity run over many ovals; this node paints each changed rectangle on its
// own and skips the glyphs outside it. It paints as the text item would, with its font and in
// its box; under the GPU renderers (or with `painting` off) it paints nothing and the element
// shows its items.
class ErTextFace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Whether it paints: under the software renderer, while `painting`.
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool painting READ painting WRITE setPainting NOTIFY activeChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY lookChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY lookChanged)
    // The box the text is centred in, both ways, in the item's coordinates.
    Q_PROPERTY(QRectF textBox READ textBox WRITE setTextBox NOTIFY lookChanged)
    // A rule beneath the text (a key's underline); empty for none.
    Q_PROPERTY(QRectF rule MEMBER m_rule NOTIFY lookChanged)
    Q_PROPERTY(QColor ruleColor MEMBER m_ruleColor NOTIFY lookChanged)

public:
    explicit ErTextFace(QQuickItem *parent = nullptr);

    bool active() const { return m_painting && m_software; }
    bool painting() const { return m_painting; }
    void setPainting(bool painting);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QRectF textBox() const { return m_textBox; }
    void setTextBox(const QRectF &box);

Q_SIGNALS:
    void activeChanged();
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void layOut();

    bool m_painting = true;
    bool m_software = false;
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
