/*
 * Pins down how JSON is read, converted, parsed and written by the helpers in the json namespace.
 * Readers are run against one sample document and must answer a missing or ill-typed key with the
 * caller's default. Conversions go from Qt variants to JSON and back, where whole numbers and
 * decimals must stay distinct. Parsing reports failure through an empty result, and writing must
 * give exact bytes, with keys in their original order.
 */
#include "support/test_main.h"
#include "utils/json_util.h"

#include <QTest>

#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {
// Holds values picked for their limits: "big" is 2^53 + 1, the first whole number a double cannot
// hold, "huge" is 2^64 - 1, and 3000000000 is above the largest int, 2147483647. Each call parses
// afresh, so no test can change the document for another.
ordered_json sample()
{
    return ordered_json::parse(R"({
        "text": "Grüße", "int": 42, "neg": -7, "big": 9007199254740993, "huge": 18446744073709551615,
        "dec": 2.5, "whole": 3.0, "truncates": -3.9, "bool": true, "null": null,
        "list": ["a", 1, "b", null], "obj": {"k": 1}, "arr": [1, 2],
        "outOfInt": 3000000000, "decOutOfInt": 3e9, "hugeDec": 1e300
    })");
}
} // namespace

class TestJsonUtil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every reader on present, missing and ill-typed keys; each row reads one key with one
    // reader and states the value expected (the default where the type does not fit).
    void tolerantReads_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("key");
        // A QVariant, because the readers return different types and one column has to hold them
        // all.
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("string") << "string" << "text" << QVariant(QStringLiteral("Grüße"));
        QTest::newRow("string from number") << "string" << "int" << QVariant(QStringLiteral("def"));
        QTest::newRow("string from null") << "string" << "null" << QVariant(QStringLiteral("def"));
        QTest::newRow("string missing") << "string" << "nope" << QVariant(QStringLiteral("def"));

        QTest::newRow("int") << "int" << "int" << QVariant(42);
        QTest::newRow("int negative") << "int" << "neg" << QVariant(-7);
        QTest::newRow("int from whole decimal") << "int" << "whole" << QVariant(3);
        // The fraction is cut towards zero: -3.9 gives -3, where rounding down or to the nearest
        // would give -4.
        QTest::newRow("int truncates decimal") << "int" << "truncates" << QVariant(-3);
        // The default comes back, not a wrapped value: 3000000000 forced into 32 bits would read
        // as -1294967296.
        QTest::newRow("int out of range") << "int" << "outOfInt" << QVariant(-1);
        QTest::newRow("int decimal out of range") << "int" << "decOutOfInt" << QVariant(-1);
        // A bool is not taken as the number 1, although C++ would convert it without a word.
        QTest::newRow("int from bool") << "int" << "bool" << QVariant(-1);
        QTest::newRow("int from string") << "int" << "text" << QVariant(-1);

        // Shows that the value does not pass through a double on its way, which would turn it into
        // 9007199254740992.
        QTest::newRow("int64 exact above 2^53") << "int64" << "big" << QVariant(qint64(9007199254740993));
        QTest::newRow("int64 fits 3e9") << "int64" << "outOfInt" << QVariant(qint64(3000000000));
        QTest::newRow("int64 unsigned too big") << "int64" << "huge" << QVariant(qint64(-1));
        QTest::newRow("int64 decimal too big") << "int64" << "hugeDec" << QVariant(qint64(-1));

        QTest::newRow("double") << "double" << "dec" << QVariant(2.5);
        QTest::newRow("double from integer") << "double" << "int" << QVariant(42.0);
        QTest::newRow("double from bool") << "double" << "bool" << QVariant(-1.0);
        QTest::newRow("double from null") << "double" << "null" << QVariant(-1.0);

        QTest::newRow("bool") << "bool" << "bool" << QVariant(true);
        QTest::newRow("bool from number") << "bool" << "int" << QVariant(false);

        // The list is "a", 1, "b", null: elements that are not text are dropped one by one and the
        // rest keep their order. The default is only for a value that is no list at all, as in the
        // next row.
        QTest::newRow("string list skips others") << "stringList" << "list" << QVariant(QStringList{"a", "b"});
        QTest::newRow("string list from object") << "stringList" << "obj" << QVariant(QStringList{"def"});
    }

    void tolerantReads()
    {
        QFETCH(QString, reader);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        const ordered_json obj = sample();
        const std::string k = key.toStdString();
        // Stays invalid if a row names a reader that the chain below does not know, so a misspelt
        // row fails instead of passing.
        QVariant got;
        if (reader == "string")
            got = json::getString(obj, k, QStringLiteral("def"));
        else if (reader == "int")
            got = json::getInt(obj, k, -1);
        else if (reader == "int64")
            got = json::getInt64(obj, k, -1);
        else if (reader == "double")
            got = json::getDouble(obj, k, -1.0);
        else if (reader == "bool")
            got = json::getBool(obj, k, false);
        else if (reader == "stringList")
            got = json::getStringList(obj, k, {QStringLiteral("def")});
        QCOMPARE(got, expected);
    }

    void nestedReadsAndNonObjectInput()
    {
        const ordered_json obj = sample();
        // Compared as text: QCOMPARE cannot take JSON values.
        QCOMPARE(json::dumpCompact(json::getObject(obj, "obj")), QByteArray(R"({"k":1})"));
        // A value of the wrong type gives an empty container of the type asked for, so a caller
        // can loop over it or look up keys without checking first.
        QVERIFY(json::getObject(obj, "arr").is_object() && json::getObject(obj, "arr").empty());
        QCOMPARE(json::dumpCompact(json::getArray(obj, "arr")), QByteArray("[1,2]"));
        QVERIFY(json::getArray(obj, "obj").is_array() && json::getArray(obj, "obj").empty());

        // Null, a list, a text and a number as the root. The library's own value() throws on
        // these, while the readers must return the default. The defaults "d", 9 and true differ
        // from an empty or zero value, so a default lost on the way would show.
        for (const ordered_json &notObject : {ordered_json(), ordered_json::array({1}), ordered_json("x"), ordered_json(5)}) {
            QCOMPARE(json::getString(notObject, "text", QStringLiteral("d")), QStringLiteral("d"));
            QCOMPARE(json::getInt(notObject, "int", 9), 9);
            QCOMPARE(json::getBool(notObject, "bool", true), true);
            QVERIFY(json::getObject(notObject, "obj").empty());
        }
    }

    void variantsKeepIntegersAndDecimalsApart()
    {
        // QVariantMap sorts by key, which is why the expected text runs from "b" to "u" and not in
        // the order written here. The entries "i" and "d" are both three, but must come out as 3
        // and 3.0.
        const QVariantMap map{
            {QStringLiteral("i"), 3},
            {QStringLiteral("l"), qint64(1) << 40},
            {QStringLiteral("u"), QVariant::fromValue<quint64>(std::numeric_limits<quint64>::max())},
            {QStringLiteral("d"), 3.0},
            {QStringLiteral("s"), QStringLiteral("ä\"")},
            {QStringLiteral("b"), false},
            {QStringLiteral("n"), QVariant()},
            {QStringLiteral("list"), QVariantList{1, 1.5, QStringList{QStringLiteral("x")}}},
            {QStringLiteral("m"), QVariantMap{{QStringLiteral("z"), 1}}},
        };
        const ordered_json j = json::fromVariantMap(map);
        QCOMPARE(json::dumpCompact(j),
                 QByteArray(R"({"b":false,"d":3.0,"i":3,"l":1099511627776,"list":[1,1.5,["x"]],)"
                            "\"m\":{\"z\":1},\"n\":null,\"s\":\"ä\\\"\",\"u\":18446744073709551615}"));

        const QVariantMap back = json::toVariantMap(j);
        // The int comes back as a 64-bit integer, since JSON does not record the width it had.
        // 2^64 - 1 fits no signed type and so has to return as unsigned.
        QCOMPARE(back.value("i").typeId(), int(QMetaType::LongLong));
        QCOMPARE(back.value("i").toLongLong(), 3);
        QCOMPARE(back.value("d").typeId(), int(QMetaType::Double));
        QCOMPARE(back.value("u").typeId(), int(QMetaType::ULongLong));
        QCOMPARE(back.value("u").toULongLong(), std::numeric_limits<quint64>::max());
        QVERIFY(!back.value("n").isValid());
        // Needed beside the check above: value() gives an invalid variant for a missing key as
        // well, so only contains() shows that the null entry was kept.
        QVERIFY(back.contains("n"));
        const QVariantList list = back.value("list").toList();
        QCOMPARE(list.at(0).typeId(), int(QMetaType::LongLong));
        QCOMPARE(list.at(1).typeId(), int(QMetaType::Double));
        QCOMPARE(list.at(2).toList(), QVariantList{QStringLiteral("x")});
        QCOMPARE(back.value("s").toString(), QStringLiteral("ä\""));

        QVERIFY(json::toVariantMap(ordered_json::array()).isEmpty());
        QVERIFY(json::toVariantList(ordered_json::object()).isEmpty());
    }

    void qstringConvertsDirectly()
    {
        ordered_json obj = ordered_json::object();
        // The emoji lies outside the basic plane: two UTF-16 units in the QString but four bytes
        // of UTF-8 in the JSON text, so both directions have to treat the pair as one character.
        obj["name"] = QStringLiteral("Zoë 😀");
        obj["tags"] = QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QCOMPARE(json::getString(obj, "name"), QStringLiteral("Zoë 😀"));
        QCOMPARE(json::getStringList(obj, "tags"), (QStringList{"a", "b"}));
        // The empty text must survive as an element of its own and not be skipped.
        QCOMPARE(json::toStringList(json::fromStringList({"x", ""})), (QStringList{"x", ""}));
    }

    // nlohmann writes non-finite numbers as null; a variant becomes null already, so what is
    // held in memory matches what is written. Reading the null back gives the default.
    void nonFiniteNumbersBecomeNull()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The numbers are still NaN and infinity in this object; they turn into null only when
        // written. The variant route below must have null before that.
        ordered_json direct = {{"a", nan}, {"b", -inf}, {"c", 1.5}};
        QCOMPARE(json::dumpCompact(direct), QByteArray(R"({"a":null,"b":null,"c":1.5})"));
        QVERIFY(json::fromVariant(nan).is_null());
        // A float is a meta type of its own beside double, so it needs its own check.
        QVERIFY(json::fromVariant(QVariant(float(inf))).is_null());
        const auto reread = json::parse(json::dumpDocument(direct));
        QVERIFY(reread);
        QCOMPARE(json::getDouble(*reread, "a", 7.0), 7.0);
    }

    void parseFailsQuietly_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("ok");
        QTest::newRow("object") << QByteArray(R"({"a": [1, 2.0]})") << true;
        QTest::newRow("scalar") << QByteArray("12") << true;
        // The three bytes of the UTF-8 mark are skipped before the text proper.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("white space") << QByteArray("  \n") << false;
        QTest::newRow("truncated") << QByteArray(R"({"a": [1, 2)") << false;
        QTest::newRow("trailing garbage") << QByteArray(R"({"a":1} x)") << false;
        QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})") << false;
        QTest::newRow("comment") << QByteArray("// x\n{}") << false;
        // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte.
        QTest::newRow("invalid utf-8") << QByteArray("\"\xC3\x28\"") << false;
        // The length is passed because the data starts with a NUL, where QByteArray would
        // otherwise stop and leave an empty array.
        QTest::newRow("binary") << QByteArray("\x00\x01\xFF", 3) << false;
        // Seven bytes of valid JSON, the NUL and seven bytes of text make 15. The parser has to go
        // by the length and not treat the NUL as the end.
        QTest::newRow("garbage after a NUL") << QByteArray("{\"a\":1}\0garbage", 15) << false;
        // In the raw string this is the six-character escape and no NUL byte, so it is valid.
        QTest::newRow("escaped NUL in text") << QByteArray(R"(["a\u0000b"])") << true;
        QTest::newRow("unclosed nesting") << QByteArray(100000, '[') << false;
        // Would parse, then overflow the stack when written or converted.
        QTest::newRow("too deep") << QByteArray(100000, '[') + QByteArray(100000, ']') << false;
        // The limit is inclusive: exactly kMaxDepth open brackets still parse.
        QTest::newRow("deep but allowed") << QByteArray(json::kMaxDepth, '[') + QByteArray(json::kMaxDepth, ']') << true;
        // Brackets inside a text must not count as nesting, and the escaped quote after them must
        // not end the text.
        QTest::newRow("brackets in text") << "[\"" + QByteArray(1000, '[') + "\\\"\"]" << true;
    }

    void parseFailsQuietly()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, ok);
        QCOMPARE(json::parse(data).has_value(), ok);
    }

    void documentsKeepOrderAndIndentByTwo()
    {
        // Written with "z" before "a" so that sorting the keys would show. The expected text also
        // fixes that 2.0 keeps its decimal, that empty containers stay on one line and that no
        // line break follows the last brace.
        auto doc = json::parse(R"({"z":1,"a":{"y":[1,2.0],"b":"x"},"e":[],"o":{}})");
        QVERIFY(doc);
        QCOMPARE(json::dumpDocument(*doc), QByteArray("{\n"
                                                      "  \"z\": 1,\n"
                                                      "  \"a\": {\n"
                                                      "    \"y\": [\n"
                                                      "      1,\n"
                                                      "      2.0\n"
                                                      "    ],\n"
                                                      "    \"b\": \"x\"\n"
                                                      "  },\n"
                                                      "  \"e\": [],\n"
                                                      "  \"o\": {}\n"
                                                      "}"));
        QCOMPARE(json::dumpCompact(*doc), QByteArray(R"({"z":1,"a":{"y":[1,2.0],"b":"x"},"e":[],"o":{}})"));
    }

    void dumpNeverThrowsOnBadText()
    {
        // 0xFF never occurs in UTF-8, and the library's dump() throws on it by default. Here the
        // byte must become U+FFFD, the bytes EF BF BD. The literal is split because "b" is a hex
        // digit and would be read as part of the escape.
        ordered_json obj = {{"t", std::string("a\xFF" "b")}};
        QCOMPARE(json::dumpCompact(obj), QByteArray("{\"t\":\"a\xEF\xBF\xBD" "b\"}"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestJsonUtil)
#include "tst_json_util.moc"
