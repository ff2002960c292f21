#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_exam_scorer.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The signed-in user's own corrected attempt: the test title, the grade (right or wrong for a
// single task), the percent and one card per task with answer, solution and note. In solo
// mode (a knowledge check) the check can be started again from here. The test and the attempt
// are read once when the page opens.
class StudentCorrectionScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString testId MEMBER m_testId NOTIFY setupChanged)
    Q_PROPERTY(bool solo MEMBER m_solo NOTIFY setupChanged)

    Q_PROPERTY(QString appBarTitle READ appBarTitle NOTIFY setupChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Empty unless the load failed.
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString resultLine READ resultLine NOTIFY changed)
    // Empty when the attempt has no percent.
    Q_PROPERTY(QString percentLine READ percentLine NOTIFY changed)
    Q_PROPERTY(bool canRestart READ canRestart NOTIFY changed)
    // {number, title, ok, pointsText, given, expected, note, canCompare}
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

public:
    explicit StudentCorrectionScreenModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString appBarTitle() const;
    bool loading() const { return m_loading; }
    QString failureText() const { return m_failure; }
    QString title() const;
    QString resultLine() const;
    QString percentLine() const;
    bool canRestart() const { return m_solo && m_test.has_value(); }
    QVariantList cards() const;

    // Solo mode: clears the own attempt and starts the check again in place of this page.
    Q_INVOKABLE void restart();
    // Opens the side-by-side review of the card's task.
    Q_INVOKABLE void compare(int index);
    // What the review page shows under its title: "85 % · Note 2 gut"; empty for a single task
    // or an attempt without percent.
    QString scoreLine() const;

    // "Note 2 gut"; "Richtig" or "Fehler" for a single task.
    static QString resultLineFor(const InstructorTest &test, const InstructorSubmission &attempt, const QString &language);
    // The percent with no decimals ("NaN" for a value that is not a number).
    static QString wholePercent(double percent);
    // One card without its number and compare flag: title, ok, pointsText, and the given,
    // expected and note texts as every review prints them.
    static QVariantMap cardOf(const InstructorReviewRow &row, const InstructorTest &test);

Q_SIGNALS:
    void setupChanged();
    void changed();

private:
    QCoro::Task<void> load();
    // The test's task of a row when the review page can show it.
    std::optional<InstructorTaskRef> reviewTask(const InstructorReviewRow &row) const;
    QCoro::Task<void> restartCheck(InstructorTest check);

    QString m_testId;
    bool m_solo = false;
    bool m_loading = true;
    QString m_failure;
    std::optional<InstructorTest> m_test;
    std::optional<InstructorSubmission> m_attempt;
    QList<InstructorReviewRow> m_rows;
    bool m_restarting = false;
};
