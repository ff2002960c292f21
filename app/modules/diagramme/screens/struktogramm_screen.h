#pragma once

#include "modules/diagramme/models/struktogramm_editor.h"
#include "modules/diagramme/screens/diagram_free_editor_screen.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The structogram editor screen's decisions: a saved or new structogram edited as nested
// blocks, saved and exported (the open, save and PDF flow is the DiagramEditorScreenModel's).
// The board names a sequence by its key ("root", or a block id with "|then", "|else" or
// "|body"); every change is one undo step.
class StruktogrammScreenModel : public DiagramFreeEditorScreenModelOf<StruktogrammEditor, StruktogrammDocument> {
    Q_OBJECT
    QML_ELEMENT
    // The root blocks as nested maps: id, kind, text, thenBody, elseBody, loopBody. Announced
    // after the event that changed it, so the block under the pointer outlives its handler.
    Q_PROPERTY(QVariantList tree READ tree NOTIFY treeChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)

public:
    explicit StruktogrammScreenModel(QObject *parent = nullptr);

    bool canExportPdf() const override { return true; }
    bool hasSelection() const override { return m_editor.selectedId().has_value(); }
    QVariantList tree() const;
    QString selectedId() const { return m_editor.selectedId().value_or(QString()); }

    Q_INVOKABLE void select(const QString &id);
    // A double tap: the block is selected and its text dialog asked for.
    Q_INVOKABLE void openBlock(const QString &id);
    // {title, label, text} of the text dialog for the selected block; empty without one.
    Q_INVOKABLE QVariantMap selectedForDialog() const;
    Q_INVOKABLE void applyText(const QString &id, const QString &text);
    // A palette tap, or a drop on the frame outside every add strip: appended to the root.
    Q_INVOKABLE void addRoot(const QString &kind);
    // A tap on an add strip asks which kind (addMenuRequested); the answer goes to addInto, as
    // a palette kind dropped on the strip does.
    Q_INVOKABLE void askAddInto(const QString &sequenceKey);
    Q_INVOKABLE void addInto(const QString &sequenceKey, const QString &kind);

Q_SIGNALS:
    void treeChanged();
    void editRequested(const QString &id);
    void addMenuRequested(const QString &sequenceKey);

protected:
    LocalizedText wrongShapeText() const override;
    DiagramPdfExporter::ContentPainter pdfContent() const override;
    QString pdfFileName() const override { return QStringLiteral("struktogramm"); }
    bool deleteSelection() override;
    void refreshElements() override;

private:
    bool m_treePending = false;
};
