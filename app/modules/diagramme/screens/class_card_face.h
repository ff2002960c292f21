#pragma once

#include "modules/diagramme/screens/diagram_software_face.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QVariantList>

#include <utility>

// The still parts of a class box under the software renderer, painted as one scene node: the
// header band with its rule, the divider and the member columns. That renderer weighs every
// node of the scene on each frame and paints each again where anything beneath changed, and a
// board of class boxes holds hundreds of them; the box's items otherwise carry a band, a clip,
// two rules and six texts each. It paints as those items would, with the same fonts and places;
// under the GPU renderers (or with `painting` off) it paints nothing and the box shows its items.
class ClassCardFace : public DiagramSoftwareFace {
    Q_OBJECT
    QML_ELEMENT
    // The frame's border width: the band, its rule and the members' clip lie inside it.
    Q_PROPERTY(qreal inset MEMBER m_inset NOTIFY lookChanged)
    Q_PROPERTY(qreal bandHeight MEMBER m_bandHeight NOTIFY lookChanged)
    // The band's top corners (0: square).
    Q_PROPERTY(qreal bandRadius MEMBER m_bandRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor bandColor MEMBER m_bandColor NOTIFY lookChanged)
    Q_PROPERTY(QColor ruleColor MEMBER m_ruleColor NOTIFY lookChanged)
    Q_PROPERTY(QColor dividerColor MEMBER m_dividerColor NOTIFY lookChanged)
    Q_PROPERTY(QColor textColor MEMBER m_textColor NOTIFY lookChanged)
    // The member tables' place in the box: left edge, top of the first and width.
    Q_PROPERTY(qreal membersX MEMBER m_membersX NOTIFY lookChanged)
    Q_PROPERTY(qreal membersY MEMBER m_membersY NOTIFY lookChanged)
    Q_PROPERTY(qreal membersWidth MEMBER m_membersWidth NOTIFY lookChanged)
    // Whether the members are cut at the box's inner edge (a box too small for them).
    Q_PROPERTY(bool clipMembers MEMBER m_clipMembers NOTIFY lookChanged)
    Q_PROPERTY(bool divider MEMBER m_divider NOTIFY lookChanged)
    // [{symbol, signature, type, italic}] of each table, and whether it paints that table's
    // columns (the table's own `joined`: every cell fits, one font); a table it does not paint
    // shows its own rows.
    Q_PROPERTY(QVariantList attributeRows READ attributeRows WRITE setAttributeRows NOTIFY lookChanged)
    Q_PROPERTY(QVariantList methodRows READ methodRows WRITE setMethodRows NOTIFY lookChanged)
    // The members' font, the member tables' own (italic for a table of italic rows).
    Q_PROPERTY(QFont memberFont READ memberFont WRITE setMemberFont NOTIFY lookChanged)
    Q_PROPERTY(bool attributesJoined MEMBER m_attributesJoined NOTIFY lookChanged)
    Q_PROPERTY(bool methodsJoined MEMBER m_methodsJoined NOTIFY lookChanged)
    // The header's texts it paints, where the box's labels stand: [{text, font, color, x, y,
    // width, height, across, down}], `across` and `down` centring the text in its box.
    Q_PROPERTY(QVariantList headerTexts READ headerTexts WRITE setHeaderTexts NOTIFY lookChanged)

public:
    // A member table's columns: the symbol 14 wide, then the signature and the type sharing the
    // rest 2.2 to 1.5; each row 18 high.
    static constexpr qreal kSymbolWidth = 14;
    static constexpr qreal kRowHeight = 18;
    static constexpr qreal kDividerHeight = 7;

    using DiagramSoftwareFace::DiagramSoftwareFace;

    QVariantList attributeRows() const { return m_tables[0].rows; }
    void setAttributeRows(const QVariantList &rows) { setRows(0, rows); }
    QVariantList methodRows() const { return m_tables[1].rows; }
    void setMethodRows(const QVariantList &rows) { setRows(1, rows); }
    QFont memberFont() const { return m_memberFont; }
    void setMemberFont(const QFont &font);
    QVariantList headerTexts() const { return m_headerTexts; }
    void setHeaderTexts(const QVariantList &texts);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // One member table: its rows and, laid out once per change of them, its three columns,
    // each line's glyphs and width.
    struct Table {
        QVariantList rows;
        bool laidOut = false;
        qreal lineHeight = 0;
        QList<std::pair<QList<QGlyphRun>, qreal>> columns[3];
    };
    void setRows(int table, const QVariantList &rows);
    void layOut(Table &table) const;

    qreal m_inset = 0;
    qreal m_bandHeight = 0;
    qreal m_bandRadius = 0;
    QColor m_bandColor = Qt::transparent;
    QColor m_ruleColor = Qt::transparent;
    QColor m_dividerColor = Qt::transparent;
    QColor m_textColor = Qt::black;
    qreal m_membersX = 0;
    qreal m_membersY = 0;
    qreal m_membersWidth = 0;
    bool m_clipMembers = false;
    bool m_divider = false;
    bool m_attributesJoined = false;
    bool m_methodsJoined = false;
    QFont m_memberFont;
    Table m_tables[2];
    QVariantList m_headerTexts;
    // The header's texts laid out: where each is drawn from, its colour and glyphs.
    struct HeaderText {
        QPointF at;
        QColor color;
        QList<QGlyphRun> runs;
    };
    QList<HeaderText> m_header;
};
