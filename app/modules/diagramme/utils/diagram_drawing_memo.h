#pragma once

#include "utils/line_drawing.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

// The first element of each id in `items` (elements with an `id`), so that the ends of every
// link on a board are found at once rather than by a walk through the elements per end.
template <class T>
QHash<QString, const T *> diagramIndexById(const QList<T> &items)
{
    QHash<QString, const T *> out;
    out.reserve(items.size());
    for (const T &item : items)
        if (!out.contains(item.id))
            out.insert(item.id, &item);
    return out;
}

// One path per link (`fromId`/`toId` into `nodes`), from `route(link, from, to)`; a link with
// a missing end gets an empty path.
template <class Node, class Link, class Route>
auto diagramLinkPaths(const QList<Node> &nodes, const QList<Link> &links, Route route)
{
    const QHash<QString, const Node *> byId = diagramIndexById(nodes);
    QList<decltype(route(links.first(), nodes.first(), nodes.first()))> out;
    out.reserve(links.size());
    for (const Link &link : links) {
        const Node *from = byId.value(link.fromId);
        const Node *to = byId.value(link.toId);
        out.append(from && to ? route(link, *from, *to) : typename decltype(out)::value_type());
    }
    return out;
}

// The indexes of the paths in `now` that differ from those in `before`; none when the lists
// differ in length or a path appeared or vanished (rows come and go: all are made anew).
inline std::optional<QList<qsizetype>> diagramChangedPaths(const QList<QList<QPointF>> &before,
                                                           const QList<QList<QPointF>> &now)
{
    if (before.size() != now.size())
        return std::nullopt;
    QList<qsizetype> out;
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (before[i] == now[i])
            continue;
        if (before[i].isEmpty() != now[i].isEmpty())
            return std::nullopt;
        out.append(i);
    }
    return out;
}

// The ids of the elements whose boxes (position and size, compared exactly) differ between two
// lists of the same elements in the same order; none when the lists hold other elements.
template <class T>
std::optional<QSet<QString>> diagramMovedIds(const QList<T> &before, const QList<T> &now)
{
    if (before.size() != now.size())
        return std::nullopt;
    QSet<QString> out;
    for (qsizetype i = 0; i < now.size(); ++i) {
        const T &was = before[i], &is = now[i];
        if (was.id != is.id)
            return std::nullopt;
        if (was.position.x() != is.position.x() || was.position.y() != is.position.y()
            || was.size.width() != is.size.width() || was.size.height() != is.size.height())
            out.insert(is.id);
    }
    return out;
}

// What a line layer drew for each link id, kept with the inputs it was drawn from: a drag step
// builds again only the lines whose inputs changed (those of the moved element) and hands the
// rest back as they were, so the layer's comparison finds them unchanged at once. Each pass
// (beginPass, get per link, endPass) forgets the ids it did not ask for.
template <class Key, class Value>
class DiagramLineMemo {
public:
    void beginPass() { ++m_pass; }
    template <class Build>
    const Value &get(const QString &id, const Key &key, Build build)
    {
        auto it = m_kept.find(id);
        if (it == m_kept.end())
            it = m_kept.insert(id, Kept{key, build(), m_pass});
        else if (!(it->key == key))
            *it = Kept{key, build(), m_pass};
        it->pass = m_pass;
        return it->value;
    }
    void endPass()
    {
        m_kept.removeIf([pass = m_pass](const auto &entry) { return entry.value().pass != pass; });
    }
    void clear() { m_kept.clear(); }

private:
    struct Kept {
        Key key;
        Value value;
        quint64 pass = 0;
    };
    QHash<QString, Kept> m_kept;
    quint64 m_pass = 0;
};

// What a board works out from a document's two lists (elements with an id and a box, and the
// links between them), kept with lists shared with the document: every write to a document
// goes through its detaching accessors, so lists whose data are still these have not changed,
// and the several askers of a drag step do not compare the whole document each. Where only
// boxes moved, `update` (if given) gets the last result and the moved ids (and, if it takes
// them, the elements as they were); else `compute` starts afresh. The reference holds until the next get().
template <class Result, class Element, class Link>
class DiagramSharedListMemo {
public:
    template <class Compute, class Update = std::nullptr_t>
    const Result &get(const QList<Element> &elements, const QList<Link> &links, Compute compute,
                      Update update = nullptr) const
    {
        if (m_known && m_elements.constData() == elements.constData() && m_links.constData() == links.constData())
            return m_result;
        if constexpr (std::is_null_pointer_v<Update>) {
            m_result = compute();
        } else {
            const std::optional<QSet<QString>> moved = m_known && m_links.constData() == links.constData()
                ? diagramMovedIds(m_elements, elements)
                : std::nullopt;
            if (!moved)
                m_result = compute();
            else if constexpr (std::is_invocable_v<Update, Result &&, const QSet<QString> &, const QList<Element> &>)
                m_result = update(std::move(m_result), *moved, std::as_const(m_elements));
            else
                m_result = update(std::move(m_result), *moved);
        }
        m_elements = elements;
        m_links = links;
        m_known = true;
        return m_result;
    }

private:
    mutable QList<Element> m_elements;
    mutable QList<Link> m_links;
    mutable Result m_result{};
    mutable bool m_known = false;
};

// A board's line per link drawn from its routed path, for a board that asks again on every
// drag step: a link whose path and pen stayed the same is handed back as drawn before. Each
// pass (beginPass, line per link, endPass) forgets the links it did not ask for.
class DiagramPathLineCache {
public:
    void beginPass() { m_memo.beginPass(); }
    template <class Build>
    const LineDrawing &line(const QString &id, const QList<QPointF> &path, const QColor &color, double width,
                            bool headsOnly, Build build)
    {
        return m_memo.get(id, Key{path, color, width, headsOnly}, build);
    }
    void endPass() { m_memo.endPass(); }

private:
    struct Key {
        QList<QPointF> path;
        QColor color;
        double width;
        bool headsOnly;
        bool operator==(const Key &) const = default;
    };
    DiagramLineMemo<Key, LineDrawing> m_memo;
};
