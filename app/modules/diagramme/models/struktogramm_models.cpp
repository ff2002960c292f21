/*
 * Holds the structogram tree and turns it into JSON and back. Reading runs through readList and
 * readBlock, which call each other down the tree and share one block counter, so an oversized file
 * is stopped by an exception while it is being read. Searching, collecting ids and removing
 * recurse over the same three lists of a block, reached through body().
 */
#include "modules/diagramme/models/struktogramm_models.h"

#include "modules/diagramme/models/diagram_json_read.h"
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace diagram_json;

namespace {

// Files also come from other users: a tree deeper than this, or with more blocks, is refused
// rather than read (and drawn) in part.
constexpr int kMaxDepth = 40;
constexpr int kMaxBlocks = 2000;

// This order fixes the pre-order of allIds and which of two equal ids a search meets first.
constexpr StruktoBody kBodies[] = {StruktoBody::thenBody, StruktoBody::elseBody, StruktoBody::loopBody};

// One instance is passed by reference through the whole recursion, so the limit counts the blocks
// of the entire tree and not those of one list.
struct ReadBudget {
    int blocks = 0;
};

// A missing kind, one that is not a string and an unknown name all become a statement. The block
// still loads with its text and its three lists.
StruktoBlockKind kindFromJson(const ordered_json &j)
{
    const auto it = j.find("kind");
    if (it != j.end() && it->is_string())
        return StruktoBlockKindX::fromName(QString::fromStdString(it->get<std::string>()))
            .value_or(StruktoBlockKind::statement);
    return StruktoBlockKind::statement;
}

StruktoBlock readBlock(const ordered_json &j, int depth, ReadBudget &budget);

QList<StruktoBlock> readList(const ordered_json &j, const char *key, int depth, ReadBudget &budget)
{
    QList<StruktoBlock> out;
    // No array under the key leaves the list empty. Entries that are not objects are skipped and
    // do not count towards the block limit.
    if (const ordered_json *items = array(j, key)) {
        for (const ordered_json &entry : *items)
            if (entry.is_object())
                out.append(readBlock(entry, depth, budget));
    }
    return out;
}

StruktoBlock readBlock(const ordered_json &j, int depth, ReadBudget &budget)
{
    // Blocks of the outermost list have depth 0 and each nested list adds one, so a block at depth
    // 40 is still read and one at 41 throws.
    if (depth > kMaxDepth)
        throw DiagramFormatError("the structogram is nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // Counted before the comparison and before the children are read: block 2000 passes, block
    // 2001 throws.
    if (++budget.blocks > kMaxBlocks)
        throw DiagramFormatError("the structogram holds more than " + std::to_string(kMaxBlocks) + " blocks");
    StruktoBlock b(requiredText(j, "id"), kindFromJson(j), text(j, "text"));
    b.thenBody = readList(j, "thenBody", depth + 1, budget);
    b.elseBody = readList(j, "elseBody", depth + 1, budget);
    b.loopBody = readList(j, "loopBody", depth + 1, budget);
    return b;
}

void collectIds(const QList<StruktoBlock> &list, QStringList &out)
{
    for (const StruktoBlock &b : list) {
        out << b.id;
        for (StruktoBody which : kBodies)
            collectIds(b.body(which), out);
    }
}

// Through a const list only reads; through a writable one each list on the way is detached, so
// a copy still sharing the tree keeps its values.
template <class List>
auto find(List &list, const QString &id) -> decltype(&*list.begin())
{
    for (auto &b : list) {
        if (b.id == id)
            return &b;
        for (StruktoBody which : kBodies)
            if (auto *found = find(b.body(which), id))
                return found;
    }
    return nullptr;
}

// Returns right after the first removal, so the index never runs on over a shifted list. The order
// differs from find when an id occurs twice: with "x" nested in the first block and "x" again as
// the second block, this removes the second block, while find returns the nested one.
bool remove(QList<StruktoBlock> &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id == id) {
            list.removeAt(i);
            return true;
        }
    }
    for (StruktoBlock &b : list)
        for (StruktoBody which : kBodies)
            if (remove(b.body(which), id))
                return true;
    return false;
}

} // namespace

const QList<StruktoBlockKind> &StruktoBlockKindX::all()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    static const QList<StruktoBlockKind> kinds{StruktoBlockKind::statement, StruktoBlockKind::ifElse,
                                               StruktoBlockKind::whileLoop, StruktoBlockKind::doWhile,
                                               StruktoBlockKind::forLoop};
    return kinds;
}

QString StruktoBlockKindX::name(StruktoBlockKind kind)
{
    switch (kind) {
    case StruktoBlockKind::statement: return QStringLiteral("statement");
    case StruktoBlockKind::ifElse: return QStringLiteral("ifElse");
    case StruktoBlockKind::whileLoop: return QStringLiteral("whileLoop");
    case StruktoBlockKind::doWhile: return QStringLiteral("doWhile");
    case StruktoBlockKind::forLoop: return QStringLiteral("forLoop");
    }
    // Reached only with a value outside the enumeration.
    return QStringLiteral("statement");
}

std::optional<StruktoBlockKind> StruktoBlockKindX::fromName(const QString &name)
{
    // Compares against name(), so the two directions cannot drift apart. The match is exact,
    // including upper and lower case.
    for (StruktoBlockKind k : all())
        if (StruktoBlockKindX::name(k) == name)
            return k;
    return std::nullopt;
}

// --- Blocks ----------------------------------------------------------------------------------

StruktoBlock::StruktoBlock(QString id, StruktoBlockKind kind, QString text, QList<StruktoBlock> thenBody,
                           QList<StruktoBlock> elseBody, QList<StruktoBlock> loopBody)
    : id(std::move(id)), kind(kind), text(std::move(text)), thenBody(std::move(thenBody)),
      elseBody(std::move(elseBody)), loopBody(std::move(loopBody))
{
}

QList<StruktoBlock> &StruktoBlock::body(StruktoBody which)
{
    // The member itself: a write through it detaches as any write to the list does.
    return const_cast<QList<StruktoBlock> &>(std::as_const(*this).body(which));
}

const QList<StruktoBlock> &StruktoBlock::body(StruktoBody which) const
{
    switch (which) {
    case StruktoBody::thenBody: return thenBody;
    case StruktoBody::elseBody: return elseBody;
    case StruktoBody::loopBody: break;
    }
    return loopBody;
}

StruktoBlock StruktoBlock::create(StruktoBlockKind kind, const QString &id)
{
    // The text is German whatever the interface language; StruktogrammEditor::newBlock replaces it
    // afterwards.
    StruktoBlock b(id, kind, StruktoBlockKindL10n::defaultText(kind).de);
    switch (kind) {
    case StruktoBlockKind::ifElse:
        // Child ids are built from the parent's, so a branch "s_7" brings "s_7_t" and "s_7_e" and
        // takes only one number from the editor's counter.
        b.thenBody.append(StruktoBlock(id + QStringLiteral("_t"), StruktoBlockKind::statement, QStringLiteral("Dann")));
        b.elseBody.append(StruktoBlock(id + QStringLiteral("_e"), StruktoBlockKind::statement, QStringLiteral("Sonst")));
        break;
    case StruktoBlockKind::whileLoop:
    case StruktoBlockKind::doWhile:
    case StruktoBlockKind::forLoop:
        b.loopBody.append(StruktoBlock(id + QStringLiteral("_b"), StruktoBlockKind::statement, QStringLiteral("Rumpf")));
        break;
    case StruktoBlockKind::statement: break;
    }
    return b;
}

ordered_json StruktoBlock::toJson() const
{
    // An ordered_json keeps the order of insertion, so the keys are written in the order given
    // here. All three lists go out whatever the kind, which lets a list the kind does not use
    // survive saving and loading.
    ordered_json j = ordered_json::object();
    j["id"] = id;
    j["kind"] = StruktoBlockKindX::name(kind);
    j["text"] = text;
    j["thenBody"] = list(thenBody);
    j["elseBody"] = list(elseBody);
    j["loopBody"] = list(loopBody);
    return j;
}

StruktoBlock StruktoBlock::fromJson(const ordered_json &j)
{
    // A fresh counter and depth 0: both limits are measured from this block.
    ReadBudget budget;
    return readBlock(j, 0, budget);
}

// --- The document ----------------------------------------------------------------------------

StruktogrammDocument::StruktogrammDocument(QString title)
    : title(std::move(title)), root{StruktoBlock(QStringLiteral("s_1"), StruktoBlockKind::statement, QStringLiteral("Start"))}
{
}

StruktogrammDocument::StruktogrammDocument(QString title, QList<StruktoBlock> root)
    : title(std::move(title)), root(std::move(root))
{
}

QStringList StruktogrammDocument::allIds() const
{
    QStringList out;
    collectIds(root, out);
    return out;
}

const StruktoBlock *StruktogrammDocument::findById(const QString &id) const
{
    return find(root, id);
}

StruktoBlock *StruktogrammDocument::findById(const QString &id)
{
    return find(root, id);
}

bool StruktogrammDocument::removeById(const QString &id)
{
    return remove(root, id);
}

ordered_json StruktogrammDocument::toJson() const
{
    ordered_json j = ordered_json::object();
    j["title"] = title;
    j["root"] = list(root);
    return j;
}

StruktogrammDocument StruktogrammDocument::fromJson(const ordered_json &j)
{
    if (!j.is_object())
        throw DiagramFormatError("a structogram must be a JSON object");
    ReadBudget budget;
    // The empty second argument picks the constructor that takes a root list. The one with only a
    // title would put the "Start" block into the document.
    StruktogrammDocument doc(text(j, "title", QStringLiteral("Struktogramm")), {});
    // The blocks of the root list start at depth 0, the same as a block read on its own.
    doc.root = readList(j, "root", 0, budget);
    return doc;
}
