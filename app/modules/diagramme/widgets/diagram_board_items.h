#pragma once

#include "models/diagram_board_lines.h"
#include "models/diagram_board_rules.h"

#include <QColor>
#include <QImage>
#include <QJSValue>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "widgets/interactive_viewer.h"

// The board's colours: one accent for selection, ports and highlights, and the grid and chip
// colours of the two themes.
class DiagramStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    using QObject::QObject;
    static QColor accent() { return QColor(0x00, 0x91, 0xFC); }
    // The accent at an opacity (0..1).
    Q_INVOKABLE static QColor accentAlpha(qreal opacity);
    // Named colours of the controls in the light or dark theme ("gridBackground",
    // "chipBackground", "chipText", "selectedChipBackground", "toolbar", "cardBackground",
    // "cardBorder", "cardHeading", "cardText", "chipsHeading", "highlightFill", "boxBorder").
    Q_INVOKABLE static QColor color(const QString &role, bool dark);
    // The pixel size of a name in a box `width` wide: `largest`, or smaller (not below 8) where
    // a word of it would not fit on one line at that size in the default font of `weight`.
    Q_INVOKABLE static qreal namePixelSize(const QString &text, qreal width, qreal largest, int weight);
};

// The board's background: the grid with a major line every fourth and a border, drawn from one
// small tile of four cells that repeats: with the GPU as one textured quad, in software as a
// tiled pixmap over what each frame repaints. Nothing of it changes while the board pans,
// zooms or its elements move, and no image of the whole board is ever made.
class DiagramGridPainter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY isDarkChanged)
    Q_PROPERTY(qreal gridSize READ gridSize WRITE setGridSize NOTIFY gridSizeChanged)

public:
    explicit DiagramGridPainter(QQuickItem *parent = nullptr);
    bool isDark() const { return m_isDark; }
    void setIsDark(bool dark);
    qreal gridSize() const { return m_gridSize; }
    void setGridSize(qreal size);

    // One period of the grid (four cells, the major line on its top and left edges), as the
    // GPU tiles it.
    static QImage tileImage(qreal gridSize, bool dark, qreal devicePixelRatio);

Q_SIGNALS:
    void isDarkChanged();
    void gridSizeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool m_isDark = false;
    qreal m_gridSize = kDiagramGridSize;
    // The tile needs drawing again (theme, grid size or pixel ratio changed).
    bool m_tileDirty = true;
};

// Sets one part of a painted item's look, and paints it again and tells lookChanged() where it
// changed.
template <class Item, class T>
void diagramSetLook(Item *item, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    item->update();
    Q_EMIT item->lookChanged();
}

// A diamond (a decision, a choice, a relationship) with its corners at the middle of its box's
// edges and its outline inside the box. Painted once into an image of its own and then only
// placed: a rotated rectangle costs the software renderer a transformed image on every repaint.
class DiagramDiamond : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fillColor MEMBER m_fill WRITE setFillColor NOTIFY lookChanged)
    Q_PROPERTY(QColor strokeColor MEMBER m_stroke WRITE setStrokeColor NOTIFY lookChanged)
    Q_PROPERTY(qreal strokeWidth MEMBER m_strokeWidth WRITE setStrokeWidth NOTIFY lookChanged)

public:
    explicit DiagramDiamond(QQuickItem *parent = nullptr);
    void setFillColor(const QColor &color) { diagramSetLook(this, m_fill, color); }
    void setStrokeColor(const QColor &color) { diagramSetLook(this, m_stroke, color); }
    void setStrokeWidth(qreal width) { diagramSetLook(this, m_strokeWidth, width); }
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    QColor m_fill = Qt::white;
    QColor m_stroke = Qt::black;
    qreal m_strokeWidth = 1.5;
};

// A label chip's face: its rounded background, with a border where it has one, over a soft
// shadow a few pixels lower, painted once into an image of its own and then only placed. A
// board holds hundreds of chips, and a chip moves on every drag step of its line: one node
// instead of one for the shadow and one for the face. The item reaches `shadowOffset` below
// the face.
class DiagramChipFace : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor WRITE setBorderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal borderWidth MEMBER m_borderWidth WRITE setBorderWidth NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER m_radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor shadowColor MEMBER m_shadowColor WRITE setShadowColor NOTIFY lookChanged)
    Q_PROPERTY(qreal shadowOffset MEMBER m_shadowOffset WRITE setShadowOffset NOTIFY lookChanged)

public:
    explicit DiagramChipFace(QQuickItem *parent = nullptr);
    void setColor(const QColor &color) { diagramSetLook(this, m_color, color); }
    void setBorderColor(const QColor &color) { diagramSetLook(this, m_borderColor, color); }
    void setBorderWidth(qreal width) { diagramSetLook(this, m_borderWidth, width); }
    void setRadius(qreal radius) { diagramSetLook(this, m_radius, radius); }
    void setShadowColor(const QColor &color) { diagramSetLook(this, m_shadowColor, color); }
    void setShadowOffset(qreal offset) { diagramSetLook(this, m_shadowOffset, offset); }
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    QColor m_color = Qt::white;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    qreal m_radius = 4;
    QColor m_shadowColor = Qt::transparent;
    qreal m_shadowOffset = 1;
};

// The link lines of a board, for the hit test of the line layer and for the editors.
class DiagramLineSet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    using QObject::QObject;
    int count() const { return m_lines.size(); }
    const DiagramBoardLines &lines() const { return m_lines; }

    Q_INVOKABLE void clear();
    // `points`: a list of points (or of {x, y} objects).
    Q_INVOKABLE void add(const QString &id, const QVariantList &points);
    void add(const QString &id, const QList<QPointF> &points);
    // The id of the nearest line closer than `tolerance`, or an empty text.
    Q_INVOKABLE QString lineAt(QPointF p, qreal tolerance) const;

Q_SIGNALS:
    void changed();

private:
    DiagramBoardLines m_lines;
};

// An invisible layer over the whole board that lets the user tap and double-tap link lines.
// It claims a point only where a link lies (contains()), so boxes, handles and the viewer
// beneath keep every other event.
class DiagramLineHitLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // function (point) -> link id, or an empty text / undefined for none.
    Q_PROPERTY(QJSValue hitTest READ hitTest WRITE setHitTest NOTIFY settingsChanged)
    // Used when no hitTest function is given: the nearest line of the set within tolerance.
    Q_PROPERTY(DiagramLineSet *lines READ lines WRITE setLines NOTIFY settingsChanged)
    Q_PROPERTY(qreal tolerance MEMBER m_tolerance NOTIFY settingsChanged)
    // function (point) -> bool; true leaves the point to what lies beneath.
    Q_PROPERTY(QJSValue isBlocked READ isBlocked WRITE setIsBlocked NOTIFY settingsChanged)
    Q_PROPERTY(bool doubleTapOnly MEMBER m_doubleTapOnly NOTIFY settingsChanged)

public:
    explicit DiagramLineHitLayer(QQuickItem *parent = nullptr);

    QJSValue hitTest() const { return m_hitTest; }
    void setHitTest(const QJSValue &fn);
    QJSValue isBlocked() const { return m_isBlocked; }
    void setIsBlocked(const QJSValue &fn);
    DiagramLineSet *lines() const { return m_lines; }
    void setLines(DiagramLineSet *lines);

    bool contains(const QPointF &point) const override;
    // The link under a point of the layer, or an empty text.
    Q_INVOKABLE QString linkAt(QPointF point) const;

Q_SIGNALS:
    void settingsChanged();
    void tapped(const QString &linkId);
    void doubleTapped(const QString &linkId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;

private:
    bool blocked(QPointF point) const;
    bool pointerDown(QPointF point);

    QJSValue m_hitTest;
    QJSValue m_isBlocked;
    QPointer<DiagramLineSet> m_lines;
    qreal m_tolerance = 8;
    bool m_doubleTapOnly = false;
    DiagramLineTapMemory m_memory;
};

// The rules the board's QML asks: its size, whether it has a viewer, where a drop lands.
class DiagramBoardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    Q_INVOKABLE static QSizeF boardSize(QSizeF offered, QSizeF minimum);
    // `scaleEnabled`: a bool, or undefined to follow `panEnabled`.
    Q_INVOKABLE static bool hasViewer(bool panEnabled, const QVariant &scaleEnabled);
    Q_INVOKABLE static bool scaleOn(bool panEnabled, const QVariant &scaleEnabled);
    // `rects`: a list of rectangles (or {x, y, width, height} objects).
    Q_INVOKABLE static QRectF extent(const QVariantList &rects, qreal minWidth = kDiagramBoardMinWidth,
                                     qreal minHeight = kDiagramBoardMinHeight);
    // A read-only drawing in a view of size `view`: {scale, translation} for the viewer over
    // the whole board `sheet` (both in board units). Scaled down (never up) until the drawing
    // with a margin fits, but not below kDiagramReadableScale (nor `minScale`); along each axis it is
    // centred where it fits (as far as the board reaches), else shown from its start. The board
    // stays over the whole view, grown as it will be at that scale.
    // A drawing too large to read whole is shown from its start. `focus`: a part
    // of the drawing (a solution's marks) that shows where the drawing runs past the view: the
    // view then moves on from the drawing's start until the focus's far edge shows, but not past
    // its near edge.
    Q_INVOKABLE static QVariantMap fit(QSizeF view, QRectF sheet, QRectF drawing, qreal minScale, QRectF focus = QRectF());
    // The viewer's translation at `scale` that shows the board from `topLeft` (board units) in
    // a view of size `view`, kept over the whole board `sheet` where it is large enough.
    Q_INVOKABLE static QPointF translationFrom(QSizeF view, QRectF sheet, qreal scale, QPointF topLeft);
    // A mouse button is held: a drag is under way.
    Q_INVOKABLE static bool pointerHeld();
    // A board point for a drop at `local` in the viewer's (or the plain board's) coordinates:
    // through the inverse of the viewer's transform when there is one, then snapped and
    // clamped. Undefined when the target box is not laid out yet.
    Q_INVOKABLE static QVariant dropPoint(QPointF local, QSizeF targetSize, TransformationController *transform);
};

// The tap memory of one tap-to-edit wrapper.
class DiagramTapEditModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    // A tap at a board point: {select: bool, edit: bool}.
    Q_INVOKABLE QVariantMap tap(bool selected, QPointF pos);

private:
    DiagramTapEditMemory m_memory;
};

// QML face of the port hover controller: which element shows its port dots.
class DiagramPortHoverModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY changed)

public:
    explicit DiagramPortHoverModel(QObject *parent = nullptr);
    QString hoveredId() const { return m_controller.hoveredId(); }
    // The pointer entered or left `area` (an element's hover handler, one of its dots), which
    // belongs to element `id`.
    Q_INVOKABLE void enter(const QString &id, QObject *area) { m_controller.enter(id, area); }
    Q_INVOKABLE void exit(QObject *area) { m_controller.exit(area); }
    Q_INVOKABLE void dispose() { m_controller.dispose(); }

Q_SIGNALS:
    void changed();

private:
    DiagramPortHoverController m_controller;
};

// Resize edges by name ("n", "ne", ...), and the label chip's placement.
class DiagramControlsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    Q_INVOKABLE static QPointF edgePosition(const QString &edge, const QRectF &rect);
    Q_INVOKABLE static int edgeCursor(const QString &edge);
    // The placement for a dragged chip whose centre the pointer carries to `pointer`: {t, side}.
    Q_INVOKABLE static QVariantMap labelFromPointer(QPointF start, QPointF end, QPointF pointer, qreal tMin, qreal tMax);
    Q_INVOKABLE static QString promptCardText(const QString &text) { return diagramPromptCardText(text); }
    Q_INVOKABLE static QStringList uniqueLabels(const QStringList &texts);
    Q_INVOKABLE static QString promptResult(bool accepted, const QString &text);
};

// The editor keys: which action a key press is, given the focus.
class DiagramShortcutModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Action { None, Delete, Undo, Redo };
    Q_ENUM(Action)

    using QObject::QObject;
    Q_INVOKABLE static int action(int key, int modifiers, bool deleteEnabled);
    // Whether the application's keyboard focus lies in an editable text field.
    Q_INVOKABLE static bool textFieldHasFocus();
};

// Keeps the keyboard focus on an editor's key scope while no dialog is open. A control of the
// page that the pointer gave the focus (a button of the app bar, the toolbar or the palette, a
// drop-down) hands it back once released, so Space or Enter never press it again; a dialog
// that closes and leaves the focus on the page or above it hands it back too. A text field
// keeps the focus while it is typed in, and so does a control reached by Tab: the user is on it,
// until a press elsewhere on the page (the board, an element) that takes no focus of its own.
class DiagramBoardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The editor page, and its key scope that takes the focus.
    Q_PROPERTY(QQuickItem *page MEMBER m_page NOTIFY settingsChanged)
    Q_PROPERTY(QQuickItem *keys READ keys WRITE setKeys NOTIFY settingsChanged)
    // Off while the page is not the one in front (opening, leaving, a read-only board inside
    // another page).
    Q_PROPERTY(bool active MEMBER m_active NOTIFY settingsChanged)

public:
    // Later: once the control is released, or its drop-down list closed.
    enum Verdict { Keep, Take, Later };

    explicit DiagramBoardFocus(QObject *parent = nullptr);
    QQuickItem *keys() const { return m_keys; }
    void setKeys(QQuickItem *keys);
    // The key scope itself takes the focus (after a dialog), no control inside it.
    Q_INVOKABLE void restore();
    // What the key scope does about the focus lying on `focused` (none: nowhere).
    static Verdict verdict(const QQuickItem *page, const QQuickItem *keys, QQuickItem *focused);

Q_SIGNALS:
    void settingsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void scheduleCheck();

private:
    static QObject *openPopup(const QQuickItem *control);
    void watchWindow();
    void check();

    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_keys;
    QPointer<QQuickWindow> m_window;
    bool m_active = false;
    bool m_checkPending = false;
    // A press since the last check, where (in the scene) and what held the focus then.
    bool m_pressed = false;
    QPointF m_pressAt;
    QPointer<QQuickItem> m_focusAtPress;
    QMetaObject::Connection m_windowConnection;
    // To the control's release or its list's closing.
    QMetaObject::Connection m_releaseConnection;
};
