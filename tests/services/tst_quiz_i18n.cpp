/*
 * Checks how QuestionI18n lays translated texts over German questions, and when it hands the
 * German object back untouched. Before each test, init() resets the service, empties the shared
 * temporary asset folder and copies in the English fixture. A test then runs ensureLoaded(),
 * mostly through loadFixture(), and calls localize() on a question built from inline JSON. What
 * the service has loaded lives outside the test object, so the reset has to come before the next
 * load. Expected log lines are announced before the call that prints them.
 */
#include "support/test_main.h"
#include "fixtures/quiz_task.h"
#include "services/question_i18n.h"
#include "services/quiz_assets.h"
#include "utils/json_util.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

// VELTARO_SOURCE_DIR must name the source root. If it is unset, the path begins at "/tests" and
// init() finds no fixture to copy.
QString fixtureDir()
{
    return qEnvironmentVariable("VELTARO_SOURCE_DIR") + QStringLiteral("/tests/services/fixtures/quiz");
}

// The text has to be valid JSON, because the parse result is dereferenced without a test.
QuestionPtr question(const char *json)
{
    return std::make_shared<const Question>(Question::fromJson(*json::parse(json)));
}

// One string covers count, order, texts and flags of the answers: a right "62" followed by a wrong
// "64" gives "62*|64".
QString answers(const QuestionPtr &q)
{
    QStringList texts;
    for (const Answer &a : q->antworten)
        texts.append(a.text + (a.korrekt ? QStringLiteral("*") : QString()));
    return texts.join(QLatin1Char('|'));
}

} // namespace

class TestQuizI18n : public QObject {
    Q_OBJECT

    QTemporaryDir m_assets;

    // WriteOnly truncates, so writing fragen_en.json replaces the copy made by init(). The file is
    // flushed and closed when f goes out of scope, before the caller starts a load.
    void writeAsset(const QString &name, const QByteArray &content)
    {
        QFile f(m_assets.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Loads the fixture's English overlay; the Spanish file is missing.
    void loadFixture()
    {
        // Qt Test fails a test whose announced message never arrives, so these lines also prove
        // that the load ran and how each language ended.
        QTest::ignoreMessage(QtDebugMsg, "QuestionI18n: loaded 5 en overlays");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^QuestionI18n: no es overlay \\(cannot read asset fragen_es.json .*\\) – using German texts$")));
        runTask(QuestionI18n::ensureLoaded());
    }

private Q_SLOTS:
    void init()
    {
        // Without the reset, overlays loaded by an earlier test would still answer here, since
        // ensureLoaded() does not read a second time.
        QuestionI18n::resetForTests();
        // removeRecursively() deletes the folder itself too, so mkpath() has to bring it back. The
        // wipe is needed because QFile::copy() does not overwrite: a fragen_en.json written by
        // another test would otherwise stay in place.
        QDir(m_assets.path()).removeRecursively();
        QDir().mkpath(m_assets.path());
        QFile::copy(fixtureDir() + QStringLiteral("/fragen_en.json"), m_assets.filePath(QStringLiteral("fragen_en.json")));
        QuizAssets::setAssetDir(m_assets.path());
    }

    void cleanupTestCase()
    {
        QuestionI18n::resetForTests();
        // m_assets deletes its folder on destruction, so the asset setting must not go on pointing
        // there.
        QuizAssets::setAssetDir(QString());
    }

    void overlaysAQuestionWhole()
    {
        loadFixture();
        const QuestionPtr german = question(R"({"id": "net-1", "frage": "Wie viele?", "kategorie": "Netzwerktechnik",
            "unterkategorie": "Subnetting", "Pruefung": "alle", "bild": "netz", "answeredCount": 3, "isFavorite": true,
            "antworten": [{"text": "62", "korrekt": true}, {"text": "64"}, {"text": "30"}, {"text": "126"}],
            "Loesung": "Deutsch"})");
        const QuestionPtr english = QuestionI18n::localize(german, QStringLiteral("en"));
        QVERIFY(english != german);
        QCOMPARE(english->frage, QStringLiteral("How many usable host addresses does a /26 network have?"));
        QCOMPARE(answers(english), QStringLiteral("62*|64|30|126"));
        QCOMPARE(english->loesung, std::optional<QString>(QStringLiteral("2^6 - 2 = 62 addresses.")));
        // Everything but the texts is copied; the catalogue object stays German.
        Question expected = *german;
        // The answers need no patching here, as their English texts are the same numbers as the
        // German ones. With an overlay that changes answer words, expected.antworten would have to
        // be replaced as well.
        expected.frage = english->frage;
        expected.loesung = english->loesung;
        QCOMPARE(*english, expected);
        QCOMPARE(german->frage, QStringLiteral("Wie viele?"));
    }

    void emptyOverlayTextsKeepTheGermanOnes()
    {
        loadFixture();
        const QuestionPtr german = question(R"({"id": "net-3", "frage": "Schicht?", "Loesung": "Sicherungsschicht.",
            "antworten": [{"text": "Schicht 2", "korrekt": true}, {"text": "Schicht 3"}, {"text": "Schicht 1"}]})");
        const QuestionPtr english = QuestionI18n::localize(german, QStringLiteral("en"));
        QCOMPARE(english->frage, QStringLiteral("Which OSI layer does a switch work on?"));
        // An empty text and an entry without text both keep the German answer at that place.
        QCOMPARE(answers(english), QStringLiteral("Layer 2*|Schicht 3|Schicht 1"));
        // The solution falls back on its own: the question text above is English while this one
        // stays German.
        QCOMPARE(english->loesung, std::optional<QString>(QStringLiteral("Sicherungsschicht.")));
    }

    void questionsWithoutAFittingOverlayStayTheSameObject_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("log");
        // It has four answers on purpose. The fixture holds three texts for net-2, so the English
        // row meets the count mismatch, while the "de", "es" and "fr" rows log nothing for the
        // same question.
        const QByteArray net2 = R"({"id": "net-2", "frage": "Maske?", "antworten": [{"text": "a", "korrekt": true}, {"text": "b"}, {"text": "c"}, {"text": "d"}]})";
        QTest::newRow("German") << "de" << net2 << "";
        QTest::newRow("language without overlay file") << "es" << net2 << "";
        QTest::newRow("unknown language") << "fr" << net2 << "";
        QTest::newRow("three answer texts for four answers") << "en" << net2
                                                             << "QuestionI18n: skip net-2 (en answer count mismatch 3 vs 4)";
        QTest::newRow("no entry") << "en" << QByteArray(R"({"id": "other", "frage": "x"})") << "";
        // An empty question text drops the whole overlay without a log line, whereas an empty
        // answer text only keeps the German answer at its place.
        QTest::newRow("empty overlay question text")
            << "en" << QByteArray(R"({"id": "net-4", "frage": "x", "antworten": [{"text": "a"}, {"text": "b"}]})") << "";
    }

    void questionsWithoutAFittingOverlayStayTheSameObject()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, input);
        QFETCH(QString, log);
        loadFixture();
        const QuestionPtr german = question(input.constData());
        // A row without a log text must not announce one, since a message that never comes would
        // fail it.
        if (!log.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, log.toUtf8().constData());
        // This compares pointers, so an equal copy of the question would not pass.
        QCOMPARE(QuestionI18n::localize(german, language), german);
    }

    void laterEntriesWinAndIdsAreReadInTextForm()
    {
        loadFixture();
        // The fixture has id 17 (a number) first and "17" (a text) later: the later one wins.
        const QuestionPtr german = question(R"({"id": 17, "frage": "Werkvertrag?", "antworten": [{"text": "a", "korrekt": true}, {"text": "b"}]})");
        // The question's numeric id is also read as the text "17", so it meets the overlay entries
        // under the same key.
        QCOMPARE(QuestionI18n::localize(german, QStringLiteral("en"))->frage, QStringLiteral("What does a contract for work govern?"));
    }

    void aFailedLanguageIsNotTriedAgain()
    {
        loadFixture();
        // The entry would fit the question below, with the same id and two answers. If the file
        // were read after all, localize() would return a new object and the comparison would fail.
        writeAsset(QStringLiteral("fragen_es.json"),
                   R"([{"id": "net-2", "frage": "¿Máscara?", "antworten": [{"text": "a"}, {"text": "b"}]}])");
        runTask(QuestionI18n::ensureLoaded());  // no log line: nothing is read
        const QuestionPtr german = question(R"({"id": "net-2", "frage": "Maske?", "antworten": [{"text": "a", "korrekt": true}, {"text": "b"}]})");
        QCOMPARE(QuestionI18n::localize(german, QStringLiteral("es")), german);
    }

    void unreadableOverlaysLeaveTheTextsGerman_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // The input is 8 bytes long, counting the blank after the colon, so the parser runs out of
        // text at byte 8.
        QTest::newRow("invalid JSON") << QByteArray("[{\"id\": ") << "invalid JSON: unexpected end of document at byte 8";
        QTest::newRow("not an array") << QByteArray(R"({"id": "net-2"})") << "the document is not a JSON array";
    }

    void unreadableOverlaysLeaveTheTextsGerman()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        writeAsset(QStringLiteral("fragen_en.json"), content);
        // An empty array is a valid overlay file with no entries. It is therefore reported as
        // "loaded 0" and not as a missing overlay.
        writeAsset(QStringLiteral("fragen_es.json"), "[]");
        QTest::ignoreMessage(QtDebugMsg, (QStringLiteral("QuestionI18n: no en overlay (") + reason + QStringLiteral(") – using German texts")).toUtf8().constData());
        QTest::ignoreMessage(QtDebugMsg, "QuestionI18n: loaded 0 es overlays");
        runTask(QuestionI18n::ensureLoaded());
        const QuestionPtr german = question(R"({"id": "net-1", "frage": "Wie viele?", "antworten": [{"text": "a", "korrekt": true}, {"text": "b"}]})");
        QCOMPARE(QuestionI18n::localize(german, QStringLiteral("en")), german);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it.
VELTARO_TEST_GUILESS_MAIN(TestQuizI18n)
#include "tst_quiz_i18n.moc"
