#pragma once

#include "modules/diagramme/models/diagram_symbol_texts.h"
#include "modules/diagramme/utils/diagram_geometry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// The structogram document: a tree of blocks read from top to bottom, in which a branch holds
// a yes and a no sequence and a loop holds its body. Every block has all three lists; a list
// its kind does not use is kept, saved and searched, but not drawn.

namespace StruktoBlockKindX {
const QList<StruktoBlockKind> &all();        // palette, add menu and reader order
QString name(StruktoBlockKind kind);         // "statement", "ifElse", "whileLoop", ...
std::optional<StruktoBlockKind> fromName(const QString &name);
} // namespace StruktoBlockKindX

// Which list of a block a sequence is.
enum class StruktoBody { thenBody, elseBody, loopBody };

struct StruktoBlock {
    QString id;
    StruktoBlockKind kind = StruktoBlockKind::statement;
    QString text;
    QList<StruktoBlock> thenBody;
    QList<StruktoBlock> elseBody;
    QList<StruktoBlock> loopBody;

    StruktoBlock() = default;
    StruktoBlock(QString id, StruktoBlockKind kind, QString text, QList<StruktoBlock> thenBody = {},
                 QList<StruktoBlock> elseBody = {}, QList<StruktoBlock> loopBody = {});

    QList<StruktoBlock> &body(StruktoBody which);
    const QList<StruktoBlock> &body(StruktoBody which) const;

    bool operator==(const StruktoBlock &) const = default;

    // A new block with its German default text and placeholder children: "Dann" (id + "_t")
    // and "Sonst" (id + "_e") for a branch, "Rumpf" (id + "_b") for a loop.
    static StruktoBlock create(StruktoBlockKind kind, const QString &id);

    nlohmann::ordered_json toJson() const;
    static StruktoBlock fromJson(const nlohmann::ordered_json &j);
};

struct StruktogrammDocument {
    QString title = QStringLiteral("Struktogramm");
    QList<StruktoBlock> root;

    // Without a root: one statement "s_1" reading "Start".
    explicit StruktogrammDocument(QString title = QStringLiteral("Struktogramm"));
    StruktogrammDocument(QString title, QList<StruktoBlock> root);

    bool operator==(const StruktogrammDocument &) const = default;

    // Every block id in pre-order: a block, then its yes side, no side and body.
    QStringList allIds() const;
    // Depth first: each block is compared before its children, each child's subtree searched
    // before its next sibling.
    const StruktoBlock *findById(const QString &id) const;
    StruktoBlock *findById(const QString &id);
    // Compares every member of a list before entering any of them; removes the first match
    // with its subtree.
    bool removeById(const QString &id);

    nlohmann::ordered_json toJson() const;
    // Throws DiagramFormatError for a value of the wrong type, a tree nested too deep or a
    // document beyond the reader's bounds; a missing "root" reads as an empty one.
    static StruktogrammDocument fromJson(const nlohmann::ordered_json &j);
};
