#pragma once

#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/screens/diagram_editor_screen.h"
#include "modules/diagramme/utils/diagram_link_routing.h"
#include "utils/row_list_model.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The class-diagram editor screen's decisions: free editing of a saved or new diagram, generated
// practice exercises, one task of an exam, or a fixed diagram shown read-only with highlighted
// elements (the modes and their flow are the DiagramEditorScreenModel's). The board, boxes and
// handles are QML; every change goes through the editor core, so it can be undone.
class ClassDiagramScreenModel : public DiagramEditorScreenModelOf<ClassDiagramEditor, ClassDiagramDocument> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool designPatterns MEMBER m_designPatterns NOTIFY pageChanged)
    Q_PROPERTY(QStringList highlightClassIds MEMBER m_highlightClassIds NOTIFY highlightChanged)
    Q_PROPERTY(QStringList highlightRelationIds MEMBER m_highlightRelationIds NOTIFY highlightChanged)
    // What of the solution the document lacks.
    Q_PROPERTY(QStringList missingClassIds READ missingClassIds NOTIFY changed)
    Q_PROPERTY(QStringList missingRelationIds READ missingRelationIds NOTIFY changed)
    // The boxes, one row each: id, name, x, y, w, h, isInterface, isAbstract, selected,
    // highlighted, attributes: [text], methods: [{text, italic}], and the box's look:
    // stereotype, icon (an icon name), nameItalic, attributeRows and methodRows: [{symbol,
    // signature, type, italic}], divider.
    Q_PROPERTY(RowListModel *classModel READ classModel CONSTANT)
    // The relations with both ends on the board: id, fromMult, toMult, start, end, fromT,
    // fromSide, toT, toSide, selected.
    Q_PROPERTY(RowListModel *relationModel READ relationModel CONSTANT)
    // The port dots on display: id ("<class>_<side>"), classId, side, x, y; those of the hovered,
    // the selected and the linking box.
    Q_PROPERTY(RowListModel *portModel READ portModel CONSTANT)
    // The same rows as lists, for one-off reads (a fresh list on each read).
    Q_PROPERTY(QVariantList classes READ classes NOTIFY drawingChanged)
    Q_PROPERTY(QVariantList relations READ relations NOTIFY drawingChanged)
    Q_PROPERTY(QString selectedClassId READ selectedClassId NOTIFY changed)
    Q_PROPERTY(QString selectedRelationId READ selectedRelationId NOTIFY changed)
    // The selected box's rectangle, for its resize handles; empty without one.
    Q_PROPERTY(QRectF selectedRect READ selectedRect NOTIFY drawingChanged)
    Q_PROPERTY(int currentKindIndex READ currentKindIndex NOTIFY changed)
    Q_PROPERTY(QStringList kindNames READ kindNames CONSTANT)
    // The visibility picker's entries: {name ("public_"...), symbol ("+"...), text ("+  public"...)}.
    Q_PROPERTY(QVariantList visibilityEntries READ visibilityEntries CONSTANT)
    Q_PROPERTY(QString dragSourceId READ dragSourceId NOTIFY changed)

public:
    explicit ClassDiagramScreenModel(QObject *parent = nullptr);

    bool canExportPdf() const override { return !m_editor.document().classes.isEmpty(); }
    bool hasSelection() const override
    {
        return m_editor.selectedClassId().has_value() || m_editor.selectedRelationId().has_value();
    }
    QStringList missingClassIds() const;
    QStringList missingRelationIds() const;
    QSet<QString> highlightedRelations() const;
    RowListModel *classModel() const { return m_classModel; }
    RowListModel *relationModel() const { return m_relationModel; }
    RowListModel *portModel() const { return m_portModel; }
    QVariantList classes() const;
    QVariantList relations() const;
    QString selectedClassId() const { return m_editor.selectedClassId().value_or(QString()); }
    QString selectedRelationId() const { return m_editor.selectedRelationId().value_or(QString()); }
    QRectF selectedRect() const;
    int currentKindIndex() const;
    QStringList kindNames() const;
    QVariantList visibilityEntries() const;
    QString dragSourceId() const { return m_editor.dragSource() ? m_editor.dragSource()->classId : QString(); }
    QList<QRectF> boardRects() const override { return rectsOf(m_editor.document().classes); }
    QList<QRectF> lineRects() const override;
    QList<QRectF> boxesOf(const QStringList &ids) const override { return rectsOf(m_editor.document().classes, ids); }

    // Drag data that is not a boolean is ignored.
    Q_INVOKABLE void addClass(const QVariant &isInterface, const QVariant &at = QVariant());
    // In an exercise a new box is named first: the prompt's suggestions and texts for it, and the
    // box for the given name (a solution class of that name decides its kind and members).
    Q_INVOKABLE QStringList addClassSuggestions(bool isInterface) const;
    Q_INVOKABLE void addNamedClass(const QString &name, bool isInterface, const QVariant &at = QVariant());
    // The class dialog's chips and the member a chip brings along (the working members in the
    // dialog's map form, returned changed).
    Q_INVOKABLE QStringList classNameSuggestions() const;
    Q_INVOKABLE QStringList memberNameSuggestions(const QString &className) const;
    Q_INVOKABLE QVariantList takeOverMember(const QVariantList &members, const QString &label) const;
    // The working members with one more: "attributN: String" after the last attribute, or
    // "methodeN(): void" at the end.
    Q_INVOKABLE QVariantList addMember(const QVariantList &members, const QString &kind) const;
    // The parameter dialog's rows that are kept on "Übernehmen".
    Q_INVOKABLE QVariantList keptParameters(const QVariantList &rows) const;
    // "name: type" of each kept parameter, joined with ", ".
    Q_INVOKABLE QString parameterSummary(const QVariantList &rows) const;

    Q_INVOKABLE void selectClass(const QString &id);
    // A press on the board: the relation within reach is selected; true when there was one.
    Q_INVOKABLE bool pressBoard(QPointF point);
    // The relation within reach of a board point, empty for none.
    Q_INVOKABLE QString hitRelation(QPointF point) const { return m_editor.hitRelation(point).value_or(QString()); }
    Q_INVOKABLE void selectRelation(const QString &id);
    Q_INVOKABLE void chooseKind(int index);
    Q_INVOKABLE void reverseSelected();
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveClass(const QString &id, QPointF delta);
    // edge: "n", "e", ... "sw".
    Q_INVOKABLE void resizeClass(const QString &id, const QString &edge, QPointF delta);
    Q_INVOKABLE QVariantList ports(const QString &id) const;
    Q_INVOKABLE void moveMultLabel(const QString &relationId, bool fromLabel, double t, int side);

    // The class dialog's working copy: {name, isInterface, isAbstract, members: [{name, type, kind
    // ("attribute"/"method"), visibility ("public_"...), isAbstract, parameters: [{name, type}]}]}.
    Q_INVOKABLE QVariantMap classForDialog(const QString &id) const;
    Q_INVOKABLE void applyClassDialog(const QString &id, const QVariantMap &result);
    // {fromName, toName, fromMult, toMult} for the relation dialog.
    Q_INVOKABLE QVariantMap relationForDialog(const QString &id) const;
    Q_INVOKABLE void applyRelationDialog(const QString &id, const QString &fromMult, const QString &toMult,
                                         bool reverse);

    // The code skeletons in ClassCodeLanguage order: 0 C#, 1 Java, 2 Python, 3 Ruby, 4 PHP.
    Q_INVOKABLE QString code(int language) const;
    // Whether there is anything to generate; says so in a snack bar when not.
    Q_INVOKABLE bool canGenerateCode() const;
    Q_INVOKABLE void copyCode(const QString &text) const;

protected:
    void beginPortDrag(const QString &elementId, const QString &side, double along) override;
    void followDrag(QPointF point) override;
    QVariantMap dropPortDrag(QPointF point) override;
    LocalizedText wrongShapeText() const override;
    bool takeDocument(const nlohmann::ordered_json &json) override;
    DiagramExerciseSpec generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                         bool forExam) override;
    void takeExercise(const DiagramExerciseSpec &spec) override;
    std::optional<InstructorDifficulty> practiceDifficulty() const override;
    DiagramExerciseCheckResult checkAgainstSolution() const override;
    QString examPayload() const override;
    DiagramPdfExporter::ContentPainter pdfContent() const override;
    QString pdfFileName() const override { return QStringLiteral("klassendiagramm"); }
    void refreshElements() override;
    void hoveredChanged() override { syncPorts(); }
    void movingEnded() override;

private:
    bool classSelected(const UmlClass &c) const;
    QVariantMap classRow(const UmlClass &c) const;
    std::optional<QVariantMap> relationRow(const ClassRelation &r) const;
    void syncPorts();
    // After a drag step of one box from `was`: its row, the rows of its relations and of those
    // whose route the box can bend, and the ports only.
    void boxChanged(const QString &id, const QRectF &was);

    bool m_designPatterns = false;
    QStringList m_highlightClassIds;
    QStringList m_highlightRelationIds;
    RowListModel *m_classModel;
    RowListModel *m_relationModel;
    RowListModel *m_portModel;
    // Per relation id: what its last row's route read of the other classes.
    mutable QHash<QString, std::pair<DiagramRouteTrace, QRectF>> m_routeReads;
    // The classes moved or resized since the board last rested.
    DiagramMovedBoxes m_moved;
};

// The picture of one of the five offered relation kinds (index as in kindNames), for the
// relation-kind choice of the toolbar.
class ClassRelationKindIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int kindIndex MEMBER m_kindIndex NOTIFY kindIndexChanged)

public:
    explicit ClassRelationKindIcon(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void kindIndexChanged();

private:
    int m_kindIndex = 0;
};
