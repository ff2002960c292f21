/*
 * Offers the quiz settings to QML as readable properties plus small step commands, with one shared
 * changed signal for all of them. The can... getters compare the current value with the limits
 * below; they serve the page as properties and guard the step methods, so both follow the same
 * rule.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The quiz settings: nickname row, timer and its duration, hiding of well-known questions and
// its threshold. Everything is read from QuizProvider, which notifies after every change.
class OptionsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nicknameSubtitle READ nicknameSubtitle NOTIFY changed)
    Q_PROPERTY(bool timerOn READ timerOn NOTIFY changed)
    Q_PROPERTY(int timerSeconds READ timerSeconds NOTIFY changed)
    Q_PROPERTY(bool canShortenTimer READ canShortenTimer NOTIFY changed)
    Q_PROPERTY(bool canLengthenTimer READ canLengthenTimer NOTIFY changed)
    Q_PROPERTY(bool hideOn READ hideOn NOTIFY changed)
    Q_PROPERTY(int threshold READ threshold NOTIFY changed)
    Q_PROPERTY(bool canLowerThreshold READ canLowerThreshold NOTIFY changed)
    Q_PROPERTY(bool canRaiseThreshold READ canRaiseThreshold NOTIFY changed)

public:
    // Timer limits and step in seconds. Both limits and the default of a whole number of steps fit
    // together: from 10, 22 steps of 5 lead exactly to 120.
    static constexpr int kTimerMin = 10;
    static constexpr int kTimerMax = 120;
    static constexpr int kTimerStep = 5;
    // Both ends of the threshold range can be reached, since the getters below compare strictly
    // and the step is one.
    static constexpr int kThresholdMin = 1;
    static constexpr int kThresholdMax = 10;

    explicit OptionsScreenModel(QObject *parent = nullptr);

    QString nicknameSubtitle() const;
    bool timerOn() const;
    int timerSeconds() const;
    // Strict comparison: true at 15, false at 10, so the lower limit itself can still be set but
    // not passed from there.
    bool canShortenTimer() const { return timerSeconds() > kTimerMin; }
    bool canLengthenTimer() const { return timerSeconds() < kTimerMax; }
    bool hideOn() const;
    int threshold() const;
    bool canLowerThreshold() const { return threshold() > kThresholdMin; }
    bool canRaiseThreshold() const { return threshold() < kThresholdMax; }

    Q_INVOKABLE void setTimerOn(bool on);
    Q_INVOKABLE void shortenTimer();
    Q_INVOKABLE void lengthenTimer();
    Q_INVOKABLE void setHideOn(bool on);
    Q_INVOKABLE void lowerThreshold();
    Q_INVOKABLE void raiseThreshold();

Q_SIGNALS:
    void changed();
};
