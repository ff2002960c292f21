#pragma once

#include "models/quiz_result.h"
#include "services/social/duel_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

enum class FriendStatus;

namespace SocialUi {
// A snack bar with the text in the active language.
void toast(const LocalizedText &text);
void toast(const QString &text);
QString language();
// "Fehler: " (German) or "Error: " followed by the error's text form.
QString errorMessage(const std::exception &e);
}

// The friends page: the friend list with its states and every operation on it.
class FriendsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

public:
    explicit FriendsScreenModel(QObject *parent = nullptr);

    // One map per entry: id, nickname, displayName, hasAlias, localNote, status ("pending",
    // "sent", "accepted", "rejected"), statusText, statusColor, statusIcon, and the options of
    // optionsFor as canDuel, canAnswer, canWithdraw.
    QVariantList entries() const;

    // The options of an entry's sheet that its status allows: a duel with a friend, accepting
    // or rejecting a request received, withdrawing one sent.
    struct EntryOptions {
        bool duel = false;
        bool answer = false;
        bool withdraw = false;
        friend bool operator==(const EntryOptions &, const EntryOptions &) = default;
    };
    static EntryOptions optionsFor(FriendStatus status);

    // False (and nothing happens) for a blank text; else the request runs and addDone(true)
    // follows, with the snack bar already shown.
    Q_INVOKABLE bool add(const QString &nickname);
    Q_INVOKABLE void accept(const QString &id);
    Q_INVOKABLE void reject(const QString &id);
    Q_INVOKABLE void withdraw(const QString &id);
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void saveNote(const QString &id, const QString &note);
    Q_INVOKABLE void removeNote(const QString &id);
    Q_INVOKABLE void clearList();

Q_SIGNALS:
    void changed();
    void addDone();
    void noteDone();

private:
    QVariantMap entryFor(const QString &id) const;
};

// The duel setup: the duel page's inputs, or those of the friends page's duel dialog
// (`fromDialog`), their pool counts and the start.
class DuelSetupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fromDialog READ fromDialog WRITE setFromDialog NOTIFY changed)
    Q_PROPERTY(QString opponent READ opponent WRITE setOpponent NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)  // "category" or "exam"
    Q_PROPERTY(QString category READ category NOTIFY changed)  // "" when none
    Q_PROPERTY(QString exam READ exam NOTIFY changed)
    Q_PROPERTY(int secondsPerQuestion READ secondsPerQuestion NOTIFY changed)
    Q_PROPERTY(int maxQuestions READ maxQuestions NOTIFY changed)
    Q_PROPERTY(int countValue READ countValue NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(QVariantList opponentOptions READ opponentOptions NOTIFY changed)  // {value, text}
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY changed)
    Q_PROPERTY(QVariantList examOptions READ examOptions NOTIFY changed)
    // The pool of the mode: the categories or the exams, the chosen one ("" when none), its
    // label and the prompt shown while none is chosen.
    Q_PROPERTY(QVariantList poolOptions READ poolOptions NOTIFY changed)
    Q_PROPERTY(QString poolValue READ poolValue NOTIFY changed)
    Q_PROPERTY(QString poolLabel READ poolLabel NOTIFY changed)
    Q_PROPERTY(QString poolPrompt READ poolPrompt NOTIFY changed)

public:
    explicit DuelSetupModel(QObject *parent = nullptr);

    bool fromDialog() const { return m_fromDialog; }
    void setFromDialog(bool on);
    QString opponent() const { return m_opponent.value_or(QString()); }
    void setOpponent(const QString &nickname);
    QString mode() const;
    QString category() const { return m_category.value_or(QString()); }
    QString exam() const { return m_exam.value_or(QString()); }
    int secondsPerQuestion() const { return m_seconds; }
    int maxQuestions() const;
    int countValue() const;
    bool starting() const { return m_starting; }
    QVariantList opponentOptions() const;
    QVariantList categoryOptions() const;
    QVariantList examOptions() const;
    QVariantList poolOptions() const;
    QString poolValue() const;
    QString poolLabel() const;
    QString poolPrompt() const;

    Q_INVOKABLE void setMode(const QString &mode);
    // The category or the exam, as the mode says.
    Q_INVOKABLE void choosePool(const QString &value);
    Q_INVOKABLE void setCategory(const QString &value);
    Q_INVOKABLE void setExam(const QString &value);
    Q_INVOKABLE void setCount(int count);
    // The slider's value brought to the nearest whole number.
    Q_INVOKABLE void setSeconds(double value);
    // The dialog's inputs start afresh at every opening: the friend's nickname, 30 seconds,
    // all questions and the whole pool.
    Q_INVOKABLE void resetDialog(const QString &opponent);
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();
    // The dialog closes before the quiz opens.
    void closeRequested();

private:
    void refill(bool fillMax);
    QCoro::Task<void> runStart();

    bool m_fromDialog = false;
    std::optional<QString> m_opponent;
    QuizMode m_mode = QuizMode::category;
    std::optional<QString> m_category;
    std::optional<QString> m_exam;
    int m_count = 10;
    int m_seconds = 30;
    bool m_starting = false;
};
