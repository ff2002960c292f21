/*
 * Edits a structogram tree and records every change for undo. An edit first makes sure its target
 * exists, then pushes the document as it was, and only then writes, so a refused edit leaves no
 * step behind. Undo and redo swap in whole documents through restore, which goes by way of
 * setDocument and so drops the selection and recomputes the numbering.
 */
#include "modules/diagramme/models/struktogramm_editor.h"

#include "modules/diagramme/services/diagram_store.h"
#include <nlohmann/json.hpp>

namespace {

const QString kRoot = QStringLiteral("root");

QString bodySuffix(StruktoBody body)
{
    switch (body) {
    case StruktoBody::thenBody: return QStringLiteral("|then");
    case StruktoBody::elseBody: return QStringLiteral("|else");
    case StruktoBody::loopBody: break;
    }
    return QStringLiteral("|body");
}

} // namespace

QString StruktoSequenceRef::key() const
{
    return parentId ? *parentId + bodySuffix(body) : kRoot;
}

std::optional<StruktoSequenceRef> StruktoSequenceRef::fromKey(const QString &key)
{
    if (key == kRoot)
        return StruktoSequenceRef{};
    // Only the suffix is cut off, so "s_4|then" gives the parent "s_4" and thenBody. Whether that
    // parent exists is not tested here; sequence() returns null later if it does not.
    for (StruktoBody body : {StruktoBody::thenBody, StruktoBody::elseBody, StruktoBody::loopBody}) {
        const QString suffix = bodySuffix(body);
        if (key.endsWith(suffix))
            return StruktoSequenceRef{key.chopped(suffix.size()), body};
    }
    return std::nullopt;
}

void StruktogrammEditor::setDocument(StruktogrammDocument document)
{
    m_document = std::move(document);
    m_history.clear();
    m_selectedId.reset();
    renumber();
}

void StruktogrammEditor::renumber()
{
    m_nextSeq = DiagramStore::maxIdSeq(m_document.allIds()) + 1;
}

StruktoBlock StruktogrammEditor::newBlock(StruktoBlockKind kind, const QString &language)
{
    StruktoBlock b = StruktoBlock::create(kind, QStringLiteral("s_") + QString::number(m_nextSeq++));
    b.text = localizedDefaultText(kind, language);
    const QString body = LocalizedText{QStringLiteral("Rumpf"), QStringLiteral("Body"), QStringLiteral("Cuerpo")}.in(language);
    // Only a child reading exactly "Rumpf" is translated; the "Dann" and "Sonst" children of a
    // branch keep the text create() gave them.
    for (StruktoBody which : {StruktoBody::thenBody, StruktoBody::elseBody, StruktoBody::loopBody})
        for (StruktoBlock &child : b.body(which))
            if (child.text == u"Rumpf")
                child.text = body;
    return b;
}

QList<StruktoBlock> *StruktogrammEditor::sequence(const StruktoSequenceRef &ref)
{
    if (!ref.parentId)
        return &m_document.root;
    StruktoBlock *parent = m_document.findById(*ref.parentId);
    return parent ? &parent->body(ref.body) : nullptr;
}

std::optional<QString> StruktogrammEditor::addInto(const StruktoSequenceRef &ref, StruktoBlockKind kind,
                                                   const QString &language)
{
    // Tested before newBlock, so a vanished parent uses up no number.
    if (!sequence(ref))
        return std::nullopt;
    StruktoBlock block = newBlock(kind, language);
    const QString id = block.id;
    m_history.push(m_document);
    // Looked up again after the push: the snapshot may share the lists, and the writable lookup
    // detaches them on its way down.
    sequence(ref)->append(std::move(block));
    return id;
}

bool StruktogrammEditor::applyText(const QString &id, const QString &text)
{
    if (!m_document.findById(id))
        return false;
    m_history.push(m_document);
    if (!text.trimmed().isEmpty())
        m_document.findById(id)->text = text.trimmed();
    return true;
}

StruktogrammEditor::DeleteResult StruktogrammEditor::deleteSelected()
{
    if (!m_selectedId)
        return DeleteResult::nothing;
    if (m_document.root.size() == 1 && m_document.root.first().id == *m_selectedId)
        return DeleteResult::lastBlockKept;
    // Copied before the removal but pushed only once it succeeded, so a selection whose block is
    // gone adds no step.
    StruktogrammDocument before = m_document;
    if (!m_document.removeById(*m_selectedId))
        return DeleteResult::nothing;
    m_history.push(std::move(before));
    m_selectedId.reset();
    return DeleteResult::deleted;
}

bool StruktogrammEditor::undo()
{
    const auto snapshot = m_history.undo(m_document);
    if (snapshot)
        restore(*snapshot);
    return snapshot.has_value();
}

bool StruktogrammEditor::redo()
{
    const auto snapshot = m_history.redo(m_document);
    if (snapshot)
        restore(*snapshot);
    return snapshot.has_value();
}

void StruktogrammEditor::restore(StruktogrammDocument snapshot)
{
    // setDocument clears the history, so it is moved aside and put back afterwards.
    auto keep = std::move(m_history);
    setDocument(std::move(snapshot));
    m_history = std::move(keep);
}
