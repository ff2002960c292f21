#pragma once

#include "l10n/localized_text.h"
#include "modules/diagramme/models/class_diagram_editor.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The class-diagram editor screen's decisions: free editing of a saved or new diagram, or a
// fixed diagram shown read-only. The board, boxes and handles are QML; every change goes
// through the editor core, so it can be undone.
class ClassDiagramScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page the dialogs and snack bars belong to.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    // A class-diagram document (object or JSON text) to show read-only; set before boot().
    Q_PROPERTY(QVariant fixedJson READ fixedJson WRITE setFixedJson NOTIFY pageChanged)
    Q_PROPERTY(bool viewOnly READ viewOnly NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // {id, name, x, y, w, h, isInterface, isAbstract, selected, attributes: [text], methods: [{text, italic}]}
    Q_PROPERTY(QVariantList classes READ classes NOTIFY changed)
    // {id, fromMult, toMult, start, end, fromT, fromSide, toT, toSide, selected}
    Q_PROPERTY(QVariantList relations READ relations NOTIFY changed)
    Q_PROPERTY(QString selectedClassId READ selectedClassId NOTIFY changed)
    Q_PROPERTY(QString selectedRelationId READ selectedRelationId NOTIFY changed)
    Q_PROPERTY(int currentKindIndex READ currentKindIndex NOTIFY changed)
    Q_PROPERTY(QStringList kindNames READ kindNames CONSTANT)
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
    bool ready() const { return m_ready; }
    QString title() const { return m_editor.document().title; }
    QVariantList classes() const;
    QVariantList relations() const;
    QString selectedClassId() const { return m_editor.selectedClassId().value_or(QString()); }
    QString selectedRelationId() const { return m_editor.selectedRelationId().value_or(QString()); }
    int currentKindIndex() const;
    QStringList kindNames() const;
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

private:
    QCoro::Task<void> bootTask();
    QCoro::Task<void> saveTask();
    void toast(const LocalizedText &text) const;
    void showLoadFailure() const;

    QPointer<QQuickItem> m_page;
    QVariant m_fixedJson;
    ClassDiagramEditor m_editor;
    bool m_ready = false;
    bool m_saving = false;
    std::optional<QString> m_savedId;
};

// The relations of the screen's document, one of the two stacked passes.
class ClassDiagramRelationLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ClassDiagramScreenModel *model READ model WRITE setModel NOTIFY settingsChanged)
    Q_PROPERTY(bool decorationsOnly MEMBER m_decorationsOnly NOTIFY settingsChanged)
    Q_PROPERTY(bool isDark MEMBER m_dark NOTIFY settingsChanged)
    Q_PROPERTY(QVariant rubberEnd MEMBER m_rubberEnd NOTIFY settingsChanged)

public:
    explicit ClassDiagramRelationLayer(QQuickItem *parent = nullptr);
    ClassDiagramScreenModel *model() const { return m_model; }
    void setModel(ClassDiagramScreenModel *model);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void settingsChanged();

private:
    QPointer<ClassDiagramScreenModel> m_model;
    bool m_decorationsOnly = false;
    bool m_dark = false;
    QVariant m_rubberEnd;
};
