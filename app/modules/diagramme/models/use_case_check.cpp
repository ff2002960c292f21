/*
 * Scores a drawn use-case diagram against the solution and marks the differences. Both check and
 * diffHighlight first rename the drawn nodes to the solution's names in a copy, then compare by
 * text keys: nodes by their normalised name, links by kind and the keys of both ends. Because link
 * keys are built from node names, the renaming has to come before any key is made. The score works
 * on distinct keys, while the highlight goes back to the single links to collect their ids.
 */
#include "modules/diagramme/models/use_case_check.h"

#include "modules/diagramme/models/diagram_check_support.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QHash>
#include <QSet>
#include <nlohmann/json.hpp>

namespace {

using namespace diagram_check_support;
using NodeIndex = KeyIndex<UcNode>;

// The result holds copies of the nodes in document order, so node pointers taken from it are valid
// only as long as the returned list lives.
QList<UcNode> nodesOf(const UcDocument &doc, std::function<bool(UcNodeKind)> wanted)
{
    QList<UcNode> out;
    for (const UcNode &n : doc.nodes) {
        if (wanted(n.kind))
            out.append(n);
    }
    return out;
}

// Distinct link keys in first-seen order.
QStringList linkKeys(const UcDocument &doc)
{
    QStringList out;
    for (const UcLink &l : doc.links) {
        const QString key = UseCaseDiagramExerciseChecker::linkKey(doc, l);
        if (!out.contains(key))
            out.append(key);
    }
    return out;
}

// Keeps the order of the first list, so callers that show the result sort it themselves.
QStringList without(const QStringList &keys, const QStringList &other)
{
    QStringList out;
    for (const QString &k : keys) {
        if (!other.contains(k))
            out.append(k);
    }
    return out;
}

DiagramPartScore nodePart(const QString &label, const QList<UcNode> &expected, const QList<UcNode> &given)
{
    const auto key = [](const UcNode &n) { return diagramLabelKey(n.name); };
    const NodeIndex want(expected, key), have(given, key);
    // Missing and extra names are compared by key but shown as written in the node. The part is
    // right only when both lists are empty, so one surplus node fails it just as a missing one
    // does.
    QStringList missing, extra, names;
    for (const UcNode *n : want.notIn(have))
        missing.append(n->name);
    for (const UcNode *n : have.notIn(want))
        extra.append(n->name);
    for (const QString &k : want.keys)
        names.append(want.byKey.value(k)->name);
    const bool ok = missing.isEmpty() && extra.isEmpty();
    return {label,
            ok ? QString::number(have.keys.size()) + QStringLiteral(" ok")
               : missingAndExtra(sorted(missing), sorted(extra), QStringLiteral(", ")),
            names.join(QStringLiteral(", ")), ok};
}

// The given diagram with every node that stands for one of the solution's (by another name it
// accepts, or as the task text writes it) renamed to the solution's name, so that nodes and links
// compare as if the learner had used it.
UcDocument acceptedForm(const UcDocument &expected, const UcDocument &given)
{
    // Only this copy is renamed; the learner's document keeps its own names.
    UcDocument out = given;
    renameToSolutionNames(
        expected.nodes, out.nodes, DiagramTextWords(expected.taskText), [](const UcNode &n) { return ucNodeKindName(n.kind); }, [](const UcNode &) { return true; });
    return out;
}

bool isActor(UcNodeKind k)
{
    return k == UcNodeKind::actor;
}

bool isUseCase(UcNodeKind k)
{
    return k == UcNodeKind::useCase;
}

} // namespace

QString UseCaseDiagramExerciseChecker::linkKey(const UcDocument &doc, const UcLink &l)
{
    const auto end = [&doc](const QString &id) {
        const UcNode *n = doc.nodeById(id);
        // An end whose node does not exist falls back to its id, so a dangling link still gets a
        // key and can be compared.
        return diagramLabelKey(n ? n->name : id);
    };
    const QString from = end(l.fromId), to = end(l.toId);
    const QString kind = ucLinkKindName(l.kind) + QLatin1Char(':');
    // The two ends are put in order, so ends with the keys "kunde" and "bestellen" give
    // "bestellen-kunde" whichever way the line was drawn. The other kinds keep their direction and
    // use an arrow.
    if (l.kind == UcLinkKind::association)
        return kind + qMin(from, to) + QLatin1Char('-') + qMax(from, to);
    return kind + from + QStringLiteral("->") + to;
}

QString UseCaseDiagramExerciseChecker::brief(const UcDocument &doc)
{
    const auto elements = std::count_if(doc.nodes.cbegin(), doc.nodes.cend(),
                                        [](const UcNode &n) { return n.kind != UcNodeKind::system; });
    return QString::number(elements) + QStringLiteral(" Elemente · ") + QString::number(doc.links.size()) +
           QStringLiteral(" Bez.");
}

DiagramExerciseCheckResult UseCaseDiagramExerciseChecker::check(const UcDocument &expected, const UcDocument &drawn)
{
    const UcDocument given = acceptedForm(expected, drawn);
    DiagramExerciseCheckResult result;
    result.parts.append(nodePart(QStringLiteral("Akteure"), nodesOf(expected, isActor), nodesOf(given, isActor)));
    result.parts.append(
        nodePart(QStringLiteral("Use Cases"), nodesOf(expected, isUseCase), nodesOf(given, isUseCase)));

    // The keys are distinct, so a link drawn twice is neither missing nor extra. It still shows in
    // the count: two expected links with one of them drawn twice read "3 ok".
    const QStringList want = linkKeys(expected), have = linkKeys(given);
    const QStringList missing = sorted(without(want, have)), extra = sorted(without(have, want));
    const bool ok = missing.isEmpty() && extra.isEmpty();
    // At most three missing and two surplus links are named, the first ones after sorting. The
    // verdict rests on the full lists.
    result.parts.append({QStringLiteral("Beziehungen"),
                         ok ? QString::number(given.links.size()) + QStringLiteral(" ok")
                            : missingAndExtra(missing.mid(0, 3), extra.mid(0, 2), QStringLiteral(", ")),
                         want.join(QStringLiteral(", ")), ok});
    // Works from the result alone, so it has to follow the last part appended.
    tallyParts(result);
    result.summary = brief(given);
    return result;
}

QString UseCaseDiagramExerciseChecker::instructorPayload(const UcDocument &expected, const UcDocument &given)
{
    // The payload carries the document as drawn, with the learner's own names, although check
    // compares a renamed copy.
    return examPayload(check(expected, given), QStringLiteral("umlUseCase"), given.toJson());
}

DiagramDiffHighlight UseCaseDiagramExerciseChecker::diffHighlight(const UcDocument &expected, const UcDocument &drawn)
{
    const UcDocument given = acceptedForm(expected, drawn);
    const auto notSystem = [](UcNodeKind k) { return k != UcNodeKind::system; };
    const auto key = [](const UcNode &n) { return diagramLabelKey(n.name); };
    // Kept in named variables because the indexes hand out pointers to nodes, which must still be
    // alive in the loops below.
    const QList<UcNode> expectedNodes = nodesOf(expected, notSystem), givenNodes = nodesOf(given, notSystem);
    const NodeIndex want(expectedNodes, key), have(givenNodes, key);
    DiagramDiffHighlight out;
    // Missing ids belong to the solution and extra ids to the drawing, so each set is meaningful
    // only against its own document.
    for (const UcNode *n : want.notIn(have))
        out.missingNodeIds.insert(n->id);
    for (const UcNode *n : have.notIn(want))
        out.extraNodeIds.insert(n->id);
    // Link by link, so that every copy of a key the other side lacks is marked.
    const QStringList wantLinks = linkKeys(expected), haveLinks = linkKeys(given);
    for (const UcLink &l : expected.links) {
        if (!haveLinks.contains(linkKey(expected, l)))
            out.missingLinkIds.insert(l.id);
    }
    for (const UcLink &l : given.links) {
        if (!wantLinks.contains(linkKey(given, l)))
            out.extraLinkIds.insert(l.id);
    }
    return out;
}
