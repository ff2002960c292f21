#pragma once

#include "modules/quiz/services/quiz_run.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The view model of the quiz screen, its result page and its review sheet: one QuizRun, shown.
class QuizScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int phase READ phase NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY changed)
    Q_PROPERTY(QVariantList answers READ answers NOTIFY changed)
    Q_PROPERTY(bool answered READ answered NOTIFY changed)
    Q_PROPERTY(bool isLastQuestion READ isLastQuestion NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)
    Q_PROPERTY(bool showsNavigation READ showsNavigation NOTIFY changed)
    Q_PROPERTY(bool showsAnswerDetails READ showsAnswerDetails NOTIFY changed)
    Q_PROPERTY(QString lastAnsweredText READ lastAnsweredText NOTIFY changed)
    Q_PROPERTY(QString solution READ solution NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(int position READ position NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY changed)
    Q_PROPERTY(bool isBannedRun READ isBannedRun NOTIFY changed)
    Q_PROPERTY(bool isSurvival READ isSurvival NOTIFY changed)
    Q_PROPERTY(bool isDuelRun READ isDuelRun NOTIFY changed)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY changed)
    Q_PROPERTY(int wrongCount READ wrongCount NOTIFY changed)
    Q_PROPERTY(bool isNewHighScore READ isNewHighScore NOTIFY changed)
    Q_PROPERTY(int previousHighScore READ previousHighScore NOTIFY changed)
    Q_PROPERTY(QVariant challengerScore READ challengerScore NOTIFY changed)
    Q_PROPERTY(QVariantList reviewEntries READ reviewEntries NOTIFY changed)
    Q_PROPERTY(bool leaving READ leaving NOTIFY changed)

public:
    enum Phase { Starting, Running, Finished };
    Q_ENUM(Phase)
    enum Back { WentBack, Close, AskAbort };
    Q_ENUM(Back)

    explicit QuizScreenModel(QObject *parent = nullptr);
    ~QuizScreenModel() override;

    // The page's properties: category, exam, questions, isSurvival, challengerScore,
    // challengeId, isOpponent, secondsPerQuestion, isDuel (undefined or null: not given), and
    // resultToken. Starts the run once.
    Q_INVOKABLE void start(const QVariantMap &properties);

    Q_INVOKABLE void answer(int displayPosition);
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void finish();
    Q_INVOKABLE int back();
    Q_INVOKABLE void confirmBan();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void abortDuel();
    Q_INVOKABLE void leaveFromResult();
    // The main-menu link of the question page: closes at once without a result.
    Q_INVOKABLE void leaveNow();

    // Reading the run list from the page's "questions" value: a list of questions kept as they
    // are (QuizScreenLaunch::questionsValue), or a list whose elements are question objects in
    // the catalogue form or identifiers of catalogue questions.
    static std::optional<QList<QuestionPtr>> questionsFrom(const QVariant &value);
    static QuizRunArgs argsFrom(const QVariantMap &properties);

    QuizRun *run() const { return m_run.get(); }

    int phase() const;
    QString title() const;
    bool hasQuestion() const;
    QString category() const;
    QString questionText() const;
    QUrl imageSource() const;
    QVariantList answers() const;
    bool answered() const;
    bool isLastQuestion() const;
    bool canGoBack() const;
    bool canGoNext() const;
    bool showsNavigation() const;
    bool showsAnswerDetails() const;
    QString lastAnsweredText() const;
    QString solution() const;
    double progress() const;
    int position() const;
    int questionCount() const;
    QString countdownText() const;
    bool isFavorite() const;
    bool isBannedRun() const;
    bool isSurvival() const;
    bool isDuelRun() const;
    int correctCount() const;
    int wrongCount() const;
    bool isNewHighScore() const;
    int previousHighScore() const;
    QVariant challengerScore() const;
    QVariantList reviewEntries() const;
    bool leaving() const { return m_leaving; }

Q_SIGNALS:
    void changed();

private:
    void close(std::optional<QuizResult> result);
    // Hands the result to the caller waiting for this page, once.
    void publish(std::optional<QuizResult> result);
    QString language() const;

    std::unique_ptr<QuizRun> m_run;
    std::optional<int> m_resultToken;
    bool m_published = false;
    bool m_closed = false;
    bool m_leaving = false;
};
