/*
 * Declares a QML model that holds one DNS question and takes its answer in one of two forms: text
 * typed into a controller, or resolution steps that the learner puts in order. The ask value of
 * m_question picks the form through chain(). Apart from the controller, the properties share
 * taskChanged as their notify signal, so a change in anything the getters read, base class state
 * included, has to end in that signal or QML keeps showing old values.
 */
#pragma once

#include "modules/netzwerk/models/dns_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// DNS zone questions and the order of a name resolution.
class DnsExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *answer READ answer CONSTANT)
    Q_PROPERTY(bool chain READ chain NOTIFY taskChanged)
    Q_PROPERTY(QString task READ task NOTIFY taskChanged)
    // [{label, value}]: FQDN, type and address of a chain question.
    Q_PROPERTY(QVariantList givenRows READ givenRows NOTIFY taskChanged)
    // [{owner, type, rdata}]
    Q_PROPERTY(QVariantList records READ records NOTIFY taskChanged)
    // [{key, text, wrong, ok}] in the learner's order.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY taskChanged)
    Q_PROPERTY(bool dragEnabled READ dragEnabled NOTIFY taskChanged)
    Q_PROPERTY(QString mark READ mark NOTIFY taskChanged)
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit DnsExerciseScreenModel(QObject *parent = nullptr);

    TextController *answer() const { return m_answer; }
    bool chain() const { return m_question.ask == DnsAsk::chain; }
    QString task() const;
    QVariantList givenRows() const;
    QVariantList records() const;
    QVariantList steps() const;
    // Steps can be moved while the task is open; being locked, answered or solved each freezes the
    // order.
    bool dragEnabled() const { return !locked() && !answered() && !solutionShown(); }
    QString mark() const;
    QString expectedLine() const;
    const DnsQuestion &question() const { return m_question; }
    const QList<DnsChainStep> &order() const { return m_order; }
    QString stepText(DnsChainStep step) const;
    static QString stepLabel(DnsChainStep step);

    Q_INVOKABLE void moveStep(int from, int to);
    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    std::optional<ExerciseVerdict> revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const override;

private:
    const DnsCheckResult *checked() const;
    QString zoneQuestion() const;

    DnsQuestion m_question;
    QList<DnsChainStep> m_order;
    // Exposed as CONSTANT, so QML may read the pointer once: it has to be set in the constructor
    // and stay the same for the model's life.
    TextController *m_answer;
};
