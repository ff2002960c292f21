/*
 * Shows one QuizRun to QML. start() turns loosely typed page properties into run arguments, and
 * the getters read the run on each call, with neutral values while there is none. The run's change
 * signal is passed on as the one notification for all properties. User actions are forwarded to
 * the run, the asynchronous ones as detached coroutines. Closing goes through close(), which
 * publishes under the page's token at most once and then pops the page.
 */
#include "modules/quiz/screens/quiz_screen_model.h"

#include "app_navigator.h"
#include "l10n/quiz_label_localizations.h"
#include "platform/app_assets.h"
#include "providers/app_l10n.h"
#include "modules/quiz/screens/quiz_screen_launch.h"
#include "services/quiz_provider.h"
#include "services/toast_presenter.h"
#include "utils/json_util.h"
#include "utils/run_detached.h"

#include <QJSValue>
#include <nlohmann/json.hpp>


namespace {

// A value the caller left out: absent, undefined or null.
bool given(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    // A JavaScript undefined or null can arrive wrapped in a QVariant that is itself valid, so the
    // first test alone would count it as given.
    if (v.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue js = v.value<QJSValue>();
        return !js.isUndefined() && !js.isNull();
    }
    return true;
}

// Unwraps a JavaScript value into an ordinary variant, so that the type checks and conversions of
// the readers work alike for values from QML and from C++.
QVariant plain(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant();
    return v;
}

std::optional<QString> textArg(const QVariantMap &p, const char *key)
{
    const QVariant v = p.value(QLatin1String(key));
    return given(v) ? std::optional<QString>(plain(v).toString()) : std::nullopt;
}

// A value that does not convert counts as not given: "15" gives 15, "abc" gives none rather than
// 0.
std::optional<int> intArg(const QVariantMap &p, const char *key)
{
    const QVariant v = plain(p.value(QLatin1String(key)));
    bool ok = false;
    const int n = v.toInt(&ok);
    return given(v) && ok ? std::optional<int>(n) : std::nullopt;
}

bool flagArg(const QVariantMap &p, const char *key)
{
    const QVariant v = plain(p.value(QLatin1String(key)));
    return given(v) && v.toBool();
}

} // namespace

QuizScreenModel::QuizScreenModel(QObject *parent) : QObject(parent)
{
    // Category labels are translated when they are read, so a language switch has to make QML read
    // the properties again.
    connect(AppL10n::instance(), &AppL10n::changed, this, &QuizScreenModel::changed);
}

// A page destroyed without close() publishes an empty result here; otherwise the coroutine waiting
// in QuizScreenLaunch::run for this token would not end. After an ordinary close() the run is
// disposed a second time here, so dispose() has to tolerate that.
QuizScreenModel::~QuizScreenModel()
{
    if (m_run)
        m_run->dispose();
    // However the page went, its caller hears of it.
    if (m_resultToken && !m_published)
        QuizScreenLaunch::Results::instance()->publish(*m_resultToken, std::nullopt);
}

// None means that no list was given; an empty list means that one was given but held nothing
// usable. Callers must keep the two apart.
std::optional<QList<QuestionPtr>> QuizScreenModel::questionsFrom(const QVariant &raw)
{
    if (!given(raw))
        return std::nullopt;
    // The exact type is asked for as well, because canConvert alone also accepts types that would
    // first have to be converted.
    if (raw.canConvert<QList<QuestionPtr>>() && raw.metaType() == QMetaType::fromType<QList<QuestionPtr>>())
        return raw.value<QList<QuestionPtr>>();
    const QVariantList items = plain(raw).toList();
    QList<QuestionPtr> out;
    const QList<QuestionPtr> catalogue = QuizProvider::instance()->allQuestions();
    for (const QVariant &item : items) {
        const QVariant v = plain(item);
        if (v.metaType() == QMetaType::fromType<QVariantMap>()) {
            try {
                // A map becomes a question object of its own and is not looked up in the
                // catalogue, even when its identifier is known there.
                out.append(std::make_shared<const Question>(Question::fromJson(json::fromVariant(v))));
            } catch (const std::exception &) {
                // A malformed entry is left out of the run.
            }
            continue;
        }
        const QString id = v.toString();
        // The order and repeats of the given list are kept, and unknown identifiers drop out: with
        // only "a" in the catalogue, the list a, x, a gives the question "a" twice.
        for (const QuestionPtr &q : catalogue) {
            if (q->id == id) {
                out.append(q);
                break;
            }
        }
    }
    return out;
}

QuizRunArgs QuizScreenModel::argsFrom(const QVariantMap &p)
{
    QuizRunArgs args;
    args.category = textArg(p, "category");
    args.exam = textArg(p, "exam");
    args.questions = questionsFrom(p.value(QStringLiteral("questions")));
    args.isSurvival = flagArg(p, "isSurvival");
    args.challengerScore = intArg(p, "challengerScore");
    args.challengeId = textArg(p, "challengeId");
    args.isOpponent = flagArg(p, "isOpponent");
    args.secondsPerQuestion = intArg(p, "secondsPerQuestion");
    args.isDuel = flagArg(p, "isDuel");
    return args;
}

void QuizScreenModel::start(const QVariantMap &properties)
{
    // A second call keeps the running quiz and its token; the new properties are ignored.
    if (m_run)
        return;
    m_resultToken = intArg(properties, "resultToken");
    QuizRun::Services services;
    services.languageCode = language();
    m_run = std::make_unique<QuizRun>(argsFrom(properties), services);
    // The connections are made before m_run->start(), so that signals sent during the start are
    // not lost.
    connect(m_run.get(), &QuizRun::changed, this, &QuizScreenModel::changed);
    connect(m_run.get(), &QuizRun::closeRequested, this, &QuizScreenModel::close);
    // A finished duel goes on at once, whether the result page is left or not.
    connect(m_run.get(), &QuizRun::duelFinishDone, this, [this](const QuizResult &result) { publish(result); });
    connect(m_run.get(), &QuizRun::duelWriteFailed, this, [](const QString &message) {
        ToastRequest toast;
        toast.text = message;
        ToastPresenter::show(toast);
    });
    m_run->start();
    // Until m_run was set the getters gave their fallback values, so QML has to read them again.
    Q_EMIT changed();
}

void QuizScreenModel::publish(std::optional<QuizResult> result)
{
    if (m_published)
        return;
    // Set before the signal goes out, because directly connected receivers run inside that call.
    // It is set even for a page without a token, which has no caller to tell.
    m_published = true;
    if (m_resultToken)
        QuizScreenLaunch::Results::instance()->publish(*m_resultToken, result);
}

void QuizScreenModel::close(std::optional<QuizResult> result)
{
    // Closing twice (a double tap on a leaving button) would pop the page below as well.
    if (m_closed)
        return;
    m_closed = true;
    // A finished duel hands on its result even when the challenger's write is still on the way.
    if (m_run && m_run->isDuelRun() && m_run->phase() == QuizRun::Phase::Finished)
        result = m_run->result();
    publish(result);
    if (m_run)
        m_run->dispose();
    // Popping comes last, so that the result is out and the run disposed before the page goes.
    AppNavigator::instance()->pop();
}

QString QuizScreenModel::language() const
{
    return AppL10n::instance()->language();
}

// The run's answer is a coroutine. It is started detached, so QML gets control back without its
// outcome and learns of new state through changed().
void QuizScreenModel::answer(int displayPosition)
{
    if (m_run)
        runDetached(m_run->answer(displayPosition));
}

void QuizScreenModel::next()
{
    if (m_run)
        runDetached(m_run->next());
}

void QuizScreenModel::previous()
{
    if (m_run)
        m_run->previous();
}

void QuizScreenModel::finish()
{
    if (m_run)
        m_run->finish();
}

// Tells QML what the back action led to, as a value of Back. The run's own enum is cast by number,
// so its values must keep the order WentBack 0, Close 1, AskAbort 2. Without a run the page is
// closed right here, and m_closed stops a later close from popping another page.
int QuizScreenModel::back()
{
    if (!m_run) {
        close(std::nullopt);
        return Close;
    }
    return int(m_run->back());
}

void QuizScreenModel::confirmBan()
{
    if (m_run)
        runDetached(m_run->banShown());
}

void QuizScreenModel::toggleFavorite()
{
    if (m_run)
        m_run->toggleFavoriteShown();
}

void QuizScreenModel::abortDuel()
{
    // m_leaving is shared with leaveFromResult() and stays set, so only the first of these calls
    // gets through and repeated taps start no second coroutine.
    if (!m_run || m_leaving)
        return;
    m_leaving = true;
    // Sent before the coroutine starts, so that QML can already show the leaving state while it
    // runs.
    Q_EMIT changed();
    runDetached(m_run->abortDuel());
}

void QuizScreenModel::leaveFromResult()
{
    if (!m_run || m_leaving)
        return;
    m_leaving = true;
    Q_EMIT changed();
    runDetached(m_run->leaveFromResult());
}

void QuizScreenModel::leaveNow()
{
    close(std::nullopt);
}

int QuizScreenModel::phase() const
{
    if (!m_run)
        return Starting;
    // Any phase of the run other than Starting and Running reads as Finished in QML.
    switch (m_run->phase()) {
    case QuizRun::Phase::Starting: return Starting;
    case QuizRun::Phase::Running: return Running;
    default: return Finished;
    }
}

QString QuizScreenModel::title() const
{
    return m_run ? m_run->title() : QStringLiteral("Quiz");
}

bool QuizScreenModel::hasQuestion() const
{
    return m_run && m_run->shownQuestion() != nullptr;
}

QString QuizScreenModel::category() const
{
    const QuestionPtr q = m_run ? m_run->shownQuestion() : nullptr;
    return q ? QuizLabelLocalizations::quizCategoryLabel(language(), q->kategorie) : QString();
}

QString QuizScreenModel::questionText() const
{
    const QuestionPtr q = m_run ? m_run->shownQuestion() : nullptr;
    return q ? q->frage : QString();
}

QUrl QuizScreenModel::imageSource() const
{
    const QuestionPtr q = m_run ? m_run->shownQuestion() : nullptr;
    if (!q || !q->bild)
        return {};
    QString name = q->bild->trimmed();
    // The bare name is checked before it becomes part of a path; a blank or refused name gives an
    // empty URL. An accepted "netz" becomes "images/netz.png", and "netz.png" gets no second
    // ending.
    if (name.isEmpty() || !Question::isSafeImageName(name))
        return {};
    if (!name.endsWith(QLatin1String(".png")))
        name += QStringLiteral(".png");
    return AppAssets::instance()->url(QStringLiteral("images/") + name);
}

QVariantList QuizScreenModel::answers() const
{
    QVariantList out;
    if (!m_run)
        return out;
    // The entries keep the shuffled order, so an entry's index is its position on screen, the same
    // numbering that selectedIndex() is compared with below.
    const QList<Answer> &answers = m_run->shuffledAnswers();
    for (int i = 0; i < answers.size(); ++i) {
        // Once answered: every right answer green, the chosen wrong one red, the rest plain.
        QString state = QStringLiteral("open");
        // Being right is tested before being chosen, so a chosen right answer is "right". With A
        // right and B chosen out of A, B and C, the states are right, wrong, plain.
        if (m_run->answered()) {
            if (answers.at(i).korrekt)
                state = QStringLiteral("right");
            else if (m_run->selectedIndex() == i)
                state = QStringLiteral("wrong");
            else
                state = QStringLiteral("plain");
        }
        out.append(QVariantMap{{QStringLiteral("text"), answers.at(i).text}, {QStringLiteral("state"), state}});
    }
    return out;
}

bool QuizScreenModel::answered() const { return m_run && m_run->answered(); }
bool QuizScreenModel::isLastQuestion() const { return m_run && m_run->isLastQuestion(); }
bool QuizScreenModel::canGoBack() const { return m_run && m_run->canGoBack(); }
bool QuizScreenModel::canGoNext() const { return m_run && m_run->canGoNext(); }
bool QuizScreenModel::showsNavigation() const { return m_run && m_run->showsNavigation(); }
bool QuizScreenModel::showsAnswerDetails() const { return m_run && m_run->showsAnswerDetails(); }

QString QuizScreenModel::lastAnsweredText() const
{
    if (!m_run || !m_run->lastAnswered())
        return {};
    return QuizRun::lastAnsweredText(*m_run->lastAnswered()).value_or(QString());
}

QString QuizScreenModel::solution() const
{
    const QuestionPtr q = m_run ? m_run->shownQuestion() : nullptr;
    return q && q->loesung ? *q->loesung : QString();
}

double QuizScreenModel::progress() const
{
    const int n = questionCount();
    // A count above 0 implies that m_run exists, which makes the access valid without a test of
    // its own. Index 2 of 10 questions gives 0.3.
    return n > 0 ? double(m_run->currentIndex() + 1) / n : 0.0;
}

// Counts from 1 for display, so 0 can only mean that there is no run yet.
int QuizScreenModel::position() const { return m_run ? m_run->currentIndex() + 1 : 0; }
int QuizScreenModel::questionCount() const { return m_run ? int(m_run->questions().size()) : 0; }

QString QuizScreenModel::countdownText() const
{
    // No time limit and a countdown that has reached 0 both give an empty text.
    if (!m_run || !m_run->remainingSeconds() || *m_run->remainingSeconds() <= 0)
        return {};
    return QuizRun::countdownText(*m_run->remainingSeconds());
}

bool QuizScreenModel::isFavorite() const { return m_run && m_run->isShownFavorite(); }
bool QuizScreenModel::isBannedRun() const { return m_run && m_run->isBannedRun(); }
bool QuizScreenModel::isSurvival() const { return m_run && m_run->args().isSurvival; }
bool QuizScreenModel::isDuelRun() const { return m_run && m_run->isDuelRun(); }
int QuizScreenModel::correctCount() const { return m_run ? m_run->correctCount() : 0; }
int QuizScreenModel::wrongCount() const { return m_run ? m_run->wrongCount() : 0; }
bool QuizScreenModel::isNewHighScore() const { return m_run && m_run->isNewHighScore(); }
int QuizScreenModel::previousHighScore() const { return m_run ? m_run->previousHighScore() : 0; }

// Without a score the result is an invalid QVariant, which QML sees as undefined; a challenger who
// scored 0 therefore stays distinct from no challenger score.
QVariant QuizScreenModel::challengerScore() const
{
    if (!m_run || !m_run->args().challengerScore)
        return {};
    return *m_run->args().challengerScore;
}

QVariantList QuizScreenModel::reviewEntries() const
{
    QVariantList out;
    if (!m_run)
        return out;
    for (const QuizReviewEntry &e : m_run->reviewEntries()) {
        // Only the first right answer is listed, even when the question has several.
        QString right;
        for (const Answer &a : e.question->antworten) {
            if (a.korrekt) {
                right = a.text;
                break;
            }
        }
        // Positions count from 0 in the run and from 1 on the sheet. "hasChosen" is needed beside
        // "chosen", because an empty text alone would not tell an unanswered question from an
        // answer without text.
        out.append(QVariantMap{
            {QStringLiteral("number"), e.position + 1},
            {QStringLiteral("category"), QuizLabelLocalizations::quizCategoryLabel(language(), e.question->kategorie)},
            {QStringLiteral("question"), e.question->frage},
            {QStringLiteral("hasChosen"), e.chosen.has_value()},
            {QStringLiteral("chosen"), e.chosen ? e.chosen->text : QString()},
            // A question without a right answer shows no such line.
            {QStringLiteral("correct"), right},
            {QStringLiteral("solution"), e.question->loesung.value_or(QString())},
        });
    }
    return out;
}
