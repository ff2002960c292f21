#pragma once

#include "modules/netzwerk/models/firewall_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "utils/row_list_model.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

// A first-match packet filter between WAN, DMZ and LAN: fill the blank cells of the rule
// table, or judge four test packets with allow or deny.
class FirewallExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool askPackets READ askPackets NOTIFY taskChanged)
    Q_PROPERTY(QString taskText READ taskText NOTIFY taskChanged)
    Q_PROPERTY(QStringList policyLines READ policyLines NOTIFY taskChanged)
    // The networks under the DMZ and LAN zones.
    Q_PROPERTY(QString dmzNetwork READ dmzNetwork NOTIFY taskChanged)
    Q_PROPERTY(QString lanNetwork READ lanNetwork NOTIFY taskChanged)
    // Each rule: number and cells, each cell {key, text, asked, value, wrong, choices:
    // [{label, value}]}.
    Q_PROPERTY(QVariantList ruleRows READ ruleRows NOTIFY taskChanged)
    // The table as QML shows it, row by row and left to right: per rule its number (column 0,
    // asked false) and its five cells (columns 1 to 5).
    Q_PROPERTY(QObject *ruleCellList READ ruleCellList CONSTANT)
    // Each packet: title, detail, verdict ("", "allow", "deny"), hint (empty while the result
    // is not shown) and border ("", "wrong", "allow", "deny").
    Q_PROPERTY(QVariantList packets READ packets NOTIFY taskChanged)
    Q_PROPERTY(QObject *packetList READ packetList CONSTANT)
    Q_PROPERTY(bool choicesEnabled READ choicesEnabled NOTIFY taskChanged)
    Q_PROPERTY(QString allowLabel READ allowLabel NOTIFY taskChanged)
    Q_PROPERTY(QString denyLabel READ denyLabel NOTIFY taskChanged)

public:
    explicit FirewallExerciseScreenModel(QObject *parent = nullptr);

    bool askPackets() const { return m_question.ask == FwAsk::packets; }
    QString taskText() const;
    QStringList policyLines() const;
    QString dmzNetwork() const;
    QString lanNetwork() const;
    QVariantList ruleRows() const;
    QVariantList packets() const;
    QObject *ruleCellList() { return &m_ruleCellList; }
    QObject *packetList() { return &m_packetList; }
    bool choicesEnabled() const { return ready() && !locked() && !answered() && !solutionShown(); }
    QString allowLabel() const { return actionLabel(true); }
    QString denyLabel() const { return actionLabel(false); }
    const FwQuestion &question() const { return m_question; }
    const QList<std::optional<bool>> &verdicts() const { return m_verdicts; }
    const QList<std::pair<QString, QString>> &cells() const { return m_cells; }

    QString policyText(const FwPolicyLine &line) const;
    QString endpointLabel(const QString &key) const;
    static QString actionLabel(bool allow);
    static std::optional<bool> parseVerdict(const QVariant &value);

    Q_INVOKABLE void setCell(const QString &key, const QString &value);
    Q_INVOKABLE void setVerdict(int index, bool allow);
    // The WAN zone's own colour, which the theme has no role for.
    Q_INVOKABLE QColor wanColor(bool dark) const;

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    FwCheckResult runCheck() const;
    const FwCheckResult *shownResult() const;
    bool resultShown() const;
    void updateLists();

    FwQuestion m_question;
    QList<std::optional<bool>> m_verdicts;
    // Cell key -> entry, in the order of the asked cells.
    QList<std::pair<QString, QString>> m_cells;
    RowListModel m_ruleCellList;
    RowListModel m_packetList;
};
