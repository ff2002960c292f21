#include "row_list_model.h"

#include <algorithm>

namespace {

constexpr int kFirstRole = Qt::UserRole + 1;

} // namespace

RowListModel::RowListModel(QStringList roles, QString keyRole, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles)), m_keyRole(std::move(keyRole))
{
}

void RowListModel::setRoles(const QStringList &roles)
{
    if (roles == m_roles)
        return;
    const int before = int(m_rows.size());
    beginResetModel();
    m_roles = roles;
    m_rows.clear();
    endResetModel();
    if (before != 0)
        Q_EMIT countChanged();
}

void RowListModel::setKeyRole(const QString &keyRole)
{
    m_keyRole = keyRole;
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

QVariantMap RowListModel::normalized(const QVariant &row) const
{
    const QVariantMap in = row.toMap();
    QVariantMap out;
    for (const QString &role : m_roles)
        out.insert(role, in.value(role));
    return out;
}

QVariant RowListModel::keyOf(const QVariantMap &row) const
{
    return m_keyRole.isEmpty() ? QVariant() : row.value(m_keyRole);
}

int RowListModel::find(const QVariant &key, int from) const
{
    for (int i = from; i < m_rows.size(); ++i) {
        if (keyOf(m_rows.at(i)) == key)
            return i;
    }
    return -1;
}

void RowListModel::updateRow(int row, const QVariantMap &values)
{
    QList<int> changed;
    QVariantMap &shown = m_rows[row];
    for (int i = 0; i < m_roles.size(); ++i) {
        const QString &role = m_roles.at(i);
        if (shown.value(role) != values.value(role)) {
            shown.insert(role, values.value(role));
            changed.append(kFirstRole + i);
        }
    }
    if (!changed.isEmpty())
        Q_EMIT dataChanged(index(row), index(row), changed);
}

void RowListModel::setRows(const QVariantList &rows)
{
    const int before = int(m_rows.size());
    QList<QVariantMap> wanted;
    wanted.reserve(rows.size());
    for (const QVariant &row : rows)
        wanted.append(normalized(row));

    if (!m_keyRole.isEmpty()) {
        // Rows whose key is gone leave first; then each wanted row is moved or inserted into
        // its place, so a row that only changed place keeps its delegate.
        QList<QVariant> keys;
        for (const QVariantMap &row : wanted)
            keys.append(keyOf(row));
        for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
            if (!keys.contains(keyOf(m_rows.at(i)))) {
                beginRemoveRows({}, i, i);
                m_rows.removeAt(i);
                endRemoveRows();
            }
        }
        for (int i = 0; i < wanted.size(); ++i) {
            const int at = find(keys.at(i), i);
            if (at < 0) {
                beginInsertRows({}, i, i);
                m_rows.insert(i, wanted.at(i));
                endInsertRows();
                continue;
            }
            if (at != i) {
                beginMoveRows({}, at, at, {}, i);
                m_rows.move(at, i);
                endMoveRows();
            }
            updateRow(i, wanted.at(i));
        }
        // Left over only where the shown list held a key twice.
        if (m_rows.size() > wanted.size()) {
            beginRemoveRows({}, int(wanted.size()), int(m_rows.size()) - 1);
            m_rows.resize(wanted.size());
            endRemoveRows();
        }
    } else {
        const int common = int(std::min(m_rows.size(), wanted.size()));
        for (int i = 0; i < common; ++i)
            updateRow(i, wanted.at(i));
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
    if (int(m_rows.size()) != before)
        Q_EMIT countChanged();
}

void RowListModel::resetRows(const QVariantList &rows)
{
    const int before = int(m_rows.size());
    beginResetModel();
    m_rows.clear();
    for (const QVariant &row : rows)
        m_rows.append(normalized(row));
    endResetModel();
    if (int(m_rows.size()) != before)
        Q_EMIT countChanged();
}
