/*
 * Tests QuizProvider against a catalogue file on disk: loading, category and exam lists, settings,
 * bans, favourites, wrong answers and the survival high score. init() sets up a temporary folder,
 * reloaded preferences and a copy of the fixture catalogue, and cleanup() takes them down again.
 * Preferences, the asset directory and the captured log lines are shared by the whole process, so
 * stored values a provider should start with are written before it is built. The tests then
 * compare question identifiers, the count of changed signals and the preferences left behind.
 * Coroutine calls go through runTask().
 */
#include "support/test_main.h"
#include "fixtures/quiz_task.h"
#include "services/preferences.h"
#include "services/question_i18n.h"
#include "services/quiz_assets.h"
#include "services/quiz_provider.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

namespace {

Preferences &prefs()
{
    return Preferences::instance();
}

// The source tree is found through the environment, so VELTARO_SOURCE_DIR must be set; unset, it
// reads as an empty string and the path starts at /tests.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("VELTARO_SOURCE_DIR") + QStringLiteral("/tests/services/fixtures/quiz/") + name;
}

// Keeps order and duplicates, so comparing the result checks both as well as membership.
QStringList ids(const QList<QuestionPtr> &questions)
{
    QStringList out;
    for (const QuestionPtr &q : questions)
        out.append(q->id);
    return out;
}

// For selections that come back shuffled: sorting both sides leaves only the membership to
// compare. The list is taken by value, so the caller's copy keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Collects the debug lines written while it lives.
class LogCapture {
public:
    // Clearing here makes each capture start empty. A second capture built while one is alive
    // would also empty the first one's lines, which is why tests that call loaded() create their
    // own capture afterwards.
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // Puts back the handler that was active before. The collected lines stay in the static list
    // until the next capture clears them.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Message type and context are dropped, so warnings and debug output land in one list in the
    // order they were written.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &text) { s_lines.append(text); }
    // Static because a Qt message handler is a plain function pointer and carries no object to
    // store into.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

} // namespace

class TestQuizProvider : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    QString m_assets;

    // Replaces the fixture copy that init() made: Truncate drops the old content, and the file is
    // closed when f goes out of scope, before a provider reads it.
    void writeCatalogue(const QByteArray &content)
    {
        QFile f(m_assets + QStringLiteral("/fragen.json"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // A provider with the fixture catalogue loaded.
    std::unique_ptr<QuizProvider> loaded()
    {
        // Preferences that should affect the result have to be written before this helper is
        // called. The capture keeps the loading lines out of the test output and ends on return.
        auto provider = std::make_unique<QuizProvider>();
        LogCapture quiet;
        runTask(provider->loadQuestions());
        return provider;
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the temporary folder has to exist before the preferences are reloaded
        // and before the asset directory is made inside it. The copied catalogue can then be
        // overwritten or removed by a test without touching the fixture.
        m_folders = std::make_unique<TempAppFolders>();
        prefs().reload();
        m_assets = m_folders->root() + QStringLiteral("/assets");
        QDir().mkpath(m_assets);
        QVERIFY(QFile::copy(fixture(QStringLiteral("fragen.json")), m_assets + QStringLiteral("/fragen.json")));
        QuizAssets::setAssetDir(m_assets);
    }

    void cleanup()
    {
        // The asset directory is reset before the folder it points into is released, and the
        // preferences are reloaded last, so values set by one test do not carry over to the next.
        QuizAssets::setAssetDir(QString());
        m_folders.reset();
        prefs().reload();
    }

    // Read on the spot or decoded ahead on a worker: the same lines, questions and order.
    void loadsTheCatalogue_data()
    {
        QTest::addColumn<bool>("prefetched");
        QTest::newRow("read on load") << false;
        QTest::newRow("prefetched") << true;
    }
    void loadsTheCatalogue()
    {
        QFETCH(bool, prefetched);
        QuizProvider provider;
        // Started before the spy and the log capture exist, so both see what loadQuestions()
        // itself emits and writes. The expectations below are the same for both rows.
        if (prefetched)
            provider.prefetchQuestions();
        QSignalSpy changed(&provider, &QuizProvider::changed);
        QFile file(fixture(QStringLiteral("fragen.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Decoded before it is cut: left(100) counts UTF-16 units, not bytes, so an umlaut counts
        // as one and is never split.
        const QString head = QString::fromUtf8(file.readAll()).left(100);
        {
            LogCapture log;
            runTask(provider.loadQuestions());
            QCOMPARE(log.lines(), (QStringList{
                                      QStringLiteral("Versuche Fragen zu laden..."),
                                      QStringLiteral("JSON geladen: ") + head + QStringLiteral("..."),
                                      QStringLiteral("JSON decoded, Anzahl Fragen: 8"),
                                      QStringLiteral("Fragen geladen: 8"),
                                  }));
        }
        QCOMPARE(changed.count(), 1);
        // The provider keeps the order of the file. Other tests rely on these positions: index 0
        // is net-1, 2 is net-3, 4 is bs-1 and 7 is net-4.
        QCOMPARE(ids(provider.allQuestions()), (QStringList{"net-1", "net-2", "net-3", "17", "bs-1", "bs-2", "db-1", "net-4"}));
        QCOMPARE(provider.allQuestions().at(4)->bild, std::optional<QString>(QStringLiteral("linux_terminal")));
        QCOMPARE(provider.allQuestions().at(5)->bild, std::nullopt);  // "../../secret" would leave the images folder

        // "  ALLE " and "alle" are one entry; "Teil 1 " and "Teil 1" too; the empty part stays.
        QCOMPARE(provider.exams(), (QStringList{"", "Alle", "Teil 1", "Teil 2 AE", "Teil 2 FiSi"}));
        // Same four names as oberkategorien() below, but that list is alphabetical and this one is
        // not, so the two calls are not interchangeable.
        QCOMPARE(provider.categories(), (QStringList{"Netzwerktechnik", "BWL", "Betriebssysteme & Dienste", "Datenbank"}));
        QCOMPARE(provider.oberkategorien(), (QStringList{"BWL", "Betriebssysteme & Dienste", "Datenbank", "Netzwerktechnik"}));
        QCOMPARE(provider.getOberkategorieQuestionCount(QStringLiteral("Netzwerktechnik")), 4);
        QCOMPARE(provider.getOberkategorieQuestionCount(QStringLiteral("netzwerktechnik")), 0);  // exact comparison
        QCOMPARE(provider.getUnterkategorien(QStringLiteral("Netzwerktechnik")), (QStringList{"Routing", "Subnetting"}));
        QVERIFY(provider.hasUnterkategorien(QStringLiteral("BWL")));
        QVERIFY(!provider.hasUnterkategorien(QStringLiteral("Betriebssysteme & Dienste")));
        // The two are net-1 and net-2, as the selection in the ban test shows.
        QCOMPARE(provider.getUnterkategorieQuestionCount(QStringLiteral("Netzwerktechnik"), QStringLiteral("Subnetting")), 2);
    }

    void aCatalogueThatDoesNotReadFailsAndLeavesNoQuestions_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << QByteArray() << "cannot read asset fragen.json (No such file or directory)";
        // The byte offset counts from zero: in "[{]" the closing bracket, found where a key should
        // start, is byte 2.
        QTest::newRow("invalid JSON") << QByteArray("[{]") << "invalid JSON: expected a key at byte 2";
        QTest::newRow("not an array") << QByteArray(R"({"id": "a"})") << "the catalogue is not a JSON array";
        // Question numbers count from one, so the 7 in second place is question 2. One bad element
        // fails the whole catalogue, although the first element is readable.
        QTest::newRow("element not an object") << QByteArray(R"([{"id": "a"}, 7])") << "question 2: question is not a JSON object";
        QTest::newRow("answers not a list") << QByteArray(R"([{"id": "a", "antworten": "ja"}])")
                                            << "question 1: field \"antworten\" is not a list";
        QTest::newRow("date that does not parse") << QByteArray(R"([{"id": "a", "lastAnswered": "bald"}])")
                                                  << "question 1: field \"lastAnswered\" is not a date: \"bald\"";
    }

    void aCatalogueThatDoesNotReadFailsAndLeavesNoQuestions()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        // init() has already copied a good catalogue here, so the row without content must delete
        // it.
        if (content.isEmpty())
            QFile::remove(m_assets + QStringLiteral("/fragen.json"));
        else
            writeCatalogue(content);
        // A failure met during the prefetch must not escape from prefetchQuestions(). It has to
        // surface from loadQuestions() with the same message as a direct read, hence one
        // expectation for both passes.
        for (const bool prefetched : {false, true}) {
            QuizProvider provider;
            if (prefetched)
                provider.prefetchQuestions();
            QSignalSpy changed(&provider, &QuizProvider::changed);
            LogCapture log;
            QVERIFY_THROWS_EXCEPTION(std::exception, runTask(provider.loadQuestions()));
            // Searched for rather than taken as the last line, because the stack trace line
            // follows it. Only the 13 characters of the trace prefix are compared, since the rest
            // varies.
            QVERIFY(log.lines().contains(QStringLiteral("Error loading questions: ") + error));
            QCOMPARE(log.lines().last().left(13), QStringLiteral("Stack trace: "));
            QVERIFY(provider.allQuestions().isEmpty());
            QCOMPARE(changed.count(), 0);
        }
    }

    void anEmptyCatalogueLoadsWithAWarning()
    {
        writeCatalogue("[]");
        QuizProvider provider;
        LogCapture log;
        runTask(provider.loadQuestions());
        // mid(2) skips the two lines that come before decoding. An empty array is a successful
        // load with zero questions, not an error, and differs only by the warning at the end.
        QCOMPARE(log.lines().mid(2), (QStringList{"JSON decoded, Anzahl Fragen: 0", "Fragen geladen: 0",
                                                  "WARNUNG: Es wurden keine Fragen geladen!"}));
    }

    void appliesOldStatisticsAndFavourites()
    {
        // Stored as 17, net-2, gone, on purpose not in catalogue order and with one identifier
        // that matches no question.
        prefs().setStringList(QStringLiteral("favorites"), {QStringLiteral("17"), QStringLiteral("net-2"), QStringLiteral("gone")});
        prefs().setString(QStringLiteral("quiz_statistics"),
                          R"([{"id": "net-3", "answeredCount": 5, "lastAnswered": "2024-03-05T14:07:09.250"},
                              {"id": "net-4", "answeredCount": 2, "lastAnswered": null}])");
        const auto provider = loaded();
        QCOMPARE(ids(provider->favoriteQuestions()), (QStringList{"net-2", "17"}));  // catalogue order
        const QuestionPtr net3 = provider->allQuestions().at(2);
        QCOMPARE(net3->answeredCount, 5);
        // The stored time has no zone, so it is expected as local time, with the fraction .250
        // read as 250 milliseconds. The null date of net-4 below becomes an empty optional while
        // its count of 2 still applies.
        QCOMPARE(net3->lastAnswered, std::optional<QDateTime>(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250))));
        QCOMPARE(provider->allQuestions().at(7)->answeredCount, 2);
        QVERIFY(!provider->allQuestions().at(7)->lastAnswered);
        QCOMPARE(provider->allQuestions().at(0)->answeredCount, 0);
    }

    // The count is text where a number belongs. The load still completes with all 8 questions,
    // favourites still apply, and the trouble shows up as one final warning.
    void damagedOldStatisticsDoNotStopTheLoad()
    {
        prefs().setStringList(QStringLiteral("favorites"), {QStringLiteral("net-1")});
        prefs().setString(QStringLiteral("quiz_statistics"), R"([{"id": "net-1", "answeredCount": "viele"}])");
        QuizProvider provider;
        LogCapture log;
        runTask(provider.loadQuestions());
        QCOMPARE(provider.allQuestions().size(), 8);
        QCOMPARE(ids(provider.favoriteQuestions()), (QStringList{"net-1"}));
        QVERIFY(log.lines().last().startsWith(QStringLiteral("WARNUNG: Alte Statistiken nicht lesbar: ")));
        // The unreadable text stays in the preferences exactly as it was; loading does not erase
        // or rewrite it.
        QCOMPARE(prefs().getString(QStringLiteral("quiz_statistics")), std::optional<QString>(R"([{"id": "net-1", "answeredCount": "viele"}])"));
    }

    // Runs on the preferences as init() leaves them and never loads a catalogue: the settings are
    // available right after construction.
    void settingsStartWithTheirDefaults()
    {
        QuizProvider provider;
        QCOMPARE(provider.timerAktiviert(), false);
        QCOMPARE(provider.timerDauer(), 30);
        QCOMPARE(provider.fragenAusblenden(), false);
        QCOMPARE(provider.ausblendSchwelle(), 2);
        QCOMPARE(provider.survivalHighScore(), 0);
        QVERIFY(provider.bannedQuestions().isEmpty());
    }

    void settingsAreReadAndWrittenTogether()
    {
        prefs().setBool(QStringLiteral("timerAktiviert"), true);
        prefs().setInt(QStringLiteral("timerDauer"), 45);
        // The stored "5" is a string, not an integer, so the provider takes 2. The settings write
        // further down then replaces the string with the integer 2.
        prefs().setString(QStringLiteral("ausblendSchwelle"), QStringLiteral("5"));  // wrong kind: default
        prefs().setInt(QStringLiteral("survivalHighScore"), 12);
        QuizProvider provider;
        QCOMPARE(provider.timerAktiviert(), true);
        QCOMPARE(provider.timerDauer(), 45);
        QCOMPARE(provider.ausblendSchwelle(), 2);
        QCOMPARE(provider.survivalHighScore(), 12);

        // Removed behind the provider's back, while it still holds 12 in memory. If a settings
        // change also wrote the high score, the key would reappear and the contains() check below
        // would fail.
        prefs().remove(QStringLiteral("survivalHighScore"));
        QSignalSpy changed(&provider, &QuizProvider::changed);
        provider.setFragenAusblenden(true);
        QCOMPARE(changed.count(), 1);
        // Drops the values held in memory, so the checks that follow prove that one setter stored
        // all four settings, not just the one it changed.
        prefs().reload();  // from the file
        QCOMPARE(prefs().getBool(QStringLiteral("timerAktiviert")), std::optional<bool>(true));
        QCOMPARE(prefs().getInt(QStringLiteral("timerDauer")), std::optional<qint64>(45));
        QCOMPARE(prefs().getBool(QStringLiteral("fragenAusblenden")), std::optional<bool>(true));
        QCOMPARE(prefs().getInt(QStringLiteral("ausblendSchwelle")), std::optional<qint64>(2));
        QVERIFY(!prefs().contains(QStringLiteral("survivalHighScore")));  // never written by a settings change
        provider.setTimerDauer(-5);  // no bounds here
        QCOMPARE(provider.timerDauer(), -5);
    }

    void survivalHighScoreOnlyRises()
    {
        prefs().setInt(QStringLiteral("survivalHighScore"), 7);
        QuizProvider provider;
        QSignalSpy changed(&provider, &QuizProvider::changed);
        // An equal score (7) and a lower one (3) are both ignored without a signal; 9 beats 7, so
        // it is stored and notifies once.
        runTask(provider.updateSurvivalHighScore(7));
        runTask(provider.updateSurvivalHighScore(3));
        QCOMPARE(changed.count(), 0);
        runTask(provider.updateSurvivalHighScore(9));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(provider.survivalHighScore(), 9);
        QCOMPARE(prefs().getInt(QStringLiteral("survivalHighScore")), std::optional<qint64>(9));
    }

    void bannedQuestionsAreLeftOutOfTheVisibleSelections()
    {
        prefs().setStringList(QStringLiteral("bannedQuestions"), {QStringLiteral("net-2"), QStringLiteral("net-2"), QStringLiteral("gone")});
        const auto provider = loaded();
        QSignalSpy changed(provider.get(), &QuizProvider::changed);
        runTask(provider->banQuestion(QStringLiteral("17")));
        runTask(provider->banQuestion(QStringLiteral("17")));
        // The stored duplicate of net-2 collapses and banning 17 twice adds it once. The unknown
        // "gone" is kept in storage, although bannedQuestions() below has no question to return
        // for it.
        QCOMPARE(prefs().getStringList(QStringLiteral("bannedQuestions")), std::optional<QStringList>({"net-2", "gone", "17"}));
        runTask(provider->unbanQuestion(QStringLiteral("never-banned")));
        QCOMPARE(changed.count(), 3);  // every call notifies and rewrites

        QCOMPARE(ids(provider->bannedQuestions()), (QStringList{"net-2", "17"}));
        QCOMPARE(ids(provider->questions()), (QStringList{"net-1", "net-3", "bs-1", "bs-2", "db-1", "net-4"}));
        QCOMPARE(provider->getOberkategorieQuestionCount(QStringLiteral("Netzwerktechnik")), 4);  // banned ones count

        {
            LogCapture log;
            provider->selectKategorie(QStringLiteral("Netzwerktechnik"), QStringLiteral("Subnetting"));
            // Subnetting has two questions, but net-2 is banned, so one is left. The log reports
            // the filtered size, unlike the count functions, which include banned questions.
            QCOMPARE(log.lines(), QStringList{"DEBUG: selectKategorie Unterkategorie \"Subnetting\" - 1 Fragen"});
            QCOMPARE(ids(provider->currentQuestions()), QStringList{"net-1"});
            provider->selectKategorie(QStringLiteral("Netzwerktechnik"));
            QCOMPARE(log.lines().last(), QStringLiteral("DEBUG: selectKategorie Oberkategorie \"Netzwerktechnik\" - 3 Fragen"));
            QCOMPARE(ids(provider->currentQuestions()), (QStringList{"net-1", "net-3", "net-4"}));
            QCOMPARE(provider->selectedKategorie(), std::optional<QString>(QStringLiteral("Netzwerktechnik")));

            // Six is the 8 of the catalogue minus net-2 and 17. Starting a random quiz also clears
            // the selected category, as checked after this block.
            provider->startRandomQuiz();
            QCOMPARE(log.lines().last(), QStringLiteral("DEBUG: startRandomQuiz - 6 Fragen geladen"));
        }
        QCOMPARE(provider->selectedKategorie(), std::nullopt);
        QCOMPARE(sorted(ids(provider->currentQuestions())), sorted(ids(provider->questions())));
        // Survival draws on the full catalogue, so the two banned questions are included here
        // while the random quiz leaves them out.
        provider->startSurvivalQuiz();
        QCOMPARE(sorted(ids(provider->currentQuestions())), sorted(ids(provider->allQuestions())));

        runTask(provider->unbanQuestion(QStringLiteral("net-2")));
        QCOMPARE(ids(provider->bannedQuestions()), QStringList{"17"});
        QVERIFY(ids(provider->questions()).contains(QStringLiteral("net-2")));
    }

    void favouritesChangeInPlace()
    {
        // The English file has to be in the asset directory before QuestionI18n::ensureLoaded()
        // runs.
        QVERIFY(QFile::copy(fixture(QStringLiteral("fragen_en.json")), m_assets + QStringLiteral("/fragen_en.json")));
        const auto provider = loaded();
        // The translations are static state. Resetting before loading and again at the end keeps
        // them from leaking between tests.
        QuestionI18n::resetForTests();
        {
            LogCapture quiet;
            runTask(QuestionI18n::ensureLoaded());
        }
        // Taken before the toggles on purpose: the check on before.at(0) proves that existing
        // lists see the change without being fetched again.
        const QList<QuestionPtr> before = provider->questions();
        const QuestionPtr english = QuestionI18n::localize(before.at(0), QStringLiteral("en"));
        QVERIFY(english != before.at(0));
        QSignalSpy changed(provider.get(), &QuizProvider::changed);

        provider->toggleFavorite(QStringLiteral("bs-1"));
        provider->toggleFavorite(QStringLiteral("net-1"));
        QCOMPARE(changed.count(), 2);
        QVERIFY(before.at(0)->isFavorite);  // the shared object, seen through a list taken earlier
        QVERIFY(!english->isFavorite);      // a localised copy keeps the flag it was made with
        QCOMPARE(ids(provider->favoriteQuestions()), (QStringList{"net-1", "bs-1"}));
        // Written in catalogue order, not in the order of the clicks: bs-1 was toggled first but
        // is stored second.
        QCOMPARE(prefs().getStringList(QStringLiteral("favorites")), std::optional<QStringList>({"net-1", "bs-1"}));

        provider->toggleFavorite(QStringLiteral("net-1"));
        QCOMPARE(prefs().getStringList(QStringLiteral("favorites")), std::optional<QStringList>(QStringList{"bs-1"}));

        // An identifier from another catalogue (a duel question) changes nothing.
        provider->toggleFavorite(QStringLiteral("not-here"));
        // Two toggles on plus one off make three; the unknown identifier adds no signal and leaves
        // the stored list alone.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(prefs().getStringList(QStringLiteral("favorites")), std::optional<QStringList>(QStringList{"bs-1"}));
        QuestionI18n::resetForTests();
    }

    // The catalogue holds "a" twice, in categories K and L. State is keyed by identifier: one
    // toggle flags both questions but stores "a" once, one ban hides both, and one wrong answer
    // returns both.
    void questionsSharingAnIdentifierShareTheirState()
    {
        writeCatalogue(R"([{"id": "a", "kategorie": "K"}, {"id": "b", "kategorie": "K"}, {"id": "a", "kategorie": "L"}])");
        prefs().setStringList(QStringLiteral("wrong_questions"), {QStringLiteral("a")});
        const auto provider = loaded();
        provider->toggleFavorite(QStringLiteral("a"));
        QCOMPARE(provider->favoriteQuestions().size(), 2);
        QCOMPARE(prefs().getStringList(QStringLiteral("favorites")), std::optional<QStringList>(QStringList{"a"}));
        runTask(provider->banQuestion(QStringLiteral("a")));
        QCOMPARE(ids(provider->questions()), QStringList{"b"});
        QCOMPARE(ids(provider->bannedQuestions()), (QStringList{"a", "a"}));
        QCOMPARE(runTask(provider->getWrongAnsweredQuestions()).size(), 2);
    }

    void wrongAnswersInCatalogueOrder()
    {
        prefs().setStringList(QStringLiteral("bannedQuestions"), {QStringLiteral("db-1")});
        const auto provider = loaded();
        QSignalSpy changed(provider.get(), &QuizProvider::changed);
        runTask(provider->addWrongQuestion(QStringLiteral("db-1")));
        runTask(provider->addWrongQuestion(QStringLiteral("net-2")));
        runTask(provider->addWrongQuestion(QStringLiteral("elsewhere")));
        // Added as db-1, net-2, returned as net-2, db-1. The ban on db-1 does not hide it here,
        // and "elsewhere" yields no question.
        QCOMPARE(ids(runTask(provider->getWrongAnsweredQuestions())), (QStringList{"net-2", "db-1"}));
        runTask(provider->removeWrongQuestion(QStringLiteral("net-2")));
        QCOMPARE(ids(runTask(provider->getWrongAnsweredQuestions())), QStringList{"db-1"});
        // Three additions and one removal, so even the unknown identifier notified; the two reads
        // did not.
        QCOMPARE(changed.count(), 4);
    }

};

// The .moc include after this line supplies the meta-object code that a Q_OBJECT class declared in
// a .cpp file needs; without it the test does not link.
VELTARO_TEST_GUILESS_MAIN(TestQuizProvider)
#include "tst_quiz_provider.moc"
