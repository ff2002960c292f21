#pragma once

#include "modules/diagramme/models/diagram_files.h"
#include "modules/diagramme/models/diagram_practice.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// Experience points for the diagram activity at the difficulty's grade, then the solved kind for
// the achievements, whose new badges show as toasts. Failures reach the caller.
QCoro::Task<void> awardDiagramPracticeXp(std::optional<InstructorDifficulty> difficulty, QString kindKey);

// The practice loop every diagram editor runs: the latest check result, the experience points
// given at most once per exercise, the wrong-answer dialog and the revealed solution. The
// editor owns one, generates and checks its exercises itself and hands over the results.
class DiagramPracticeSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a practice editor")
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // diagramPracticeResultView of the latest result; empty before the first check.
    Q_PROPERTY(QVariantMap result READ resultView NOTIFY changed)
    Q_PROPERTY(bool solved READ solved NOTIFY changed)
    Q_PROPERTY(bool solutionRevealed READ solutionRevealed NOTIFY changed)
    Q_PROPERTY(bool awarded READ awarded NOTIFY changed)
    // Solved and its points given or on their way.
    Q_PROPERTY(bool finished READ finished NOTIFY changed)

public:
    using Awarder = std::function<QCoro::Task<void>(std::optional<InstructorDifficulty>, QString)>;

    DiagramPracticeSession(QString kindKey, QObject *parent = nullptr);

    // The page the wrong-answer dialog opens on; a page no longer shown opens none.
    void setPage(QQuickItem *page) { m_page = page; }
    // The difficulty the points are graded by (hard for design patterns).
    void setDifficulty(std::optional<InstructorDifficulty> difficulty) { m_difficulty = difficulty; }
    // The kind solved exercises are reported as, for editors whose kind follows a parameter.
    void setKindKey(const QString &kindKey) { m_kindKey = kindKey; }

    bool hasResult() const { return m_progress.result.has_value(); }
    QVariantMap resultView() const;
    bool solved() const { return m_progress.result && m_progress.result->solved(); }
    bool solutionRevealed() const { return m_progress.revealed; }
    bool awarded() const { return m_progress.awarded; }
    bool finished() const { return solved() && (m_progress.awarded || m_progress.awarding); }
    const DiagramRecentTitles &recentTitles() const { return m_recent; }

    // A new exercise: result and flags cleared, its solution's title remembered.
    void begin(const QString &solutionTitle);
    // The checker's verdict on the working document: shown at once, then the points for a solved
    // exercise or the wrong-answer dialog. Completes when that handling is done.
    QCoro::Task<void> handleCheck(DiagramExerciseCheckResult result);
    Q_INVOKABLE void revealSolution();

    // Tests replace the award (to count it or make it fail); null restores the real one.
    static void setAwarderForTests(Awarder awarder);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> awardOnce(QPointer<DiagramPracticeSession> self);

    QString m_kindKey;
    QPointer<QQuickItem> m_page;
    std::optional<InstructorDifficulty> m_difficulty;
    DiagramPracticeProgress m_progress;
    DiagramRecentTitles m_recent;
    int m_round = 0;  // counts the exercises, so a late award never marks the next one
};
