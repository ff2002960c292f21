/*
 * Presents a round of quiz questions as one exercise and checks all its answers together.
 * prepare() awaits the question bank, and generateTask() then creates the drill once and asks it
 * for another round each later time. The drill holds both the questions and the picks, so
 * checking, saving, restoring and displaying all go through it. Until the first round it is null,
 * and each method that reads it tests for that.
 */
#include "quiz_drill_exercise_screen.h"

#include "services/quiz_question_bank.h"

#include <QVariantMap>


namespace {

// Saving and restoring must use the same key, or stored picks would not be found again.
const QString kChosen = QStringLiteral("chosen");

} // namespace

// nullopt takes the place of a score kind, so this exercise is registered without one.
QuizDrillExerciseScreenModel::QuizDrillExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QString::fromLatin1(kExamKind), std::nullopt}, parent)
{
    connect(this, &ExerciseScreenModel::changed, this, &QuizDrillExerciseScreenModel::cardsChanged);
}

QCoro::Task<void> QuizDrillExerciseScreenModel::prepare()
{
    co_await QuizQuestionBank::ensureLoaded();
}

void QuizDrillExerciseScreenModel::generateTask(SeededRandom &random)
{
    if (!m_drill) {
        // The screen's source draws the rounds; the drill's own one stays unused.
        m_drill = std::make_unique<QuizDrill>(QuizDrill::networkHubCategories(), QuizDrill::kNetworkHubQuestionsPerRound, 0);
        m_drill->loadRound(random);
    } else {
        m_drill->nextRound(random);
    }
    Q_EMIT cardsChanged();
}

ExerciseVerdict QuizDrillExerciseScreenModel::checkAnswer() const
{
    ExerciseVerdict verdict;
    if (!m_drill)
        return verdict;
    const QList<QuestionPtr> &round = m_drill->round();
    const int right = m_drill->countRight();
    // The test for an empty round is needed because 0 right out of 0 questions would otherwise
    // count as passed.
    verdict.ok = !round.isEmpty() && right == round.size();
    verdict.message = QString::number(right) + QStringLiteral(" / ") + QString::number(round.size()) +
                      QStringLiteral(" richtig");
    QStringList given;
    for (int i = 0; i < round.size(); ++i) {
        // One entry per question in round order, answered or not, because cards() looks its marks
        // up by that same index.
        verdict.fieldsOk.append(m_drill->isRight(i));
        if (const std::optional<QString> pick = m_drill->chosen(round.at(i)->id))
            given.append(QString::number(i + 1) + QStringLiteral(") ") + *pick);
    }
    // Numbers are positions in the round, so picks X for the first and Y for the third question
    // give "1) X; 3) Y", and the gap shows that the second was skipped.
    verdict.given = given.join(QStringLiteral("; "));
    verdict.correctParts = right;
    verdict.totalParts = int(round.size());
    return verdict;
}

QVariantMap QuizDrillExerciseScreenModel::collectAnswer() const
{
    QVariantMap chosen;
    if (m_drill) {
        for (const QuestionPtr &q : m_drill->round()) {
            // Unanswered questions get no entry, so restoring leaves them open.
            if (const std::optional<QString> pick = m_drill->chosen(q->id))
                chosen.insert(q->id, *pick);
        }
    }
    return {{kChosen, chosen}};
}

void QuizDrillExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    if (!m_drill)
        return;
    const QVariantMap chosen = state.value(kChosen).toMap();
    // Walks the current round and not the stored map, so picks for questions outside this round
    // are ignored. Values that are not strings are skipped too.
    for (const QuestionPtr &q : m_drill->round()) {
        const QVariant pick = chosen.value(q->id);
        if (pick.typeId() == QMetaType::QString)
            m_drill->choose(q->id, pick.toString());
    }
    Q_EMIT cardsChanged();
}

QString QuizDrillExerciseScreenModel::applySolution()
{
    if (!m_drill)
        return {};
    for (const QuestionPtr &q : m_drill->round()) {
        // A question without a known solution keeps the pick it had.
        if (const std::optional<QString> right = QuizDrill::solution(*q))
            m_drill->choose(q->id, *right);
    }
    Q_EMIT cardsChanged();
    // The cards show every solution themselves.
    return {};
}

QVariantList QuizDrillExerciseScreenModel::cards() const
{
    QVariantList out;
    if (!m_drill)
        return out;
    const QList<QuestionPtr> &round = m_drill->round();
    const std::optional<ExerciseVerdict> &checked = result();
    for (int i = 0; i < round.size(); ++i) {
        const Question &q = *round.at(i);
        const std::optional<QString> pick = m_drill->chosen(q.id);
        QVariantList answers;
        for (const Answer &a : q.antworten)
            answers.append(QVariantMap{{QStringLiteral("text"), a.text}, {QStringLiteral("ticked"), pick && *pick == a.text}});
        // The marks are those of the last check, also once the solution is filled in.
        const bool marked = checked && i < checked->fieldsOk.size();
        // The marks come from the stored check and not from the present picks. Otherwise filling
        // in the solution would turn every wrong card right.
        const bool right = marked && checked->fieldsOk.at(i);
        const std::optional<QString> solution = QuizDrill::solution(q);
        // Names the solution only on a card marked wrong; a right or unchecked card gets an empty
        // line.
        const QString solutionLine = marked && !right && solution ? QStringLiteral("Lösung: ") + *solution : QString();
        out.append(QVariantMap{
            {QStringLiteral("header"), QString(QString::number(i + 1) + QStringLiteral(")  (") + q.kategorie + u')')},
            {QStringLiteral("text"), q.frage},
            {QStringLiteral("answers"), answers},
            {QStringLiteral("state"), !marked ? QStringLiteral("open") : right ? QStringLiteral("right") : QStringLiteral("wrong")},
            {QStringLiteral("solution"), solutionLine},
        });
    }
    return out;
}

void QuizDrillExerciseScreenModel::choose(int card, const QString &answerText)
{
    if (!inputsEnabled() || !m_drill || card < 0 || card >= m_drill->round().size())
        return;
    // The view knows cards by position, the drill by question id, so the position is translated
    // here.
    m_drill->choose(m_drill->round().at(card)->id, answerText);
    Q_EMIT cardsChanged();
    inputsEdited();
}
