/*
 * Opens the quiz screen and lets a coroutine await its result: each run tags its push with a new
 * token and picks its own report out of Results::closed.
 */
#include "screens/quiz/quiz_screen_launch.h"

#include "app_navigator.h"

#include <QCoro/QCoroSignal>

namespace QuizScreenLaunch {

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
    if (!AppNavigator::instance()->push(QStringLiteral("QuizScreen"), properties))
        co_return std::nullopt;
    // A report carrying another token belongs to another run, so the loop waits on.
    while (true) {
        const auto [closedToken, result] = co_await qCoro(Results::instance(), &Results::closed);
        if (closedToken == token)
            co_return result;
    }
}

} // namespace QuizScreenLaunch
