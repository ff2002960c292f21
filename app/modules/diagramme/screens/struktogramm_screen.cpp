/*
 * Hands the nested blocks of a structogram to the board and turns its taps, drops and dialog
 * answers into editor calls. The blocks go out as nested maps, built anew at each read of tree();
 * sequences come back as string keys that are parsed before use. Text edits and added blocks call
 * documentChanged() only if the editor reports success.
 */
#include "modules/diagramme/screens/struktogramm_screen.h"

#include "modules/diagramme/services/struktogramm_pdf.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "providers/app_l10n.h"

#include <QTimer>

namespace {

QString lang()
{
    return AppL10n::instance()->language();
}

// Declared ahead because blockMap() and blockList() call each other. The recursion ends at blocks
// whose three bodies are empty.
QVariantList blockList(const QList<StruktoBlock> &blocks);

QVariantMap blockMap(const StruktoBlock &b)
{
    // The three bodies are present for each kind of block, as empty lists where unused, so a
    // reader need not test for the keys.
    return {{QStringLiteral("id"), b.id},
            {QStringLiteral("kind"), StruktoBlockKindX::name(b.kind)},
            {QStringLiteral("text"), b.text},
            {QStringLiteral("thenBody"), blockList(b.thenBody)},
            {QStringLiteral("elseBody"), blockList(b.elseBody)},
            {QStringLiteral("loopBody"), blockList(b.loopBody)}};
}

QVariantList blockList(const QList<StruktoBlock> &blocks)
{
    QVariantList out;
    for (const StruktoBlock &b : blocks)
        out.append(blockMap(b));
    return out;
}

} // namespace

StruktogrammScreenModel::StruktogrammScreenModel(QObject *parent)
    : DiagramDocumentHooksOf(DiagramKind::struktogramm, parent)
{
}

LocalizedText StruktogrammScreenModel::wrongShapeText() const
{
    return {QStringLiteral("Es ist kein Struktogramm."), QStringLiteral("it is not a structogram."),
            QStringLiteral("no es un estructograma.")};
}

DiagramPdfExporter::ContentPainter StruktogrammScreenModel::pdfContent() const
{
    return struktogrammPdf(m_editor.document(), lang());
}

QVariantList StruktogrammScreenModel::tree() const
{
    return blockList(m_editor.document().root);
}

void StruktogrammScreenModel::refreshElements()
{
    // Several refreshes within one event end in a single treeChanged(), as those after the first
    // find the flag set.
    if (m_treePending)
        return;
    m_treePending = true;
    // With this as context the call is dropped if the model is destroyed first. The flag is
    // cleared before the signal, so a refresh caused by a handler is queued again rather than
    // lost.
    QTimer::singleShot(0, this, [this] {
        m_treePending = false;
        Q_EMIT treeChanged();
    });
}

bool StruktogrammScreenModel::deleteSelection()
{
    // True is returned for a real deletion alone; a refusal to remove the last block is told to
    // the user, while an empty selection passes silently.
    switch (m_editor.deleteSelected()) {
    case StruktogrammEditor::DeleteResult::deleted: return true;
    case StruktogrammEditor::DeleteResult::lastBlockKept:
        toast({QStringLiteral("Mindestens ein Block muss bleiben."), QStringLiteral("At least one block must remain."),
               QStringLiteral("Debe quedar al menos un bloque.")});
        return false;
    case StruktogrammEditor::DeleteResult::nothing: break;
    }
    return false;
}

void StruktogrammScreenModel::select(const QString &id)
{
    m_editor.select(id);
    Q_EMIT changed();
}

void StruktogrammScreenModel::openBlock(const QString &id)
{
    // The selection comes first because selectedForDialog() reads it, and the dialog may ask as
    // soon as the signal arrives.
    select(id);
    Q_EMIT editRequested(id);
}

QVariantMap StruktogrammScreenModel::selectedForDialog() const
{
    const StruktoBlock *b = m_editor.selectedId() ? m_editor.document().findById(*m_editor.selectedId()) : nullptr;
    if (!b)
        return {};
    const LocalizedText label = b->kind == StruktoBlockKind::statement
                                    ? LocalizedText{QStringLiteral("Anweisung"), QStringLiteral("Statement"),
                                                    QStringLiteral("Instrucción")}
                                    : LocalizedText{QStringLiteral("Bedingung / Kopf"), QStringLiteral("Condition / header"),
                                                    QStringLiteral("Condición / cabecera")};
    return {{QStringLiteral("id"), b->id},
            {QStringLiteral("title"), localizedLabel(b->kind, lang())},
            {QStringLiteral("label"), label.in(lang())},
            {QStringLiteral("text"), b->text}};
}

void StruktogrammScreenModel::applyText(const QString &id, const QString &text)
{
    if (m_editor.applyText(id, text))
        documentChanged();
}

void StruktogrammScreenModel::addRoot(const QString &kind)
{
    addInto(StruktoSequenceRef{}.key(), kind);
}

void StruktogrammScreenModel::askAddInto(const QString &sequenceKey)
{
    // The key is parsed merely to check it: one that names no sequence opens no menu.
    if (StruktoSequenceRef::fromKey(sequenceKey))
        Q_EMIT addMenuRequested(sequenceKey);
}

void StruktogrammScreenModel::addInto(const QString &sequenceKey, const QString &kind)
{
    const auto ref = StruktoSequenceRef::fromKey(sequenceKey);
    const auto k = StruktoBlockKindX::fromName(kind);
    // The order matters: the editor is reached only when both key and kind were understood, so
    // neither empty optional is dereferenced.
    if (!ref || !k || !m_editor.addInto(*ref, *k, lang()))
        return;
    documentChanged();
    noteElementAdded();
}
