/*
 * Checks which change signals RowListModel sends when it is given a new list, and what its rows
 * hold afterwards. Each test fills a model, attaches signal spies, hands over another list and
 * counts the signals, while a QAbstractItemModelTester watches the model's consistency throughout.
 * The helpers build rows as maps and read the keys or ids back in row order. Both ways of matching
 * rows are covered: by place, and by a key given as the second constructor argument. Spies count
 * from their creation, so their position relative to the first fill decides the expected numbers.
 */
#include "support/test_main.h"
#include "utils/row_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// The value is the prefix plus the key, so key b gets vb by default; another prefix changes the
// value of every row while the keys stay.
QVariantList rows(const QStringList &keys, const QString &value = QStringLiteral("v"))
{
    QVariantList out;
    for (const QString &k : keys)
        out.append(QVariantMap{{QStringLiteral("key"), k}, {QStringLiteral("value"), QString(value + k)}});
    return out;
}

QStringList keys(const RowListModel &m)
{
    QStringList out;
    for (const QVariantMap &row : m.rows())
        out.append(row.value(QStringLiteral("key")).toString());
    return out;
}

QVariantMap element(const QString &id, double x, const QString &name = QStringLiteral("A"))
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("x"), x}, {QStringLiteral("name"), name}};
}

QStringList ids(const RowListModel &list)
{
    QStringList out;
    for (const QVariantMap &r : list.rows())
        out << r.value(QStringLiteral("id")).toString();
    return out;
}

} // namespace

// What a view sees of a changed list: row updates, never a reset, so its delegates live on.
class TestRowListModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A changed value reaches the view as one dataChanged of its role; an equal list as nothing.
    void changedValueIsOneRoleUpdate()
    {
        RowListModel m({QStringLiteral("key"), QStringLiteral("value")});
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setRows(rows({"a", "b", "c"}));
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
        QVariantList next = rows({"a", "b", "c"});
        // Row b differs in value only, from vb to new. The extra entry "ignored" is not among the
        // model's roles and must not add a role to the signal.
        next[1] = QVariantMap{{"key", "b"}, {"value", "new"}, {"ignored", 1}};
        m.setRows(next);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        // Roles are numbered from Qt::UserRole + 1 in constructor order, so + 2 is value.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{Qt::UserRole + 2});
        QCOMPARE(m.data(m.index(1), Qt::UserRole + 2).toString(), QStringLiteral("new"));
        m.setRows(next);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(reset.count() + removed.count(), 0);
        QCOMPARE(m.get(1).value("value").toString(), QStringLiteral("new"));
        QVERIFY(m.get(7).isEmpty());
    }

    // Without a key role rows are matched by place: a longer or shorter list only adds or
    // removes at its end.
    void positionalGrowAndShrink()
    {
        RowListModel m({QStringLiteral("key"), QStringLiteral("value")});
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // This spy exists before the first fill, so it sees three changes: 0 to 2, 2 to 4 and 4 to
        // 1 rows.
        QSignalSpy count(&m, &RowListModel::countChanged);
        m.setRows(rows({"a", "b"}));
        // Held across the growth and the shrink to show that row 0 stays the same row, not one
        // removed and put back.
        const QPersistentModelIndex first = m.index(0);
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
        m.setRows(rows({"a", "b", "c", "d"}));
        QCOMPARE(inserted.count(), 1);
        // First and last new row: c and d arrive together as rows 2 to 3.
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(inserted.first().at(2).toInt(), 3);
        m.setRows(rows({"a"}));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(keys(m), QStringList{"a"});
        QVERIFY(first.isValid() && first.row() == 0);
        QCOMPARE(count.count(), 3);
        m.resetRows(rows({"x", "y"}));
        QCOMPARE(keys(m), (QStringList{"x", "y"}));
        QCOMPARE(m.count(), 2);
    }

    // With a key role a reordered list moves rows (the moved row keeps its identity), and
    // rows that came or went are inserted or removed where they stand.
    void keyedRowsMove()
    {
        QFETCH(QStringList, from);
        QFETCH(QStringList, to);
        QFETCH(int, moves);
        RowListModel m({QStringLiteral("key"), QStringLiteral("value")}, QStringLiteral("key"));
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setRows(rows(from));
        QHash<QString, QPersistentModelIndex> held;
        // For a key that occurs twice the later insert replaces the earlier, so held keeps just
        // the last such row.
        for (int i = 0; i < from.size(); ++i)
            held.insert(from.at(i), QPersistentModelIndex(m.index(i)));
        QSignalSpy moved(&m, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        // The new prefix changes the value of kept rows as well, so a moved row must also carry
        // its fresh data.
        m.setRows(rows(to, QStringLiteral("w")));
        QCOMPARE(keys(m), to);
        QCOMPARE(moved.count(), moves);
        QCOMPARE(reset.count(), 0);
        for (int i = 0; i < to.size(); ++i) {
            QCOMPARE(m.get(i).value("value").toString(), QString(QStringLiteral("w") + to.at(i)));
            // Keys new to the list have no held index, and for a repeated key the test leaves open
            // which of its rows survives, so both are skipped.
            if (from.count(to.at(i)) == 1)
                QCOMPARE(held.value(to.at(i)).row(), i);
        }
    }
    void keyedRowsMove_data()
    {
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<int>("moves");
        QTest::newRow("up one") << QStringList{"a", "b", "c"} << QStringList{"b", "a", "c"} << 1;
        QTest::newRow("last to first") << QStringList{"a", "b", "c"} << QStringList{"c", "a", "b"} << 1;
        // Two moves, although sending a to the end would take one. The count fits filling places
        // from the front: b is pulled up to row 0, giving b, a, c, then c to row 1.
        QTest::newRow("first to last") << QStringList{"a", "b", "c"} << QStringList{"b", "c", "a"} << 2;
        QTest::newRow("gone and new") << QStringList{"a", "b", "c"} << QStringList{"d", "b"} << 0;
        // One a is removed and b moves ahead of the other; the removal does not count as a move.
        QTest::newRow("shown twice") << QStringList{"a", "a", "b"} << QStringList{"b", "a"} << 1;
        QTest::newRow("empty") << QStringList{"a"} << QStringList{} << 0;
    }
    // A board's element rows keyed by "id": a change touches only what differs, so the
    // delegates of unchanged elements (and the one under the pointer) stay.
    void aSyncReportsOnlyTheChangedRowAndRole()
    {
        // Here id is named as the key but not in the role list. The row maps still carry it, which
        // ids() and the comparison with element() below rely on.
        RowListModel list({QStringLiteral("x"), QStringLiteral("name")}, QStringLiteral("id"));
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setRows(QList<QVariantMap>{element("a", 0), element("b", 10), element("c", 20)});
        QCOMPARE(list.count(), 3);

        QSignalSpy data(&list, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        list.setRows(QList<QVariantMap>{element("a", 0), element("b", 11), element("c", 20)});
        QCOMPARE(data.size(), 1);
        QCOMPARE(data.first().at(0).toModelIndex().row(), 1);
        const auto roles = data.first().at(2).value<QList<int>>();
        QCOMPARE(roles.size(), 1);
        QCOMPARE(list.roleNames().value(roles.first()), QByteArray("x"));
        QCOMPARE(list.index(1).data(roles.first()).toDouble(), 11.0);

        // The same rows again change nothing.
        list.setRows(QList<QVariantMap>{element("a", 0), element("b", 11), element("c", 20)});
        QCOMPARE(data.size(), 1);
        // The row is found by its id; its name goes from A to C, which makes one more dataChanged.
        QVERIFY(list.updateRow(element("c", 20, QStringLiteral("C"))));
        QCOMPARE(data.size(), 2);
        // An unknown id is refused with false and not inserted; the sum at the end confirms that
        // no row was added.
        QVERIFY(!list.updateRow(element("z", 1)));
        // Some roles of a row alone: the others keep their values.
        QVERIFY(list.updateRoles({{QStringLiteral("id"), QStringLiteral("c")}, {QStringLiteral("x"), 25.0}}));
        QCOMPARE(data.size(), 3);
        QCOMPARE(data.last().at(2).value<QList<int>>(), QList<int>{roles.first()});
        QCOMPARE(list.rows().at(2), element("c", 25, QStringLiteral("C")));
        QVERIFY(!list.updateRoles({{QStringLiteral("id"), QStringLiteral("z")}, {QStringLiteral("x"), 1.0}}));
        QCOMPARE(inserted.size() + removed.size() + reset.size(), 0);
    }

    void aSyncInsertsRemovesAndMovesByIdentity_data()
    {
        QTest::addColumn<QStringList>("after");
        // These columns count signals, not rows: new neighbours can share one insertion, while
        // removing a, b and c takes three removals.
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::newRow("one added at the end") << QStringList{"a", "b", "c", "d"} << 1 << 0;
        QTest::newRow("one added in front") << QStringList{"d", "a", "b", "c"} << 1 << 0;
        QTest::newRow("the middle one removed") << QStringList{"a", "c"} << 0 << 1;
        QTest::newRow("all removed") << QStringList{} << 0 << 3;
        QTest::newRow("reordered") << QStringList{"c", "a", "b"} << 0 << 0;
        QTest::newRow("replaced and reordered") << QStringList{"c", "x", "a"} << 1 << 1;
        // The second a finds no unused row a and is inserted, and c goes away, hence one of each.
        QTest::newRow("an id twice") << QStringList{"a", "a", "b"} << 1 << 1;
        // New ids side by side come in one insertion, so a view makes their delegates at once.
        QTest::newRow("three added side by side") << QStringList{"a", "x", "y", "z", "b", "c"} << 1 << 0;
        QTest::newRow("added on both sides of one") << QStringList{"x", "a", "y", "z", "b", "c"} << 2 << 0;
        // The repeated id breaks the batch: x, x comes as two insertions, unlike x, y, z above.
        QTest::newRow("a new id twice") << QStringList{"a", "b", "c", "x", "x"} << 2 << 0;
    }
    void aSyncInsertsRemovesAndMovesByIdentity()
    {
        QFETCH(QStringList, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        RowListModel list({QStringLiteral("x")}, QStringLiteral("id"));
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setRows(QList<QVariantMap>{element("a", 0), element("b", 1), element("c", 2)});
        QSignalSpy ins(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy rem(&list, &QAbstractItemModel::rowsRemoved);
        QList<QVariantMap> rows;
        // Every row gets x = 5, unlike the old 0, 1 and 2, so the last loop shows that kept rows
        // were updated and new ones filled.
        for (const QString &id : after)
            rows << element(id, 5);
        list.setRows(rows);
        QCOMPARE(ids(list), after);
        QCOMPARE(ins.size(), inserted);
        QCOMPARE(rem.size(), removed);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(list.index(i).data(Qt::UserRole + 1).toDouble(), 5.0);
    }
};

VELTARO_TEST_MAIN(TestRowListModel)
#include "tst_row_list_model.moc"
