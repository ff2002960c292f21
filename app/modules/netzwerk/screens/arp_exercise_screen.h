/*
 * Offers the ARP exercise to QML as properties that share one change signal, plus two calls for
 * learner input. The base class drives the exercise through the protected overrides, which set a
 * task, grade it, save and restore the answer or fill in the solution. The question and the
 * learner's order are the state that the getters turn into texts and rows.
 */
#pragma once

#include "modules/netzwerk/models/arp_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The ARP steps in order and PC1's ARP entry for the next hop.
class ArpExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *ip READ ip CONSTANT)
    Q_PROPERTY(TextController *mac READ mac CONSTANT)
    Q_PROPERTY(QString task READ task NOTIFY taskChanged)
    // [{name, ip, mac, note}]
    Q_PROPERTY(QVariantList devices READ devices NOTIFY taskChanged)
    // [{key, text, wrong, ok}] in the learner's order.
    Q_PROPERTY(QVariantList steps READ steps NOTIFY taskChanged)
    Q_PROPERTY(bool dragEnabled READ dragEnabled NOTIFY taskChanged)
    Q_PROPERTY(QString ipMark READ ipMark NOTIFY taskChanged)
    Q_PROPERTY(QString macMark READ macMark NOTIFY taskChanged)
    Q_PROPERTY(QString expectedLine READ expectedLine NOTIFY taskChanged)

public:
    explicit ArpExerciseScreenModel(QObject *parent = nullptr);

    TextController *ip() const { return m_ip; }
    TextController *mac() const { return m_mac; }
    QString task() const;
    QVariantList devices() const;
    QVariantList steps() const;
    // Dragging ends as soon as the exercise is locked, answered or showing its solution. moveStep
    // tests this again, so a late call from QML changes nothing.
    bool dragEnabled() const { return !locked() && !answered() && !solutionShown(); }
    QString ipMark() const;
    QString macMark() const;
    QString expectedLine() const;
    const ArpQuestion &question() const { return m_question; }
    const QList<ArpStep> &order() const { return m_order; }
    QString stepText(ArpStep step) const;

    // Moves the step at `from` to `to` (its place after the move).
    Q_INVOKABLE void moveStep(int from, int to);
    // QML must call this when a text field changes, since the class doesn't connect the
    // controllers to inputsEdited itself.
    Q_INVOKABLE void edited() { inputsEdited(); }

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    const ArpCheckResult *checked() const;

    ArpQuestion m_question;
    QList<ArpStep> m_order;
    // Both controllers are created once with this object as parent, which deletes them. Their
    // properties can be CONSTANT because only the text inside changes.
    TextController *m_ip;
    TextController *m_mac;
};
