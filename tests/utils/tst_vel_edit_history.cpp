/*
 * Exercises an undo history made of two stacks of JSON snapshots. A push records a state; undo and
 * redo each take the caller's current document, store it on the opposite stack and return the
 * snapshot they took off their own. The tests recognise documents by their number and follow them
 * through these exchanges, including the limit of 60, independence from the caller's objects and
 * input that cannot be stored.
 */
#include "support/test_main.h"
#include "utils/vel_edit_history.h"

#include <QTest>

#include <string>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// The factor 1.5 makes x a floating-point number for each n, even where the result is whole, so
// the documents mix both kinds of number.
Json doc(int n)
{
    return Json{{"n", n}, {"items", Json::array({Json{{"id", "a"}, {"x", n * 1.5}}})}};
}

// No snapshot reads as -1, a number no test gives to a document.
int numberOf(const std::optional<Json> &snapshot)
{
    return snapshot ? snapshot->at("n").get<int>() : -1;
}

} // namespace

class TestVelEditHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyHistoryReturnsNothing()
    {
        VelEditHistory history;
        QCOMPARE(history.capacity(), 60);
        // A refused undo or redo must not record the document passed in; both counts are still 0
        // afterwards.
        QVERIFY(!history.undo(doc(1)));
        QVERIFY(!history.redo(doc(1)));
        QCOMPARE(history.undoCount(), 0);
        QCOMPARE(history.redoCount(), 0);

        history.push(doc(1));
        // This moves the only entry over to the redo side, so clear has to empty that stack as
        // well.
        QVERIFY(history.undo(doc(2)));
        history.clear();
        QVERIFY(!history.undo(doc(3)));
        QVERIFY(!history.redo(doc(3)));
        QCOMPARE(history.undoCount(), 0);
        QCOMPARE(history.redoCount(), 0);
    }

    void oldestSnapshotDroppedBeyondCapacity()
    {
        VelEditHistory history;
        for (int i = 1; i <= 61; ++i)
            history.push(doc(i));
        QCOMPARE(history.undoCount(), 60);
        // Document 1 was dropped by the 61st push, so 60 undos return 61 down to 2. The documents
        // handed in are numbered from 102 up and cannot be mistaken for pushed ones.
        for (int expected = 61; expected >= 2; --expected)
            QCOMPARE(numberOf(history.undo(doc(100 + expected))), expected);
        QVERIFY(!history.undo(doc(0)));
        QCOMPARE(history.undoCount(), 0);
        QCOMPARE(history.redoCount(), 60);
    }

    void undoAndRedoHandBackWhatTheOtherRecorded()
    {
        VelEditHistory history;
        history.push(doc(1)); // A
        history.push(doc(2)); // B
        QCOMPARE(numberOf(history.undo(doc(3))), 2); // current C -> B
        // The caller hands in 20, not the 2 it just received. The next undo returning 20 shows
        // that the current state is recorded rather than the old snapshot.
        QCOMPARE(numberOf(history.redo(doc(20))), 3); // current B' -> C
        QCOMPARE(numberOf(history.undo(doc(30))), 20); // current C' -> B'
        QCOMPARE(numberOf(history.redo(doc(21))), 30);
        QCOMPARE(numberOf(history.undo(doc(31))), 21);
        QCOMPARE(numberOf(history.undo(doc(22))), 1); // down to A
        QVERIFY(!history.undo(doc(0)));
        // The sum of both stacks stays as the pushes left it.
        QCOMPARE(history.undoCount() + history.redoCount(), 2);
    }

    void pushAfterUndoForgetsRedo()
    {
        VelEditHistory history;
        history.push(doc(1));
        history.push(doc(2));
        QVERIFY(history.undo(doc(3)));
        QCOMPARE(history.redoCount(), 1);
        // Before this push the undo side holds 1 and the redo side 3. Afterwards they hold 1, 4
        // and nothing.
        history.push(doc(4));
        QCOMPARE(history.redoCount(), 0);
        QVERIFY(!history.redo(doc(5)));
        QCOMPARE(numberOf(history.undo(doc(6))), 4);
    }

    void snapshotsShareNothingWithTheCaller()
    {
        VelEditHistory history;
        Json live = doc(1);
        history.push(live);
        live["items"][0]["id"] = "changed";
        live["n"] = 99;

        Json current = doc(2);
        std::optional<Json> restored = history.undo(current);
        QVERIFY(restored);
        // Comparing the dumped text also catches a changed key order or number format.
        QCOMPARE(restored->dump(), doc(1).dump());
        current["items"][0]["id"] = "changed";

        std::optional<Json> again = history.redo(*restored);
        QVERIFY(again);
        QCOMPARE(again->dump(), doc(2).dump());
    }

    void copyKeepsOrderAndNumberKinds()
    {
        const Json original = Json::parse(R"({"z":1,"a":2.0,"m":[null,true,"ü",{"b":-3,"a":0.1}]})");
        VelEditHistory history;
        history.push(original);
        const std::optional<Json> back = history.undo(Json::object());
        QVERIFY(back);
        QCOMPARE(back->dump(), original.dump());
        // The library's == treats 1 and 1.0 as equal, so the number kinds are asked for
        // explicitly.
        QVERIFY(back->at("a").is_number_float());
        QVERIFY(back->at("z").is_number_integer());
    }

    void unencodableDocumentChangesNothing_data()
    {
        QTest::addColumn<int>("operation"); // 0 push, 1 undo, 2 redo
        QTest::addColumn<int>("badKind"); // 0 invalid UTF-8 value, 1 invalid UTF-8 key, 2 not an object
        const char *ops[] = {"push", "undo", "redo"};
        const char *kinds[] = {"bad value", "bad key", "array"};
        for (int op = 0; op < 3; ++op)
            for (int kind = 0; kind < 3; ++kind)
                QTest::addRow("%s %s", ops[op], kinds[kind]) << op << kind;
    }

    void unencodableDocumentChangesNothing()
    {
        QFETCH(int, operation);
        QFETCH(int, badKind);
        // 0xC3 opens a two-byte sequence that 0x28 cannot continue. A Json value accepts such a
        // string, so the exception has to come from the history.
        const std::string invalid("\xC3\x28", 2);
        Json bad;
        if (badKind == 0)
            bad = Json{{"n", 7}, {"nested", Json::array({Json{{"text", invalid}}})}};
        else if (badKind == 1)
            bad = Json{{invalid, 1}};
        else
            bad = Json::array({1, 2});

        VelEditHistory history;
        history.push(doc(1));
        history.push(doc(2));
        // Leaves 1 to undo and 3 to redo, so that neither operation can return early on an empty
        // stack.
        QCOMPARE(numberOf(history.undo(doc(3))), 2);

        bool threw = false;
        try {
            if (operation == 0)
                history.push(bad);
            else if (operation == 1)
                history.undo(bad);
            else
                history.redo(bad);
        } catch (const std::exception &) {
            threw = true;
        }
        QVERIFY(threw);
        // A push that fails must not have cleared the redo side already. The three steps below
        // then walk through both stacks to show that the contents survived, not just the counts.
        QCOMPARE(history.undoCount(), 1);
        QCOMPARE(history.redoCount(), 1);
        QCOMPARE(numberOf(history.redo(doc(4))), 3);
        QCOMPARE(numberOf(history.undo(doc(5))), 4);
        QCOMPARE(numberOf(history.undo(doc(6))), 1);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestVelEditHistory)
#include "tst_vel_edit_history.moc"
