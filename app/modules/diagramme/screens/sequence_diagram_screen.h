#pragma once

#include "modules/diagramme/models/seq_diagram_editor.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "utils/line_drawing.h"
#include "utils/row_list_model.h"

#include <QObject>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The sequence editor screen's decisions: free editing of a saved or new diagram, generated
// practice tasks, one task of an exam, or a fixed diagram shown read-only with highlighted
// lifelines and messages (the modes and their flow are the DiagramEditorScreenModel's). The
// heads, bars, grips, handles and dialogs are QML; every change goes through the editor core,
// so it can be undone and is refused on a read-only page.
class SequenceDiagramScreenModel : public DiagramEditorScreenModelOf<SeqDiagramEditor, SeqDocument> {
    Q_OBJECT
    QML_ELEMENT
    // What of the solution the document lacks, for the solution board's marks.
    Q_PROPERTY(QStringList missingLifelineIds READ missingLifelineIds NOTIFY changed)
    Q_PROPERTY(QStringList missingMessageIds READ missingMessageIds NOTIFY changed)
    // The lifelines: id, name, isActor, x, lifeStart, lifeEnd, selected, highlighted.
    Q_PROPERTY(RowListModel *lifelineModel READ lifelineModel CONSTANT)
    // The fragments' overlays: id, kind, yStart, height, elseOffset (-1 unless alt), selected.
    Q_PROPERTY(RowListModel *fragmentModel READ fragmentModel CONSTANT)
    // The port dots on display: id, lifelineId, x, y, active.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    // While an end is moved, every port of every lifeline: id, x, y.
    Q_PROPERTY(RowListModel *markerModel READ markerModel CONSTANT)
    // The selected message's two end handles: id ("from"/"to"), fromEnd, x, y, active.
    Q_PROPERTY(RowListModel *endModel READ endModel CONSTANT)
    Q_PROPERTY(QVariantList lifelines READ lifelines NOTIFY drawingChanged)
    Q_PROPERTY(QVariantList messages READ messages NOTIFY drawingChanged)
    Q_PROPERTY(QVariantList fragments READ fragments NOTIFY drawingChanged)
    Q_PROPERTY(QString selectedLifelineId READ selectedLifelineId NOTIFY changed)
    Q_PROPERTY(QString selectedMessageId READ selectedMessageId NOTIFY changed)
    Q_PROPERTY(QString selectedFragmentId READ selectedFragmentId NOTIFY changed)
    // A message is being drawn or an end moved.
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool rewiring READ rewiring NOTIFY changed)
    // The zone of the selected message, where a drag moves it up or down; empty without one.
    Q_PROPERTY(QRectF messageZone READ messageZone NOTIFY drawingChanged)
    Q_PROPERTY(double fragmentLeft READ fragmentLeft NOTIFY drawingChanged)
    Q_PROPERTY(double fragmentWidth READ fragmentWidth NOTIFY drawingChanged)
    Q_PROPERTY(double canvasWidth READ canvasWidth NOTIFY drawingChanged)
    Q_PROPERTY(double canvasHeight READ canvasHeight NOTIFY drawingChanged)
    // The message kinds' names in the language the page opened in, in the dialog's order.
    Q_PROPERTY(QStringList messageKindNames READ messageKindNames CONSTANT)

public:
    explicit SequenceDiagramScreenModel(QObject *parent = nullptr);

    bool canExportPdf() const override { return !m_editor.document().lifelines.isEmpty(); }
    bool hasSelection() const override { return m_editor.hasSelection(); }
    QStringList missingLifelineIds() const;
    QStringList missingMessageIds() const;
    RowListModel *lifelineModel() const { return m_lifelineModel; }
    RowListModel *fragmentModel() const { return m_fragmentModel; }
    RowListModel *portModel() const { return m_portModel; }
    RowListModel *markerModel() const { return m_markerModel; }
    RowListModel *endModel() const { return m_endModel; }
    QVariantList lifelines() const;
    QVariantList messages() const;
    QVariantList fragments() const;
    QString selectedLifelineId() const { return m_editor.selectedLifelineId().value_or(QString()); }
    QString selectedMessageId() const { return m_editor.selectedMessageId().value_or(QString()); }
    QString selectedFragmentId() const { return m_editor.selectedFragmentId().value_or(QString()); }
    bool connecting() const { return m_editor.dragPoint().has_value(); }
    bool rewiring() const { return m_editor.rewireFromEnd().has_value(); }
    QRectF messageZone() const;
    double fragmentLeft() const { return SeqDiagramEditor::fragmentBounds(m_editor.document()).first; }
    // As wide as the frames are drawn, which hold the labels inside them.
    double fragmentWidth() const;
    double canvasWidth() const { return SeqDiagramEditor::canvasWidth(m_editor.document(), messageLabels()); }
    double canvasHeight() const { return SeqDiagramEditor::canvasHeight(m_editor.document()); }
    QRectF boardExtent() const override { return diagramBoardExtent(boardRects(), canvasWidth(), canvasHeight()); }
    // Each lifeline from its head down, and each fragment.
    QList<QRectF> boardRects() const override;
    QList<QRectF> lineRects() const override;
    QStringList messageKindNames() const;
    // The message labels as the board places them (SeqDiagramEditor::messageLabels), placed
    // anew only where the lifelines, messages, bars or fragments changed: the board's extent and
    // both of its layers share one pass.
    const QList<SeqDiagramEditor::MessageLabel> &messageLabels() const;

    // What to ask before a lifeline is added or renamed: {ask, title, hint, suggestions,
    // name}. `ask` is set when a new lifeline must be named first (an exercise with a solution).
    Q_INVOKABLE QVariantMap lifelinePrompt(bool isActor, const QString &renameId = QString()) const;
    // `at`: a drop point, or nothing; an empty name takes the default one ("Objekt3").
    Q_INVOKABLE void addLifeline(bool isActor, const QVariant &at = QVariant(), const QString &name = QString());
    // A palette drop: true/false (actor/object) or a fragment kind name.
    Q_INVOKABLE void dropped(const QVariant &data, QPointF at);
    // False, with the hint as a snack bar, without a lifeline.
    Q_INVOKABLE bool addFragment(const QString &kind);
    Q_INVOKABLE void selectLifeline(const QString &id);
    Q_INVOKABLE void openLifeline(const QString &id);
    Q_INVOKABLE void renameLifeline(const QString &id, const QString &name);
    Q_INVOKABLE void selectFragment(const QString &id);
    Q_INVOKABLE void selectMessage(const QString &id, bool clearConnect = false);
    Q_INVOKABLE QString hitMessage(QPointF point) const { return m_editor.hitMessage(point).value_or(QString()); }
    // A press in the selected message's zone belongs to the zone (its drag), not the line layer.
    Q_INVOKABLE bool inMessageZone(QPointF point) const;

    // The start of every drag: one snapshot, so the drag is one undo step. A bar or grip drag
    // selects its lifeline, a fragment drag its fragment (`part` as for dragStep).
    Q_INVOKABLE void beginDrag(const QString &part, const QString &id);
    // `part`: "head" (x), "bar", "barTop", "barBottom", "fragment", "fragmentBottom", "else",
    // "message"; the delta's x or y as the part moves.
    Q_INVOKABLE void dragStep(const QString &part, const QString &id, QPointF delta);
    // The end of a head's drag: a head dropped on or near another's moves the lifelines right of
    // it apart (SeqDiagramEditor::keepHeadsApart).
    Q_INVOKABLE void dropHead();

    Q_INVOKABLE void startRewire(bool fromEnd, QPointF point);
    Q_INVOKABLE void endRewire(QPointF point);
    Q_INVOKABLE void reverseSelected();

    // {label, kind (index), suggestions}; empty for a missing id.
    Q_INVOKABLE QVariantMap messageForDialog(const QString &id) const;
    Q_INVOKABLE void applyMessageDialog(const QString &id, const QString &label, int kind, bool reverse);
    // {kind ("loop", "alt", "opt"), guard, elseGuard}; empty for a missing id.
    Q_INVOKABLE QVariantMap fragmentForDialog(const QString &id) const;
    Q_INVOKABLE void applyFragmentDialog(const QString &id, const QString &kind, const QString &guard,
                                         const QString &elseGuard);

protected:
    void beginPortDrag(const QString &elementId, const QString &side, double along) override;
    void followDrag(QPointF point) override;
    QVariantMap dropPortDrag(QPointF point) override;
    LocalizedText wrongShapeText() const override;
    // A saved file that cannot be read: the message, then the open dialog again.
    bool takeDocument(const nlohmann::ordered_json &json) override;
    DiagramExerciseSpec generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                         bool forExam) override;
    void takeExercise(const DiagramExerciseSpec &spec) override;
    DiagramExerciseCheckResult checkAgainstSolution() const override;
    QString examPayload() const override;
    DiagramPdfExporter::ContentPainter pdfContent() const override;
    QString pdfFileName() const override { return QStringLiteral("sequenzdiagramm"); }
    void refreshElements() override;
    void hoveredChanged() override { syncHandles(); }
    void movingEnded() override { syncHandles(); }

private:
    QVariantMap lifelineRow(const SeqLifeline &l) const;
    QVariantMap fragmentRow(const SeqFragment &f) const;
    void syncHandles();
    QStringList missingLifelineNames(bool isActor) const;

    RowListModel *m_lifelineModel;
    RowListModel *m_fragmentModel;
    RowListModel *m_portModel;
    RowListModel *m_markerModel;
    RowListModel *m_endModel;
    // What the labels were last placed from, the memo of that pass and its labels.
    struct LabelSource {
        QList<SeqLifeline> lifelines;
        QList<SeqMessage> messages;
        QList<SeqActivation> activations;
        QList<SeqFragment> fragments;
        bool operator==(const LabelSource &) const = default;
    };
    mutable std::optional<LabelSource> m_labelSource;
    mutable SeqDiagramEditor::LabelMemo m_labelMemo;
    mutable QList<SeqDiagramEditor::MessageLabel> m_labels;
};

struct SeqBoardPaintOptions {
    bool dark = false;
    std::optional<QString> selectedLifelineId;
    std::optional<QString> selectedMessageId;
    std::optional<QString> selectedFragmentId;
    std::optional<QString> connectFromId; // drawn like a selected lifeline
    std::optional<QPointF> rubberFrom;
    std::optional<QPointF> rubberTo;
    double canvasHeight = 700;
    QSet<QString> highlightLifelineIds;
    QSet<QString> highlightMessageIds;
    std::optional<QColor> highlightColor; // none: #C62828
    // Life lines drawn before, by lifeline id: one that looks the same is taken again, so a drag
    // step neither rebuilds nor compares the hundreds of dashes of every other lifeline.
    QHash<QString, LineDrawing> *lifeLineCache = nullptr;
    // The message labels as placed; none: placed here.
    const QList<SeqDiagramEditor::MessageLabel> *labels = nullptr;
    // Whether a box reaches the shown part of the board; none: the whole board is drawn.
    std::function<bool(const QRectF &)> shows;
    // What is drawn: everything, or, for a board that draws the life bars between them, all
    // but the message labels, or those alone (ids "label_" + message id), above the bars.
    enum class Part { all, belowBars, labels };
    Part part = Part::all;
};

// The lower layer of the sequence board: the dashed life lines, the activation bars, the
// fragments with their tags, guards and else lines, the messages with heads and labels, and the
// rubber band (id "#rubber"). Messages or activations naming a missing lifeline draw nothing.
QList<LineDrawing> seqBoardLines(const SeqDocument &document, const SeqBoardPaintOptions &options);

// The sequence board's lower layer, following the screen model (a SequenceDiagramScreenModel).
class SequenceBoardLayer : public DiagramEditorLineLayer {
    Q_OBJECT
    QML_ELEMENT
    // The layer above the life bars: the message labels alone, which the bars would cover.
    Q_PROPERTY(bool labels MEMBER m_labels NOTIFY settingsChanged)

public:
    explicit SequenceBoardLayer(QQuickItem *parent = nullptr);

protected:
    void refresh() override;

private:
    QHash<QString, LineDrawing> m_lifeLines;
    // What the label layer's last drawing was made of: a refresh with the same is left out.
    struct LabelInputs {
        QList<SeqLifeline> lifelines;
        QList<SeqMessage> messages;
        QList<SeqActivation> activations;
        QList<SeqFragment> fragments;
        std::optional<QString> selectedMessageId;
        bool dark = false;
        QRectF view;
        bool operator==(const LabelInputs &) const = default;
    };
    std::optional<LabelInputs> m_labelInputs;
    bool m_labels = false;
};
