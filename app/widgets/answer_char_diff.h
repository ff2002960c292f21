#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One character of a typed answer and whether it is marked wrong.
struct AnswerCharSpan {
    QString text;  // one character (a surrogate pair stays together)
    bool wrong = false;
    friend bool operator==(const AnswerCharSpan &, const AnswerCharSpan &) = default;
};

// A typed answer compared with its solution character by character: the n-th letter or digit
// of the answer against the n-th of the solution, letter case and separators ignored.
class AnswerCharDiff {
public:
    static constexpr const char *kWrongColor = "#C62828";
    // Characters of the answer the rich text shows; a longer one ends in "…". Rich text lays out
    // every span, and a pasted document of many thousand characters froze the window.
    static constexpr qsizetype kShownCharacters = 2000;

    // One entry per character of the answer: none (not compared), true (right), false (wrong).
    static QList<std::optional<bool>> flags(const QString &answer, const QString &solution);
    // One span per character of the answer.
    static QList<AnswerCharSpan> spans(const QString &answer, const QString &solution);
    // The spans as rich text for a Text item: every character escaped, the wrong ones red and
    // in the heaviest weight, so nothing the learner typed is read as markup. At most
    // kShownCharacters of the answer.
    static QString richText(const QString &answer, const QString &solution);
};

// The model of AnswerCharDiffText.
class AnswerCharDiffModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY changed)
    Q_PROPERTY(QString solution READ solution WRITE setSolution NOTIFY changed)
    Q_PROPERTY(bool blank READ blank NOTIFY changed)
    Q_PROPERTY(QString richText READ richText NOTIFY changed)

public:
    explicit AnswerCharDiffModel(QObject *parent = nullptr) : QObject(parent) {}
    QString answer() const { return m_answer; }
    void setAnswer(const QString &answer);
    QString solution() const { return m_solution; }
    void setSolution(const QString &solution);
    // A blank answer shows a single dash.
    bool blank() const { return m_answer.trimmed().isEmpty(); }
    QString richText() const { return AnswerCharDiff::richText(m_answer, m_solution); }

Q_SIGNALS:
    void changed();

private:
    QString m_answer;
    QString m_solution;
};
