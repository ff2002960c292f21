#pragma once

#include "models/exam_prep_id.h"
#include "modules/exam_sim/services/exam_prep_progress.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The exam-preparation card of the main menu: the chosen part, its overall progress, its
// simulation and up to three topics for today. The figures are loaded once per card and part
// (again only when the part changes), and each finished load reports its statuses to the
// achievements once.
class ExamPrepDashboardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // False while the store is not loaded or no part is chosen: the card shows nothing.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(double overall READ overall NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    // Empty for a part without a simulation.
    Q_PROPERTY(QString simulationText READ simulationText NOTIFY changed)
    Q_PROPERTY(bool simulationAvailable READ simulationAvailable NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    // Today's topics: key, text ("title – status"), status (name), color, available.
    Q_PROPERTY(QVariantList recommendations READ recommendations NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY changed)
    Q_PROPERTY(QColor trackColor READ trackColor NOTIFY changed)
    Q_PROPERTY(QColor hatchColor READ hatchColor NOTIFY changed)

public:
    explicit ExamPrepDashboardModel(QObject *parent = nullptr);

    bool shown() const;
    QString selectedId() const;
    QString header() const;
    double overall() const;
    QString percentText() const;
    QString simulationText() const;
    bool simulationAvailable() const;
    QString caption() const;
    QVariantList recommendations() const;
    bool loading() const { return m_pending; }
    QColor fillColor() const;
    QColor trackColor() const;
    QColor hatchColor() const;

    // The nearest whole percent (halves away from zero) and " %".
    static QString percentFor(double overall);
    static QColor statusColor(ExamPrepStatus status);
    static QString statusName(ExamPrepStatus status);
    // The simulation screen of a part and the properties it opens with; none for FiDP.
    struct Simulation {
        QString text;
        QString screen;
        QVariantMap properties;
    };
    static std::optional<Simulation> simulationFor(ExamPrepId id);

    Q_INVOKABLE bool openTopic(const QString &key) const;
    Q_INVOKABLE bool openSimulation() const;
    // The part chosen on the card's own picker; an empty or unknown name changes nothing.
    Q_INVOKABLE void choose(const QString &id);

Q_SIGNALS:
    void changed();
    // After a finished load was passed to the achievements, with its statuses by key.
    void statusesReported(const QVariantMap &statuses);

private:
    void refresh();
    static QCoro::Task<void> runLoad(QPointer<ExamPrepDashboardModel> self, ExamPrepId id, int generation);

    std::optional<ExamPrepId> m_loadedPart;
    std::optional<ExamPrepProgressSnapshot> m_result;
    int m_generation = 0;
    bool m_pending = false;
};
