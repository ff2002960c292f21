#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>


namespace veltaro::cloud {
class Subscription;
}

// The controls that show the experience points of PlayerXpStore: the chip with what the next
// correct answer earns, the level card of the main menu, and the level-up host with its card.
// Each follows the store's notifications.

namespace XpViews {
// The brand blue: the light theme's seed colour, the same in both themes.
QColor brandBlue();
} // namespace XpViews

class XpChipModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The activity's name (XpActivity) and the grade ("easy", "medium", "hard"; empty: none).
    Q_PROPERTY(QString activity READ activity WRITE setActivity NOTIFY changed)
    Q_PROPERTY(QString grade READ grade WRITE setGrade NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool halved READ halved NOTIFY changed)
    Q_PROPERTY(QColor brandBlue READ brandBlue CONSTANT)

public:
    explicit XpChipModel(QObject *parent = nullptr);

    QString activity() const { return m_activity; }
    void setActivity(const QString &activity);
    QString grade() const { return m_grade; }
    void setGrade(const QString &grade);
    // e.g. "47–68 XP", "30 XP", "15 XP · Hälfte heute"; empty for an unknown activity.
    QString text() const;
    bool halved() const;
    QColor brandBlue() const { return XpViews::brandBlue(); }

Q_SIGNALS:
    void changed();

private:
    QString m_activity;
    QString m_grade;
};

class PlayerLevelCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int level READ level NOTIFY changed)
    Q_PROPERTY(QString levelText READ levelText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool showSignInHint READ showSignInHint NOTIFY changed)
    Q_PROPERTY(QString signInHint READ signInHint NOTIFY changed)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(QColor brandBlue READ brandBlue CONSTANT)

public:
    explicit PlayerLevelCardModel(QObject *parent = nullptr);
    ~PlayerLevelCardModel() override;

    bool loaded() const;
    int level() const;
    QString levelText() const;
    QString title() const;
    bool showSignInHint() const { return !m_signedIn; }
    QString signInHint() const;
    // Left out at the last level.
    bool showProgress() const;
    double progress() const;
    QString remainingText() const;
    QColor brandBlue() const { return XpViews::brandBlue(); }

Q_SIGNALS:
    void changed();

private:
    bool m_signedIn = false;
    std::unique_ptr<veltaro::cloud::Subscription> m_authSubscription;
};

// Sits once around the application: shows the level-up card whenever an award raises the level.
class XpLevelUpHostModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit XpLevelUpHostModel(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    // The store's first load has completed: level-ups are shown from then on.
    bool ready() const { return m_ready; }

Q_SIGNALS:
    void windowChanged();
    void readyChanged();
    // The card is to be shown for this award.
    void levelUp(int fromLevel, int toLevel, const QString &title);

private:
    void onXp();

    QPointer<QQuickWindow> m_window;
    bool m_ready = false;
};

// The texts and the confetti of one level-up card.
class XpLevelUpCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int fromLevel READ fromLevel WRITE setFromLevel NOTIFY changed)
    Q_PROPERTY(int toLevel READ toLevel WRITE setToLevel NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // Only for a jump of more than one level; empty otherwise.
    Q_PROPERTY(QString jumpLine READ jumpLine NOTIFY changed)
    Q_PROPERTY(QColor brandBlue READ brandBlue CONSTANT)
    Q_PROPERTY(int confettiParticles READ confettiParticles CONSTANT)
    Q_PROPERTY(double confettiEmissionFrequency READ confettiEmissionFrequency CONSTANT)
    Q_PROPERTY(double confettiMinBlastForce READ confettiMinBlastForce CONSTANT)
    Q_PROPERTY(double confettiMaxBlastForce READ confettiMaxBlastForce CONSTANT)
    Q_PROPERTY(double confettiGravity READ confettiGravity CONSTANT)
    Q_PROPERTY(int confettiDurationMs READ confettiDurationMs CONSTANT)
    Q_PROPERTY(int transitionMs READ transitionMs CONSTANT)
    Q_PROPERTY(QVariantList confettiColors READ confettiColors CONSTANT)

public:
    // One burst of the given size per emission; an emission happens on a share of the frames of
    // the play time (the frequency), with a blast speed between the two forces.
    static constexpr int kConfettiParticles = 32;
    static constexpr double kConfettiEmissionFrequency = 0.06;
    static constexpr double kConfettiMinBlastForce = 10;
    static constexpr double kConfettiMaxBlastForce = 28;
    static constexpr double kConfettiGravity = 0.22;
    static constexpr int kConfettiDurationMs = 3000;
    static constexpr int kTransitionMs = 280;

    explicit XpLevelUpCardModel(QObject *parent = nullptr);

    int fromLevel() const { return m_from; }
    void setFromLevel(int level);
    int toLevel() const { return m_to; }
    void setToLevel(int level);
    // "Level 10!" ("¡Nivel 10!" in Spanish); also the barrier's label.
    QString heading() const;
    QString jumpLine() const;
    QColor brandBlue() const { return XpViews::brandBlue(); }
    static QVariantList confettiColors();
    int confettiParticles() const { return kConfettiParticles; }
    double confettiEmissionFrequency() const { return kConfettiEmissionFrequency; }
    double confettiMinBlastForce() const { return kConfettiMinBlastForce; }
    double confettiMaxBlastForce() const { return kConfettiMaxBlastForce; }
    double confettiGravity() const { return kConfettiGravity; }
    int confettiDurationMs() const { return kConfettiDurationMs; }
    int transitionMs() const { return kTransitionMs; }

Q_SIGNALS:
    void changed();

private:
    int m_from = 1;
    int m_to = 1;
};
