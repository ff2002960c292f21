/*
 * Keeps a list of maps in step with a caller's list and tells attached views which rows and roles
 * changed. The maps sit in m_rows, and m_index holds the row of each id. The index goes stale
 * whenever rows are inserted, moved or removed, so sync calls reindex before it looks up ids
 * again. Both update and sync write a kept row through replaceAt, which reports just the roles
 * whose values differ.
 */
#include "modules/diagramme/models/diagram_element_list.h"

#include <QSet>

namespace {

const QString kId = QStringLiteral("id");

} // namespace

DiagramElementList::DiagramElementList(const QStringList &roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(roles)
{
    // The index is built on the id, so it must be a role even when the caller leaves it out.
    // Prepended, it takes Qt::UserRole and shifts the others: {"name"} gives id = UserRole and
    // name = UserRole + 1.
    if (!m_roles.contains(kId))
        m_roles.prepend(kId);
}

int DiagramElementList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DiagramElementList::data(const QModelIndex &index, int role) const
{
    // The position in m_roles is the role number, the same numbering as in roleNames. A built-in
    // role such as Qt::DisplayRole (0) turns negative here and yields an invalid QVariant.
    const int r = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || r < 0 || r >= m_roles.size())
        return {};
    return m_rows[index.row()].value(m_roles[r]);
}

QHash<int, QByteArray> DiagramElementList::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles[i].toUtf8());
    return names;
}

int DiagramElementList::indexOf(const QString &id) const
{
    return m_index.value(id, -1);
}

QVariantMap DiagramElementList::get(const QString &id) const
{
    const int i = indexOf(id);
    return i < 0 ? QVariantMap() : m_rows[i];
}

QString DiagramElementList::idOf(const QVariantMap &row)
{
    return row.value(kId).toString();
}

void DiagramElementList::reindex()
{
    // With a duplicated id the later row overwrites the earlier one, so lookups find the last
    // copy.
    m_index.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_index.insert(idOf(m_rows[i]), i);
}

void DiagramElementList::replaceAt(int index, const QVariantMap &row)
{
    QList<int> changed;
    // A reference into the list: the comparison has to finish before the row is overwritten below.
    const QVariantMap &old = m_rows[index];
    for (int i = 0; i < m_roles.size(); ++i)
        if (old.value(m_roles[i]) != row.value(m_roles[i]))
            changed.append(Qt::UserRole + i);
    m_rows[index] = row;
    if (!changed.isEmpty())
        Q_EMIT dataChanged(this->index(index), this->index(index), changed);
}

bool DiagramElementList::update(const QVariantMap &row)
{
    const int i = indexOf(idOf(row));
    if (i < 0)
        return false;
    replaceAt(i, row);
    return true;
}

void DiagramElementList::sync(const QList<QVariantMap> &rows)
{
    const int before = count();
    QSet<QString> wanted;
    for (const QVariantMap &row : rows)
        wanted.insert(idOf(row));
    // Backwards, so a removal does not shift the rows still to be checked.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (wanted.contains(idOf(m_rows[i])))
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    reindex();
    // After pass i, rows 0 to i match the wanted ones. Example: A, B, C with C, A wanted first
    // loses B, then C moves from 1 to 0, and A is already in place at 1.
    for (int i = 0; i < rows.size(); ++i) {
        const QString id = idOf(rows[i]);
        const int at = indexOf(id);
        if (at == i) {
            replaceAt(i, rows[i]);
            continue;
        }
        if (at > i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
            reindex();
            replaceAt(i, rows[i]);
            continue;
        }
        // A run of ids the list does not have yet goes in as one insertion, so a view makes
        // their delegates in one pass (a board opening with every element at once).
        if (at < 0) {
            // Ids of the current run are not in m_index yet, so this set is what ends the run at a
            // repeated id.
            QSet<QString> run{id};
            int last = i;
            while (last + 1 < rows.size()) {
                const QString next = idOf(rows[last + 1]);
                if (indexOf(next) >= 0 || run.contains(next))
                    break;
                run.insert(next);
                ++last;
            }
            beginInsertRows({}, i, last);
            for (int k = i; k <= last; ++k)
                m_rows.insert(k, rows[k]);
            endInsertRows();
            reindex();
            i = last;
            continue;
        }
        // An id that appears twice: the later copy is a row of its own.
        beginInsertRows({}, i, i);
        m_rows.insert(i, rows[i]);
        endInsertRows();
        reindex();
    }
    // Duplicated ids beyond the wanted rows.
    if (m_rows.size() > rows.size()) {
        // The loop has put the wanted rows in front, so whatever is left over is the tail.
        // Example: A, A with a single A wanted moves the second copy to 0 and cuts the first one
        // off here.
        beginRemoveRows({}, int(rows.size()), int(m_rows.size()) - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
        reindex();
    }
    // Compares the net size: one row swapped for another leaves the count alone and emits nothing.
    if (count() != before)
        Q_EMIT countChanged();
}
