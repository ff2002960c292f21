#pragma once

#include "modules/netzwerk/models/topology_models.h"
#include "screens/exercise/exercise_screen_model.h"

#include <QColor>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The topology builder: the learner places PCs, switches, hubs and routers on a canvas, cables
// them and checks the network against the task. A passed task is scored once; the learner
// may keep building and checking. Every edit honours the review lock.
class TopologyBuilderScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kindTitle READ kindTitle NOTIFY taskChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY taskChanged)
    // Changes only when devices come or go, so node items survive a drag.
    Q_PROPERTY(QStringList deviceIds READ deviceIds NOTIFY devicesChanged)
    // id -> {name, type, label}
    Q_PROPERTY(QVariantMap deviceInfo READ deviceInfo NOTIFY devicesChanged)
    // id -> top-left corner (a point)
    Q_PROPERTY(QVariantMap positions READ positions NOTIFY canvasChanged)
    // QLineF per drawable cable.
    Q_PROPERTY(QVariantList cableLines READ cableLines NOTIFY canvasChanged)
    Q_PROPERTY(bool cableMode READ cableMode WRITE setCableMode NOTIFY canvasChanged)
    Q_PROPERTY(QString linkFrom READ linkFrom NOTIFY canvasChanged)
    Q_PROPERTY(bool draggingDevice READ draggingDevice NOTIFY canvasChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY canvasChanged)
    Q_PROPERTY(bool hasVerdict READ hasVerdict NOTIFY verdictChanged)
    Q_PROPERTY(bool verdictOk READ verdictOk NOTIFY verdictChanged)
    Q_PROPERTY(QStringList verdictMessages READ verdictMessages NOTIFY verdictChanged)
    // "Nächste Topologie": after a passed check, outside review.
    Q_PROPERTY(bool canMoveOn READ canMoveOn NOTIFY verdictChanged)
    Q_PROPERTY(QSizeF canvasSize READ canvasSize WRITE setCanvasSize NOTIFY canvasChanged)
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    explicit TopologyBuilderScreenModel(QObject *parent = nullptr);

    const TopologyTask &task() const { return m_task; }
    const TopologyBoard &board() const { return m_board; }
    QString kindTitle() const;
    QString instruction() const;
    QStringList deviceIds() const;
    QVariantMap deviceInfo() const;
    QVariantMap positions() const;
    QVariantList cableLines() const;
    bool cableMode() const { return m_cableMode; }
    void setCableMode(bool on);
    QString linkFrom() const { return m_board.linkFrom.value_or(QString()); }
    bool draggingDevice() const { return m_dragging; }
    QString hint() const;
    bool hasVerdict() const { return verdict() != nullptr; }
    bool verdictOk() const { return verdict() && verdict()->ok; }
    QStringList verdictMessages() const { return verdict() ? verdict()->messages : QStringList(); }
    bool canMoveOn() const { return !locked() && verdictOk(); }
    QSizeF canvasSize() const { return m_canvasSize; }
    void setCanvasSize(const QSizeF &size);
    bool scored() const { return m_scored; }
    static QColor accent() { return QColor(0xFF0091FCu); }

    // The palette: a tap places at the cascade point, a drop where the preview's corner is.
    Q_INVOKABLE void addFromPalette(const QString &type);
    Q_INVOKABLE void dropDevice(const QString &type, qreal x, qreal y);
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void moveDevice(const QString &id, qreal dx, qreal dy);
    Q_INVOKABLE void endDrag();
    // In cable mode it cables; otherwise it answers whether to ask about deleting the device.
    Q_INVOKABLE bool tapDevice(const QString &id);
    Q_INVOKABLE QString deviceName(const QString &id) const;
    Q_INVOKABLE void removeDevice(const QString &id);
    Q_INVOKABLE void clearCanvas();
    Q_INVOKABLE void checkTopology();
    // The dice button and "Nächste Topologie".
    Q_INVOKABLE void newTopology();

Q_SIGNALS:
    void taskChanged();
    void devicesChanged();
    void canvasChanged();
    void verdictChanged();
    // Zoom and pan go back to the start.
    void viewReset();

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    const TopologyCheckResult *verdict() const;
    TopologyCheckResult runChecker() const;
    void clearPracticeVerdict();
    void dropCollectorInReview();

    TopologyTask m_task;
    TopologyBoard m_board;
    bool m_cableMode = false;
    bool m_dragging = false;
    bool m_scored = false;
    QSizeF m_canvasSize;
    // The model answer was laid out before the canvas had its size.
    bool m_solutionUnsized = false;
    bool m_collectorDropped = false;
    std::optional<TopologyCheckResult> m_practiceVerdict;
};
