#pragma once

#include "utils/app_singleton.h"

#include "models/question.h"
#include "utils/seeded_random.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The app-wide state of the quiz: the loaded catalogue, the current selection that the quiz
// screen runs, the quiz settings, the survival high score, banned questions and favourites,
// and the queries of the quiz pages. Every change is announced by changed().
//
// All of it runs on the application thread. Lists are returned as new lists of shared
// questions (see Question): a favourite toggled later shows in every list already handed out.
class QuizProvider : public QObject {
    Q_OBJECT
public:
    // Preference keys.
    static constexpr const char *kTimerAktiviertKey = "timerAktiviert";
    static constexpr const char *kTimerDauerKey = "timerDauer";
    static constexpr const char *kFragenAusblendenKey = "fragenAusblenden";
    static constexpr const char *kAusblendSchwelleKey = "ausblendSchwelle";
    static constexpr const char *kSurvivalHighScoreKey = "survivalHighScore";
    static constexpr const char *kBannedQuestionsKey = "bannedQuestions";
    static constexpr const char *kFavoritesKey = "favorites";

    // Starts reading the settings and the banned list (both answer at once from memory).
    explicit QuizProvider(QObject *parent = nullptr);
    ~QuizProvider() override;

    // The application's instance, created on first use; lives until the process ends.
    static QuizProvider *instance();
    friend class AppSingleton<QuizProvider>;

    // Reads the catalogue from the asset folder, applies the older stored statistics and the
    // favourites, then notifies. A catalogue that cannot be read, decoded or converted is
    // logged and thrown; the question list then stays as it was.
    QCoro::Task<void> loadQuestions();
    // Starts reading and decoding the catalogue on a worker thread, so that the work overlaps
    // the rest of the start; the next loadQuestions() takes that result.
    void prefetchQuestions();

    // Drops every listener.
    void dispose();

    // Question lists, in catalogue order.
    QList<QuestionPtr> allQuestions() const;  // banned ones included
    QList<QuestionPtr> questions() const;     // without the banned ones
    QList<QuestionPtr> bannedQuestions() const;
    QList<QuestionPtr> favoriteQuestions() const;  // banned ones included
    QCoro::Task<QList<QuestionPtr>> getWrongAnsweredQuestions() const;  // banned ones included

    // Category and exam-part queries over every question, banned ones included. Categories
    // compare exactly (case-sensitive, untrimmed); sorted lists are in code-unit order.
    QStringList exams() const;
    QStringList categories() const;     // in order of first appearance
    QStringList oberkategorien() const; // sorted
    int getOberkategorieQuestionCount(const QString &oberkategorie) const;
    QStringList getUnterkategorien(const QString &oberkategorie) const;
    bool hasUnterkategorien(const QString &oberkategorie) const;
    int getUnterkategorieQuestionCount(const QString &oberkategorie, const QString &unterkategorie) const;

    // The selection that the quiz screen runs.
    void selectKategorie(const QString &oberkategorie, const std::optional<QString> &unterkategorie = std::nullopt);
    void startRandomQuiz();    // every visible question, shuffled
    void startSurvivalQuiz();  // every question, banned ones included, shuffled
    QList<QuestionPtr> currentQuestions() const { return m_currentQuestions; }
    std::optional<QString> selectedKategorie() const { return m_selectedKategorie; }

    // Settings. The setters store all four settings keys and notify; no bounds are applied.
    bool timerAktiviert() const { return m_timerAktiviert; }
    int timerDauer() const { return m_timerDauer; }
    bool fragenAusblenden() const { return m_fragenAusblenden; }
    int ausblendSchwelle() const { return m_ausblendSchwelle; }
    void setTimerAktiviert(bool on);
    void setTimerDauer(int seconds);
    void setFragenAusblenden(bool on);
    void setAusblendSchwelle(int threshold);

    int survivalHighScore() const { return m_survivalHighScore; }
    // Stores a score above the high score; an equal or lower one changes nothing.
    QCoro::Task<void> updateSurvivalHighScore(int score);

    QCoro::Task<void> banQuestion(const QString &questionId);
    QCoro::Task<void> unbanQuestion(const QString &questionId);

    // Flips the favourite flag of the question with that identifier and stores the favourites.
    // An identifier that matches no loaded question (a duel question from another device's
    // catalogue) does nothing.
    void toggleFavorite(const QString &questionId);

    QCoro::Task<void> addWrongQuestion(const QString &questionId);
    QCoro::Task<void> removeWrongQuestion(const QString &questionId);

Q_SIGNALS:
    void changed();

private:
    struct ParsedCatalogue;
    static std::shared_ptr<ParsedCatalogue> readCatalogue();
    void loadSettings();
    void loadBannedQuestions();
    void saveSettings();
    // Sets one quiz setting, stores all four and notifies.
    template <class T>
    void updateSetting(T &member, T value)
    {
        member = value;
        saveSettings();
        Q_EMIT changed();
    }
    void saveFavorites();
    bool isBanned(const QString &questionId) const { return m_bannedSet.contains(questionId); }
    void indexCatalogue();
    void bannedChanged();
    template <class Keep>
    QList<QuestionPtr> filteredAt(const QList<qsizetype> &positions, Keep keep) const;
    QList<qsizetype> positionsOf(const QString &questionId) const;
    QList<QuestionPtr> atPositionsOf(const QStringList &questionIds) const;

    // The catalogue is one block of questions; the pointers in m_all share its ownership, so
    // copying a list of them touches a single reference count.
    std::shared_ptr<std::vector<Question>> m_catalogue;
    QList<QuestionPtr> m_all;                         // catalogue order, banned ones included
    QHash<QString, qsizetype> m_firstById;            // first position of each identifier
    std::vector<qsizetype> m_nextSameId;              // next position with the same identifier, or -1
    QHash<QString, QList<qsizetype>> m_byKategorie;   // positions of each main category
    QStringList m_categories;                         // in order of first appearance
    QStringList m_oberkategorien;                     // sorted
    QStringList m_exams;                              // normalised, sorted
    // Answers of the list queries, kept until the banned set or a favourite changes.
    mutable std::optional<QList<QuestionPtr>> m_visibleCache;
    mutable std::optional<QList<QuestionPtr>> m_bannedCache;
    mutable std::optional<QList<QuestionPtr>> m_favoriteCache;
    std::optional<QFuture<std::shared_ptr<ParsedCatalogue>>> m_prefetched;

    QList<QuestionPtr> m_currentQuestions;
    std::optional<QString> m_selectedKategorie;
    bool m_timerAktiviert = false;
    int m_timerDauer = 30;
    bool m_fragenAusblenden = false;
    int m_ausblendSchwelle = 2;
    int m_survivalHighScore = 0;
    QStringList m_bannedIds;  // in the order they were banned
    QSet<QString> m_bannedSet;
    SeededRandom m_random;
};
