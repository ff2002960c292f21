#pragma once

#include "modules/netzwerk/services/quiz_drill.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

// The knowledge drill of the network hub: rounds of catalogue questions, checked together.
class QuizDrillExerciseScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool checked READ checked NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    // Each card: header, text, answers [{text, ticked}], state ("open", "right", "wrong"), solution.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)

public:
    explicit QuizDrillExerciseScreenModel(QObject *parent = nullptr);

    bool ready() const { return m_drill != nullptr; }
    int questionCount() const { return m_drill ? int(m_drill->round().size()) : 0; }
    bool checked() const { return m_drill && m_drill->checked(); }
    int score() const { return m_drill ? m_drill->score() : 0; }
    QVariantList cards() const;

    Q_INVOKABLE void choose(int card, const QString &answerText);
    Q_INVOKABLE void check();
    Q_INVOKABLE void nextRound();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> boot(QPointer<QuizDrillExerciseScreenModel> self);
    std::unique_ptr<QuizDrill> m_drill;
};
