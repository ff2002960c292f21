#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// A list of rows (one QVariantMap each, a role per key) that a screen model or an editor board
// hands to QML as row updates. setRows compares the new rows with the shown ones and reports
// only what differs: a changed value is a dataChanged of its role, a moved row (by the key
// role) a row move, new and gone rows inserts and removals. Delegates therefore outlive the
// changes that their own events cause: a drop-down, a text field or a drag keeps its grab and
// its focus, and a drag step on a large board touches one delegate.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `roles`: the keys that become roles, fixed for the model's life. `keyRole`: the key that
    // identifies a row across changes (rows then move instead of changing place, and one row
    // can be updated alone); it is always one of the roles. Empty to match rows by position.
    explicit RowListModel(QStringList roles, QString keyRole = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList roles() const { return m_roles; }
    QString keyRole() const { return m_keyRole; }
    // Before the model is shown: a change of the roles starts the list again.
    void setRoles(const QStringList &roles);
    void setKeyRole(const QString &keyRole);

    int count() const { return int(m_rows.size()); }
    const QList<QVariantMap> &rows() const { return m_rows; }
    // Each entry a QVariantMap; keys outside the roles are ignored, missing ones are null.
    void setRows(const QVariantList &rows);
    void setRows(const QList<QVariantMap> &rows);
    // A whole new list (a new task): every delegate is made again.
    void resetRows(const QVariantList &rows);
    // The row with the key of `row` takes its values in place; false when there is no such row
    // (or no key role).
    bool updateRow(const QVariantMap &row);
    // The same for some of the roles (the key among them): the others keep their values, so a
    // drag step that moves an element compares and sends only its place.
    bool updateRoles(const QVariantMap &roles);
    // One row of the list, for QML (the map, or an empty one out of range).
    Q_INVOKABLE QVariantMap get(int row) const;
    // The first row with that key, or -1.
    Q_INVOKABLE int indexOf(const QVariant &key) const;

Q_SIGNALS:
    void countChanged();

private:
    QVariantMap normalized(const QVariantMap &row) const;
    QVariant keyOf(const QVariantMap &row) const;
    // The first row at or after `from` with that key, or -1.
    int find(const QVariant &key, int from) const;
    void reindex();
    void takeValues(int row, const QVariantMap &values);
    void applyKeyed(const QList<QVariantMap> &wanted);
    void applyPositional(const QList<QVariantMap> &wanted);

    QStringList m_roles;
    QStringList m_sortedRoles;
    QString m_keyRole;
    QList<QVariantMap> m_rows;
    // Keyed lists: the first row of each key (by its text), so a large board finds a row at once.
    QHash<QString, int> m_index;
};
