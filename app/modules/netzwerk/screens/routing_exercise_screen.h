#pragma once

#include "modules/netzwerk/models/routing_models.h"
#include "screens/exercise/exercise_screen_model.h"
#include "widgets/text_controller.h"

#include <QMap>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The head office's routing table with one planted fault, beside the drawn network plan. The
// learner fills in or corrects next hops and, for a missing entry, a whole row.
class RoutingExerciseScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString scenarioText READ scenarioText NOTIFY taskChanged)
    Q_PROPERTY(QString tableHeading READ tableHeading NOTIFY taskChanged)
    // Each row: network, mask, iface, nextHop (the plain texts), fullEntry, editable, the
    // inputs networkInput, maskInput, ifaceInput, nextHopInput, and tint ("", "affected",
    // "ok", "wrong").
    Q_PROPERTY(QVariantList rows READ rows NOTIFY taskChanged)

public:
    explicit RoutingExerciseScreenModel(QObject *parent = nullptr);
    ~RoutingExerciseScreenModel() override;

    QString scenarioText() const;
    QString tableHeading() const;
    QVariantList rows() const;
    const RoutingQuestion &question() const { return m_question; }

    // The inputs of one row (null where the row has no such input), for tests and the plan.
    TextController *input(int row, const QString &field) const;

Q_SIGNALS:
    void taskChanged();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    struct RowFields {
        QPointer<TextController> network;
        QPointer<TextController> mask;
        QPointer<TextController> iface;
        QPointer<TextController> nextHop;
    };

    QMap<int, RoutingRowInput> inputMap() const;
    void disposeFields();

    RoutingQuestion m_question;
    // One entry per static-route or full-entry row, in row order.
    QMap<int, RowFields> m_fields;
};

// The network plan of a routing task: sites, transfer links with their interfaces, the uplink.
class RoutingPlanItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RoutingExerciseScreenModel *exercise READ exercise WRITE setExercise NOTIFY exerciseChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit RoutingPlanItem(QQuickItem *parent = nullptr);

    RoutingExerciseScreenModel *exercise() const { return m_exercise; }
    void setExercise(RoutingExerciseScreenModel *exercise);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void exerciseChanged();
    void darkChanged();

private:
    QPointer<RoutingExerciseScreenModel> m_exercise;
    QMetaObject::Connection m_connection;
    bool m_dark = false;
};
