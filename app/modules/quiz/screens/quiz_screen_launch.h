#pragma once

#include "utils/app_singleton.h"

#include "models/question.h"
#include "models/quiz_result.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// How a caller starts a quiz run and gets its result: the quiz screen closes with a QuizResult
// from its result page and without one everywhere else.
//
//   QVariantMap args{{"questions", QuizScreenLaunch::questionsValue(list)}, {"challengeId", id},
//                    {"isDuel", true}};
//   std::optional<QuizResult> result = co_await QuizScreenLaunch::run(args);
namespace QuizScreenLaunch {

// Pushes "QuizScreen" with the properties and completes when that page closes, a duel run as
// soon as it ends. None at once when the page could not be pushed.
QCoro::Task<std::optional<QuizResult>> run(QVariantMap properties);

// The form of the "questions" property that keeps the given questions as they are.
QVariant questionsValue(const QList<QuestionPtr> &questions);

// Where every quiz page reports its closing; `token` is the page's "resultToken".
class Results : public QObject {
    Q_OBJECT
public:
    static Results *instance();
    friend class AppSingleton<Results>;
    void publish(int token, std::optional<QuizResult> result) { Q_EMIT closed(token, result); }

Q_SIGNALS:
    void closed(int token, std::optional<QuizResult> result);
};

} // namespace QuizScreenLaunch

Q_DECLARE_METATYPE(QList<QuestionPtr>)
