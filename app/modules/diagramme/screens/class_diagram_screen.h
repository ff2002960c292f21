#pragma once

#include "l10n/localized_text.h"
#include "modules/diagramme/models/class_diagram_editor.h"
#include "modules/diagramme/screens/diagram_practice.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The class-diagram editor screen's decisions: free editing of a saved or new diagram, generated
// practice exercises, one task of an exam, or a fixed diagram shown read-only with highlighted
// elements. The board, boxes and handles are QML; every change goes through the editor core, so
// it can be undone. The parameters are set before boot() and stay for the life of the screen.
class ClassDiagramScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page the dialogs and snack bars belong to.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    // A class-diagram document (object or JSON text) to show read-only; set before boot().
    Q_PROPERTY(QVariant fixedJson READ fixedJson WRITE setFixedJson NOTIFY pageChanged)
    Q_PROPERTY(bool exam MEMBER m_exam NOTIFY pageChanged)
    Q_PROPERTY(bool practice MEMBER m_practice NOTIFY pageChanged)
    // An integer, or nothing: an exam then uses seed 0, practice the clock.
    Q_PROPERTY(QVariant seed MEMBER m_seed NOTIFY pageChanged)
    // "easy", "medium" or "hard"; anything else lets the generator draw one.
    Q_PROPERTY(QString difficulty MEMBER m_difficulty NOTIFY pageChanged)
    Q_PROPERTY(QString scenarioTitle MEMBER m_scenarioTitle NOTIFY pageChanged)
    Q_PROPERTY(bool designPatterns MEMBER m_designPatterns NOTIFY pageChanged)
    Q_PROPERTY(QStringList highlightClassIds MEMBER m_highlightClassIds NOTIFY highlightChanged)
    Q_PROPERTY(QStringList highlightRelationIds MEMBER m_highlightRelationIds NOTIFY highlightChanged)
    // Invalid: the default red.
    Q_PROPERTY(QColor highlightColor MEMBER m_highlightColor NOTIFY highlightChanged)
    Q_PROPERTY(bool viewOnly READ viewOnly NOTIFY changed)
    Q_PROPERTY(bool hasSolution READ hasSolution NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(DiagramPracticeSession *session READ session CONSTANT)
    // The solution as JSON text for the solution board, and what of it the document lacks.
    Q_PROPERTY(QString solutionJson READ solutionJson NOTIFY changed)
    Q_PROPERTY(QStringList missingClassIds READ missingClassIds NOTIFY changed)
    Q_PROPERTY(QStringList missingRelationIds READ missingRelationIds NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // {id, name, x, y, w, h, isInterface, isAbstract, selected, highlighted, attributes: [text],
    // methods: [{text, italic}], and the box's look: stereotype, icon (an icon name), nameItalic,
    // attributeRows and methodRows: [{symbol, signature, type, italic}], divider}
    Q_PROPERTY(QVariantList classes READ classes NOTIFY changed)
    // {id, fromMult, toMult, start, end, fromT, fromSide, toT, toSide, selected}
    Q_PROPERTY(QVariantList relations READ relations NOTIFY changed)
    Q_PROPERTY(QString selectedClassId READ selectedClassId NOTIFY changed)
    Q_PROPERTY(QString selectedRelationId READ selectedRelationId NOTIFY changed)
    Q_PROPERTY(int currentKindIndex READ currentKindIndex NOTIFY changed)
    Q_PROPERTY(QStringList kindNames READ kindNames CONSTANT)
    // The visibility picker's entries: {name ("public_"...), symbol ("+"...), text ("+  public"...)}.
    Q_PROPERTY(QVariantList visibilityEntries READ visibilityEntries CONSTANT)
    Q_PROPERTY(QString dragSourceId READ dragSourceId NOTIFY changed)
    Q_PROPERTY(QSizeF extent READ extent NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)

public:
    explicit ClassDiagramScreenModel(QObject *parent = nullptr);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    QVariant fixedJson() const { return m_fixedJson; }
    void setFixedJson(const QVariant &json);
    bool viewOnly() const { return m_editor.viewOnly(); }
    bool hasSolution() const { return m_solution.has_value(); }
    QString prompt() const { return m_prompt; }
    DiagramPracticeSession *session() const { return m_session; }
    QString solutionJson() const;
    QStringList missingClassIds() const;
    QStringList missingRelationIds() const;
    QSet<QString> highlightedRelations() const;
    std::optional<QColor> highlightColorOrDefault() const;
    // The exam answer: the parts and the document, or {"ok": false} without a solution.
    Q_INVOKABLE QString examAnswer() const;
    bool ready() const { return m_ready; }
    QString title() const { return m_editor.document().title; }
    QVariantList classes() const;
    QVariantList relations() const;
    QString selectedClassId() const { return m_editor.selectedClassId().value_or(QString()); }
    QString selectedRelationId() const { return m_editor.selectedRelationId().value_or(QString()); }
    int currentKindIndex() const;
    QStringList kindNames() const;
    QVariantList visibilityEntries() const;
    QString dragSourceId() const { return m_editor.dragSource() ? m_editor.dragSource()->classId : QString(); }
    QSizeF extent() const;
    bool canUndo() const { return m_editor.history().undoCount() > 0; }
    bool canRedo() const { return m_editor.history().redoCount() > 0; }
    const ClassDiagramEditor &editor() const { return m_editor; }

    // Free editing asks for a saved diagram or a new one first; a cancelled dialog emits closeRequested().
    Q_INVOKABLE void boot();
    // A document JSON text taken in as if opened; false (and the current state kept) when it is
    // not a class diagram.
    Q_INVOKABLE bool openJson(const QString &json, const QString &savedId = QString());
    Q_INVOKABLE QString documentJson() const;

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

    Q_INVOKABLE void practiceCheck();
    Q_INVOKABLE void nextExercise();
    Q_INVOKABLE void selectClass(const QString &id);
    // A press on the board: the relation within reach is selected; true when there was one.
    Q_INVOKABLE bool pressBoard(QPointF point);
    // The relation within reach of a board point, empty for none.
    Q_INVOKABLE QString hitRelation(QPointF point) const { return m_editor.hitRelation(point).value_or(QString()); }
    Q_INVOKABLE void selectRelation(const QString &id);
    Q_INVOKABLE void chooseKind(int index);
    Q_INVOKABLE void reverseSelected();
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void arrange();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveClass(const QString &id, QPointF delta);
    // edge: "n", "e", ... "sw".
    Q_INVOKABLE void resizeClass(const QString &id, const QString &edge, QPointF delta);
    Q_INVOKABLE QVariantList ports(const QString &id) const;
    Q_INVOKABLE void startPortDrag(const QString &id, const QString &side);
    Q_INVOKABLE void updatePortDrag(QPointF point);
    Q_INVOKABLE void endPortDrag(QPointF point);
    Q_INVOKABLE void moveMultLabel(const QString &relationId, bool fromLabel, double t, int side);

    // The class dialog's working copy: {name, isInterface, isAbstract, members: [{name, type, kind
    // ("attribute"/"method"), visibility ("public_"...), isAbstract, parameters: [{name, type}]}]}.
    Q_INVOKABLE QVariantMap classForDialog(const QString &id) const;
    Q_INVOKABLE void applyClassDialog(const QString &id, const QVariantMap &result);
    // {fromName, toName, fromMult, toMult} for the relation dialog.
    Q_INVOKABLE QVariantMap relationForDialog(const QString &id) const;
    Q_INVOKABLE void applyRelationDialog(const QString &id, const QString &fromMult, const QString &toMult,
                                         bool reverse);

    Q_INVOKABLE void save();
    Q_INVOKABLE void exportPdf();
    // The code skeletons in ClassCodeLanguage order: 0 C#, 1 Java, 2 Python, 3 Ruby, 4 PHP.
    Q_INVOKABLE QString code(int language) const;
    // Whether there is anything to generate; says so in a snack bar when not.
    Q_INVOKABLE bool canGenerateCode() const;
    Q_INVOKABLE void copyCode(const QString &text) const;
    // Closes the open dialog or name prompt this page opened (the page is going away).
    Q_INVOKABLE void closeDialogs();

Q_SIGNALS:
    void pageChanged();
    void changed();
    void closeRequested();
    void saved(const QString &id);
    void highlightChanged();

private:
    QCoro::Task<void> bootTask();
    QCoro::Task<void> saveTask();
    void toast(const LocalizedText &text) const;
    void showLoadFailure() const;
    void takeExercise(const DiagramExerciseSpec &spec);
    void bootExam();
    void loadPractice();
    std::optional<InstructorDifficulty> givenDifficulty() const;
    void noteElementAdded() const;

    QPointer<QQuickItem> m_page;
    QVariant m_fixedJson;
    ClassDiagramEditor m_editor;
    bool m_ready = false;
    bool m_saving = false;
    std::optional<QString> m_savedId;

    bool m_exam = false;
    bool m_practice = false;
    QVariant m_seed;
    QString m_difficulty;
    QString m_scenarioTitle;
    bool m_designPatterns = false;
    QStringList m_highlightClassIds;
    QStringList m_highlightRelationIds;
    QColor m_highlightColor;
    QString m_prompt;
    std::optional<ClassDiagramDocument> m_solution;
    DiagramPracticeSession *m_session;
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
