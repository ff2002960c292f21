#pragma once

#include <algorithm>

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The view model of the page on which one question of one's own is written: multiple choice
// with two to six options (one correct) or free text with an expected answer.
class InstructorCustomTaskModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "mcq" or "text".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    // 0 easy, 1 medium, 2 hard.
    Q_PROPERTY(int difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QString question MEMBER m_question NOTIFY changed)
    Q_PROPERTY(QString expected MEMBER m_expected NOTIFY changed)
    Q_PROPERTY(QStringList answers READ answers NOTIFY answersChanged)
    Q_PROPERTY(int correctIndex READ correctIndex WRITE setCorrectIndex NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY answersChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY answersChanged)

public:
    static constexpr int kMinAnswers = 2;
    static constexpr int kMaxAnswers = 6;

    explicit InstructorCustomTaskModel(QObject *parent = nullptr);

    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    int difficulty() const { return m_difficulty; }
    void setDifficulty(int difficulty);
    QStringList answers() const { return m_answers; }
    int correctIndex() const { return m_correct; }
    void setCorrectIndex(int index);
    bool canAdd() const { return m_answers.size() < kMaxAnswers; }
    bool canRemove() const { return m_answers.size() > kMinAnswers; }

    Q_INVOKABLE void setAnswer(int index, const QString &text);
    Q_INVOKABLE void addAnswer();
    Q_INVOKABLE void removeAnswer(int index);
    // Emits created with the task map, or snackBar with what is missing.
    Q_INVOKABLE void save();
    // Something was typed: leaving asks before it goes.
    Q_INVOKABLE bool holdsTypedText() const
    {
        return !m_question.trimmed().isEmpty() || !m_expected.trimmed().isEmpty()
               || std::any_of(m_answers.begin(), m_answers.end(), [](const QString &a) { return !a.trimmed().isEmpty(); });
    }

Q_SIGNALS:
    void changed();
    void answersChanged();
    void snackBar(const QString &text);
    void created(const QVariantMap &task);

private:
    QString m_mode = QStringLiteral("mcq");
    int m_difficulty = 1;
    QString m_question;
    QString m_expected;
    QStringList m_answers{QString(), QString(), QString(), QString()};
    int m_correct = 0;
};
