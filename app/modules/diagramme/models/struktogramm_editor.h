#pragma once

#include "modules/diagramme/models/struktogramm_models.h"
#include "utils/vel_snapshot_history.h"

#include <QString>

#include <optional>

// One sequence of the tree: the root (no parent), or one list of the block found by the id.
struct StruktoSequenceRef {
    std::optional<QString> parentId;
    StruktoBody body = StruktoBody::loopBody;

    bool operator==(const StruktoSequenceRef &) const = default;

    // "root", or the parent id with "|then", "|else" or "|body": the form the board names a
    // sequence by. Nothing for any other text.
    QString key() const;
    static std::optional<StruktoSequenceRef> fromKey(const QString &key);
};

// The editing state of the structogram editor without any UI: the document, the selected
// block, block numbering and the undo history. Blocks are appended at the end of a sequence,
// retitled and deleted; every change is one undo step.
class StruktogrammEditor {
public:
    enum class DeleteResult { deleted, lastBlockKept, nothing };

    const StruktogrammDocument &document() const { return m_document; }
    // Takes a whole document in: numbering continues after its highest plain id; history and
    // selection are cleared.
    void setDocument(StruktogrammDocument document);
    // The saved name; not an edit.
    void setTitle(const QString &title) { m_document.title = title; }

    const std::optional<QString> &selectedId() const { return m_selectedId; }
    // A tap on a block; no undo step.
    void select(const QString &id) { m_selectedId = id; }
    int nextSeq() const { return m_nextSeq; }

    // "s_" and the counter; the block's and its loop body's texts in the language.
    StruktoBlock newBlock(StruktoBlockKind kind, const QString &language);
    // Appends a new block to the sequence; none (and no step) when the sequence is gone.
    std::optional<QString> addInto(const StruktoSequenceRef &sequence, StruktoBlockKind kind, const QString &language);
    std::optional<QString> addRoot(StruktoBlockKind kind, const QString &language)
    {
        return addInto(StruktoSequenceRef{}, kind, language);
    }
    // The edit dialog's OK: the trimmed text, or the old one when that is blank; a step either way.
    bool applyText(const QString &id, const QString &text);
    // The single block of the root is kept; a nested block can always go.
    DeleteResult deleteSelected();

    bool undo();
    bool redo();
    const VelSnapshotHistory<StruktogrammDocument> &history() const { return m_history; }

private:
    void renumber();
    void restore(StruktogrammDocument snapshot);
    QList<StruktoBlock> *sequence(const StruktoSequenceRef &ref);

    StruktogrammDocument m_document;
    std::optional<QString> m_selectedId;
    int m_nextSeq = 2;
    VelSnapshotHistory<StruktogrammDocument> m_history;
};
