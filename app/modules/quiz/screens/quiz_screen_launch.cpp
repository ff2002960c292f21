/*
 * Opens the quiz page and turns its closing into a result that can be awaited. A run takes a fresh
 * token, gives it to the page as a property and waits on the shared closed signal until that token
 * comes back, so overlapping runs do not take each other's results. Duels take the same way
 * through a player function that is registered during static initialisation.
 */
#include "modules/quiz/screens/quiz_screen_launch.h"

#include "app_navigator.h"
#include "services/social/duel_records.h"

#include <QCoro/QCoroSignal>

namespace QuizScreenLaunch {

namespace {

// One side of a duel on the quiz page; the duel services reach it through Duel's player.
QCoro::Task<std::optional<QuizResult>> playDuel(Duel::Play play)
{
    QVariantMap props;
    if (play.category)
        props.insert(QStringLiteral("category"), *play.category);
    if (play.exam)
        props.insert(QStringLiteral("exam"), *play.exam);
    props.insert(QStringLiteral("questions"), questionsValue(play.questions));
    props.insert(QStringLiteral("challengeId"), play.challengeId);
    props.insert(QStringLiteral("isDuel"), true);
    if (play.secondsPerQuestion)
        props.insert(QStringLiteral("secondsPerQuestion"), *play.secondsPerQuestion);
    if (play.isOpponent)
        props.insert(QStringLiteral("isOpponent"), true);
    if (play.challengerScore)
        props.insert(QStringLiteral("challengerScore"), *play.challengerScore);
    co_return co_await run(std::move(props));
}

// The comma expression makes the call run as part of initialising a constant; the constant itself
// is not read.
[[maybe_unused]] const bool registered = (Duel::setQuizScreenPlayer(&playDuel), true);

} // namespace

Results *Results::instance()
{
    return &AppSingleton<Results>::instance();
}

QVariant questionsValue(const QList<QuestionPtr> &questions)
{
    return QVariant::fromValue(questions);
}

QCoro::Task<std::optional<QuizResult>> run(QVariantMap properties)
{
    static int lastToken = 0;
    const int token = ++lastToken;
    properties.insert(QStringLiteral("resultToken"), token);
    // A page that was not pushed would never report its token, so waiting for it would not end.
    if (!AppNavigator::instance()->push(QStringLiteral("QuizScreen"), properties))
        co_return std::nullopt;
    // The signal serves all quiz pages. If run 1 waits and page 2 closes, token 2 does not match
    // and run 1 waits again.
    while (true) {
        const auto [closedToken, result] = co_await qCoro(Results::instance(), &Results::closed);
        if (closedToken == token)
            co_return result;
    }
}

} // namespace QuizScreenLaunch
