/*
 * Feeds small JSON texts to SeqDocument::fromJson and checks what comes out: defaults for absent
 * fields, values derived from other fields, fallbacks for unknown kinds and DiagramFormatError for
 * fields of the wrong type. The last test goes the other way, writing a document with toJson and
 * reading it back unchanged. The helpers parse the text first, so the inputs have to be
 * well-formed JSON for a test to reach the model code.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/seq_models.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

SeqDocument read(const std::string &text)
{
    return SeqDocument::fromJson(ordered_json::parse(text));
}

// Activations sit beside the lifelines in the document, but they are a parameter here because a
// lifeline without span keys takes its span from them. If no lifeline was read, value(0) gives a
// default-constructed one instead of asserting.
SeqLifeline readLifeline(const std::string &lifeline, const std::string &activations = "[]")
{
    return read(R"({"lifelines":[)" + lifeline + R"(],"activations":)" + activations + "}").lifelines.value(0);
}

} // namespace

class TestSeqModels : public QObject {
    Q_OBJECT

private slots:
    void emptyObjectReadsAsDefaultDocument()
    {
        const SeqDocument doc = read("{}");
        QCOMPARE(doc.title, QStringLiteral("Sequenzdiagramm"));
        QVERIFY(doc.lifelines.isEmpty() && doc.messages.isEmpty() && doc.activations.isEmpty() &&
                doc.fragments.isEmpty());
        QCOMPARE(QString::fromStdString(doc.toJson().dump()),
                 QStringLiteral(R"({"title":"Sequenzdiagramm","lifelines":[],"messages":[],"activations":[],)"
                                R"("fragments":[]})"));
        // An empty title that is present stays empty; the default applies only when the key is
        // absent. QCOMPARE treats a null and an empty QString as equal.
        QCOMPARE(read(R"({"title":""})").title, QString());
    }

    void itemDefaults()
    {
        const SeqLifeline l = readLifeline(R"({"id":"l1"})");
        QCOMPARE(l.name, QStringLiteral("Objekt"));
        QCOMPARE(l.x, 80.0);
        QVERIFY(!l.isActor);
        QCOMPARE(l.lifeStart, 116.0);
        QCOMPARE(l.lifeEnd, 320.0);

        // The bare 7 is not an object and is skipped without an error, so one message remains.
        const SeqDocument doc = read(R"({"messages":[{"id":"m1","fromId":"a","toId":"b"}, 7],
            "activations":[{"id":"a1","lifelineId":"x"}],
            "fragments":[{"id":"f1"},{"id":"f2","kind":"alt","yStart":100,"yEnd":300}]})");
        QCOMPARE(doc.messages.size(), 1);
        QCOMPARE(doc.messages[0].label, QString());
        QCOMPARE(doc.messages[0].y, 140.0);
        QCOMPARE(doc.messages[0].kind, SeqMessageKind::sync);
        QCOMPARE(doc.activations[0].yStart, 120.0);
        QCOMPARE(doc.activations[0].yEnd, 180.0);
        const SeqFragment &opt = doc.fragments[0];
        QCOMPARE(opt.kind, SeqFragmentKind::opt);
        QCOMPARE(opt.yStart, 150.0);
        QCOMPARE(opt.yEnd, 260.0);
        QVERIFY(opt.guard.isEmpty() && opt.elseGuard.isEmpty());
        // Without its own key, elseY is the middle of the fragment: (150 + 260) / 2 = 205 here,
        // and (100 + 300) / 2 = 200 for f2, so it follows the span that was read and is no fixed
        // number.
        QCOMPARE(opt.elseY, 205.0);
        QCOMPARE(doc.fragments[1].kind, SeqFragmentKind::alt);
        QCOMPARE(doc.fragments[1].elseY, 200.0);
        // The lookup returns a pointer to the list element itself, not to a copy, and compares ids
        // with case.
        QCOMPARE(doc.fragmentById(QStringLiteral("f2")), &doc.fragments[1]);
        QCOMPARE(doc.fragmentById(QStringLiteral("F2")), nullptr);
    }

    // Either span key keeps the lifeline's own values; without both the activations of that
    // lifeline give the bar, a short one stretched to 200.
    void lifelineSpan_data()
    {
        QTest::addColumn<QString>("lifeline");
        QTest::addColumn<QString>("activations");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        // For l1 the bar runs from its earliest start, 130, to its latest end, 210. The activation
        // of l2 from 50 to 900 is there to show that other lifelines do not widen it.
        const QString act = QStringLiteral(R"([{"id":"a1","lifelineId":"l1","yStart":130,"yEnd":170},
            {"id":"a2","lifelineId":"l2","yStart":50,"yEnd":900},{"id":"a3","lifelineId":"l1","yStart":200,"yEnd":210}])");
        // With only a start given, the end is start + 200, not the usual 320, and the activations
        // are ignored.
        QTest::newRow("start only") << R"({"id":"l1","lifeStart":200})" << act << 200.0 << 400.0;
        QTest::newRow("end only") << R"({"id":"l1","lifeEnd":150})" << act << 116.0 << 150.0;
        // An end smaller than the start is kept as read, neither swapped nor clamped.
        QTest::newRow("end above start") << R"({"id":"l1","lifeStart":300,"lifeEnd":100})" << act << 300.0 << 100.0;
        QTest::newRow("from activations") << R"({"id":"l1"})" << act << 130.0 << 210.0;
        // The span of 30 is replaced by 130 + 200 = 330, while the span of 80 in the row above
        // stays as it is.
        QTest::newRow("short activation")
            << R"({"id":"l1"})" << R"([{"id":"a1","lifelineId":"l1","yStart":130,"yEnd":160}])" << 130.0 << 330.0;
        QTest::newRow("no own activation") << R"({"id":"l3"})" << act << 116.0 << 320.0;
    }
    void lifelineSpan()
    {
        QFETCH(QString, lifeline);
        QFETCH(QString, activations);
        QFETCH(double, start);
        QFETCH(double, end);
        const SeqLifeline l = readLifeline(lifeline.toStdString(), activations.toStdString());
        QCOMPARE(l.lifeStart, start);
        QCOMPARE(l.lifeEnd, end);
    }

    void kindNamesAreExact()
    {
        // The stored names carry the trailing underscore of the enumerators, so "async" is
        // unknown. Unknown names, other letter case and even a number fall back to sync or opt
        // instead of failing the read. Message m4 also shows that a message may go from a lifeline
        // to itself.
        const SeqDocument doc = read(R"({"messages":[
            {"id":"m1","fromId":"a","toId":"b","kind":"async"},{"id":"m2","fromId":"a","toId":"b","kind":"return_"},
            {"id":"m3","fromId":"a","toId":"b","kind":3},{"id":"m4","fromId":"a","toId":"a","kind":"async_"}],
            "fragments":[{"id":"f1","kind":"LOOP"},{"id":"f2","kind":"loop"}]})");
        QCOMPARE(doc.messages[0].kind, SeqMessageKind::sync);
        QCOMPARE(doc.messages[1].kind, SeqMessageKind::return_);
        QCOMPARE(doc.messages[2].kind, SeqMessageKind::sync);
        QCOMPARE(doc.messages[3].kind, SeqMessageKind::async_);
        QCOMPARE(doc.fragments[0].kind, SeqFragmentKind::opt);
        QCOMPARE(doc.fragments[1].kind, SeqFragmentKind::loop);
    }

    void wrongTypesFailTheWholeRead_data()
    {
        // Each row has a single fault in otherwise valid input. Fields with a default may be
        // absent but not mistyped, whereas references such as fromId and lifelineId must be
        // present.
        QTest::addColumn<QString>("json");
        QTest::newRow("message without fromId") << R"({"messages":[{"id":"m1","toId":"b"}]})";
        QTest::newRow("x as text") << R"({"lifelines":[{"id":"l1","x":"80"}]})";
        QTest::newRow("title as number") << R"({"title":5})";
        QTest::newRow("name as number") << R"({"lifelines":[{"id":"l1","name":3}]})";
        QTest::newRow("lifelines as object") << R"({"lifelines":{}})";
        QTest::newRow("isActor as number") << R"({"lifelines":[{"id":"l1","isActor":1}]})";
        QTest::newRow("y as text") << R"({"messages":[{"id":"m1","fromId":"a","toId":"b","y":"1"}]})";
        QTest::newRow("yStart as text") << R"({"fragments":[{"id":"f1","yStart":"1"}]})";
        QTest::newRow("lifelineId missing") << R"({"activations":[{"id":"a1"}]})";
        QTest::newRow("id as number") << R"({"fragments":[{"id":1}]})";
    }
    void wrongTypesFailTheWholeRead()
    {
        QFETCH(QString, json);
        // The exception has to leave fromJson, so one bad item discards the whole document instead
        // of being skipped like a non-object entry.
        QVERIFY_THROWS_EXCEPTION(DiagramFormatError, read(json.toStdString()));
    }

    void roundTripKeepsEverything()
    {
        SeqDocument doc;
        doc.title = QStringLiteral("Kasse");
        // The values are chosen to catch any tidying on the way: l2 stands before l1, l1 ends at
        // 100 before it starts at 130, m1 points to the unknown "zz", and elseY is 250.5 although
        // the middle of the fragment would be 210. Sorting, clamping, dropping or recomputing
        // would break the equality below.
        doc.lifelines = {{QStringLiteral("l2"), QStringLiteral("Kasse"), 200, false, 116, 360},
                         {QStringLiteral("l1"), QStringLiteral("Kunde"), 60, true, 130, 100}};
        doc.messages = {{QStringLiteral("m2"), QStringLiteral("l2"), QStringLiteral("l1"), QStringLiteral("quittung"), 220,
                         SeqMessageKind::return_},
                        {QStringLiteral("m1"), QStringLiteral("l1"), QStringLiteral("zz"), QStringLiteral("zahlen()"), 140,
                         SeqMessageKind::async_}};
        doc.activations = {{QStringLiteral("a1"), QStringLiteral("l2"), 140, 230}};
        doc.fragments = {{QStringLiteral("f1"), SeqFragmentKind::alt, 120, 300, QStringLiteral("bar"),
                          QStringLiteral("karte"), 250.5}};
        const ordered_json j = doc.toJson();
        // The dumped text pins the key order and the number format: coordinates are written as
        // floating point, so 220 appears as 220.0.
        QCOMPARE(QString::fromStdString(j["messages"][0].dump()),
                 QStringLiteral(R"({"id":"m2","fromId":"l2","toId":"l1","label":"quittung","y":220.0,"kind":"return_"})"));
        QCOMPARE(QString::fromStdString(j["fragments"][0].dump()),
                 QStringLiteral(R"({"id":"f1","kind":"alt","yStart":120.0,"yEnd":300.0,"guard":"bar",)"
                                R"("elseGuard":"karte","elseY":250.5})"));
        QCOMPARE(QString::fromStdString(j["lifelines"][1].dump()),
                 QStringLiteral(R"({"id":"l1","name":"Kunde","x":60.0,"isActor":true,"lifeStart":130.0,"lifeEnd":100.0})"));
        QVERIFY(SeqDocument::fromJson(j) == doc);
        // The id decides, not the position: "l1" is found at index 1, and an unknown id gives a
        // null pointer that callers have to check.
        QCOMPARE(doc.lifelineById(QStringLiteral("l1")), &doc.lifelines[1]);
        QCOMPARE(doc.lifelineById(QStringLiteral("zz")), nullptr);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestSeqModels)
#include "tst_seq_models.moc"
