#pragma once

#include <QGlyphRun>
#include <QList>
#include <QQuickItem>
#include <QSGNode>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QFont;

// A part of a board element that Qt Quick's software renderer paints by a node of its own
// (SoftwarePaintNode), which repaints each changed rectangle of a frame on its own where the
// element's items would be clipped to the whole changed region. Under the GPU renderers, or
// with `painting` off, it paints nothing and the element shows its items instead.
class DiagramSoftwareFace : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    // Whether it paints: under the software renderer, while `painting`.
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool painting READ painting WRITE setPainting NOTIFY activeChanged)

public:
    explicit DiagramSoftwareFace(QQuickItem *parent = nullptr);

    bool active() const { return m_painting && m_software; }
    bool painting() const { return m_painting; }
    void setPainting(bool painting);

Q_SIGNALS:
    void activeChanged();
    // Something it paints changed: it paints again.
    void lookChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    // The face's node for this frame, made on its first (of type Node, made from the window);
    // null, the old one gone, while the face paints nothing or has no size.
    template <typename Node>
    Node *faceNode(QSGNode *old)
    {
        if (!active() || width() <= 0 || height() <= 0) {
            delete old;
            return nullptr;
        }
        return old ? static_cast<Node *>(old) : new Node(window());
    }

private:
    bool m_painting = true;
    bool m_software = false;
};

// One line of plain text laid out as a text item lays it out in `box`: unwrapped, `across` its
// width (Qt::AlignLeft or Qt::AlignHCenter) and, with `centredDown`, centred down its height.
// Where its glyphs are drawn from, and the glyphs; none where the text gives no line.
struct DiagramFaceTextLine {
    QPointF at;
    QList<QGlyphRun> runs;
};
std::optional<DiagramFaceTextLine> diagramFaceTextLine(const QString &text, const QFont &font, const QRectF &box,
                                                       Qt::Alignment across, bool centredDown);
