/*
 * Checks that JsonTape reads JSON exactly as json::parse does, on chosen and on random documents,
 * and that QuizAssets reads only from its folder. Both results are turned into a text that shows
 * values, kinds of numbers, order of keys and refusals, so a single comparison covers them all.
 * The table rows hold no expected result: what counts is that the two readers agree.
 */
#include "support/test_main.h"
#include "models/question_json.h"
#include "services/quiz_assets.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// The value with the kind of every number, so that 1, 1u and 1.0 tell apart.
std::string signature(const ordered_json &v)
{
    // A plain dump prints 1 for a signed and an unsigned number alike, so a letter is put before
    // each number. {"u":1,"i":-2} becomes {"u":u1,"i":i-2,}; the comma at the end does no harm,
    // since the text is only compared.
    switch (v.type()) {
    case ordered_json::value_t::object: {
        std::string s = "{";
        // ordered_json keeps keys in the order of insertion, so a difference in order shows up
        // too.
        for (auto it = v.begin(); it != v.end(); ++it)
            s += ordered_json(it.key()).dump() + ":" + signature(it.value()) + ",";
        return s + "}";
    }
    case ordered_json::value_t::array: {
        std::string s = "[";
        for (const auto &e : v)
            s += signature(e) + ",";
        return s + "]";
    }
    case ordered_json::value_t::number_integer:
        return std::string(1, 'i').append(v.dump());
    case ordered_json::value_t::number_unsigned:
        return std::string(1, 'u').append(v.dump());
    case ordered_json::value_t::number_float:
        return std::string(1, 'f').append(v.dump());
    default:
        return v.dump();
    }
}

// No signature starts with "<", so a refusal cannot be mistaken for a value.
QString describe(const std::optional<ordered_json> &v)
{
    return v ? QString::fromStdString(signature(*v)) : QStringLiteral("<refused>");
}

// What the tape reads, as a tree.
std::optional<ordered_json> viaTape(const QByteArray &data, QString *error = nullptr)
{
    const std::optional<JsonTape> tape = JsonTape::parse(data, error);
    // The tree is built while the tape is still alive, and the caller's bytes outlive both.
    return tape ? std::optional<ordered_json>(tape->root().toJson()) : std::nullopt;
}

// A random document with every kind of value, strings with escapes and non-ASCII text.
ordered_json randomValue(SeededRandom &r, int depth)
{
    static const char *const fragments[] = {"a", "Prüfung", "\"", "\\", "/", "\n", "\t", "€", "😀", "\x01", " ", "ß"};
    // Beyond depth 3 only the kinds 0 to 5 are left, none of which nests, so the recursion ends.
    const int kind = static_cast<int>(r.nextInt(depth > 3 ? 6 : 8));
    switch (kind) {
    case 0: return nullptr;
    case 1: return r.nextBool();
    // Moves the range 0 to 2^32 - 1 down by 2^31, which gives negative and positive numbers.
    case 2: return static_cast<std::int64_t>(r.nextUInt32()) - 2147483648LL;
    case 3: return (r.nextDouble() - 0.5) * 1e6;
    // Reaches just below 2^63, far beyond what 32 bits hold.
    case 4: return static_cast<std::uint64_t>(r.nextUInt32()) << 31;
    case 5: {
        std::string s;
        for (int i = static_cast<int>(r.nextInt(6)); i > 0; --i)
            s += fragments[r.nextInt(std::size(fragments))];
        return s;
    }
    case 6: {
        ordered_json a = ordered_json::array();
        for (int i = static_cast<int>(r.nextInt(5)); i > 0; --i)
            a.push_back(randomValue(r, depth + 1));
        return a;
    }
    default: {
        ordered_json o = ordered_json::object();
        // At most four members share the names k0 to k3. A repeated name overwrites the earlier
        // value, so random texts never hold the same key twice; the table has a row for that.
        for (int i = static_cast<int>(r.nextInt(5)); i > 0; --i)
            o[std::string("k") + std::to_string(r.nextInt(4))] = randomValue(r, depth + 1);
        return o;
    }
    }
}

} // namespace

class TestQuizAssets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parsesLikeTheStandardReader_data()
    {
        QTest::addColumn<QByteArray>("input");
        auto row = [](const char *name, const QByteArray &input) { QTest::newRow(name) << input; };
        // "max" is 2^64 - 1, the largest unsigned 64-bit number. "over" and "under" lie one step
        // outside the 64-bit ranges, so the readers must agree on the kind as well as on the
        // value. 1e-400 is too small for a double, and its negative twin also tests the sign of
        // zero.
        row("numbers", R"({"u":1,"i":-2,"z":-0,"f":2.5,"e":1e3,"E":2E-2,"max":18446744073709551615,)"
                       R"("over":18446744073709551616,"under":-9223372036854775809,"tiny":1e-400,"ntiny":-1e-400,)"
                       R"("zeros":0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001})");
        row("literals and empties", R"([true,false,null,[],{},""])");
        // Not a raw string: moc misreads a raw string that holds \" .
        row("escapes", "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\",\"\\u00e4\\u20AC\\uD83D\\uDE00\",\"\\u0000x\"]");
        row("raw UTF-8", "[\"äöü € 😀\"]");
        // The readers must agree on which value wins and on the place the key takes.
        row("repeated key", R"({"a":1,"b":2,"a":3})");
        row("byte order mark", "\xEF\xBB\xBF[1]");
        row("white space", " \t\r\n[ 1 , { \"a\" : [ ] } ]\n ");
        // One level apart from the next row, so a depth limit that differs between the readers
        // shows up.
        row("512 levels", QByteArray(512, '[') + QByteArray(512, ']'));
        row("513 levels", QByteArray(513, '[') + QByteArray(513, ']'));
        row("empty", "");
        row("blank", "  ");
        row("trailing comma", "[1,]");
        row("missing value", R"({"a":})");
        row("leading zero", "[01]");
        row("bare fraction", "[1.]");
        row("bare point", "[.5]");
        row("minus alone", "[-]");
        row("plus sign", "[+1]");
        row("bare exponent", "[1e]");
        row("huge number", "[1e400]");
        row("broken literal", "tru");
        row("long literal", "nulls");
        row("two values", "[1] 2");
        row("unterminated string", "\"abc");
        row("raw control character", "\"a\nb\"");
        row("unknown escape", R"("\x")");
        row("short unicode escape", R"("\u12")");
        row("lone high surrogate", R"("\uD800")");
        row("lone low surrogate", R"("\uDC00")");
        row("high surrogate then letter", R"("\uD800\u0041")");
        // C0 80 would be a two-byte form of NUL, which UTF-8 forbids.
        row("overlong UTF-8", "\"\xC0\x80\"");
        // These bytes spell U+D800, half of a surrogate pair.
        row("encoded surrogate", "\"\xED\xA0\x80\"");
        // These bytes spell U+110000, one past the last code point.
        row("beyond U+10FFFF", "\"\xF4\x90\x80\x80\"");
        row("truncated UTF-8", "\"\xE2\x82\"");
        row("stray continuation byte", "\"\x80\"");
        row("number key", "{1:2}");
        row("missing comma", R"(["a" "b"])");
        row("missing colon", R"({"a" 1})");
        row("unterminated array", "[1,2");
        // The length is given because a C string would end at the NUL: 7 bytes of JSON, the NUL
        // and 7 more bytes make 15.
        row("NUL after the document", QByteArray("{\"a\":1}\0garbage", 15));
        row("NUL after white space", QByteArray("[1] \0", 5));
        row("raw NUL in a string", QByteArray("[\"a\0b\"]", 7));
    }

    void parsesLikeTheStandardReader()
    {
        QFETCH(QByteArray, input);
        QCOMPARE(describe(viaTape(input)), describe(json::parse(input)));
    }

    void randomDocumentsReadTheSame()
    {
        // The fixed seed gives the same 300 documents in every run, so a failure can be repeated.
        SeededRandom r(20240305);
        for (int i = 0; i < 300; ++i) {
            const ordered_json doc = randomValue(r, 0);
            const bool ascii = r.nextBool();
            // Gives -1 to 2: -1 writes all on one line, 0 adds line breaks only, and 1 and 2 also
            // indent.
            const int indent = static_cast<int>(r.nextInt(4)) - 1;
            const std::string text = doc.dump(indent, ' ', ascii);
            const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
            QCOMPARE(describe(viaTape(bytes)), describe(json::parse(bytes)));
        }
    }

    void sayWhereItFailed()
    {
        QString error;
        QVERIFY(!viaTape("[1, 2, x]", &error));
        // Bytes count from 0: the bracket is byte 0 and the x is byte 7.
        QCOMPARE(error, QStringLiteral("unexpected character at byte 7"));
    }

    void readsOnlyInsideTheAssetFolder()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("assets"));
        QFile inside(dir.filePath(QStringLiteral("assets/fragen.json")));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("[]");
        inside.close();
        // Really exists, one level above the asset folder, so the refusals below are not due to a
        // missing file.
        QFile outside(dir.filePath(QStringLiteral("secret.json")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();

        // With no folder set, even a plain name is refused.
        QuizAssets::setAssetDir(QString());
        QVERIFY_THROWS_EXCEPTION(QuizAssetError, QuizAssets::read(QStringLiteral("fragen.json")));

        QuizAssets::setAssetDir(dir.filePath(QStringLiteral("assets")));
        QCOMPARE(QuizAssets::read(QStringLiteral("fragen.json")), QByteArray("[]"));
        QVERIFY_THROWS_EXCEPTION(QuizAssetError, QuizAssets::read(QStringLiteral("../secret.json")));
        QVERIFY_THROWS_EXCEPTION(QuizAssetError, QuizAssets::read(dir.filePath(QStringLiteral("secret.json"))));
        // A file missing inside the folder raises the same kind of error as a path leading out of
        // it.
        QVERIFY_THROWS_EXCEPTION(QuizAssetError, QuizAssets::read(QStringLiteral("fragen_es.json")));
        // The folder is a static setting, and the temporary directory is deleted when this test
        // returns.
        QuizAssets::setAssetDir(QString());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizAssets)
#include "tst_quiz_assets.moc"
