/*
 * Runs the handling after a diagram check: the result is stored and announced, then a solved
 * exercise leads to the award and an unsolved one to the dialog that may reveal the solution. Both
 * paths suspend, so they hold the session through a QPointer and test it again on resuming. The
 * round number ties a pending award to the exercise that started it.
 */
#include "modules/diagramme/screens/diagram_practice.h"

#include "providers/app_l10n.h"
#include "services/achievements/achievement_toast.h"
#include "services/achievements/achievement_tracker.h"
#include "services/player_xp_store.h"
#include "widgets/account_dialogs.h"
#include "widgets/exercise_dialogs.h"

#include <QDebug>

namespace {

DiagramPracticeSession::Awarder &testAwarder()
{
    // Starts out empty, which makes awardOnce use the real award.
    static DiagramPracticeSession::Awarder awarder;
    return awarder;
}

} // namespace

QCoro::Task<void> awardDiagramPracticeXp(std::optional<InstructorDifficulty> difficulty, QString kindKey)
{
    // The points come first: if this throws, the achievement step is skipped.
    co_await PlayerXpStore::instance().award(XpActivity::diagram, diagramPracticeGrade(difficulty));
    const QList<AchievementDef> unlocked = co_await AchievementTracker::onDiagramSolved(kindKey);
    if (!unlocked.isEmpty())
        AchievementToast::showMany(unlocked);
}

DiagramPracticeSession::DiagramPracticeSession(QString kindKey, QObject *parent)
    : QObject(parent), m_kindKey(std::move(kindKey))
{
}

void DiagramPracticeSession::setAwarderForTests(Awarder awarder)
{
    testAwarder() = std::move(awarder);
}

QVariantMap DiagramPracticeSession::resultView() const
{
    return m_progress.result ? diagramPracticeResultView(*m_progress.result, AppL10n::instance()->language())
                             : QVariantMap();
}

void DiagramPracticeSession::begin(const QString &solutionTitle)
{
    // Also clears a pending award's flag. If round 4 is still awarding when this makes it 5, the
    // late award sees 4 against 5 and leaves the new progress alone.
    m_progress = {};
    ++m_round;
    m_recent.remember(solutionTitle);
    Q_EMIT changed();
}

void DiagramPracticeSession::revealSolution()
{
    m_progress.revealed = true;
    Q_EMIT changed();
}

QCoro::Task<void> DiagramPracticeSession::handleCheck(DiagramExerciseCheckResult result)
{
    QPointer<DiagramPracticeSession> self(this);
    m_progress.result = result;
    Q_EMIT changed();
    if (result.solved()) {
        co_await awardOnce(self);
        co_return;
    }
    QPointer<QQuickItem> page = m_page;
    if (!isShown(page))
        co_return;
    const bool reveal = co_await ExerciseDialogs::showExerciseWrongDialog(page);
    if (self && reveal && isShown(self->m_page))
        self->revealSolution();
}

QCoro::Task<void> DiagramPracticeSession::awardOnce(QPointer<DiagramPracticeSession> self)
{
    if (!self || !self->m_progress.awardDue())
        co_return;
    self->m_progress.awarding = true;
    const auto difficulty = self->m_difficulty;
    const QString key = self->m_kindKey;
    // The copy stays in the coroutine frame, so the callable outlives its task even if the awarder
    // is replaced meanwhile.
    const Awarder awarder = testAwarder();
    const int round = self->m_round;
    bool ok = true;
    try {
        QCoro::Task<void> award = awarder ? awarder(difficulty, key) : awardDiagramPracticeXp(difficulty, key);
        co_await std::move(award);
    } catch (const std::exception &e) {
        ok = false;
        qDebug().noquote() << "diagram practice award failed:" << e.what();
    }
    if (!self || self->m_round != round)
        co_return;
    // Only a finished award marks the exercise, so a failed one can be earned again.
    self->m_progress.awarding = false;
    self->m_progress.awarded = ok;
    Q_EMIT self->changed();
}
