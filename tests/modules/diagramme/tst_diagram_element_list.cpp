/*
 * Fills a DiagramElementList, changes it through sync or update, and checks both the rows it ends
 * with and the signals it sends on the way. Signal spies are attached only after the first fill,
 * so their counts cover just the later changes. A QAbstractItemModelTester stays attached
 * throughout and fails the test when the model's signals and its contents disagree. Small helpers
 * turn ids into row maps and back, so expectations can be written as plain id lists.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/diagram_element_list.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The board's element rows: a sync touches only what differs, so the delegates of unchanged
// elements (and the one under the pointer) stay.
class TestDiagramElementList : public QObject {
    Q_OBJECT

    static QVariantMap row(const QString &id, double x, const QString &name = QStringLiteral("A"))
    {
        return {{QStringLiteral("id"), id}, {QStringLiteral("x"), x}, {QStringLiteral("name"), name}};
    }
    static QStringList ids(const DiagramElementList &list)
    {
        QStringList out;
        for (const QVariantMap &r : list.rows())
            out << r.value(QStringLiteral("id")).toString();
        return out;
    }

private Q_SLOTS:
    void aSyncReportsOnlyTheChangedRowAndRole()
    {
        DiagramElementList list({QStringLiteral("x"), QStringLiteral("name")});
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.sync({row("a", 0), row("b", 10), row("c", 20)});
        QCOMPARE(list.count(), 3);

        QSignalSpy data(&list, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        list.sync({row("a", 0), row("b", 11), row("c", 20)});
        QCOMPARE(data.size(), 1);
        QCOMPARE(data.first().at(0).toModelIndex().row(), 1);
        // The third argument of dataChanged is the list of changed roles. A single entry shows
        // that name, equal in both syncs, is left out.
        const auto roles = data.first().at(2).value<QList<int>>();
        QCOMPARE(roles.size(), 1);
        QCOMPARE(list.roleNames().value(roles.first()), QByteArray("x"));
        QCOMPARE(list.index(1).data(roles.first()).toDouble(), 11.0);

        // The same rows again change nothing.
        list.sync({row("a", 0), row("b", 11), row("c", 20)});
        QCOMPARE(data.size(), 1);
        // Rows are found by id: c turns from "A" to "C", which gives true and a second
        // dataChanged. The unknown z gives false and, as the sum below shows, is not inserted.
        QVERIFY(list.update(row("c", 20, QStringLiteral("C"))));
        QCOMPARE(data.size(), 2);
        QVERIFY(!list.update(row("z", 1)));
        QCOMPARE(inserted.size() + removed.size() + reset.size(), 0);
    }

    void aSyncInsertsRemovesAndMovesByIdentity_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::newRow("one added at the end") << QStringList{"a", "b", "c", "d"} << 1 << 0;
        QTest::newRow("one added in front") << QStringList{"d", "a", "b", "c"} << 1 << 0;
        QTest::newRow("the middle one removed") << QStringList{"a", "c"} << 0 << 1;
        // Both columns count signals, not rows. Removals come one row at a time, so emptying three
        // rows gives three, while a run of new rows gives one insertion.
        QTest::newRow("all removed") << QStringList{} << 0 << 3;
        QTest::newRow("reordered") << QStringList{"c", "a", "b"} << 0 << 0;
        QTest::newRow("replaced and reordered") << QStringList{"c", "x", "a"} << 1 << 1;
        // The first a is kept, the second is inserted as a row of its own, and c goes: one
        // insertion, one removal.
        QTest::newRow("an id twice") << QStringList{"a", "a", "b"} << 1 << 1;
        // New ids side by side come in one insertion, so a view makes their delegates at once.
        QTest::newRow("three added side by side") << QStringList{"a", "x", "y", "z", "b", "c"} << 1 << 0;
        QTest::newRow("added on both sides of one") << QStringList{"x", "a", "y", "z", "b", "c"} << 2 << 0;
        // The second x does not join the first one's run although they are neighbours, so two
        // insertions are expected.
        QTest::newRow("a new id twice") << QStringList{"a", "b", "c", "x", "x"} << 2 << 0;
    }
    void aSyncInsertsRemovesAndMovesByIdentity()
    {
        QFETCH(QStringList, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        DiagramElementList list({QStringLiteral("x")});
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.sync({row("a", 0), row("b", 1), row("c", 2)});
        QSignalSpy ins(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy rem(&list, &QAbstractItemModel::rowsRemoved);
        QList<QVariantMap> rows;
        for (const QString &id : after)
            rows << row(id, 5);
        list.sync(rows);
        QCOMPARE(ids(list), after);
        QCOMPARE(ins.size(), inserted);
        QCOMPARE(rem.size(), removed);
        // The first fill used 0, 1 and 2, so kept and moved rows pass only if their data was
        // refreshed to 5 as well.
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(list.index(i).data(Qt::UserRole + 1).toDouble(), 5.0);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestDiagramElementList)
#include "tst_diagram_element_list.moc"
