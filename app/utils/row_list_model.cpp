/*
 * Holds rows as maps and serves them to views role by role. Incoming rows are first cut or filled
 * to the role list; setRows then compares them with the rows shown, by key when a key role is set
 * and by position otherwise, and announces removals, moves, insertions and changed roles. m_index
 * maps the text of a key to the first row that has it, so it must be rebuilt after a change of row
 * order or keys. resetRows skips the comparison and resets the model.
 */
#include "row_list_model.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kFirstRole = Qt::UserRole + 1;

QStringList withKey(QStringList roles, const QString &keyRole)
{
    if (!keyRole.isEmpty() && !roles.contains(keyRole))
        roles.append(keyRole);
    return roles;
}

// The roles in the order a row's map keeps its keys.
QStringList sorted(QStringList roles)
{
    // normalized() compares this list with a QVariantMap's keys, which iterate in ascending order.
    std::sort(roles.begin(), roles.end());
    return roles;
}

} // namespace

RowListModel::RowListModel(QStringList roles, QString keyRole, QObject *parent)
    : QAbstractListModel(parent), m_roles(withKey(std::move(roles), keyRole)), m_sortedRoles(sorted(m_roles)),
      m_keyRole(std::move(keyRole))
{
}

void RowListModel::setRoles(const QStringList &roles)
{
    const QStringList next = withKey(roles, m_keyRole);
    if (next == m_roles)
        return;
    const int before = int(m_rows.size());
    // Role numbers are positions in m_roles, so a new list changes their meaning and needs a full
    // reset. The old rows were shaped for the old roles and are dropped.
    beginResetModel();
    m_roles = next;
    m_sortedRoles = sorted(m_roles);
    m_rows.clear();
    m_index.clear();
    endResetModel();
    if (before != 0)
        Q_EMIT countChanged();
}

void RowListModel::setKeyRole(const QString &keyRole)
{
    m_keyRole = keyRole;
    // Passing m_roles unchanged works because setRoles appends the m_keyRole set just above; the
    // rows are emptied on this path.
    if (!keyRole.isEmpty() && !m_roles.contains(keyRole))
        setRoles(m_roles);
    reindex();
}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    const int column = role - kFirstRole;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(m_roles.at(column));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(kFirstRole + i, m_roles.at(i).toUtf8());
    return names;
}

QVariantMap RowListModel::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

int RowListModel::indexOf(const QVariant &key) const
{
    return m_keyRole.isEmpty() ? -1 : find(key, 0);
}

QVariantMap RowListModel::normalized(const QVariantMap &row) const
{
    // Rows built with exactly the roles (an editor's element rows) are taken as they are.
    if (row.size() == m_sortedRoles.size() && std::equal(row.keyBegin(), row.keyEnd(), m_sortedRoles.begin()))
        return row;
    // Keys outside the roles are dropped and absent ones get an invalid QVariant, so takeValues
    // can compare whole maps.
    QVariantMap out;
    for (const QString &role : m_roles)
        out.insert(role, row.value(role));
    return out;
}

QVariant RowListModel::keyOf(const QVariantMap &row) const
{
    return m_keyRole.isEmpty() ? QVariant() : row.value(m_keyRole);
}

void RowListModel::reindex()
{
    m_index.clear();
    if (m_keyRole.isEmpty())
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QString key = keyOf(m_rows.at(i)).toString();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

int RowListModel::find(const QVariant &key, int from) const
{
    const auto hit = m_index.constFind(key.toString());
    if (hit == m_index.constEnd())
        return -1;
    // The index knows only the first row of a text, so a hit above `from`, or one whose QVariant
    // is unequal, says nothing about later rows.
    if (*hit >= from && keyOf(m_rows.at(*hit)) == key)
        return *hit;
    // A key shown twice, or keys of one text but another type: look row by row.
    for (int i = from; i < m_rows.size(); ++i) {
        if (keyOf(m_rows.at(i)) == key)
            return i;
    }
    return -1;
}

// Replaces one row and announces only the roles that differ. In a keyed model the key must stay
// equal, since m_index is not rebuilt here; the keyed callers find the row by that key first.
void RowListModel::takeValues(int row, const QVariantMap &values)
{
    const QVariantMap &shown = m_rows.at(row);
    // Both hold exactly the roles: most rows of a drag step are unchanged, found so in one pass.
    if (shown == values)
        return;
    QList<int> changed;
    for (int i = 0; i < m_roles.size(); ++i) {
        const QString &role = m_roles.at(i);
        if (shown.value(role) != values.value(role))
            changed.append(kFirstRole + i);
    }
    if (changed.isEmpty())
        return;
    m_rows[row] = values;
    Q_EMIT dataChanged(index(row), index(row), changed);
}

// Roles missing from `row` become invalid, unlike in updateRoles, which keeps their shown values.
// False means no key role or no such row; nothing is inserted.
bool RowListModel::updateRow(const QVariantMap &row)
{
    if (m_keyRole.isEmpty())
        return false;
    const QVariantMap values = normalized(row);
    const int at = find(keyOf(values), 0);
    if (at < 0)
        return false;
    takeValues(at, values);
    return true;
}

bool RowListModel::updateRoles(const QVariantMap &roles)
{
    if (m_keyRole.isEmpty())
        return false;
    const int at = find(keyOf(roles), 0);
    if (at < 0)
        return false;
    QVariantMap values = m_rows.at(at);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        if (values.contains(it.key()))
            values.insert(it.key(), it.value());
    takeValues(at, values);
    return true;
}

void RowListModel::setRows(const QVariantList &rows)
{
    QList<QVariantMap> wanted;
    wanted.reserve(rows.size());
    for (const QVariant &row : rows)
        wanted.append(row.toMap());
    setRows(wanted);
}

void RowListModel::setRows(const QList<QVariantMap> &rows)
{
    const int before = int(m_rows.size());
    QList<QVariantMap> wanted;
    wanted.reserve(rows.size());
    for (const QVariantMap &row : rows)
        wanted.append(normalized(row));
    if (m_keyRole.isEmpty())
        applyPositional(wanted);
    else
        applyKeyed(wanted);
    // Sent after the row signals and only if the net size differs: one row removed and one
    // inserted send no countChanged.
    if (int(m_rows.size()) != before)
        Q_EMIT countChanged();
}

// With A B C shown and C A D wanted, B is removed, C moves from 1 to 0, A is then already at 1,
// and D is inserted at 2. Before step i, rows 0 to i - 1 already match `wanted`, which is why
// searches start at i.
void RowListModel::applyKeyed(const QList<QVariantMap> &wanted)
{
    // Rows whose key is gone leave first; then each wanted row is moved or inserted into its
    // place, so a row that only changed place keeps its delegate.
    QList<QVariant> keys;
    keys.reserve(wanted.size());
    QHash<QString, QVariant> wantedKeys;
    for (const QVariantMap &row : wanted) {
        keys.append(keyOf(row));
        const QString text = keys.last().toString();
        if (!wantedKeys.contains(text))
            wantedKeys.insert(text, keys.last());
    }
    bool removed = false;
    // Going backwards keeps the lower positions valid after removeAt. m_index is stale until the
    // reindex() below, so this loop reads keys from the rows.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        const QVariant key = keyOf(m_rows.at(i));
        const auto wantedKey = wantedKeys.constFind(key.toString());
        // wantedKeys keeps one key per text, so an unequal one still needs the scan of `keys`.
        if (wantedKey != wantedKeys.constEnd() && (*wantedKey == key || keys.contains(key)))
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
        removed = true;
    }
    if (removed)
        reindex();
    for (int i = 0; i < wanted.size(); ++i) {
        const int at = find(keys.at(i), i);
        if (at == i) {
            takeValues(i, wanted.at(i));
            continue;
        }
        if (at > i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
            reindex();
            takeValues(i, wanted.at(i));
            continue;
        }
        // A run of keys the list does not show yet goes in as one insertion, so a view makes
        // their delegates in one pass (a board opening with every element at once). A key
        // twice in the run starts a row of its own.
        QSet<QString> run{keys.at(i).toString()};
        int last = i;
        while (last + 1 < wanted.size()) {
            const QVariant &next = keys.at(last + 1);
            // The run also stops at a key shown further down, as that row is to be moved, not
            // inserted anew.
            if (run.contains(next.toString()) || find(next, i) >= 0)
                break;
            run.insert(next.toString());
            ++last;
        }
        beginInsertRows({}, i, last);
        for (int k = i; k <= last; ++k)
            m_rows.insert(k, wanted.at(k));
        endInsertRows();
        reindex();
        i = last;
    }
    // Left over only where the shown list held a key twice.
    if (m_rows.size() > wanted.size()) {
        beginRemoveRows({}, int(wanted.size()), int(m_rows.size()) - 1);
        m_rows.resize(wanted.size());
        endRemoveRows();
        reindex();
    }
}

// Without keys a row is its position: with 5 rows shown and 3 wanted, rows 0 to 2 are updated in
// place and rows 3 and 4 removed. m_index has no entries without a key role, so no rebuild is
// needed.
void RowListModel::applyPositional(const QList<QVariantMap> &wanted)
{
    const int common = int(std::min(m_rows.size(), wanted.size()));
    for (int i = 0; i < common; ++i)
        takeValues(i, wanted.at(i));
    if (wanted.size() < m_rows.size()) {
        beginRemoveRows({}, common, int(m_rows.size()) - 1);
        m_rows.resize(common);
        endRemoveRows();
    } else if (wanted.size() > m_rows.size()) {
        beginInsertRows({}, common, int(wanted.size()) - 1);
        m_rows.append(wanted.mid(common));
        endInsertRows();
    }
}

void RowListModel::resetRows(const QVariantList &rows)
{
    const int before = int(m_rows.size());
    beginResetModel();
    m_rows.clear();
    for (const QVariant &row : rows)
        m_rows.append(normalized(row.toMap()));
    // Done before endResetModel(), since a handler of its signal may already call indexOf().
    reindex();
    endResetModel();
    if (int(m_rows.size()) != before)
        Q_EMIT countChanged();
}
