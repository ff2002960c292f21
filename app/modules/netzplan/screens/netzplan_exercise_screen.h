#pragma once

#include "modules/netzplan/models/netzplan_checker.h"
#include "modules/netzplan/models/netzplan_plan.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/interactive_viewer.h"
#include "widgets/line_layer_item.h"

#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The critical-path exercise: a generated plan as an activity table, its boxes dragged onto a
// canvas, linked and filled with their six times, and the critical path typed. Practice runs
// in a free mode or a timed exam mode with one submission; inside an exam the plan follows the
// exam's seed and difficulty, and a review shows the stored answer locked.
class NetzplanExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The exam task's difficulty ("easy", "medium", "hard"); anything else counts as hard.
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY boardChanged)
    Q_PROPERTY(bool hasPlan READ hasTask NOTIFY boardChanged)
    Q_PROPERTY(bool embedded READ embedded NOTIFY boardChanged)
    // "free" or "exam"; chosen before the first plan in practice.
    Q_PROPERTY(QString playMode READ playMode NOTIFY boardChanged)
    Q_PROPERTY(int activityCount READ activityCount NOTIFY boardChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY boardChanged)
    Q_PROPERTY(bool planLocked READ planLocked NOTIFY boardChanged)
    Q_PROPERTY(bool submitted READ submitted NOTIFY boardChanged)
    Q_PROPERTY(QSizeF canvasSize READ canvasSize NOTIFY boardChanged)
    // [{id, label, duration, predecessors}] in plan order.
    Q_PROPERTY(QVariantList activityRows READ activityRows NOTIFY boardChanged)
    Q_PROPERTY(QStringList paletteIds READ paletteIds NOTIFY boardChanged)
    // [{id, label, duration, x, y, first, last, highlighted, hasError, wrong, unreadable, faz …
    // fp}], the six times as texts (as typed), in placement order; unreadable names the times
    // ("FAZ") whose texts read as no number.
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY boardChanged)
    // Why the first time that reads as no number does so, with its activity; empty when all read.
    Q_PROPERTY(QString timesProblem READ timesProblem NOTIFY boardChanged)
    // [{key, from, to, label, extra}] in drawing order.
    Q_PROPERTY(QVariantList linkRows READ linkRows NOTIFY boardChanged)
    Q_PROPERTY(QString missingText READ missingText NOTIFY boardChanged)
    Q_PROPERTY(QString criticalPath READ criticalPath WRITE setCriticalPath NOTIFY boardChanged)
    Q_PROPERTY(bool interactionLock READ interactionLock NOTIFY boardChanged)
    Q_PROPERTY(bool linking READ linking NOTIFY boardChanged)
    Q_PROPERTY(bool hasCheck READ hasCheck NOTIFY boardChanged)
    Q_PROPERTY(bool allOk READ allOk NOTIFY boardChanged)
    Q_PROPERTY(bool timesOk READ timesOk NOTIFY boardChanged)
    Q_PROPERTY(bool edgesOk READ edgesOk NOTIFY boardChanged)
    Q_PROPERTY(bool criticalOk READ criticalOk NOTIFY boardChanged)
    Q_PROPERTY(QString timesDetail READ timesDetail NOTIFY boardChanged)
    Q_PROPERTY(QString edgeDetail READ edgeDetail NOTIFY boardChanged)
    Q_PROPERTY(QString criticalDetail READ criticalDetail NOTIFY boardChanged)
    Q_PROPERTY(QString checkLabel READ checkLabel NOTIFY boardChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY timerChanged)
    Q_PROPERTY(QString timerText READ timerText NOTIFY timerChanged)
    Q_PROPERTY(bool timerUrgent READ timerUrgent NOTIFY timerChanged)
    Q_PROPERTY(TransformationController *transform READ transform CONSTANT)

public:
    enum class PlayMode { free, exam };

    explicit NetzplanExerciseScreenModel(QObject *parent = nullptr);
    ~NetzplanExerciseScreenModel() override;

    static constexpr int kDefaultCount = 5;
    static QSizeF canvasSizeFor(int count);
    static int examDurationSeconds(int count);
    static int countForDifficulty(const QString &difficulty);
    static QString timerTextFor(int seconds);

    QString difficulty() const { return m_examDifficulty; }
    void setDifficulty(const QString &difficulty);
    bool hasTask() const override { return m_plan.has_value(); }
    bool embedded() const { return mode() != Practice; }
    QString playMode() const { return m_playMode == PlayMode::exam ? QStringLiteral("exam") : QStringLiteral("free"); }
    int activityCount() const { return m_count; }
    QString titleText() const;
    bool planLocked() const { return locked() || (m_playMode == PlayMode::exam && m_submitted); }
    bool submitted() const { return m_submitted; }
    QSizeF canvasSize() const { return canvasSizeFor(m_count); }
    QVariantList activityRows() const;
    QStringList paletteIds() const;
    QVariantList nodes() const;
    QVariantList linkRows() const;
    QString missingText() const;
    QString timesProblem() const;
    QString criticalPath() const { return m_criticalText; }
    void setCriticalPath(const QString &text);
    bool interactionLock() const { return m_interactionLock; }
    bool linking() const { return !m_linkSource.isEmpty(); }
    bool hasCheck() const { return m_check.has_value(); }
    bool allOk() const { return m_check && m_check->allOk(); }
    bool timesOk() const { return m_check && m_check->timesOk; }
    bool edgesOk() const { return m_check && m_check->edgesOk; }
    bool criticalOk() const { return m_check && m_check->criticalOk; }
    QString timesDetail() const;
    QString edgeDetail() const { return m_check ? m_check->edgeMessage.value_or(QString()) : QString(); }
    QString criticalDetail() const { return m_check ? m_check->criticalMessage.value_or(QString()) : QString(); }
    QString checkLabel() const;
    int remainingSeconds() const { return m_remaining; }
    QString timerText() const;
    bool timerUrgent() const { return m_remaining <= 60 && !m_submitted; }
    TransformationController *transform() const { return m_transform; }

    const std::optional<NetzplanPlan> &plan() const { return m_plan; }
    const NetzplanLayout &positions() const { return m_positions; }
    const QList<NetzplanEdge> &edges() const { return m_edges; }
    const std::optional<NetzplanCheckResult> &checkResult() const { return m_check; }
    NodeUserTimes timesOf(const QString &id) const { return m_times.value(id); }
    bool timerRunning() const { return m_timer.isActive(); }
    // What the board's line layer draws.
    QList<LineDrawing> boardLines() const;

    // The start in practice: the mode, then the count, which applies the first plan.
    Q_INVOKABLE void choosePlayMode(const QString &mode);
    // A new plan of the count (3..10 after clamping), from the screen's random source.
    Q_INVOKABLE void startPlan(int count);

    // Canvas edits, in canvas units; every one but moving clears the check result.
    Q_INVOKABLE void place(const QString &id, qreal x, qreal y);
    Q_INVOKABLE void moveBy(const QString &id, qreal dx, qreal dy);
    Q_INVOKABLE void setMoving(bool moving);
    Q_INVOKABLE void startLink(const QString &id);
    Q_INVOKABLE void updateLink(qreal x, qreal y);
    Q_INVOKABLE void endLink();
    Q_INVOKABLE void removeLink(const QString &from, const QString &to);
    Q_INVOKABLE void clearLinks();
    // A tap on empty canvas: removes the link under it, unless a link drag runs.
    Q_INVOKABLE void tapCanvas(qreal x, qreal y);
    Q_INVOKABLE void arrange();
    // The six texts in the order FAZ, FEZ, SAZ, SEZ, GP, FP, kept as typed; empty or
    // unreadable is absent.
    Q_INVOKABLE void setTimes(const QString &id, const QStringList &texts);
    // The next time field after (id, field) for the keyboard: {id, field}, or empty at the end.
    Q_INVOKABLE QVariantMap nextField(const QString &id, const QString &field) const;
    Q_INVOKABLE void checkPlan();
    // The plan's own check ends the task too: a solved or handed-in plan holds nothing to lose.
    bool holdsTypedAnswer() const override;
    // [{id, label, duration, predecessors}] of the plan, for its Gantt view.
    Q_INVOKABLE QVariantList planActivities() const;

    // The hit tests of the canvas.
    std::optional<QString> hitNode(QPointF p, const QString &excluded = {}) const;
    std::optional<NetzplanEdge> hitLink(QPointF p) const;
    // One second of the exam timer.
    void examTick();

Q_SIGNALS:
    void boardChanged();
    void timerChanged();
    // Exam mode with errors, after the stores: the submission dialog's title and lines.
    void submissionReport(const QString &title, const QString &text);
    // The first correct check of a plan, after the stores.
    void solvedOnce(bool examMode);

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    QList<TypedNumberText> typedNumbers() const override;
    // The check is the screen's own; the frame's wrong-answer cycle is not used.
    bool canCheck() const override { return false; }

private:
    static QCoro::Task<void> runCheck(QPointer<NetzplanExerciseScreenModel> self, bool fromTimeout);
    std::optional<NetzplanCheckResult> compute() const;
    QString summary() const;
    void clearBoard();
    void clearCheck();
    void stopTimer();
    QPointF clampToCanvas(QPointF p) const;
    void setPosition(const QString &id, QPointF p);
    void ensureTimes(const QString &id);

    QString m_examDifficulty;
    PlayMode m_playMode = PlayMode::free;
    std::optional<int> m_pendingCount;
    int m_count = kDefaultCount;
    std::optional<NetzplanPlan> m_plan;
    NetzplanLayout m_positions;
    // In the order the entries were added.
    QStringList m_timesOrder;
    // The times as typed, by activity; none for times set otherwise (a restored answer, the solution).
    QHash<QString, QStringList> m_timeTexts;
    QHash<QString, NodeUserTimes> m_times;
    QList<NetzplanEdge> m_edges;
    QString m_linkSource;
    std::optional<QPointF> m_linkPointer;
    QString m_criticalText;
    std::optional<NetzplanCheckResult> m_check;
    bool m_interactionLock = false;
    bool m_submitted = false;
    bool m_credited = false;
    bool m_restoredForReview = false;
    int m_remaining = 0;
    QTimer m_timer;
    TransformationController *m_transform;
};

// The arrows of the board under its node boxes, in the scene graph.
class NetzplanBoardLayer : public LineLayerItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NetzplanExerciseScreenModel *board READ board WRITE setBoard NOTIFY boardChanged)

public:
    explicit NetzplanBoardLayer(QQuickItem *parent = nullptr) : LineLayerItem(parent) {}
    NetzplanExerciseScreenModel *board() const { return m_board; }
    void setBoard(NetzplanExerciseScreenModel *board);

Q_SIGNALS:
    void boardChanged();

private:
    void refresh();

    QPointer<NetzplanExerciseScreenModel> m_board;
    QMetaObject::Connection m_connection;
};
