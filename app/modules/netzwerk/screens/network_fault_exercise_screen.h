#pragma once

#include "modules/netzwerk/models/network_fault_models.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QColor>
#include <QSizeF>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

#include "widgets/interactive_viewer.h"

// The fault-finding exercise: in practice a difficulty first, then a network with one planted
// fault on a canvas; the learner taps the device at fault, reads its settings and picks the
// kind of fault. Inside an exam the exam's difficulty is used at once.
class NetworkFaultExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The exam task's difficulty: its position (0 easy, 1 medium, later hard) or its name.
    Q_PROPERTY(QVariant difficulty READ examDifficulty WRITE setExamDifficulty NOTIFY questionChanged)
    Q_PROPERTY(bool showPicker READ showPicker NOTIFY questionChanged)
    Q_PROPERTY(QString difficultyName READ difficultyName NOTIFY questionChanged)
    Q_PROPERTY(QString difficultyTitle READ difficultyTitle NOTIFY questionChanged)
    Q_PROPERTY(qreal panelHeight READ panelHeight NOTIFY questionChanged)
    Q_PROPERTY(QSizeF canvasSize READ canvasSize NOTIFY questionChanged)
    // [{id, type, label, name, x, y}] in drawing order.
    Q_PROPERTY(QVariantList devices READ devices NOTIFY questionChanged)
    Q_PROPERTY(QVariantList cableLines READ cableLines NOTIFY questionChanged)
    // [{name, label}] in declaration order.
    Q_PROPERTY(QVariantList kinds READ kinds NOTIFY questionChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedKind READ selectedKind NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectionChanged)
    // [{text, wrong}] of the selected device.
    Q_PROPERTY(QVariantList detailLines READ detailLines NOTIFY selectionChanged)
    // The most lines any device of the question reads out (with the fault shown): the room the
    // readout keeps, so that a tap on a device does not move what follows it.
    Q_PROPERTY(int readoutLineCount READ readoutLineCount NOTIFY questionChanged)
    Q_PROPERTY(bool interactionAllowed READ interactionAllowed NOTIFY selectionChanged)
    Q_PROPERTY(TransformationController *transform READ transform CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    explicit NetworkFaultExerciseScreenModel(QObject *parent = nullptr);
    ~NetworkFaultExerciseScreenModel() override;

    QVariant examDifficulty() const { return m_examDifficulty; }
    void setExamDifficulty(const QVariant &difficulty);
    bool showPicker() const { return mode() == Practice && (!m_difficulty || !m_question); }
    QString difficultyName() const { return m_difficulty ? NetworkFaultX::name(*m_difficulty) : QString(); }
    QString difficultyTitle() const;
    qreal panelHeight() const;
    QSizeF canvasSize() const { return m_question ? m_question->canvasSize() : QSizeF(); }
    QVariantList devices() const;
    QVariantList cableLines() const;
    QVariantList kinds() const;
    QString selectedId() const { return m_selectedId.value_or(QString()); }
    QString selectedKind() const { return m_selectedKind ? NetworkFaultX::name(*m_selectedKind) : QString(); }
    QString selectedLabel() const;
    QVariantList detailLines() const;
    int readoutLineCount() const;
    bool interactionAllowed() const { return inputsEnabled() && m_question.has_value(); }
    // The faulty lines are marked in review and once the learner asked for the solution.
    bool faultShown() const { return locked() || (solutionShown() && answered()); }
    TransformationController *transform() const { return m_transform; }
    static QColor accent() { return QColor(0xFF0091FCu); }
    const std::optional<NetworkFaultQuestion> &question() const { return m_question; }

    bool hasTask() const override { return m_question.has_value(); }

    // 0 easy, 1 medium, 2 hard.
    Q_INVOKABLE void startDifficulty(int difficulty);
    Q_INVOKABLE void backToDifficulty();
    Q_INVOKABLE void selectDevice(const QString &id);
    Q_INVOKABLE void selectKind(const QString &name);
    // Fits the canvas into the panel once per question and panel width.
    Q_INVOKABLE void fitCanvas(qreal panelWidth);

Q_SIGNALS:
    void questionChanged();
    void selectionChanged();
    // The explanation after the learner asked for the solution.
    void explanationReady(const QString &text);

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    bool refreshWhileAnswered() const override { return !m_question.has_value(); }

private:
    NetworkFaultCheckResult checked() const;

    QVariant m_examDifficulty;
    std::optional<NetworkFaultDifficulty> m_difficulty;
    std::optional<NetworkFaultQuestion> m_question;
    std::optional<QString> m_selectedId;
    std::optional<NetworkFaultKind> m_selectedKind;
    TransformationController *m_transform;
    std::optional<std::pair<qint64, qint64>> m_lastFitKey;
};
