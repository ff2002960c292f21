#pragma once

#include "modules/netzwerk/models/subnetting_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// IPv4 and IPv6 subnetting: fill-in tasks on one address and split tasks. The exam kind, score
// and streak follow the IP version of the task on display.
class SubnettingScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // "", "v4" or "v6": the version of every task (set by the exam and the exam preparation).
    Q_PROPERTY(QString ipVersion READ ipVersion WRITE setIpVersion NOTIFY taskChanged)
    // The practice switch: 0 both versions, 1 IPv4 only, 2 IPv6 only.
    Q_PROPERTY(int versionChoice READ versionChoice NOTIFY taskChanged)
    Q_PROPERTY(QString versionLabel READ versionLabel NOTIFY taskChanged)
    Q_PROPERTY(bool split READ split NOTIFY taskChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    Q_PROPERTY(QString splitBase READ splitBase NOTIFY taskChanged)
    // Each row: kind ("given" or "ask"), label, value (given rows), hint, controller, mark
    // ("", "ok", "wrong") and expected (shown under a wrong input once the solution is out).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY taskChanged)

public:
    explicit SubnettingScreenModel(QObject *parent = nullptr);

    QString ipVersion() const;
    void setIpVersion(const QString &version);
    int versionChoice() const;
    QString versionLabel() const;
    bool split() const { return m_question.kind == SubnetKind::split; }
    QString instruction() const;
    QString splitBase() const { return m_question.splitBase; }
    QVariantList rows() const;
    const SubnetQuestion &question() const { return m_question; }

    Q_INVOKABLE void chooseVersion(int choice);
    // The answer fields' filter, applied to what the learner typed or pasted.
    Q_INVOKABLE void filterEdit(TextController *controller);
    // Puts a given value on the clipboard.
    Q_INVOKABLE void copyValue(const QString &value) const;

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    SubnetCheckResult runCheck() const;
    QString givenSummary() const;
    TextController *newInput();
    void disposeInputs();

    std::optional<IpVersion> m_forceVersion;
    bool m_started = false;
    SubnetQuestion m_question;
    QList<std::pair<SubnetField, QPointer<TextController>>> m_answers;
    QPointer<TextController> m_prefix;
    QList<QPointer<TextController>> m_nets;
    QList<QPointer<TextController>> m_ends;
};
