/*
 * Holds the question catalogue in memory and answers list, category and selection queries from it.
 * loadQuestions takes the parsed file, from the prefetch or read on the spot, installs it as
 * m_catalogue, has indexCatalogue build the lookup tables, and then adds stored statistics and
 * favourite flags. The tables hold positions in the catalogue, and m_all holds pointers into it,
 * so they are valid only for the catalogue they were built from. Filtered lists are cached on
 * first use; a change to bans or favourites resets the caches it affects before changed() is
 * emitted.
 */
#include "services/quiz_provider.h"

#include "models/question_json.h"
#include "services/preferences.h"
#include "services/quiz_assets.h"
#include "services/quiz_persistence.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

Preferences &prefs()
{
    return Preferences::instance();
}

// The catalogue load writes its lines without a prefix.
void logLine(const QString &line)
{
    qDebug().noquote() << line;
}

// Falls back both when no number is stored and when it does not fit an int: a stored 3000000000
// for the timer gives the default 30, not a wrapped value.
int intPreference(const char *key, int fallback)
{
    const std::optional<qint64> v = prefs().getInt(QLatin1String(key));
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*v);
}

} // namespace

// The catalogue file read, decoded and converted; plain data, made on any thread. A failure is
// kept with how far it got, so that the load writes its lines in order.
struct QuizProvider::ParsedCatalogue {
    // Set alone when the file could not be read. Otherwise error is set if decoding or conversion
    // failed, and decoded tells the two apart: false means the text was no JSON array, true means
    // an entry failed.
    std::exception_ptr readError;
    QByteArray head;       // the first bytes, for the log
    bool decoded = false;  // the text is a JSON array
    std::size_t count = 0;
    std::shared_ptr<std::vector<Question>> questions;
    std::exception_ptr error;
};

// Uses no member of the provider, which is what lets prefetchQuestions run it on another thread.
// Exceptions are kept in the result instead of thrown, so that loadQuestions can log and rethrow
// them itself.
std::shared_ptr<QuizProvider::ParsedCatalogue> QuizProvider::readCatalogue()
{
    auto parsed = std::make_shared<QuizProvider::ParsedCatalogue>();
    QByteArray data;
    try {
        data = QuizAssets::read(QStringLiteral("fragen.json"));
    } catch (...) {
        parsed->readError = std::current_exception();
        return parsed;
    }
    // 400 bytes of UTF-8 hold at least 100 UTF-16 code units.
    parsed->head = data.left(400);
    try {
        QString parseError;
        const std::optional<JsonTape> tape = JsonTape::parse(data, &parseError);
        if (!tape)
            throw QuizAssetError("invalid JSON: " + parseError.toStdString());
        const JsonTapeValue document = tape->root();
        if (!document.isArray())
            throw QuizAssetError("the catalogue is not a JSON array");
        // Set before the conversion, so that a failing entry is reported as a conversion failure
        // and the count is known for the log.
        parsed->decoded = true;
        parsed->count = document.size();
        auto questions = std::make_shared<std::vector<Question>>();
        questions->reserve(document.size());
        document.forEachElement([&](const JsonTapeValue &entry) {
            try {
                questions->push_back(Question::fromJson(entry));
            } catch (const QuestionFormatError &e) {
                // size() counts the entries converted so far, so after two good entries the
                // failing one is reported as question 3.
                throw QuestionFormatError("question " + std::to_string(questions->size() + 1) + ": " + e.what());
            }
        });
        // Handed over only after each entry was converted; on a failure questions stays null and
        // error says why.
        parsed->questions = std::move(questions);
    } catch (...) {
        parsed->error = std::current_exception();
    }
    return parsed;
}

namespace {

// A QSet has no defined order, so the sort gives callers a stable one. QString compares by code
// unit, which places "Ä" after "Z".
QStringList sortedDistinct(QSet<QString> set)
{
    QStringList list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Starts with an empty catalogue instead of a null pointer, so loops over *m_catalogue work before
// the first load.
QuizProvider::QuizProvider(QObject *parent)
    : QObject(parent), m_catalogue(std::make_shared<std::vector<Question>>()), m_random(SeededRandom::fromClock())
{
    loadSettings();
    loadBannedQuestions();
}

QuizProvider::~QuizProvider() = default;

QuizProvider *QuizProvider::instance()
{
    return &AppSingleton<QuizProvider>::instance();
}

// --- loading ------------------------------------------------------------------------------

QCoro::Task<void> QuizProvider::loadQuestions()
{
    // The provider may be destroyed while this coroutine waits. The guarded pointer turns null
    // then, and it is checked after each wait before a member is touched.
    QPointer<QuizProvider> self(this);
    logLine(QStringLiteral("Versuche Fragen zu laden..."));
    QString stage = QStringLiteral("reading fragen.json");
    std::shared_ptr<ParsedCatalogue> parsed;
    if (m_prefetched) {
        // Takes the future out of the member, so the result is used once: a later load reads the
        // file again unless a new prefetch was started.
        QFuture<std::shared_ptr<ParsedCatalogue>> prefetched = *std::exchange(m_prefetched, std::nullopt);
        parsed = co_await prefetched;
        if (!self)
            co_return;
    } else {
        parsed = readCatalogue();
    }
    try {
        if (parsed->readError)
            std::rethrow_exception(parsed->readError);
        logLine(QStringLiteral("JSON geladen: ") + QString::fromUtf8(parsed->head).left(100) + QStringLiteral("..."));

        stage = QStringLiteral("decoding fragen.json");
        // With readError ruled out above, an undecoded result always carries an error, so the
        // pointer rethrown here is not null.
        if (!parsed->decoded)
            std::rethrow_exception(parsed->error);
        logLine(QStringLiteral("JSON decoded, Anzahl Fragen: ") + QString::number(parsed->count));

        stage = QStringLiteral("converting the questions");
        if (parsed->error)
            std::rethrow_exception(parsed->error);
        // Lists handed out earlier stay valid, because their pointers share ownership of the
        // previous catalogue.
        m_catalogue = parsed->questions;
        indexCatalogue();
        logLine(QStringLiteral("Fragen geladen: ") + QString::number(m_all.size()));
        if (m_all.isEmpty())
            logWarning(QStringLiteral("Es wurden keine Fragen geladen!"));
    } catch (const std::exception &e) {
        logLine(QStringLiteral("Error loading questions: ") + QString::fromUtf8(e.what()));
        logLine(QStringLiteral("Stack trace: QuizProvider::loadQuestions, ") + stage);
        throw;
    }

    // Older statistics. A damaged record of that old list must not keep the catalogue (and so
    // the whole application) from starting: it is logged and the questions keep their zeros.
    try {
        // The whole table is fetched before the loop, so an unreadable record throws before any
        // question was changed.
        const QHash<QString, StoredQuestionData> stored = co_await QuizPersistence::getAllQuestionData();
        if (!self)
            co_return;
        for (Question &q : *m_catalogue) {
            const auto it = stored.constFind(q.id);
            if (it != stored.constEnd()) {
                q.answeredCount = it->answeredCount;
                q.lastAnswered = it->lastAnswered;
            }
        }
    } catch (const std::exception &e) {
        logWarning(QStringLiteral("Alte Statistiken nicht lesbar: ") + QString::fromUtf8(e.what()));
    }

    // Clears the flags first, so that afterwards just the stored list decides. Stored identifiers
    // that are not in the catalogue have no positions and are passed over.
    for (Question &q : *m_catalogue)
        q.isFavorite = false;
    for (const QString &id : prefs().getStringList(QLatin1String(kFavoritesKey)).value_or(QStringList())) {
        for (const qsizetype i : positionsOf(id))
            (*m_catalogue)[static_cast<std::size_t>(i)].isFavorite = true;
    }
    // A list cached before the flags were set would no longer match them.
    m_favoriteCache.reset();

    // Listeners are told once, when statistics and favourites are in place. If the catalogue fails
    // to load, the exception leaves earlier and no signal is sent.
    Q_EMIT changed();
}

void QuizProvider::prefetchQuestions()
{
    // Starts the read on a thread of the pool and keeps the future for loadQuestions. While a
    // prefetch waits to be collected, a further call does nothing.
    if (!m_prefetched)
        m_prefetched = QtFuture::makeReadyFuture().then(QtFuture::Launch::Async, [] { return readCatalogue(); });
}

// Has to run after each replacement of m_catalogue, before any query. It passes once over the
// questions and builds the lists, the position tables and the chains of repeated identifiers, then
// drops the cached lists made from the old ones.
void QuizProvider::indexCatalogue()
{
    const auto count = static_cast<qsizetype>(m_catalogue->size());
    m_all.clear();
    m_firstById.clear();
    m_byKategorie.clear();
    m_categories.clear();
    m_all.reserve(count);
    m_firstById.reserve(count);
    // For each position, the next one with the same identifier, or -1 at the end. Identifiers a,
    // b, a, a give 2, -1, 3, -1, with a starting at 0 and b at 1 in m_firstById.
    m_nextSameId.assign(static_cast<std::size_t>(count), -1);
    std::vector<qsizetype> lastById(static_cast<std::size_t>(count), -1);
    QSet<QString> exams;
    for (qsizetype i = 0; i < count; ++i) {
        const Question &q = (*m_catalogue)[static_cast<std::size_t>(i)];
        // The pointer addresses one element but shares ownership of the whole vector. The vector
        // must therefore not grow or shrink afterwards, as moved elements would leave these
        // pointers dangling.
        m_all.append(QuestionPtr(m_catalogue, &q));
        const auto first = m_firstById.constFind(q.id);
        if (first == m_firstById.constEnd()) {
            m_firstById.insert(q.id, i);
            lastById[static_cast<std::size_t>(i)] = i;
        } else {
            // Chain the repeats of an identifier behind its first question.
            qsizetype &last = lastById[static_cast<std::size_t>(*first)];
            // lastById is kept at the position of the first question, so a repeat is attached at
            // the end without walking the chain.
            m_nextSameId[static_cast<std::size_t>(last)] = i;
            last = i;
        }
        auto category = m_byKategorie.find(q.kategorie);
        if (category == m_byKategorie.end()) {
            category = m_byKategorie.insert(q.kategorie, {});
            // Appended on first sight, which gives m_categories the order of the catalogue;
            // m_oberkategorien below is the same list sorted.
            m_categories.append(q.kategorie);
        }
        // Positions are added in rising order, so category lists come out in catalogue order
        // without sorting.
        category->append(i);
        if (q.pruefung)
            exams.insert(Question::normalizeExamPart(*q.pruefung));
    }
    m_oberkategorien = m_categories;
    std::sort(m_oberkategorien.begin(), m_oberkategorien.end());
    m_exams = sortedDistinct(std::move(exams));
    m_visibleCache.reset();
    m_bannedCache.reset();
    m_favoriteCache.reset();
}

QList<qsizetype> QuizProvider::positionsOf(const QString &questionId) const
{
    QList<qsizetype> positions;
    // An unknown identifier starts at -1 and gives an empty list. The chain runs forward, so the
    // positions come out ascending.
    for (qsizetype i = m_firstById.value(questionId, -1); i >= 0; i = m_nextSameId[static_cast<std::size_t>(i)])
        positions.append(i);
    return positions;
}

// The questions with any of the identifiers, in catalogue order, each once.
QList<QuestionPtr> QuizProvider::atPositionsOf(const QStringList &questionIds) const
{
    QList<qsizetype> positions;
    for (const QString &id : questionIds)
        positions.append(positionsOf(id));
    // std::unique removes only neighbouring repeats, so the sort must come first. Positions 5, 2,
    // 7, 5 become 2, 5, 7.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return filteredAt(positions, [](const Question &) { return true; });
}

void QuizProvider::loadSettings()
{
    // A missing value takes the default given here: timer off at 30, hiding off with a threshold
    // of 2, and a high score of 0.
    m_timerAktiviert = prefs().getBool(QLatin1String(kTimerAktiviertKey)).value_or(false);
    m_timerDauer = intPreference(kTimerDauerKey, 30);
    m_fragenAusblenden = prefs().getBool(QLatin1String(kFragenAusblendenKey)).value_or(false);
    m_ausblendSchwelle = intPreference(kAusblendSchwelleKey, 2);
    m_survivalHighScore = intPreference(kSurvivalHighScoreKey, 0);
    Q_EMIT changed();
}

void QuizProvider::loadBannedQuestions()
{
    // m_bannedIds keeps the order for storing and m_bannedSet answers lookups. Both must hold the
    // same identifiers, so repeats in the stored list are dropped from both.
    m_bannedIds.clear();
    m_bannedSet.clear();
    const QStringList stored = prefs().getStringList(QLatin1String(kBannedQuestionsKey)).value_or(QStringList());
    for (const QString &id : stored) {
        if (!m_bannedSet.contains(id)) {
            m_bannedSet.insert(id);
            m_bannedIds.append(id);
        }
    }
    bannedChanged();
    Q_EMIT changed();
}

void QuizProvider::bannedChanged()
{
    // Favourites do not depend on bans, so their cache stays.
    m_visibleCache.reset();
    m_bannedCache.reset();
}

void QuizProvider::dispose()
{
    // Cuts off all listeners of changed(); the object and its data live on.
    disconnect(this, &QuizProvider::changed, nullptr, nullptr);
}

// --- question lists -----------------------------------------------------------------------

template <class Keep>
QList<QuestionPtr> QuizProvider::filteredAt(const QList<qsizetype> &positions, Keep keep) const
{
    // Keeps the order of the positions given. They index m_all, so they must come from the current
    // tables.
    QList<QuestionPtr> out;
    for (const qsizetype i : positions) {
        if (keep(*m_all.at(i)))
            out.append(m_all.at(i));
    }
    return out;
}

QList<QuestionPtr> QuizProvider::allQuestions() const
{
    return m_all;
}

QList<QuestionPtr> QuizProvider::questions() const
{
    // Without bans the full list is the answer, and no second list has to be built or cached.
    if (m_bannedSet.isEmpty())
        return m_all;
    if (!m_visibleCache) {
        QList<QuestionPtr> visible;
        visible.reserve(m_all.size());
        for (const QuestionPtr &q : m_all) {
            if (!isBanned(q->id))
                visible.append(q);
        }
        m_visibleCache = std::move(visible);
    }
    return *m_visibleCache;
}

QList<QuestionPtr> QuizProvider::bannedQuestions() const
{
    if (!m_bannedCache)
        m_bannedCache = atPositionsOf(m_bannedIds);
    return *m_bannedCache;
}

QList<QuestionPtr> QuizProvider::favoriteQuestions() const
{
    // Built from the flags over the full catalogue, so a favourite that is banned is listed too.
    // Code that changes a flag must reset this cache.
    if (!m_favoriteCache) {
        QList<QuestionPtr> favorites;
        for (const QuestionPtr &q : m_all) {
            if (q->isFavorite)
                favorites.append(q);
        }
        m_favoriteCache = std::move(favorites);
    }
    return *m_favoriteCache;
}

QCoro::Task<QList<QuestionPtr>> QuizProvider::getWrongAnsweredQuestions() const
{
    // The stored order is that of first being added; atPositionsOf returns the questions in
    // catalogue order and leaves out identifiers the catalogue does not have.
    const QStringList ids = co_await QuizPersistence::getWrongQuestionIds();
    co_return atPositionsOf(ids);
}

// --- category and exam-part queries -------------------------------------------------------

QStringList QuizProvider::exams() const
{
    return m_exams;
}

QStringList QuizProvider::categories() const
{
    return m_categories;
}

QStringList QuizProvider::oberkategorien() const
{
    return m_oberkategorien;
}

int QuizProvider::getOberkategorieQuestionCount(const QString &oberkategorie) const
{
    // Banned questions are counted too, so this can exceed the number selectKategorie offers. An
    // unknown category gives 0.
    return static_cast<int>(m_byKategorie.value(oberkategorie).size());
}

QStringList QuizProvider::getUnterkategorien(const QString &oberkategorie) const
{
    QSet<QString> names;
    for (const qsizetype i : m_byKategorie.value(oberkategorie)) {
        if (m_all.at(i)->unterkategorie)
            names.insert(*m_all.at(i)->unterkategorie);
    }
    return sortedDistinct(std::move(names));
}

bool QuizProvider::hasUnterkategorien(const QString &oberkategorie) const
{
    // A named copy is needed, because cbegin() and cend() must belong to the same list and value()
    // returns a new one per call.
    const QList<qsizetype> positions = m_byKategorie.value(oberkategorie);
    return std::any_of(positions.cbegin(), positions.cend(), [&](qsizetype i) { return m_all.at(i)->unterkategorie.has_value(); });
}

int QuizProvider::getUnterkategorieQuestionCount(const QString &oberkategorie, const QString &unterkategorie) const
{
    const QList<qsizetype> positions = m_byKategorie.value(oberkategorie);
    // An empty optional never equals a text, so questions without an unterkategorie are not
    // counted.
    return static_cast<int>(std::count_if(positions.cbegin(), positions.cend(),
                                          [&](qsizetype i) { return m_all.at(i)->unterkategorie == unterkategorie; }));
}

// --- selection ----------------------------------------------------------------------------

void QuizProvider::selectKategorie(const QString &oberkategorie, const std::optional<QString> &unterkategorie)
{
    m_selectedKategorie = oberkategorie;
    // Without an unterkategorie the whole category is taken, including questions that have one.
    // Banned questions are left out here, not when the quiz runs, so a later ban does not shorten
    // the current selection.
    m_currentQuestions = filteredAt(m_byKategorie.value(oberkategorie), [&](const Question &q) {
        return !isBanned(q.id) && (!unterkategorie || q.unterkategorie == unterkategorie);
    });
    const QString count = QString::number(m_currentQuestions.size());
    if (unterkategorie)
        logDebug(QStringLiteral("selectKategorie Unterkategorie \"") + *unterkategorie + QStringLiteral("\" - ") + count
                 + QStringLiteral(" Fragen"));
    else
        logDebug(QStringLiteral("selectKategorie Oberkategorie \"") + oberkategorie + QStringLiteral("\" - ") + count
                 + QStringLiteral(" Fragen"));
    Q_EMIT changed();
}

void QuizProvider::startRandomQuiz()
{
    m_selectedKategorie.reset();
    m_currentQuestions = questions();
    // Shuffles a copy: the list shares its data with the cached one until it is changed, so the
    // catalogue order there is kept.
    m_random.shuffle(m_currentQuestions);
    logDebug(QStringLiteral("startRandomQuiz - ") + QString::number(m_currentQuestions.size()) + QStringLiteral(" Fragen geladen"));
    Q_EMIT changed();
}

void QuizProvider::startSurvivalQuiz()
{
    m_selectedKategorie.reset();
    // Draws from the full list, so unlike in startRandomQuiz the bans have no effect here.
    m_currentQuestions = m_all;
    m_random.shuffle(m_currentQuestions);
    Q_EMIT changed();
}

// --- settings and records -----------------------------------------------------------------

void QuizProvider::saveSettings()
{
    // A failed write is logged by the preferences; the values stay in memory. One file write.
    const Preferences::Batch batch;
    // The survival high score is not among these values, as updateSurvivalHighScore writes it by
    // itself.
    prefs().setBool(QLatin1String(kTimerAktiviertKey), m_timerAktiviert);
    prefs().setInt(QLatin1String(kTimerDauerKey), m_timerDauer);
    prefs().setBool(QLatin1String(kFragenAusblendenKey), m_fragenAusblenden);
    prefs().setInt(QLatin1String(kAusblendSchwelleKey), m_ausblendSchwelle);
}

void QuizProvider::setTimerAktiviert(bool on)
{
    updateSetting(m_timerAktiviert, on);
}

void QuizProvider::setTimerDauer(int seconds)
{
    updateSetting(m_timerDauer, seconds);
}

void QuizProvider::setFragenAusblenden(bool on)
{
    updateSetting(m_fragenAusblenden, on);
}

void QuizProvider::setAusblendSchwelle(int threshold)
{
    updateSetting(m_ausblendSchwelle, threshold);
}

QCoro::Task<void> QuizProvider::updateSurvivalHighScore(int score)
{
    // An equal score is no new record: with 12 stored, 12 returns here and 13 is written.
    if (score <= m_survivalHighScore)
        co_return;
    m_survivalHighScore = score;
    const bool written = prefs().setInt(QLatin1String(kSurvivalHighScoreKey), score);
    // The new value is in memory either way, so listeners hear of it before a failure is raised.
    Q_EMIT changed();
    if (!written)
        throw QuizStorageError("could not store \"survivalHighScore\"");
}

QCoro::Task<void> QuizProvider::banQuestion(const QString &questionId)
{
    // A repeated ban leaves list and set alone, but the list is still written, which gives an
    // earlier failed write another chance.
    if (!m_bannedSet.contains(questionId)) {
        m_bannedSet.insert(questionId);
        m_bannedIds.append(questionId);
    }
    // Comes before changed(), so that listeners asking for the lists get them without the banned
    // question.
    bannedChanged();
    const bool written = prefs().setStringList(QLatin1String(kBannedQuestionsKey), m_bannedIds);
    Q_EMIT changed();
    // Raised last: the ban already holds in memory and listeners know of it, so the exception
    // tells the caller just that it was not stored.
    if (!written)
        throw QuizStorageError("could not store \"bannedQuestions\"");
    co_return;
}

QCoro::Task<void> QuizProvider::unbanQuestion(const QString &questionId)
{
    // Removed from both containers to keep them equal. An identifier that was not banned changes
    // nothing, yet the list is written and the signal sent.
    m_bannedSet.remove(questionId);
    m_bannedIds.removeAll(questionId);
    bannedChanged();
    const bool written = prefs().setStringList(QLatin1String(kBannedQuestionsKey), m_bannedIds);
    Q_EMIT changed();
    if (!written)
        throw QuizStorageError("could not store \"bannedQuestions\"");
    co_return;
}

void QuizProvider::toggleFavorite(const QString &questionId)
{
    const QList<qsizetype> positions = positionsOf(questionId);
    // An identifier outside the catalogue has no flag to change, so nothing is stored or
    // signalled.
    if (positions.isEmpty())
        return;
    // Questions that share an identifier share the flag, as the stored list keeps identifiers.
    const bool favorite = !(*m_catalogue)[static_cast<std::size_t>(positions.first())].isFavorite;
    for (const qsizetype i : positions)
        (*m_catalogue)[static_cast<std::size_t>(i)].isFavorite = favorite;
    // Must come before saveFavorites, which reads favoriteQuestions(); with the old cache it would
    // store the list from before the change.
    m_favoriteCache.reset();
    saveFavorites();
    Q_EMIT changed();
}

void QuizProvider::saveFavorites()
{
    QStringList ids;
    QSet<QString> seen;
    // Walks the questions in catalogue order, so the stored list has that order and not the one of
    // marking. Questions sharing an identifier give one entry.
    for (const QuestionPtr &q : favoriteQuestions()) {
        if (!seen.contains(q->id)) {
            seen.insert(q->id);
            ids.append(q->id);
        }
    }
    prefs().setStringList(QLatin1String(kFavoritesKey), ids);
}

QCoro::Task<void> QuizProvider::addWrongQuestion(const QString &questionId)
{
    // The signal follows the stored change, so listeners that read the list again see it. If
    // storing throws, no signal is sent.
    co_await QuizPersistence::addWrongQuestion(questionId);
    Q_EMIT changed();
}

QCoro::Task<void> QuizProvider::removeWrongQuestion(const QString &questionId)
{
    // Works like addWrongQuestion: first the stored list, then the signal.
    co_await QuizPersistence::removeWrongQuestion(questionId);
    Q_EMIT changed();
}
