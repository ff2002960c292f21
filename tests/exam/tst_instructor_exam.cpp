/*
 * Pins down how an exam wraps an exercise screen and which JSON text passes between the two. A
 * controller holds the collector that take() asks for the current answer, and a scope placed above
 * the screen lets any object below it find that controller, the seed and the review flag. The
 * builder functions turn answers into compact JSON, and the parse functions read the exercise kind
 * and the given state back out of such text. The answers are compared as whole strings, so a
 * changed key order or an added key fails here.
 */
#include "support/test_main.h"
#include "exam/instructor_exam.h"

#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// An object that names its visual parent in "parent", as items of the user interface do.
class VisualItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *parent READ visualParent CONSTANT)
public:
    // The visual parent is not passed on to QObject, so it is reachable through the property
    // "parent" but not through QObject::parent(). The tests use this gap to tell the two ways
    // upwards apart.
    explicit VisualItem(QObject *visualParent) : m_visual(visualParent) {}
    QObject *visualParent() const { return m_visual; }

private:
    QObject *m_visual;
};

// The parse result is dereferenced without a check, so pass valid JSON literals here. The ordered
// type keeps the keys as written, which the exact text comparisons below depend on.
ordered_json object(const char *text)
{
    return *json::parse(QByteArray(text));
}

} // namespace

class TestInstructorExam : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takeAsksTheCollector()
    {
        InstructorExamController controller;
        // With no collector set, and likewise with one that returns no value, take() gives an
        // empty string instead of failing.
        QCOMPARE(controller.take(), QString());
        controller.setCollector([] { return std::optional<QString>(); });
        QCOMPARE(controller.take(), QString());
        controller.setCollector([] { return std::optional<QString>(QStringLiteral("first")); });
        // Setting a collector replaces the earlier one: the answer is "second", not "first" and
        // not both.
        controller.setCollector([] { return std::optional<QString>(QStringLiteral("second")); });
        QCOMPARE(controller.take(), QStringLiteral("second"));
    }

    void scopeIsFoundAboveTheScreen()
    {
        QObject page;
        InstructorExamController controller;
        // The chain is page, scope, screen, field. A search from the field therefore has to climb
        // past the screen before it meets the scope.
        auto *scope = new InstructorExamScope(&controller, 42, false, &page);
        auto *screen = new QObject(scope);
        auto *field = new QObject(screen);
        QCOMPARE(InstructorExamScope::maybeOf(field), scope);
        QVERIFY(InstructorExamScope::isExam(field));
        QVERIFY(!InstructorExamScope::isReview(field));
        QCOMPARE(InstructorExamScope::maybeOf(field)->seed(), 42);
        QCOMPARE(InstructorExamScope::maybeOf(field)->controller(), &controller);

        // An object with no scope above it gives null, and both isExam and isReview then answer
        // false.
        QObject outside;
        QVERIFY(!InstructorExamScope::maybeOf(&outside));
        QVERIFY(!InstructorExamScope::isExam(&outside));
        QVERIFY(!InstructorExamScope::isReview(&outside));

        // Visual parents first, as items of the user interface are placed.
        InstructorExamScope review(&controller, 7, true);
        // The item has no QObject parent, so the scope can be found through the property "parent"
        // alone. A review scope counts as an exam too: both questions are answered with true.
        VisualItem item(&review);
        QVERIFY(InstructorExamScope::isExam(&item));
        QVERIFY(InstructorExamScope::isReview(&item));
    }

    // A page shown inside an exam has a visual parent of its own and is owned by the scope.
    void scopeOwnsAShownPage()
    {
        InstructorExamController controller;
        InstructorExamScope scope(&controller, 3, false);
        QObject host;
        auto *page = new VisualItem(&host);
        // From the page the visual way leads to the host, which has no scope above it, while the
        // ownership way leads to the scope. The search from the field must still arrive at the
        // scope, so following visual parents alone is not enough.
        page->setParent(&scope);
        auto *field = new VisualItem(page);
        field->setParent(page);
        QCOMPARE(InstructorExamScope::maybeOf(field), &scope);
        // The link goes one way: the host does not come under the scope because a page shown in it
        // belongs to one.
        QVERIFY(!InstructorExamScope::maybeOf(&host));
    }

    void scopeChanges_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<bool>("otherController");
        QTest::addColumn<bool>("review");
        QTest::addColumn<bool>("notify");
        // The rows are measured against an old scope with controller a, seed 1 and no review. The
        // first row changes nothing, and the others change one value apiece, so a value left out
        // of the comparison shows up as its own failing row.
        QTest::newRow("same") << 1 << false << false << false;
        QTest::newRow("seed") << 2 << false << false << true;
        QTest::newRow("controller") << 1 << true << false << true;
        QTest::newRow("review") << 1 << false << true << true;
    }
    void scopeChanges()
    {
        QFETCH(int, seed);
        QFETCH(bool, otherController);
        QFETCH(bool, review);
        QFETCH(bool, notify);
        InstructorExamController a, b;
        const InstructorExamScope old(&a, 1, false);
        const InstructorExamScope now(otherController ? &b : &a, seed, review);
        // The new scope is asked and the old one is passed in, and it must notify exactly when one
        // of the three values differs.
        QCOMPARE(now.updateShouldNotify(old), notify);
    }

    void exerciseAnswerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const ordered_json arp = object(R"({"order":[2,0,1],"ip":"10.0.0.1","mac":"aa"})");
        // Without counts the keys correctParts and totalParts are left out, not written as null or
        // 0. The state keeps its key order and its numbers unchanged.
        QTest::newRow("without counts: four keys")
            << instructorExamState(QStringLiteral("arp"), QStringLiteral("10.0.0.1 / aa"), arp, true)
            << QStringLiteral(R"({"ok":true,"given":"10.0.0.1 / aa","exerciseKind":"arp","givenState":{"order":[2,0,1],"ip":"10.0.0.1","mac":"aa"}})");
        QTest::newRow("with counts")
            << instructorExamState(QStringLiteral("dns"), QStringLiteral("x"), object("{}"), false, 1, 3)
            << QStringLiteral(R"({"ok":false,"given":"x","exerciseKind":"dns","givenState":{},"correctParts":1,"totalParts":3})");
        // The two counts are independent: a missing first count drops its own key, while
        // totalParts 4 is still written.
        QTest::newRow("only the total")
            << instructorExamState(QStringLiteral("raid"), QStringLiteral("x"), object("{}"), false, std::nullopt, 4)
            << QStringLiteral(R"({"ok":false,"given":"x","exerciseKind":"raid","givenState":{},"totalParts":4})");
        QTest::newRow("nothing entered: em dash")
            << instructorExamState(QStringLiteral("vlan"), QString(), object("{}"), false)
            << QString::fromUtf16(u"{\"ok\":false,\"given\":\"\u2014\",\"exerciseKind\":\"vlan\",\"givenState\":{}}");
        QTest::newRow("diagram without a document") << instructorExamOk() << QStringLiteral(R"({"ok":false})");
    }
    void exerciseAnswerText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void diagramAnswerText_data()
    {
        QTest::addColumn<QList<bool>>("oks");
        QTest::addColumn<QString>("head");
        // With no parts the answer counts as wrong: 0 of 0 gives ok false, although no part is
        // wrong.
        QTest::newRow("no parts") << QList<bool>{} << QStringLiteral(R"({"ok":false,"correctParts":0,"totalParts":0,"parts":[])");
        // The outer ok needs every part to be right. Here 1 of 2 is right, so it is false while
        // the first part keeps its own ok true.
        QTest::newRow("one of two wrong")
            << QList<bool>{true, false}
            << QStringLiteral(R"({"ok":false,"correctParts":1,"totalParts":2,"parts":[{"label":"p0","given":"g","expected":"e","ok":true},{"label":"p1","given":"g","expected":"e","ok":false}])");
        QTest::newRow("all right") << QList<bool>{true}
                                   << QStringLiteral(R"({"ok":true,"correctParts":1,"totalParts":1,"parts":[{"label":"p0","given":"g","expected":"e","ok":true}])");
    }
    void diagramAnswerText()
    {
        QFETCH(QList<bool>, oks);
        QFETCH(QString, head);
        QList<InstructorExamPart> parts;
        // The labels are numbered from 0, so the flags true, false become the parts p0 and p1 that
        // the expected heads spell out.
        for (int i = 0; i < oks.size(); ++i)
            parts.append({QStringLiteral("p%1").arg(i), QStringLiteral("g"), QStringLiteral("e"), oks[i]});
        const QString text = instructorExamParts(parts, QStringLiteral("umlClass"), object(R"({"nodes":[],"a":1})"));
        // The rows hold the text up to the parts, and the document and the kind follow in this
        // order. In the document "nodes" stands before "a", so sorting the keys would fail the
        // comparison.
        QCOMPARE(text, head + QStringLiteral(R"(,"givenDoc":{"nodes":[],"a":1},"diagramKind":"umlClass"})"));
    }

    void parseExerciseKind_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("kind");  // empty: none
        // Built by instructorExamState, so this row ties the writer and the reader to the same
        // key.
        QTest::newRow("answer") << instructorExamState(QStringLiteral("arp"), QStringLiteral("x"), object("{}"), true)
                                << QStringLiteral("arp");
        // A kind that is not a string is turned into text, 7 into "7", whereas a null further down
        // counts as no kind.
        QTest::newRow("number as text") << QStringLiteral(R"({"exerciseKind":7})") << QStringLiteral("7");
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
        QTest::newRow("no JSON") << QStringLiteral("{oops") << QString();
        QTest::newRow("a list") << QStringLiteral(R"(["arp"])") << QString();
        QTest::newRow("missing") << QStringLiteral(R"({"ok":true})") << QString();
        QTest::newRow("null") << QStringLiteral(R"({"exerciseKind":null})") << QString();
    }
    void parseExerciseKind()
    {
        QFETCH(QString, raw);
        QFETCH(QString, kind);
        const std::optional<QString> parsed = instructorParseExerciseKind(raw);
        // An empty expected kind stands for no result, so a parser that returned an empty string
        // in place of nothing would fail here.
        QCOMPARE(parsed.has_value(), !kind.isEmpty());
        if (parsed)
            QCOMPARE(*parsed, kind);
    }

    void parseGivenState_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("state");  // compact JSON; empty: none
        // The nested givenState is taken out, and the keys around it, such as ok and given, do not
        // appear in the result.
        QTest::newRow("inside an answer")
            << instructorExamState(QStringLiteral("arp"), QStringLiteral("x"), object(R"({"ip":"1","mac":"2"})"), true)
            << QStringLiteral(R"({"ip":"1","mac":"2"})");
        QTest::newRow("bare state") << QStringLiteral(R"({"source":"x","lang":"y"})") << QStringLiteral(R"({"source":"x","lang":"y"})");
        // The number 5 is no usable state, but the key order marks the object as a bare state, so
        // the whole object comes back with givenState still in it.
        QTest::newRow("state no object, bare keys")
            << QStringLiteral(R"({"givenState":5,"order":[]})") << QStringLiteral(R"({"givenState":5,"order":[]})");
        // The same unusable givenState without another known key gives no result, which is the
        // counterpart of the row above.
        QTest::newRow("state no object") << QStringLiteral(R"({"givenState":5})") << QString();
        QTest::newRow("blank") << QStringLiteral("  ") << QString();
        QTest::newRow("no object") << QStringLiteral("[1]") << QString();
        // The key tableJson is enough to recognise a bare state, and its value stays a string
        // instead of being parsed further.
        QTest::newRow("tableJson") << QStringLiteral(R"({"tableJson":"[]"})") << QStringLiteral(R"({"tableJson":"[]"})");
    }
    void parseGivenState()
    {
        QFETCH(QString, raw);
        QFETCH(QString, state);
        const std::optional<ordered_json> parsed = instructorParseGivenState(raw);
        QCOMPARE(parsed.has_value(), !state.isEmpty());
        // The state is written out again as compact JSON, so key order counts in this comparison
        // as well.
        if (parsed)
            QCOMPARE(QString::fromUtf8(json::dumpCompact(*parsed)), state);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestInstructorExam)
#include "tst_instructor_exam.moc"
