// Load and query times of the quiz data for a catalogue of 5,000 questions with both language
// overlays and 5,000 stored question statistics ("question_stats_" records) in the preferences.
// The older stored question list, which nothing writes any more, is measured on top. Not part
// of CI (label "bench"); run with
//   ctest --preset bench -R quiz
// Each figure is the best of several runs, so a busy machine disturbs it less; one over its
// target says ABOVE TARGET, and only a wrong result fails.

#include "support/bench_target.h"
#include "support/test_main.h"
#include "services/preferences.h"
#include "services/question_i18n.h"
#include "services/quiz_assets.h"
#include "services/quiz_persistence.h"
#include "services/quiz_provider.h"
#include "services/quiz_question_bank.h"
#include "support/test_support.h"
#include "utils/app_folders.h"
#include "utils/atomic_file.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Builds a synthetic quiz data set in temporary app folders, then times the quiz services on it.
// The fixture's first slot writes the files and points the process-wide services at them, so it
// must run before any measurement. The two measuring slots each create their own provider but
// share those services, so state set by the first is still there for the second. Timings are taken
// with log output discarded, and figures are printed once the message handler is back.
constexpr int kQuestions = 5000;
constexpr int kRuns = 7;
constexpr double kLoadTargetMs = 60.0;           // catalogue, overlays and pool
constexpr double kProviderQueryTargetMs = 1.0;  // each query of the provider

const char *const kWords[] = {
    "Netzwerk", "Protokoll", "Schicht", "Übertragung", "Adresse", "Subnetz", "Router", "Switch", "Datenbank",
    "Tabelle", "Schlüssel", "Prüfung", "Verfügbarkeit", "Integrität", "Verschlüsselung", "Zertifikat",
    "Anwendung", "Entwicklung", "Projekt", "Qualität", "Vertrag", "Kunde", "Leistung", "Speicher", "Prozessor",
    "Betriebssystem", "Dienst", "Benutzer", "Rechte", "Sicherung", "die", "der", "und", "mit", "für", "ein",
};
// Question i takes entry i % 12, so BWL (index 1) gets q00001, q00013 and so on, 417 of the 5,000
// questions.
const char *const kCategories[] = {
    "Netzwerktechnik", "BWL", "Datenbank", "Programmierung", "Betriebssysteme & Dienste", "IT-Sicherheit",
    "Projektmanagement", "Hardware", "Grundlagen", "Kryptographie", "Prozessanalyse", "Abkürzung",
};
// Seven entries, the same period as the "Thema" number in generate(), so topic and exam part go
// together: every "Thema 3" question is "Teil 2 FiSi".
const char *const kExamParts[] = {"Teil 1", "Für Alle", "Teil 2 AE", "Teil 2 FiSi", "Teil 2 FiDP", "BWL", "alle"};

std::string sentence(SeededRandom &r, int minWords, int maxWords)
{
    std::string s;
    // The bound of nextInt is exclusive, as its use as an array index below needs. The + 1 makes
    // maxWords reachable: 10 to 20 words draws 0 to 10 and adds 10.
    const int n = minWords + static_cast<int>(r.nextInt(maxWords - minWords + 1));
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += kWords[r.nextInt(std::size(kWords))];
    }
    return s;
}

QString questionId(int i)
{
    // Pads to five digits with zeros, so 7 becomes "q00007". Catalogue, overlays, statistics and
    // the favorite lists all join on this exact text.
    return QStringLiteral("q%1").arg(i, 5, 10, QLatin1Char('0'));
}

void writeFile(const QString &path, const ordered_json &value)
{
    QString error;
    // Ends the process on failure, since times measured on a partial data set would mean nothing.
    if (!writeFileAtomically(path, json::dumpDocument(value), &error))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(error));
}

// The catalogue, both overlays and a preference file with the statistics; the older stored
// question list is returned for later.
QString generate(const QString &assetDir, const QString &prefsPath)
{
    // The fixed seed gives the same texts in every run, which keeps figures comparable. One more
    // or one fewer draw anywhere in the loop changes all texts after it.
    SeededRandom r(5000);
    ordered_json catalogue = ordered_json::array();
    ordered_json overlays[2] = {ordered_json::array(), ordered_json::array()};
    ordered_json oldStatistics = ordered_json::array();
    ordered_json prefs = ordered_json::object();
    for (int i = 0; i < kQuestions; ++i) {
        const std::string id = questionId(i).toStdString();
        ordered_json q = ordered_json::object();
        q["id"] = id;
        q["frage"] = sentence(r, 10, 20) + "?";
        q["kategorie"] = kCategories[i % std::size(kCategories)];
        q["unterkategorie"] = "Thema " + std::to_string(i % 7);
        ordered_json answers = ordered_json::array();
        // The first answer is always the correct one.
        for (int k = 0; k < 4; ++k)
            answers.push_back({{"text", sentence(r, 2, 6)}, {"korrekt", k == 0}});
        q["antworten"] = answers;
        q["Loesung"] = sentence(r, 15, 30);
        q["Pruefung"] = kExamParts[i % std::size(kExamParts)];
        catalogue.push_back(q);

        // Overlay entries carry the id and the translated texts, with the four answers matched to
        // the catalogue by position and no "korrekt" flag.
        for (ordered_json &overlay : overlays) {
            ordered_json texts = ordered_json::array();
            for (int k = 0; k < 4; ++k)
                texts.push_back({{"text", sentence(r, 2, 6)}});
            overlay.push_back({{"id", id}, {"frage", sentence(r, 10, 20)}, {"antworten", texts}, {"Loesung", sentence(r, 15, 30)}});
        }

        // Starts from a full copy of the question, so the older list repeats the catalogue's texts
        // and is far larger than the statistics records below.
        ordered_json old = q;
        old["answeredCount"] = i % 9;
        old["lastAnswered"] = "2024-03-05T14:07:09.250";
        oldStatistics.push_back(old);

        ordered_json stats = {{"answeredCount", i % 9}, {"lastAnswered", "2024-03-05T14:07:09.250"},
                              {"correctCount", i % 5}, {"category", kCategories[i % std::size(kCategories)]}};
        // The record is stored as a string holding JSON text, not as a nested object, so reading
        // it takes a second parse.
        prefs["question_stats_" + id] = json::dumpCompact(stats).toStdString();
    }
    ordered_json favorites = ordered_json::array();
    ordered_json banned = ordered_json::array();
    ordered_json wrong = ordered_json::array();
    // Favorites are the multiples of 10 (500 ids), banned ids run 5, 55, 105 (100 ids). The two
    // never overlap, so the favorite count checked in loading() doesn't depend on how banned
    // questions are treated. Wrong answers run 3, 10, 17 and do overlap both: q00010 is also a
    // favorite, q00255 is also banned.
    for (int i = 0; i < kQuestions; i += 10)
        favorites.push_back(questionId(i).toStdString());
    for (int i = 5; i < kQuestions; i += 50)
        banned.push_back(questionId(i).toStdString());
    for (int i = 3; i < kQuestions; i += 7)
        wrong.push_back(questionId(i).toStdString());
    prefs["favorites"] = favorites;
    prefs["bannedQuestions"] = banned;
    prefs["wrong_questions"] = wrong;

    writeFile(assetDir + QStringLiteral("/fragen.json"), catalogue);
    writeFile(assetDir + QStringLiteral("/fragen_en.json"), overlays[0]);
    writeFile(assetDir + QStringLiteral("/fragen_es.json"), overlays[1]);
    writeFile(prefsPath, prefs);
    // Returned rather than written to the preferences, so the first measurements run without it.
    return QString::fromUtf8(json::dumpCompact(oldStatistics));
}

// Installed as the message handler during timing, so that writing log lines doesn't count. It also
// swallows qInfo, so the previous handler must be back before any figure is printed.
void silence(QtMsgType, const QMessageLogContext &, const QString &) {}

// Best time of kRuns runs in milliseconds; prepare runs untimed before each.
double bestOf(const std::function<void()> &prepare, const std::function<void()> &work)
{
    // Larger than any real run, so the first measurement always replaces it.
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        // Passing nullptr gives an empty function, which tests false here. The timer starts after
        // this step, so preparation never counts.
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

// Qt Test runs the slots in declaration order, and that order matters: loading() counts the
// favorites before queries() toggles one. loading() also leaves the older list set in the shared
// preferences, so queries() measures with it when both run, and without it when run alone.
class TestQuizBench : public QObject {
    Q_OBJECT

    std::unique_ptr<TempAppFolders> m_folders;
    QString m_assets;
    QString m_oldStatistics;

private Q_SLOTS:
    // The temporary folders come first, because the config directory and the preference file path
    // are looked up through them. Both directories must exist before generate() writes into them.
    void initTestCase()
    {
        m_folders = std::make_unique<TempAppFolders>();
        m_assets = m_folders->root() + QStringLiteral("/assets");
        QDir().mkpath(m_assets);
        QDir().mkpath(AppFolders::configDir());
        m_oldStatistics = generate(m_assets, Preferences::instance().filePath());
        QuizAssets::setAssetDir(m_assets);
        qInfo("catalogue %.1f MB, overlays %.1f + %.1f MB, preferences %.1f MB",
              fileSize(m_assets + QStringLiteral("/fragen.json")) / 1e6,
              fileSize(m_assets + QStringLiteral("/fragen_en.json")) / 1e6,
              fileSize(m_assets + QStringLiteral("/fragen_es.json")) / 1e6,
              fileSize(Preferences::instance().filePath()) / 1e6);
    }

    // The asset directory and the preferences are process-wide, so both are reset before the
    // folders they pointed at are released.
    void cleanupTestCase()
    {
        QuizAssets::setAssetDir(QString());
        Preferences::instance().reload();
        m_folders.reset();
    }

    void loading()
    {
        const QtMessageHandler previous = qInstallMessageHandler(silence);
        auto &prefs = Preferences::instance();

        // The reload is untimed preparation. The lookup after it is what gets timed, as it is the
        // first read that needs the file's contents.
        const double prefsLoad = bestOf([&] { prefs.reload(); }, [&] { prefs.contains(QStringLiteral("favorites")); });

        std::unique_ptr<QuizProvider> provider;
        // A new provider for every run, so no run finds questions already loaded. The last one
        // stays in the pointer for the steps below.
        const auto freshProvider = [&] { provider = std::make_unique<QuizProvider>(); };
        const double catalogue = bestOf(freshProvider, [&] { QCoro::waitFor(provider->loadQuestions()); });
        // The reset makes every run load again. The overlays of the last run stay loaded, which
        // the localize check further down needs.
        const double overlays = bestOf([] { QuestionI18n::resetForTests(); }, [] { QCoro::waitFor(QuestionI18n::ensureLoaded()); });
        // Includes the provider's questions() call as well as handing the list to the pool.
        const double fill = bestOf(nullptr, [&] { QuizQuestionBank::setQuestions(provider->questions()); });
        // Refilling the pool before every run makes each draw a first one; otherwise the best time
        // would come from a pool already prepared.
        const double firstDraw = bestOf([&] { QuizQuestionBank::setQuestions(provider->questions()); },
                                        [] { QuizQuestionBank::pool({QStringLiteral("BWL")}, {}); });

        // The older list: read at every load when a user still has it.
        prefs.setString(QStringLiteral("quiz_statistics"), m_oldStatistics);
        const double withOldList = bestOf(freshProvider, [&] { QCoro::waitFor(provider->loadQuestions()); });
        // Restored before the checks, because a failing QCOMPARE returns from the slot at once and
        // would leave the silent handler installed.
        qInstallMessageHandler(previous);

        QCOMPARE(provider->allQuestions().size(), kQuestions);
        QCOMPARE(provider->favoriteQuestions().size(), kQuestions / 10);
        // Both statistics sources give question 1 the count 1 % 9 = 1, so this holds whichever is
        // used, but would fail if they were added up.
        QCOMPARE(provider->allQuestions().at(1)->answeredCount, 1);
        const QuestionPtr english = QuestionI18n::localize(provider->allQuestions().first(), QStringLiteral("en"));
        // Compares pointers: a translated question must be a different object from the
        // catalogue's.
        QVERIFY(english != provider->allQuestions().first());

        // Adds the best times of three separate series, so no single run need have reached this
        // total.
        const double total = catalogue + overlays + fill;
        qInfo("preferences file load (first read):           %7.2f ms", prefsLoad);
        qInfo("catalogue load:                               %7.2f ms", catalogue);
        qInfo("both overlays:                                %7.2f ms", overlays);
        qInfo("question pool filled:                         %7.2f ms", fill);
        qInfo("catalogue + overlays + pool:                  %s", benchFigure(total, kLoadTargetMs, "ms", 2, 7).constData());
        qInfo("first draw from the pool (prepares the pool): %7.2f ms", firstDraw);
        qInfo("catalogue load with the older list (5000):    %7.2f ms", withOldList);
    }

    void queries()
    {
        const QtMessageHandler previous = qInstallMessageHandler(silence);
        QuizProvider provider;
        QCoro::waitFor(provider.loadQuestions());
        QCoro::waitFor(QuestionI18n::ensureLoaded());
        QuizQuestionBank::setQuestions(provider.questions());
        const QString bwl = QStringLiteral("BWL");
        // Matches questions 73, 157, 241 and so on in steps of 84 (12 categories times 7 topics),
        // 59 within BWL.
        const QString topic = QStringLiteral("Thema 3");
        const QStringList poolCategories = {QStringLiteral("BWL"), QStringLiteral("Grundlagen"), QStringLiteral("Hardware")};
        SeededRandom random(7);
        const QList<QuestionPtr> all = provider.allQuestions();

        struct Query {
            const char *name;
            std::function<void()> run;
        };
        // The lambdas capture locals by reference, so the queries may run only within this slot.
        const QList<Query> providerQueries = {
            {"questions", [&] { provider.questions(); }},
            {"bannedQuestions", [&] { provider.bannedQuestions(); }},
            {"favoriteQuestions", [&] { provider.favoriteQuestions(); }},
            {"getWrongAnsweredQuestions", [&] { QCoro::waitFor(provider.getWrongAnsweredQuestions()); }},
            {"exams", [&] { provider.exams(); }},
            {"categories", [&] { provider.categories(); }},
            {"oberkategorien", [&] { provider.oberkategorien(); }},
            {"getOberkategorieQuestionCount", [&] { provider.getOberkategorieQuestionCount(bwl); }},
            {"getUnterkategorien", [&] { provider.getUnterkategorien(bwl); }},
            {"hasUnterkategorien", [&] { provider.hasUnterkategorien(bwl); }},
            {"getUnterkategorieQuestionCount", [&] { provider.getUnterkategorieQuestionCount(bwl, topic); }},
            {"selectKategorie", [&] { provider.selectKategorie(bwl, topic); }},
            {"startRandomQuiz", [&] { provider.startRandomQuiz(); }},
            {"startSurvivalQuiz", [&] { provider.startSurvivalQuiz(); }},
        };
        // These have no target. The first is one figure for 5,000 calls, so 5 ms means 1 µs a
        // question. The toggle stays last because it changes the stored favorites.
        const QList<Query> otherQueries = {
            {"localize 5000 questions (en)", [&] { for (const QuestionPtr &q : all) QuestionI18n::localize(q, QStringLiteral("en")); }},
            {"QuizQuestionBank::pool", [&] { QuizQuestionBank::pool(poolCategories, {}); }},
            {"QuizQuestionBank::pickMany 30", [&] { QuizQuestionBank::pickMany(random, poolCategories, 30); }},
            {"QuizQuestionBank::pickSoftAp1", [&] { QuizQuestionBank::pickSoftAp1(random, {}); }},
            {"QuizQuestionBank::pickMatching", [&] {
                 QuizQuestionBank::pickMatching(random, {QStringLiteral("Programmierung")}, {}, &QuizQuestionBank::isTeil2AeSafe);
             }},
            {"QuizPersistence::getStatistics", [&] { QCoro::waitFor(QuizPersistence::getStatistics()); }},
            {"toggleFavorite (writes the preference file)", [&] { provider.toggleFavorite(questionId(1)); }},
        };

        QuizQuestionBank::pool(poolCategories, {});  // the pool's one-time preparation
        struct Figure {
            const char *name;
            double ms;
            bool providerQuery;
        };
        // Collected first and printed later, as the silent handler is still installed here.
        QList<Figure> figures;
        for (const Query &q : providerQueries)
            figures.append({q.name, bestOf(nullptr, q.run), true});
        for (const Query &q : otherQueries)
            figures.append({q.name, bestOf(nullptr, q.run), false});
        qInstallMessageHandler(previous);
        for (const Figure &f : figures) {
            if (f.providerQuery)
                qInfo("%-46s %s", f.name, benchFigure(f.ms, kProviderQueryTargetMs, "ms", 3, 7).constData());
            else
                qInfo("%-46s %7.3f ms", f.name, f.ms);
        }
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below.
VELTARO_TEST_GUILESS_MAIN(TestQuizBench)
#include "tst_quiz_bench.moc"
