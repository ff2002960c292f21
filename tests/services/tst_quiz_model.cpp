/*
 * Pins how a Question is read from JSON, which inputs are refused and which form is written. The
 * reading tables send each input down two paths, a parsed ordered_json tree and a JsonTape, and
 * demand the same outcome from both. field() turns one member into text, so that a single table
 * can cover members of different types. The writing test compares the complete compact text and
 * then reads it back into an equal Question.
 */
#include "support/test_main.h"
#include "models/question.h"
#include "models/question_json.h"
#include "models/quiz_result.h"
#include "utils/json_util.h"

#include <QTest>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

QString opt(const std::optional<QString> &v)
{
    return v ? *v : QStringLiteral("<none>");
}

QString opt(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QStringLiteral("<none>");
}

// Dates are compared in the written form with milliseconds, so an input that ends in 14:07:09 is
// expected as 14:07:09.000.
QString opt(const std::optional<QDateTime> &v)
{
    return v ? quizDateText(*v) : QStringLiteral("<none>");
}

// One field of a question as text, for the tables below.
QString field(const Question &q, const QString &name)
{
    // The names are those of the C++ members, not of the JSON keys: a row asks for "loesung" even
    // where its input says "Loesung".
    if (name == QLatin1String("id"))
        return q.id;
    if (name == QLatin1String("frage"))
        return q.frage;
    if (name == QLatin1String("kategorie"))
        return q.kategorie;
    if (name == QLatin1String("unterkategorie"))
        return opt(q.unterkategorie);
    // Each answer is written as text and flag, such as "a:1|b:0". An empty list gives an empty
    // text, while a single empty answer still gives ":0".
    if (name == QLatin1String("antworten")) {
        QStringList parts;
        for (const Answer &a : q.antworten)
            parts.append(a.text + QLatin1Char(':') + (a.korrekt ? QLatin1Char('1') : QLatin1Char('0')));
        return parts.join(QLatin1Char('|'));
    }
    if (name == QLatin1String("loesung"))
        return opt(q.loesung);
    if (name == QLatin1String("pruefung"))
        return opt(q.pruefung);
    if (name == QLatin1String("bild"))
        return opt(q.bild);
    if (name == QLatin1String("answeredCount"))
        return QString::number(q.answeredCount);
    if (name == QLatin1String("lastAnswered"))
        return opt(q.lastAnswered);
    if (name == QLatin1String("correctAnswersCount"))
        return opt(q.correctAnswersCount);
    if (name == QLatin1String("isFavorite"))
        return q.isFavorite ? QStringLiteral("true") : QStringLiteral("false");
    // A misspelt name fails the comparison instead of passing unnoticed. wrongAnswersCount and
    // previouslyAnswered have no branch above, so a row for one of them needs a branch first.
    return QStringLiteral("<unknown field>");
}

// Broken JSON in a table ends the whole run through qFatal, so it cannot be mistaken for an input
// that Question::fromJson() refuses.
ordered_json parse(const QByteArray &text)
{
    std::optional<ordered_json> v = json::parse(text);
    if (!v)
        qFatal("test input is not JSON: %s", text.constData());
    return *v;
}

} // namespace

class TestQuizModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTolerantly_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::newRow("numeric id in text form") << QByteArray(R"({"id": 17})") << "id" << "17";
        // The id keeps the number as it was written: 2.0 becomes "2.0", not "2".
        QTest::newRow("decimal id") << QByteArray(R"({"id": 2.0})") << "id" << "2.0";
        QTest::newRow("null id") << QByteArray(R"({"id": null})") << "id" << "";
        QTest::newRow("escapes in a text") << QByteArray(R"({"frage": "Zeile\nzwei \u00e4"})") << "frage" << "Zeile\nzwei ä";
        QTest::newRow("repeated key: the last counts") << QByteArray(R"({"frage": "a", "frage": "b"})") << "frage" << "b";
        // The key equals "frage" only after unescaping, so a lookup on the raw bytes would miss
        // it.
        QTest::newRow("escaped key") << QByteArray(R"({"fr\u0061ge": "x"})") << "frage" << "x";
        // Builds k0 to k29, then adds "frage", a second k3 and a second "frage": 33 members with
        // 31 different keys. The rule that the last repeat counts must hold in a large object too.
        // The loop leaves a trailing comma, so the tail can follow directly.
        QByteArray manyKeys = "{";
        for (int i = 0; i < 30; ++i)
            manyKeys += "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
        QTest::newRow("many keys") << manyKeys + R"("frage": "a", "k3": 1, "frage": "b"})" << "frage" << "b";
        QTest::newRow("absent question text") << QByteArray(R"({})") << "frage" << "";
        QTest::newRow("flag as question text") << QByteArray(R"({"frage": true})") << "frage" << "true";
        QTest::newRow("absent subcategory") << QByteArray(R"({})") << "unterkategorie" << "<none>";
        QTest::newRow("absent answers") << QByteArray(R"({})") << "antworten" << "";
        // A missing and a null korrekt both count as wrong, the number 42 becomes its text, and an
        // empty object stays in the list as an empty answer. Dropping it would shift the places
        // that overlay texts are matched by.
        QTest::newRow("answer without korrekt is wrong")
            << QByteArray(R"({"antworten": [{"text": "a", "korrekt": true}, {"text": "b"}, {"text": 42, "korrekt": null}, {}]})")
            << "antworten" << "a:1|b:0|42:0|:0";
        // Blanks at the ends are removed and letter case is ignored for this one value, so "  ALLE
        // " and "alle" both become "Alle".
        QTest::newRow("ALLE with blanks") << QByteArray(R"({"Pruefung": "  ALLE "})") << "pruefung" << "Alle";
        QTest::newRow("lower-case key only") << QByteArray(R"({"pruefung": "Teil 1"})") << "pruefung" << "Teil 1";
        // An empty text is a value of its own. Only the null in the next row counts as absent and
        // lets the lower-case key step in.
        QTest::newRow("empty exam part stays empty") << QByteArray(R"({"Pruefung": ""})") << "pruefung" << "";
        QTest::newRow("null Pruefung falls to pruefung")
            << QByteArray(R"({"Pruefung": null, "pruefung": " Teil 2 AE"})") << "pruefung" << "Teil 2 AE";
        QTest::newRow("Teil 1 trimmed") << QByteArray(R"({"Pruefung": "Teil 1 "})") << "pruefung" << "Teil 1";
        QTest::newRow("no exam part") << QByteArray(R"({})") << "pruefung" << "<none>";
        QTest::newRow("Loesung wins") << QByteArray(R"({"Loesung": "A", "loesung": "B"})") << "loesung" << "A";
        QTest::newRow("only loesung") << QByteArray(R"({"loesung": "B"})") << "loesung" << "B";
        QTest::newRow("plain image name") << QByteArray(R"({"bild": "osi_modell"})") << "bild" << "osi_modell";
        // A name with a slash, a backslash or a colon loses just the image. The question is still
        // read, unlike the inputs in the refusal table.
        QTest::newRow("image with separator dropped") << QByteArray(R"({"bild": "sub/osi"})") << "bild" << "<none>";
        QTest::newRow("image with backslash dropped") << QByteArray(R"({"bild": "..\\x"})") << "bild" << "<none>";
        QTest::newRow("image leaving the folder dropped") << QByteArray(R"({"bild": "../../etc/passwd"})") << "bild" << "<none>";
        QTest::newRow("image with drive dropped") << QByteArray(R"({"bild": "C:logo"})") << "bild" << "<none>";
        // The image name is not trimmed, in contrast to the exam part.
        QTest::newRow("blank image kept") << QByteArray(R"({"bild": " "})") << "bild" << " ";
        QTest::newRow("answered count default") << QByteArray(R"({})") << "answeredCount" << "0";
        QTest::newRow("answered count") << QByteArray(R"({"answeredCount": 4})") << "answeredCount" << "4";
        QTest::newRow("date with milliseconds")
            << QByteArray(R"({"lastAnswered": "2024-03-05T14:07:09.250"})") << "lastAnswered" << "2024-03-05T14:07:09.250";
        // QDateTime holds milliseconds, so the digits after .250 are cut off.
        QTest::newRow("date with microseconds")
            << QByteArray(R"({"lastAnswered": "2024-03-05T14:07:09.250123"})") << "lastAnswered" << "2024-03-05T14:07:09.250";
        QTest::newRow("date with blank separator")
            << QByteArray(R"({"lastAnswered": "2024-03-05 14:07:09"})") << "lastAnswered" << "2024-03-05T14:07:09.000";
        QTest::newRow("null date") << QByteArray(R"({"lastAnswered": null})") << "lastAnswered" << "<none>";
        QTest::newRow("carried counter") << QByteArray(R"({"correctAnswersCount": 3})") << "correctAnswersCount" << "3";
        QTest::newRow("favourite") << QByteArray(R"({"isFavorite": true})") << "isFavorite" << "true";
    }

    void readsTolerantly()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const Question fromTree = Question::fromJson(parse(input));
        QCOMPARE(field(fromTree, name), expected);
        // The catalogue is read from a tape: the same rules must give the same question.
        const std::optional<JsonTape> tape = JsonTape::parse(input);
        QVERIFY(tape);
        // Only the tree result is checked against the row. Comparing whole questions here also
        // covers the members that the row does not name.
        QCOMPARE(Question::fromJson(tape->root()), fromTree);
    }

    // Absent members, and the nulls tried in the table above, fall back to a default. A member
    // that is present with the wrong kind of value has to throw, so that a damaged entry is not
    // read as 0 or false.
    void refusesWhatTheCatalogueMustNotGuess_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("not an object") << QByteArray(R"(["id"])");
        QTest::newRow("answers not a list") << QByteArray(R"({"antworten": {"text": "a"}})");
        QTest::newRow("answer not an object") << QByteArray(R"({"antworten": ["a"]})");
        QTest::newRow("korrekt not a flag") << QByteArray(R"({"antworten": [{"text": "a", "korrekt": "ja"}]})");
        QTest::newRow("counter as text") << QByteArray(R"({"answeredCount": "3"})");
        QTest::newRow("counter as decimal") << QByteArray(R"({"answeredCount": 2.5})");
        // 9999999999 lies above 2147483647, the largest 32-bit int, and must be refused instead of
        // wrapping to another number.
        QTest::newRow("counter beyond int") << QByteArray(R"({"wrongAnswersCount": 9999999999})");
        QTest::newRow("favourite as number") << QByteArray(R"({"isFavorite": 1})");
        QTest::newRow("date that does not parse") << QByteArray(R"({"lastAnswered": "gestern"})");
        // The pattern is right but 30 February does not exist, so matching the format is not
        // enough.
        QTest::newRow("impossible date") << QByteArray(R"({"lastAnswered": "2024-02-30T10:00:00.000"})");
        QTest::newRow("date as number") << QByteArray(R"({"previouslyAnswered": 1700000000})");
    }

    void refusesWhatTheCatalogueMustNotGuess()
    {
        QFETCH(QByteArray, input);
        QVERIFY_THROWS_EXCEPTION(QuestionFormatError, Question::fromJson(parse(input)));
        const std::optional<JsonTape> tape = JsonTape::parse(input);
        // The text itself must parse, so that the refusal below comes from reading the question
        // and not from the tape.
        QVERIFY(tape);
        QVERIFY_THROWS_EXCEPTION(QuestionFormatError, Question::fromJson(tape->root()));
    }

    void writesTheFixedFormAndReadsItBack()
    {
        Question q;
        q.id = QStringLiteral("q1");
        q.frage = QStringLiteral("Frage?");
        q.kategorie = QStringLiteral("BWL");
        q.antworten = {{QStringLiteral("ja"), true}, {QStringLiteral("nein"), false}};
        q.loesung = QStringLiteral("weil");
        q.pruefung = QStringLiteral("Teil 1");
        q.answeredCount = 3;
        // This is a local time, and it is written without an offset, so the expected text does not
        // depend on the machine's time zone.
        q.lastAnswered = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250));
        q.wrongAnswersCount = 1;
        q.isFavorite = true;

        // The exact text fixes the order of the keys and their spelling, with capitals in Loesung
        // and Pruefung only. Absent values are written as null, not left out: correctAnswersCount
        // was never set and must not turn into 0.
        QCOMPARE(json::dumpCompact(q.toJson()),
                 QByteArray(R"({"id":"q1","frage":"Frage?","kategorie":"BWL","unterkategorie":null,)"
                            R"("antworten":[{"text":"ja","korrekt":true},{"text":"nein","korrekt":false}],)"
                            R"("Loesung":"weil","Pruefung":"Teil 1","bild":null,"answeredCount":3,)"
                            R"("lastAnswered":"2024-03-05T14:07:09.250","previouslyAnswered":null,)"
                            R"("correctAnswersCount":null,"wrongAnswersCount":1,"isFavorite":true})"));
        // This works because the nulls written above are read back as absent values.
        QCOMPARE(Question::fromJson(q.toJson()), q);

        // A lower-case solution key is written back with a capital letter.
        const Question lower = Question::fromJson(parse(R"({"id": "x", "loesung": "L", "pruefung": "alle"})"));
        // dump() returns JSON text, so the quotation marks belong to the expected value.
        QCOMPARE(lower.toJson()["Loesung"].dump(), std::string(R"("L")"));
        QCOMPARE(lower.toJson()["Pruefung"].dump(), std::string(R"("Alle")"));
        // With both spellings in one object, Loesung would win on reading and the other would be a
        // stale copy.
        QVERIFY(!lower.toJson().contains("loesung"));

        QCOMPARE(quizModeText(QuizMode::exam), QStringLiteral("QuizMode.exam"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestQuizModel)
#include "tst_quiz_model.moc"
