/*
 * Holds the draft of one self-written question and turns it into a task map on save. The setters
 * ignore values outside their range, so save() reads mode, difficulty and mark without checking
 * them again. Each save ends in exactly one signal: snackBar with the first thing missing, or
 * created with the finished map. The constructor ties snackBar to the common display function, so
 * a message needs no handler in the page.
 */
#include "modules/instructor/screens/creation/instructor_custom_task_screen.h"

#include "l10n/localized_text.h"
#include "modules/instructor/tasks/instructor_task_factory.h"
#include "providers/app_l10n.h"
#include "modules/instructor/screens/creation/instructor_creation_logic.h"

using veltaro::cloud::Array;
using veltaro::cloud::Map;

namespace {

QString pick(const char *de, const char *en, const char *es)
{
    return LocalizedText{QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(es)}.in(
        AppL10n::instance()->language());
}

} // namespace

InstructorCustomTaskModel::InstructorCustomTaskModel(QObject *parent) : QObject(parent)
{
    connect(this, &InstructorCustomTaskModel::snackBar, this, &InstructorCreation::showSnackBar);
}

void InstructorCustomTaskModel::setMode(const QString &mode)
{
    if (mode != u"mcq" && mode != u"text")
        return;
    m_mode = mode;
    Q_EMIT changed();
}

void InstructorCustomTaskModel::setDifficulty(int difficulty)
{
    if (difficulty < 0 || difficulty > 2)
        return;
    m_difficulty = difficulty;
    Q_EMIT changed();
}

void InstructorCustomTaskModel::setCorrectIndex(int index)
{
    if (index < 0 || index >= m_answers.size())
        return;
    m_correct = index;
    Q_EMIT changed();
}

// Stores the text without emitting answersChanged, so bindings on the list are not re-evaluated
// with each keystroke. A position outside the list is ignored.
void InstructorCustomTaskModel::setAnswer(int index, const QString &text)
{
    if (index >= 0 && index < m_answers.size())
        m_answers[index] = text;
}

void InstructorCustomTaskModel::addAnswer()
{
    if (!canAdd())
        return;
    m_answers.append(QString());
    Q_EMIT answersChanged();
}

void InstructorCustomTaskModel::removeAnswer(int index)
{
    if (!canRemove() || index < 0 || index >= m_answers.size())
        return;
    m_answers.removeAt(index);
    // The number stays, so the row that moves up into the marked place is marked.
    if (m_correct >= m_answers.size())
        m_correct = 0;
    Q_EMIT answersChanged();
    Q_EMIT changed();
}

void InstructorCustomTaskModel::save()
{
    const QString question = m_question.trimmed();
    if (question.isEmpty()) {
        Q_EMIT snackBar(pick("Bitte eine Frage eingeben.", "Please enter a question.", "Escribe una pregunta."));
        return;
    }
    const auto difficulty = InstructorDifficulty(m_difficulty);
    if (m_mode == u"text") {
        const QString expected = m_expected.trimmed();
        if (expected.isEmpty()) {
            Q_EMIT snackBar(pick("Bitte die erwartete Antwort eingeben.", "Please enter the expected answer.",
                                 "Escribe la respuesta esperada."));
            return;
        }
        const InstructorTaskRef task =
            InstructorTaskFactory::fromCustom(difficulty, QStringLiteral("text"), question, {}, expected);
        Q_EMIT created(InstructorCreation::tasksToVariant({task}).first().toMap());
        return;
    }
    Array options;
    bool anyCorrect = false;
    // Blank rows are skipped, but i stays the row's own position, so they do not shift the mark:
    // "A", "", "B" with mark 2 gives two options with B correct. If the marked row itself is
    // blank, anyCorrect stays false and the save is refused, however many other answers there are.
    for (int i = 0; i < m_answers.size(); ++i) {
        const QString text = m_answers[i].trimmed();
        if (text.isEmpty())
            continue;
        anyCorrect = anyCorrect || i == m_correct;
        options.push_back(Map{{QStringLiteral("text"), text}, {QStringLiteral("korrekt"), i == m_correct}});
    }
    if (options.size() < 2 || !anyCorrect) {
        Q_EMIT snackBar(pick("Mindestens zwei Antworten und eine richtige.", "Need at least two answers and one correct.",
                             "Hacen falta al menos dos respuestas y una correcta."));
        return;
    }
    const InstructorTaskRef task = InstructorTaskFactory::fromCustom(difficulty, QStringLiteral("mcq"), question, options);
    Q_EMIT created(InstructorCreation::tasksToVariant({task}).first().toMap());
}
