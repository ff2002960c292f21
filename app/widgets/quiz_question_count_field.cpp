/*
 * Keeps the input's text in step with a count that the parent owns. New values and maxima flow
 * into the text through syncText; edits flow out through change, and m_value moves only when the
 * parent sets it.
 */
#include "widgets/quiz_question_count_field.h"

#include <QTimer>

QuizQuestionCountFieldModel::QuizQuestionCountFieldModel(QObject *parent) : QObject(parent)
{
    // The opening text, once both value and maximum are given.
    QTimer::singleShot(0, this, [this] {
        // Until this runs, the setters accept even a value equal to the default.
        m_started = true;
        m_controller.setText(QString::number(clamped(m_value)));
    });
}

int QuizQuestionCountFieldModel::clamped(int n) const
{
    if (m_max < 1)
        return 0;
    // With a maximum of 20, 0 becomes 1 and 35 becomes 20.
    return std::clamp(n, 1, safeMax());
}

std::optional<int> QuizQuestionCountFieldModel::parse(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void QuizQuestionCountFieldModel::setValue(int value)
{
    if (value == m_value && m_started)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    syncText();
}

void QuizQuestionCountFieldModel::setMax(int max)
{
    if (max == m_max && m_started)
        return;
    m_max = max;
    Q_EMIT maxChanged();
    syncText();
}

void QuizQuestionCountFieldModel::syncText()
{
    // While the learner types, the text stays as typed.
    if (m_focused)
        return;
    const QString text = QString::number(clamped(m_value));
    if (text != m_controller.text())
        m_controller.setText(text);
}

void QuizQuestionCountFieldModel::edited(const QString &text)
{
    const std::optional<int> n = parse(text);
    // Empty or unreadable text reports nothing, so the parent keeps its count while the learner
    // types.
    if (!n)
        return;
    const int count = clamped(*n);
    if (count != m_value)
        Q_EMIT change(count);
}

void QuizQuestionCountFieldModel::commit()
{
    // Unreadable text falls back to the current value; with a maximum of 20, "50" becomes "20".
    const int count = clamped(parse(m_controller.text()).value_or(m_value));
    const QString text = QString::number(count);
    if (text != m_controller.text())
        m_controller.setText(text);
    if (count != m_value)
        Q_EMIT change(count);
}
