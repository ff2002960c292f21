#pragma once

#include "modules/netzwerk/models/vlan_models.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The VLAN exercise: a difficulty picker in practice, then the access switches to place, the
// uplinks and the core trunk to drag, and the membership cells to cycle empty → U → T.
class VlanExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The exam task's difficulty ("easy", "medium", "hard"); read when embedded, else medium.
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY taskChanged)
    // The chosen difficulty's name, or empty while the picker shows.
    Q_PROPERTY(QString chosen READ chosen NOTIFY taskChanged)
    Q_PROPERTY(bool picking READ picking NOTIFY taskChanged)
    // [{title, description, icon, tone, grade}] in the order easy, medium, hard.
    Q_PROPERTY(QVariantList pickerTiles READ pickerTiles NOTIFY taskChanged)
    Q_PROPERTY(QString difficultyLabel READ difficultyLabel NOTIFY taskChanged)
    Q_PROPERTY(QString grade READ grade NOTIFY taskChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    // [{text, warn}]: the bindings, the local-only VLANs, the uplink and trunk sentences.
    Q_PROPERTY(QVariantList sentences READ sentences NOTIFY taskChanged)
    // [{id, name}]
    Q_PROPERTY(QVariantList vlanRows READ vlanRows NOTIFY taskChanged)
    Q_PROPERTY(QVariantList vlanIds READ vlanIds NOTIFY taskChanged)
    // [{switch, text, placed}]
    Q_PROPERTY(QVariantList palette READ palette NOTIFY configChanged)
    // The plan from left to right: [{switch, core, placed, title, note, hint, rows}], a row
    // {port, link, linked, cells: [{vlan, text, wrong}]}.
    Q_PROPERTY(QVariantList plan READ plan NOTIFY configChanged)
    // [{from, to}]: the port keys ("switch:port") that each drawn link joins.
    Q_PROPERTY(QVariantList links READ links NOTIFY configChanged)
    // False once the task is finished or locked: drops and taps change nothing.
    Q_PROPERTY(bool interactive READ interactive NOTIFY configChanged)

public:
    explicit VlanExerciseScreenModel(QObject *parent = nullptr);

    QString difficulty() const { return m_examDifficulty; }
    void setDifficulty(const QString &difficulty);
    QString chosen() const { return m_chosen ? VlanDifficultyX::name(*m_chosen) : QString(); }
    bool picking() const { return mode() == Practice && !m_chosen; }
    QVariantList pickerTiles() const;
    QString difficultyLabel() const;
    QString grade() const;
    QString instruction() const;
    QVariantList sentences() const;
    QVariantList vlanRows() const;
    QVariantList vlanIds() const;
    QVariantList palette() const;
    QVariantList plan() const;
    QVariantList links() const;
    bool interactive() const { return m_hasQuestion && !locked() && !answered(); }
    bool hasTask() const override { return m_hasQuestion; }

    const VlanQuestion &question() const { return m_question; }
    const VlanConfig &config() const { return m_config; }

    // Practice: starts the chosen difficulty (0 easy, 1 medium, 2 hard) with fresh counters.
    Q_INVOKABLE void startDifficulty(int index);
    // Back to the picker.
    Q_INVOKABLE void changeDifficulty();
    Q_INVOKABLE void placeSwitch(int accessSwitch);
    Q_INVOKABLE void connectAccess(int accessSwitch, int corePort, int coreSwitch);
    Q_INVOKABLE void connectCores(int portOnCore0, int portOnCore1);
    Q_INVOKABLE void cycleCell(int switchIndex, int port, int vlanId);
    // A palette chip (its switch number) dropped on a port.
    Q_INVOKABLE void dropSwitch(int targetSwitch, int targetPort, int draggedSwitch);
    // A port dragged onto another port: the access side of a link is always the uplink port.
    Q_INVOKABLE void linkPorts(int sourceSwitch, int sourcePort, int targetSwitch, int targetPort);

Q_SIGNALS:
    void taskChanged();
    void configChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;
    bool keepsWrongResultOnReveal() const override { return false; }
    std::optional<ExerciseVerdict> revealedReviewVerdict(const std::optional<ExerciseVerdict> &stored) const override;

private:
    bool isCore(int switchIndex) const { return switchIndex == kVlanCore0 || switchIndex == kVlanCore1; }
    bool isAccess(int switchIndex) const { return switchIndex >= 1 && switchIndex <= m_question.accessSwitchCount; }
    void changedConfig();
    ExerciseVerdict verdictOf(const VlanCheckResult &r) const;
    const VlanCheckResult *shown() const;
    QString deptName(const QString &key) const;
    QString coreTitle(int core) const;
    QString corePortLabel(int core, int port) const;
    QVariantMap tableOf(int switchIndex) const;

    QString m_examDifficulty;
    std::optional<VlanDifficulty> m_chosen;
    bool m_hasQuestion = false;
    VlanQuestion m_question;
    VlanConfig m_config;
};

// The links over the plan: one curve per segment {ax, ay, bx, by}, bowed slightly upwards.
class VlanLinkPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments READ segments WRITE setSegments NOTIFY segmentsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY segmentsChanged)

public:
    explicit VlanLinkPainter(QQuickItem *parent = nullptr);

    QVariantList segments() const { return m_segments; }
    void setSegments(const QVariantList &segments);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void segmentsChanged();

private:
    QVariantList m_segments;
    QColor m_color;
};
