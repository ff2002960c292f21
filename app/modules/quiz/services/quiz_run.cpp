/*
 * Runs one quiz from choosing its questions to handing over the outcome, as coroutines and timer
 * callbacks on the Qt event loop. start() leads through run() to buildRunList(), which fills
 * m_questions and sets the phase to Running; answers, navigation and ticks then work on the
 * current index until endRun() sets Finished. m_records and m_questions share their positions, so
 * a question leaves the run through removeAt(), which keeps both lists aligned. The object can be
 * destroyed while a coroutine is suspended, so after a wait a coroutine learns whether the run
 * still exists before it touches members again.
 */
#include "modules/quiz/services/quiz_run.h"

#include <QCoro/QCoroSignal>

#include "services/player_xp_store.h"
#include "services/progress_events.h"
#include "services/question_i18n.h"
#include "modules/quiz/services/quiz_duel_run.h"
#include "services/quiz_persistence.h"
#include "services/quiz_provider.h"
#include "utils/async_util.h"
#include "utils/debug_log.h"
#include "utils/run_detached.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace {

// Default for Services::awardXp: the wrapper gives the store's call the Task<void> shape that
// member needs.
QCoro::Task<void> awardQuizXp()
{
    co_await PlayerXpStore::instance().award(XpActivity::quiz);
}

// The stored statistics entry of a question; an unreadable one counts as none.
QCoro::Task<std::optional<nlohmann::ordered_json>> readStats(QString questionId)
{
    // The co_await has to sit inside the try: a failed read throws when the task is awaited, and
    // one unreadable question must not end the caller's coroutine.
    try {
        co_return co_await QuizPersistence::getQuestionStats(questionId);
    } catch (const std::exception &e) {
        logError(QStringLiteral("beim Lesen der Statistik von ") + questionId + QStringLiteral(": ")
                 + QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

// A missing entry, a non-object, an absent key and a non-numeric value all give 0, so callers need
// no checks of their own. A fraction is cut off: 2.7 gives 2.
int intField(const std::optional<nlohmann::ordered_json> &entry, const char *key)
{
    if (!entry || !entry->is_object())
        return 0;
    const auto it = entry->find(key);
    return it != entry->end() && it->is_number() ? it->get<int>() : 0;
}

} // namespace

// m_random is built from m_services, not from the parameter, which has been moved from by then;
// this relies on m_services being declared before m_random in the class. A given seed makes the
// shuffles repeatable.
QuizRun::QuizRun(QuizRunArgs args, Services services, QuizRunTiming timing, QObject *parent)
    : QObject(parent), m_args(std::move(args)), m_services(std::move(services)), m_timing(timing),
      m_random(m_services.seed ? SeededRandom(*m_services.seed) : SeededRandom::fromClock())
{
    // Calling an empty std::function throws, so the members left empty get their defaults here and
    // later code calls them without a test.
    if (!m_services.awardXp)
        m_services.awardXp = awardQuizXp;
    if (!m_services.survivalAchievements)
        m_services.survivalAchievements = [](int correct) { return ProgressEvents::survivalRun(correct); };
    if (!m_services.examAchievements)
        m_services.examAchievements = [](double percent) {
            return ProgressEvents::examSimulation(percent);
        };
    // The language code is copied into the lambda at construction, so the write needs nothing from
    // the run while it is under way.
    if (!m_services.duelWrite)
        m_services.duelWrite = [lang = m_services.languageCode](QString id, QList<int> answers, int score, bool abort) {
            return abort ? QuizDuelRun::saveOnAbort(id, answers, score, lang)
                         : QuizDuelRun::saveOnFinish(id, answers, score, lang);
        };
    m_timer.setInterval(m_timing.tickMs);
    connect(&m_timer, &QTimer::timeout, this, &QuizRun::tick);
}

QuizRun::~QuizRun() = default;

QuizProvider &QuizRun::provider() const
{
    return m_services.provider ? *m_services.provider : *QuizProvider::instance();
}

void QuizRun::start()
{
    runDetached(run(), QStringLiteral("beim Start des Quiz"));
}

// Closed makes alive() false, which is how suspended coroutines and queued callbacks notice that
// they must stop. The object itself stays until its owner deletes it.
void QuizRun::dispose()
{
    stopTimer();
    m_phase = Phase::Closed;
}

QCoro::Task<void> QuizRun::run()
{
    // The QPointer lives in the coroutine frame and turns null when the run is destroyed. It must
    // be tested before alive(), which would otherwise read a member of a deleted object.
    QPointer<QuizRun> self(this);
    co_await sleepMs(m_timing.startDelayMs);
    if (!self || !alive())
        co_return;
    // Polls without a limit until the catalogue has questions or the run is gone. A run started
    // with its own question list waits here too.
    while (provider().questions().isEmpty()) {
        co_await sleepMs(m_timing.cataloguePollMs);
        if (!self || !alive())
            co_return;
    }
    co_await buildRunList();
}

QCoro::Task<void> QuizRun::buildRunList()
{
    QPointer<QuizRun> self(this);
    QuizProvider &quiz = provider();

    QList<QuestionPtr> list;
    // The first source that applies wins: the list given at the start, then the provider's current
    // questions, then the whole catalogue filtered by category or exam.
    if (m_args.questions) {
        list = *m_args.questions;
    } else if (!quiz.currentQuestions().isEmpty()) {
        list = quiz.currentQuestions();
    } else {
        const QList<QuestionPtr> all = quiz.questions();
        for (const QuestionPtr &q : all) {
            bool keep = true;
            // The category takes precedence over the exam when both are set, and with neither set
            // every question stays.
            if (m_args.category)
                keep = *m_args.category == QLatin1String(kAllCategory) || q->kategorie == *m_args.category;
            else if (m_args.exam)
                keep = q->pruefung == *m_args.exam;
            if (keep)
                list.append(q);
        }
    }

    // Hiding counts right answers, as the setting says, and never shortens the run over the
    // wrong answers, whose questions are there to be practised again.
    const bool hide = quiz.fragenAusblenden() && !m_args.isOpponent && !m_args.challengeId && !isWrongAnswerRun();
    if (hide) {
        const int threshold = quiz.ausblendSchwelle();
        QList<QuestionPtr> kept;
        for (const QuestionPtr &q : list) {
            // With a threshold of 3, a question answered right twice stays and one answered right
            // three times is dropped. The reads run one after another, so the run may go between
            // any two of them.
            const std::optional<nlohmann::ordered_json> stats = co_await readStats(q->id);
            if (!self || !alive())
                co_return;
            if (intField(stats, "correctCount") < threshold)
                kept.append(q);
        }
        list = kept;
    }

    // Has to finish before localize() is called below, and is another wait after which the run may
    // be gone.
    co_await QuestionI18n::ensureLoaded();
    if (!self || !alive())
        co_return;
    for (QuestionPtr &q : list)
        q = QuestionI18n::localize(q, m_services.languageCode);

    // A given list and the opponent's run keep their order; other runs are shuffled.
    if (!m_args.questions && !m_args.isOpponent)
        m_random.shuffle(list);

    m_questions = list;
    // An empty run never reaches Running. The close request is put off to the next turn of the
    // event loop, and with this as its context it is dropped if the run is destroyed first.
    if (m_questions.isEmpty()) {
        QTimer::singleShot(0, this, [this] { requestClose(std::nullopt); });
        Q_EMIT changed();
        co_return;
    }
    // Must come before startTimer(), because tick() stops the timer in any phase but Running.
    m_phase = Phase::Running;
    shuffleAnswers();
    if (isExam() || m_args.isSurvival || m_args.secondsPerQuestion)
        startTimer();
    Q_EMIT changed();
}

// Display positions refer to m_shuffledAnswers. With isDuel set the order is left alone, so a
// recorded answerIndex is also the position in the question's own list. Otherwise each call gives
// a fresh order, even for a question shown before.
void QuizRun::shuffleAnswers()
{
    if (m_questions.isEmpty()) {
        m_shuffledAnswers.clear();
        return;
    }
    m_shuffledAnswers = m_questions.at(m_currentIndex)->antworten;
    if (!m_args.isDuel)
        m_random.shuffle(m_shuffledAnswers);
}

// Survival takes precedence over exam, and exam over a time per question. An exam gets one budget
// for the whole run: 20 questions give 20 * 30 = 600 seconds.
void QuizRun::startTimer()
{
    if (m_args.isSurvival)
        m_remainingSeconds = kSurvivalStartSeconds;
    else if (isExam())
        m_remainingSeconds = kSecondsPerExamQuestion * int(m_questions.size());
    else
        m_remainingSeconds = m_args.secondsPerQuestion.value_or(provider().timerDauer());
    m_timer.start();
}

void QuizRun::stopTimer()
{
    m_timer.stop();
}

void QuizRun::tick()
{
    // Also catches a countdown that is unset or already used up, so the value never falls below
    // zero.
    if (!alive() || m_phase != Phase::Running || !m_remainingSeconds || *m_remainingSeconds < 1) {
        stopTimer();
        return;
    }
    *m_remainingSeconds -= 1;
    Q_EMIT changed();
    if (*m_remainingSeconds > 0)
        return;
    stopTimer();
    // At zero a timed duel loses only the shown question, while other runs end. The singleShot
    // lets the current signal handling finish before the question changes.
    if (isTimedDuel())
        QTimer::singleShot(0, this, &QuizRun::timeOutShown);
    else
        endRun();
}

void QuizRun::timeOutShown()
{
    if (!alive() || m_phase != Phase::Running)
        return;
    // A time-out needs its own record: without it, the answer to the next question would be
    // appended one position too early. At index 3 with three records, this fills position 3. An
    // answer already recorded is kept.
    if (m_currentIndex >= m_records.size())
        m_records.append(QuizRunRecord{false, -1, std::nullopt});
    if (isLastQuestion()) {
        endRun();
        return;
    }
    runDetached(next(), QStringLiteral("beim Weiterschalten"));
}

QuestionPtr QuizRun::shownQuestion() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_questions.size())
        return {};
    return m_questions.at(m_currentIndex);
}

QCoro::Task<void> QuizRun::answer(int displayPosition)
{
    // m_answered blocks a second tap, which could otherwise arrive while the storage calls below
    // are still waiting.
    if (m_answered || m_phase != Phase::Running || displayPosition < 0 || displayPosition >= m_shuffledAnswers.size())
        co_return;
    QPointer<QuizRun> self(this);
    const QuestionPtr question = shownQuestion();
    const Answer chosen = m_shuffledAnswers.at(displayPosition);
    const bool right = chosen.korrekt;
    // Must be read before the record is appended. With index 2 and two records the position is
    // new; with three records it was recorded before and earns no further experience.
    const bool first = m_currentIndex == m_records.size();

    // Everything the storage steps need is copied: the run may be gone when they finish.
    QuizProvider *quiz = &provider();
    const std::function<QCoro::Task<void>()> awardXp = m_services.awardXp;

    // The bonus is added to what is left: 12 seconds become 22.
    if (m_args.isSurvival && right)
        m_remainingSeconds = m_remainingSeconds.value_or(0) + kSurvivalBonusSeconds;
    m_selectedIndex = displayPosition;
    m_answered = true;
    const QuizRunRecord record{right, displayPosition, chosen};
    // A position recorded before is overwritten rather than appended, which keeps record and
    // question at the same index.
    if (m_currentIndex < m_records.size())
        m_records[m_currentIndex] = record;
    else
        m_records.append(record);
    // Otherwise the question could time out during the storage calls and the pause that follow;
    // next() starts the clock again.
    if (isTimedDuel())
        stopTimer();
    Q_EMIT changed();

    // Read before the update below, so the time shown comes from the entry as it stood before this
    // answer.
    const std::optional<nlohmann::ordered_json> before = co_await readStats(question->id);
    // The user may have moved on during the read, and the time belongs to the answered question
    // alone. Without a usable entry the displayed value is cleared.
    if (self && alive() && shownQuestion() == question) {
        std::optional<QString> last;
        if (before && before->is_object()) {
            const auto it = before->find("lastAnswered");
            if (it != before->end() && it->is_string())
                last = QString::fromStdString(it->get<std::string>());
        }
        m_lastAnswered = last;
        Q_EMIT changed();
    }
    try {
        co_await QuizPersistence::updateQuestionStats(question->id, question->kategorie, right);
    } catch (const std::exception &e) {
        logError(QStringLiteral("beim Speichern der Statistik: ") + QString::fromUtf8(e.what()));
    }
    // The award stores locally and pushes to the cloud; neither may hold up the run (an exam
    // countdown keeps running meanwhile).
    if (right && first)
        runDetached(awardXp(), QStringLiteral("bei der Erfahrungspunkte-Vergabe"));
    if (!right) {
        try {
            co_await quiz->addWrongQuestion(question->id);
        } catch (const std::exception &e) {
            logError(QStringLiteral("beim Merken der falschen Antwort: ") + QString::fromUtf8(e.what()));
        }
    }
    // Tested only after the storage calls, so the answer is stored even if the run has gone; from
    // here on members are used again.
    if (!self || !alive())
        co_return;
    Q_EMIT changed();
    if (advancesAutomatically())
        co_await autoAdvance(question, right);
}

QCoro::Task<void> QuizRun::autoAdvance(QuestionPtr question, bool right)
{
    QPointer<QuizRun> self(this);
    const bool survivalOver = m_args.isSurvival && !right;
    co_await sleepMs(survivalOver ? m_timing.survivalEndMs : m_timing.advanceMs);
    // Another step, such as a time-out or a tap, may have moved the run on during the pause;
    // advancing then would skip a question.
    if (!self || !alive() || m_phase != Phase::Running || shownQuestion() != question)
        co_return;
    // In survival the first wrong answer ends the run, whatever questions are left.
    if (survivalOver || isLastQuestion()) {
        stopTimer();
        endRun();
        co_return;
    }
    co_await next();
}

// False on the last question even when it is answered: a run is ended there through finish().
bool QuizRun::canGoNext() const
{
    if (m_phase != Phase::Running || isLastQuestion())
        return false;
    return m_currentIndex < m_records.size() || m_selectedIndex.has_value();
}

QCoro::Task<void> QuizRun::next()
{
    if (m_phase != Phase::Running)
        co_return;
    QPointer<QuizRun> self(this);
    // A rightly answered question is taken out instead of passed over, so the index stays and the
    // following question slides into place. With A, B, C and B answered right at index 1, the list
    // becomes A, C and index 1 shows C.
    if (isWrongAnswerRun() && m_currentIndex < m_records.size() && m_records.at(m_currentIndex).correct) {
        const QuestionPtr question = shownQuestion();
        co_await provider().removeWrongQuestion(question->id);
        if (!self || !alive() || m_phase != Phase::Running)
            co_return;
        // Looked up again because the shown position can change during the wait; a negative result
        // means the question has already left the run.
        const int position = positionOf(question);
        if (position < 0)
            co_return;
        removeAt(position);
        if (m_questions.isEmpty()) {
            endRun();
            co_return;
        }
        Q_EMIT changed();
        co_return;
    }
    if (!isLastQuestion()) {
        ++m_currentIndex;
        // The order matters: the shuffle reads the new index, and restoreRecordedChoice() then
        // searches the freshly shuffled answers.
        shuffleAnswers();
        restoreRecordedChoice();
    } else {
        endRun();
    }
    // Each question gets its full time again. After endRun() the phase is Finished, so the clock
    // stays off.
    if (m_args.secondsPerQuestion && m_phase == Phase::Running)
        startTimer();
    Q_EMIT changed();
}

int QuizRun::positionOf(const QuestionPtr &question) const
{
    // The shown position first: a run may hold the same question twice.
    if (shownQuestion() == question)
        return m_currentIndex;
    return int(m_questions.indexOf(question));
}

// The position must be valid in m_questions but may have no record yet.
void QuizRun::removeAt(int position)
{
    m_questions.removeAt(position);
    if (position < m_records.size())
        m_records.removeAt(position);
    m_answered = false;
    m_selectedIndex.reset();
    // Taking out the last of three questions at index 2 moves the index to 1. An emptied list
    // gives index 0, and shuffleAnswers() then clears the answers.
    if (m_currentIndex >= m_questions.size())
        m_currentIndex = std::max(0, int(m_questions.size()) - 1);
    shuffleAnswers();
}

void QuizRun::previous()
{
    if (m_phase != Phase::Running || m_currentIndex <= 0)
        return;
    --m_currentIndex;
    shuffleAnswers();
    restoreRecordedChoice();
    Q_EMIT changed();
}

// The recorded display position no longer fits after a reshuffle, so the answer is found by its
// text and correctness: chosen at position 0, it may now be selected at position 2. A time-out has
// no chosen answer, so its question is open again.
void QuizRun::restoreRecordedChoice()
{
    m_answered = false;
    m_selectedIndex.reset();
    // Forward or back, a position answered before shows its answer again instead of
    // inviting a second one.
    if (m_currentIndex < m_records.size() && m_records.at(m_currentIndex).chosen) {
        const Answer &chosen = *m_records.at(m_currentIndex).chosen;
        for (int i = 0; i < m_shuffledAnswers.size(); ++i) {
            if (m_shuffledAnswers.at(i).text == chosen.text && m_shuffledAnswers.at(i).korrekt == chosen.korrekt) {
                m_selectedIndex = i;
                m_answered = true;
                break;
            }
        }
    }
}

void QuizRun::finish()
{
    if (m_phase != Phase::Running)
        return;
    // The last question of a wrong-answer run has no Next: a right answer to it leaves the
    // stored list here, as every other rightly answered one does on Next.
    if (isWrongAnswerRun() && m_currentIndex < m_records.size() && m_records.at(m_currentIndex).correct)
        runDetached(provider().removeWrongQuestion(shownQuestion()->id), QStringLiteral("beim Entfernen der falschen Antwort"));
    stopTimer();
    endRun();
}

// Where stepping back is allowed, it goes question by question to index 0, and the next call
// closes. AskAbort changes nothing by itself; leaving the duel is then up to abortDuel().
QuizRun::BackAction QuizRun::back()
{
    if (m_phase == Phase::Running && m_currentIndex > 0 && (isExam() || showsNavigation())) {
        previous();
        return BackAction::WentBack;
    }
    // A finished duel is handed on as the run ends: nothing is lost by leaving it.
    if (isDuelRun() && m_phase != Phase::Finished)
        return BackAction::AskAbort;
    requestClose(std::nullopt);
    return BackAction::Close;
}

QCoro::Task<void> QuizRun::banShown()
{
    const QuestionPtr question = shownQuestion();
    if (!question || !alive())
        co_return;
    QPointer<QuizRun> self(this);
    if (isBannedRun())
        co_await provider().unbanQuestion(question->id);
    else
        co_await provider().banQuestion(question->id);
    if (!self || !alive())
        co_return;
    // The user may have moved to another question during the wait, so the banned one is looked up
    // rather than taken from the current index.
    const int position = positionOf(question);
    if (position >= 0)
        removeAt(position);
    Q_EMIT changed();
}

bool QuizRun::isShownFavorite() const
{
    const QuestionPtr question = shownQuestion();
    if (!question)
        return false;
    // The run holds localised copies; the flag lives in the provider's questions.
    const QList<QuestionPtr> favorites = provider().favoriteQuestions();
    return std::any_of(favorites.begin(), favorites.end(), [&](const QuestionPtr &q) { return q->id == question->id; });
}

void QuizRun::toggleFavoriteShown()
{
    if (const QuestionPtr question = shownQuestion()) {
        provider().toggleFavorite(question->id);
        Q_EMIT changed();
    }
}

QCoro::Task<void> QuizRun::abortDuel()
{
    if (!alive() || m_leaving)
        co_return;
    // Blocks a second tap during the write. A failed write still closes the run, since
    // writeChallengerScore() gives false only when the run no longer exists.
    m_leaving = true;
    QPointer<QuizRun> self(this);
    if (isChallenger() && !co_await writeChallengerScore(true))
        co_return;
    if (self && alive())
        requestClose(std::nullopt);
}

QCoro::Task<void> QuizRun::leaveFromResult()
{
    if (m_phase != Phase::Finished || m_leaving)
        co_return;
    if (m_args.isSurvival) {
        requestClose(std::nullopt);
        co_return;
    }
    m_leaving = true;
    QPointer<QuizRun> self(this);
    const QuizResult final = result();
    // Once m_duelStored is set the signal has already been sent, and waiting for it would never
    // end. The result is taken beforehand and passed on when closing.
    if (isDuelRun() && !m_duelStored) {
        co_await qCoro(this, &QuizRun::duelFinishDone);
        if (!self)
            co_return;
    }
    if (self && alive())
        requestClose(final);
}

// Call only with a challengeId, which is dereferenced unchecked; both callers test isChallenger()
// first. A failed write is reported by signal and still gives true, so the caller carries on.
QCoro::Task<bool> QuizRun::writeChallengerScore(bool abort)
{
    QPointer<QuizRun> self(this);
    const QuizResult sofar = result();
    const std::optional<QString> failure =
        co_await m_services.duelWrite(*m_args.challengeId, sofar.answerIndices, sofar.score, abort);
    if (!self)
        co_return false;
    if (failure)
        Q_EMIT duelWriteFailed(*failure);
    co_return true;
}

QCoro::Task<void> QuizRun::storeDuelFinish()
{
    const QuizResult final = result();
    // The opponent's side writes nothing here: its caller settles the duel with the result.
    if (isChallenger() && !co_await writeChallengerScore(false))
        co_return;
    // Set before the signal, so a receiver that asks duelFinishStored() already gets true.
    m_duelStored = true;
    Q_EMIT duelFinishDone(final);
}

// Only asks for closing: the phase does not change here, as dispose() alone sets Closed.
void QuizRun::requestClose(std::optional<QuizResult> result)
{
    if (!alive())
        return;
    Q_EMIT closeRequested(result);
}

// Timer, finish button and automatic advance can all lead here; the first call wins. The phase and
// the results are set before changed(), so receivers see the finished state.
void QuizRun::endRun()
{
    if (m_phase == Phase::Finished || !alive())
        return;
    stopTimer();
    m_phase = Phase::Finished;
    recordResults();
    Q_EMIT changed();
    if (isDuelRun())
        runDetached(storeDuelFinish(), QStringLiteral("beim Speichern des Scores beim normalen Beenden"));
}

void QuizRun::recordResults()
{
    if (m_resultsRecorded)
        return;
    m_resultsRecorded = true;
    const int correct = correctCount();
    if (m_args.isSurvival) {
        QuizProvider &quiz = provider();
        // Read before the update starts, because isNewHighScore() compares with the old value:
        // after 12, a run with 13 right is a new high score and one with 12 is not.
        m_previousHighScore = quiz.survivalHighScore();
        runDetached(quiz.updateSurvivalHighScore(correct), QStringLiteral("beim Speichern des Highscores"));
        runDetached(m_services.survivalAchievements(correct), QStringLiteral("bei den Erfolgen"));
    }
    if (isExam())
        runDetached(m_services.examAchievements(examPercent()), QStringLiteral("bei den Erfolgen"));
}

int QuizRun::correctCount() const
{
    return int(std::count_if(m_records.begin(), m_records.end(), [](const QuizRunRecord &r) { return r.correct; }));
}

// Counts recorded positions only, time-outs included, unlike examPercent(). With 20 questions, 15
// answered and 12 of them right, this gives 3 while the percentage is 60.
int QuizRun::wrongCount() const
{
    return int(m_records.size()) - correctCount();
}

double QuizRun::examPercent() const
{
    if (m_questions.isEmpty())
        return 0.0;
    return double(correctCount()) / double(m_questions.size()) * 100.0;
}

QList<QuizReviewEntry> QuizRun::reviewEntries() const
{
    QList<QuizReviewEntry> entries;
    // Positions without a record are left out, so questions never reached do not appear in the
    // review.
    for (int p = 0; p < m_records.size() && p < m_questions.size(); ++p) {
        if (!m_records.at(p).correct)
            entries.append(QuizReviewEntry{m_questions.at(p), m_records.at(p).chosen, p});
    }
    return entries;
}

QuizResult QuizRun::result() const
{
    QuizResult r;
    r.score = correctCount();
    // One entry per record in run order, with -1 marking a time-out.
    for (const QuizRunRecord &record : m_records)
        r.answerIndices.append(record.answerIndex);
    return r;
}

QString QuizRun::title() const
{
    if (m_args.category)
        return *m_args.category;
    if (m_args.exam)
        return *m_args.exam;
    return QStringLiteral("Quiz");
}

QString QuizRun::countdownText(int seconds)
{
    // Negative values show as 00:00. 75 gives 01:15, and an hour is not split off: 3600 gives
    // 60:00.
    const int s = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QString> QuizRun::lastAnsweredText(const QString &stored)
{
    const std::optional<QDateTime> when = parseQuizDate(stored);
    if (!when || !when->isValid())
        return std::nullopt;
    return when->toString(QStringLiteral("d.M.yyyy H:mm"));
}
