#pragma once

#include "modules/quiz/services/quiz_home_logic.h"

#include <QObject>
#include <QQuickItem>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace veltaro::cloud {
class Subscription;
}

// The quiz home page: prepares the question list of each mode and pushes the quiz page, and
// keeps the nickname of the app bar in step with the sign-in (read, sign-in events, the page's
// own sign-in dialog). Every wait checks afterwards that the page is still open.
class HomeScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl logoSource READ logoSource NOTIFY themeChanged)
    Q_PROPERTY(QString nickname READ nicknameText NOTIFY accountChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY accountChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY accountChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY accountChanged)
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY consentChanged)
    Q_PROPERTY(bool hasPrivacyPolicy READ hasPrivacyPolicy CONSTANT)
    Q_PROPERTY(bool loginBusy READ loginBusy NOTIFY loginBusyChanged)
    Q_PROPERTY(QStringList examLabels READ examLabels NOTIFY examChanged)
    Q_PROPERTY(int examIndex READ examIndex NOTIFY examChanged)
    Q_PROPERTY(int examCount READ examCount NOTIFY examChanged)
    Q_PROPERTY(int examPoolSize READ examPoolSize NOTIFY examChanged)
    Q_PROPERTY(bool examCanStart READ examCanStart NOTIFY examChanged)

public:
    static constexpr const char *kQuizScreen = "QuizScreen";
    static constexpr const char *kDuelScreen = "PvPScreen";

    explicit HomeScreenModel(QObject *parent = nullptr);
    ~HomeScreenModel() override;

    QUrl logoSource() const;
    QString nicknameText() const { return m_nickname.value_or(QString()); }
    bool loading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool signedIn() const;
    bool consent() const { return m_consent; }
    void setConsent(bool on);
    bool hasPrivacyPolicy() const;
    bool loginBusy() const { return m_loginBusy; }

    // Modes. Each pushes the quiz page and returns whether it could.
    Q_INVOKABLE bool startSurvival();
    Q_INVOKABLE bool startRandom();
    // main "ALL": every visible question in random order; an empty sub means none.
    Q_INVOKABLE bool startCategory(const QString &main, const QString &sub);
    // "wrong", "favorites" or "banned": an empty list shows its snack bar instead.
    Q_INVOKABLE void openFiltered(const QString &which);
    // Pushes the duel page; false while signed out (the page then shows the sign-in dialog).
    Q_INVOKABLE bool openDuel();
    // Back to a fresh main menu.
    Q_INVOKABLE void openModuleSelection();

    // What a mode tile ("exam", "duel", "survival", "category", "random") does.
    enum class RunStep { none, examSheet, duelPage, signIn, survival, categorySheet, random };
    static RunStep runStep(const QString &key, bool signedIn);
    // Every mode but the duel plays on the quiz page.
    static bool needsQuizPage(const QString &key);
    // Runs a mode tile: the quiz modes start here, the sheets and the sign-in dialog are asked
    // of the page through the signals below.
    Q_INVOKABLE void runMode(const QString &key);
    // False for a mode whose quiz page this build does not have.
    Q_INVOKABLE bool canRun(const QString &key) const;

    // The exam-simulation sheet.
    Q_INVOKABLE void prepareExamSimulation();
    Q_INVOKABLE void chooseExam(int index);
    Q_INVOKABLE void setExamCount(int count);
    Q_INVOKABLE bool startExam();
    QStringList examLabels() const;
    int examIndex() const;
    int examCount() const;
    int examPoolSize() const;
    bool examCanStart() const;

    // The account side.
    Q_INVOKABLE void copyNickname();
    Q_INVOKABLE void resetConsent() { setConsent(false); }
    Q_INVOKABLE void openPrivacyPolicy();
    // After the dialog's sign-in succeeded: nickname, level, then loginCompleted().
    Q_INVOKABLE void completeLogin();

    // The arguments of a quiz run, as the quiz page takes them.
    static QVariantMap quizArguments(const std::optional<QString> &category, const std::optional<QString> &exam,
                                     const std::optional<QList<QuestionPtr>> &questions, bool isSurvival = false);

Q_SIGNALS:
    void themeChanged();
    void accountChanged();
    void consentChanged();
    void examChanged();
    void loginBusyChanged();
    // The dialog may close.
    void loginCompleted();
    // Shown on the dialog; the dialog stays open.
    void loginFailed(const QString &message);
    // The page opens the exam-simulation sheet, the category picker or the sign-in dialog.
    void examSheetRequested();
    void categorySheetRequested();
    void signInRequested();

private:
    // The page the model belongs to: the dialogs of the accounts open over it.
    QQuickItem *context() const;
    void pushQuiz(const QVariantMap &arguments, bool *ok);
    void toast(const QString &text);
    void setAccount(std::optional<QString> nickname, bool loading, bool failed);
    void onAuthState(bool signedIn);
    static QCoro::Task<void> loadNickname(QPointer<HomeScreenModel> self);
    static QCoro::Task<void> onSignedIn(QPointer<HomeScreenModel> self);
    static QCoro::Task<void> applyNickname(QPointer<HomeScreenModel> self, QString nickname);
    static QCoro::Task<void> completeLoginTask(QPointer<HomeScreenModel> self);
    static QCoro::Task<void> openWrongList(QPointer<HomeScreenModel> self);

    std::optional<QString> m_nickname;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_consent = false;
    bool m_loginBusy = false;
    std::unique_ptr<veltaro::cloud::Subscription> m_signInListener;
    std::unique_ptr<QuizHome::ExamSimulation> m_exam;
};
