#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <QPointer>

// The read-only statistics page: best streaks, duel counts and results, the survival high
// score and the quiz progress, all read when the page opens.
class StatisticsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QStringList streakLines READ streakLines NOTIFY changed)
    Q_PROPERTY(QString pvpLine READ pvpLine NOTIFY changed)
    // Each match: kind ("win", "lose", "draw"), title, subtitle.
    Q_PROPERTY(QVariantList matches READ matches NOTIFY changed)
    Q_PROPERTY(QString survivalLine READ survivalLine NOTIFY changed)
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY changed)
    Q_PROPERTY(QStringList categoryLines READ categoryLines NOTIFY changed)

public:
    explicit StatisticsScreenModel(QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    QString errorText() const { return m_error; }
    QStringList streakLines() const;
    QString pvpLine() const;
    QVariantList matches() const;
    QString survivalLine() const;
    QString totalLine() const;
    QStringList categoryLines() const;

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> load(QPointer<StatisticsScreenModel> self);

    bool m_ready = false;
    QString m_error;
    int m_totalAnswered = 0;
    int m_totalCorrect = 0;
    QHash<QString, QPair<int, int>> m_byCategory;
    int m_win = 0, m_lose = 0, m_draw = 0;
    QVariantList m_history;
};
