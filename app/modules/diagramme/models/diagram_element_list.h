#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// The elements of a diagram board as QML sees them: one row per element, one role per key of
// the element's map, keyed by its "id". A sync changes only the rows (and roles) that differ,
// so a drag or a hover touches one delegate and never destroys the one under the pointer.
class DiagramElementList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `roles`: the keys the rows carry; "id" is always one of them.
    explicit DiagramElementList(const QStringList &roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    // The row of an id, or -1.
    Q_INVOKABLE int indexOf(const QString &id) const;
    // The map of an id; empty for an unknown one.
    Q_INVOKABLE QVariantMap get(const QString &id) const;

    // The rows become `rows`, in their order: rows of unknown ids are inserted, rows of ids no
    // longer present removed, moved rows moved, and only the changed roles of a kept row reported.
    void sync(const QList<QVariantMap> &rows);
    // One row replaced in place; false when its id is not in the list.
    bool update(const QVariantMap &row);

Q_SIGNALS:
    void countChanged();

private:
    static QString idOf(const QVariantMap &row);
    void replaceAt(int index, const QVariantMap &row);
    void reindex();

    QStringList m_roles;
    QList<QVariantMap> m_rows;
    QHash<QString, int> m_index;
};
