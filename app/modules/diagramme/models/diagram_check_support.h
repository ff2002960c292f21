#pragma once

#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/diagram_label_norm.h"
#include "exam/instructor_exam.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

// Small pieces that the ER and relational checkers and generators share.
namespace diagram_check_support {

inline QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// "fehlt: a, b · extra: c", either half left out when empty.
inline QString missingAndExtra(const QStringList &missing, const QStringList &extra, const QString &separator)
{
    QStringList parts;
    if (!missing.isEmpty())
        parts.append(QStringLiteral("fehlt: ") + missing.join(separator));
    if (!extra.isEmpty())
        parts.append(QStringLiteral("extra: ") + extra.join(separator));
    return parts.join(QStringLiteral(" · "));
}

// Elements by a key in first-seen order; a later element with the same key replaces the earlier
// one as the value and keeps its place.
template <class T>
struct KeyIndex {
    QStringList keys;
    QHash<QString, const T *> byKey;

    template <class KeyOf>
    KeyIndex(const QList<T> &items, KeyOf keyOf)
    {
        for (const T &item : items) {
            const QString key = keyOf(item);
            if (!byKey.contains(key))
                keys.append(key);
            byKey.insert(key, &item);
        }
    }
    bool contains(const QString &key) const { return byKey.contains(key); }
    // The values whose key the other index lacks, in index order.
    QList<const T *> notIn(const KeyIndex &other) const
    {
        QList<const T *> out;
        for (const QString &key : keys) {
            if (!other.contains(key))
                out.append(byKey.value(key));
        }
        return out;
    }
};

// The elements of two lists that find no partner. Expected elements whose name the task states
// match by their key as two KeyIndex would (a key counts once on either side); the others each
// take one given element left over with the same loose key (their ends, their kind), in order.
template <class T>
struct LooseMatch {
    QList<const T *> missing; // expected elements, in key order, then the loose ones in list order
    QList<const T *> extra;   // given elements, one per key, in order of first appearance
};

// keyOf(element, fromExpected) gives the full key and looseKeyOf(element, fromExpected) the loose
// one, each within the element's own document.
template <class T, class KeyOf, class LooseKeyOf, class StatedOf>
LooseMatch<T> matchLoosely(const QList<T> &expected, const QList<T> &given, KeyOf keyOf, LooseKeyOf looseKeyOf,
                           StatedOf stated)
{
    LooseMatch<T> out;
    QStringList wantKeys;
    QHash<QString, const T *> want;
    QList<const T *> loose;
    for (const T &e : expected) {
        if (!stated(e)) {
            loose.append(&e);
            continue;
        }
        const QString key = keyOf(e, true);
        if (!want.contains(key))
            wantKeys.append(key);
        want.insert(key, &e);
    }
    QSet<QString> haveKeys;
    QList<const T *> left;
    for (const T &g : given) {
        const QString key = keyOf(g, false);
        haveKeys.insert(key);
        if (!want.contains(key))
            left.append(&g);
    }
    for (const QString &key : std::as_const(wantKeys)) {
        if (!haveKeys.contains(key))
            out.missing.append(want.value(key));
    }
    QList<bool> taken(left.size(), false);
    for (const T *e : std::as_const(loose)) {
        const QString key = looseKeyOf(*e, true);
        qsizetype found = -1;
        for (qsizetype i = 0; i < left.size() && found < 0; ++i) {
            if (!taken[i] && looseKeyOf(*left[i], false) == key)
                found = i;
        }
        if (found < 0)
            out.missing.append(e);
        else
            taken[found] = true;
    }
    QStringList extraKeys;
    QHash<QString, const T *> extra;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (taken[i])
            continue;
        const QString key = keyOf(*left[i], false);
        if (!extra.contains(key))
            extraKeys.append(key);
        extra.insert(key, left[i]);
    }
    for (const QString &key : std::as_const(extraKeys))
        out.extra.append(extra.value(key));
    return out;
}

inline QList<int> indices(qsizetype n)
{
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out.append(i);
    return out;
}

// From the back, so that the positions still to remove stay valid.
template <class T>
void removeAt(QList<T> &items, QList<int> positions)
{
    std::sort(positions.begin(), positions.end(), std::greater<>());
    for (int i : positions)
        items.removeAt(i);
}

// Counts the parts and the ok ones of a result whose parts are filled in.
inline void tallyParts(DiagramExerciseCheckResult &result)
{
    result.total = static_cast<int>(result.parts.size());
    result.correct = 0;
    for (const DiagramPartScore &p : std::as_const(result.parts))
        result.correct += p.ok ? 1 : 0;
}

// The exam answer of a diagram task: the parts of its check, the kind and the given document.
inline QString examPayload(const DiagramExerciseCheckResult &result, const QString &kind,
                           const nlohmann::ordered_json &givenDoc)
{
    QList<InstructorExamPart> parts;
    for (const DiagramPartScore &p : result.parts)
        parts.append({p.label, p.given, p.expected, p.ok});
    return instructorExamParts(parts, kind, givenDoc);
}

// The keys of the names of a list, as drawn.
template <typename Item>
QSet<QString> drawnKeys(const QList<Item> &items)
{
    QSet<QString> out;
    for (const Item &item : items)
        out.insert(diagramLabelKey(item.name));
    return out;
}

// Renames every given node that stands for one of its solution's nodes (DiagramNameReader, among
// nodes of the same kind, as `kindOf` tells it) to the solution's name: nodes and links then
// compare as if the learner had used the solution's words.
template <typename Node, typename KindOf, typename Renamable>
void renameToSolutionNames(const QList<Node> &expected, QList<Node> &given, const DiagramTextWords &text,
                           KindOf kindOf, Renamable renamable)
{
    QHash<QString, DiagramNameReader> readers;
    for (const Node &n : expected) {
        auto reader = readers.find(kindOf(n));
        if (reader == readers.end())
            reader = readers.insert(kindOf(n), DiagramNameReader(text));
        reader->add(n.name, n.otherNames);
    }
    QHash<QString, QSet<QString>> drawn;
    for (const Node &n : given)
        drawn[kindOf(n)].insert(diagramLabelKey(n.name));
    for (Node &n : given) {
        const QString kind = kindOf(n);
        const auto reader = readers.constFind(kind);
        if (reader != readers.cend() && renamable(n))
            n.name = reader->read(n.name, drawn.value(kind));
    }
}

// A reader of the given texts, each against the solution's texts of the same sort.
template <typename Item, typename TextOf>
DiagramNameReader readerOf(const QList<Item> &expected, const DiagramTextWords &text, TextOf textOf)
{
    DiagramNameReader reader(text);
    for (const Item &item : expected)
        reader.add(textOf(item));
    return reader;
}

// Renames every given box (class, table, entity) and every item in it (member, column, attribute)
// that stands for one of the solution's names to that name; returns the reader of the items.
template <typename Box, typename Item>
DiagramNameReader readBoxesAndItems(const QList<Box> &expected, QList<Box> &given, const DiagramTextWords &text,
                                    QList<Item> Box::*items)
{
    const DiagramNameReader boxes = readerOf(expected, text, [](const Box &b) { return b.name; });
    DiagramNameReader inner(text);
    for (const Box &b : expected) {
        for (const Item &i : b.*items)
            inner.add(i.name);
    }
    const QSet<QString> boxKeys = drawnKeys(given);
    for (Box &b : given) {
        b.name = boxes.read(b.name, boxKeys);
        const QSet<QString> itemKeys = drawnKeys(b.*items);
        for (Item &i : b.*items)
            i.name = inner.read(i.name, itemKeys);
    }
    return inner;
}

} // namespace diagram_check_support
