#pragma once

#include "models/question.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class SeededRandom;

// The decisions of the quiz home page that need no screen: the exam-simulation pool and its
// sheet, and the order and icons of the category picker.
namespace QuizHome {

// The visible questions whose exam label, trimmed and lower-cased, equals the label
// lower-cased; with no label, all of them. A question without a label never matches one.
QList<QuestionPtr> poolFor(const QList<QuestionPtr> &visible, const std::optional<QString> &label);

// The state of the exam-simulation sheet: the chosen label and the question count.
class ExamSimulation {
public:
    // labels: the catalogue's exam labels (sorted, distinct); the first one is chosen.
    ExamSimulation(QStringList labels, QList<QuestionPtr> visible);

    const QStringList &labels() const { return m_labels; }
    std::optional<QString> chosen() const { return m_chosen; }
    int count() const { return m_count; }
    // The pool of the chosen label, as of the last rebuild.
    const QList<QuestionPtr> &pool() const { return m_pool; }
    bool canStart() const { return !m_pool.isEmpty(); }

    // Recomputes the pool of the chosen label and lowers the count to its size.
    void rebuild();
    // Makes the label the chosen one; the count becomes the full size of its pool.
    void choose(const QString &label);
    // A value reported by the count field.
    void setCount(int count);
    // Shuffles the pool in place and gives its first `count` questions.
    QList<QuestionPtr> draw(SeededRandom &random);

private:
    QStringList m_labels;
    QList<QuestionPtr> m_visible;
    std::optional<QString> m_chosen;
    QList<QuestionPtr> m_pool;
    int m_count = 0;
};

// The main categories as the picker lists them: "Grundlagen" first when present, then the
// others by code units.
QStringList pickerCategoryOrder(QStringList oberkategorien);

// The Material icon of a main category, looked up without regard to letter case.
QString categoryIcon(const QString &oberkategorie);

} // namespace QuizHome
