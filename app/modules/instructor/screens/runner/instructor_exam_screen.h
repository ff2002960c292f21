#pragma once

#include "l10n/localized_text.h"
#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/models/instructor_submission.h"
#include "modules/instructor/services/instructor_test_store.h"
#include "modules/instructor/screens/runner/exam_attempt_store.h"
#include "modules/instructor/screens/runner/exam_runner_rules.h"
#include "widgets/text_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>

class InstructorExamController;
class InstructorExamScope;


// How an exam is opened: with its tasks and the name the attempt runs under.
namespace ExamRunner {
// The screen names of the runner and the waiting room.
inline constexpr const char *kScreen = "InstructorExamScreen";
inline constexpr const char *kWaitingRoom = "InstructorWaitingRoomScreen";
// Pushes the runner (or, with `replace`, puts it in place of the page on top).
bool open(const InstructorTest &test, const QString &studentName, bool replace = false);
bool openWaitingRoom(const InstructorTest &test, bool replace = false);
// Whether the page is the one on top of the navigator (the one a replacement would take away).
bool isOnTop(const QQuickItem *page);
// Loads the exam with its tasks and the user's nickname, then opens the runner; false when the
// exam does not exist or cannot be read (the runner itself decides about waiting and starting).
QCoro::Task<bool> openById(QString testId);
} // namespace ExamRunner

// The exam runner: one attempt at an exam, page by page under a clock. It starts the attempt
// (or sends the student to the waiting room or away), keeps the embedded exercise screens of
// the pages alive, saves drafts of instructors' exams, follows the instructor's closing and
// forced submission, and hands the attempt in with retries.
class InstructorExamScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // An InstructorTest; read once when the page is complete.
    Q_PROPERTY(QVariant test READ testValue WRITE setTestValue NOTIFY setupChanged)
    Q_PROPERTY(QString studentName MEMBER m_studentName NOTIFY setupChanged)
    // The page dialogs and the navigator act on; the item that holds the embedded screens.
    Q_PROPERTY(QQuickItem *page MEMBER m_page NOTIFY setupChanged)
    Q_PROPERTY(QQuickItem *workspace READ workspace WRITE setWorkspace NOTIFY setupChanged)
    // Room the page keeps above the embedded screens (the action-step intro card).
    Q_PROPERTY(qreal embeddedTop READ embeddedTop WRITE setEmbeddedTop NOTIFY setupChanged)

    Q_PROPERTY(QString title READ title NOTIFY setupChanged)
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY setupChanged)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY setupChanged)
    Q_PROPERTY(QString noTasksText READ noTasksText CONSTANT)
    // "starting", "running", "locked", "submitting", "redirected", "done"
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY changed)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY clockChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(bool clockWarns READ clockWarns NOTIFY clockChanged)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY changed)
    Q_PROPERTY(bool blocked READ blocked NOTIFY changed)
    // The attempt runs and takes answers (not before its start, not while blocked).
    Q_PROPERTY(bool inputEnabled READ inputEnabled NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY changed)
    // The attempt is handed in (now or before): nothing on the page can be lost any more.
    Q_PROPERTY(bool handedIn READ handedIn NOTIFY changed)
    // Opened again after the hand-in: when and with what result; empty otherwise.
    Q_PROPERTY(QString handedInText READ handedInText NOTIFY changed)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed)
    Q_PROPERTY(QString forwardText READ forwardText NOTIFY changed)
    Q_PROPERTY(bool showNavigator READ showNavigator NOTIFY setupChanged)
    // {index, label, tooltip, current, filled}
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool wideChips READ wideChips NOTIFY setupChanged)
    Q_PROPERTY(QString situationText READ situationText NOTIFY setupChanged)

    // The current page. Kind: "embedded", "choice", "freeText", "sql", "command",
    // "generatedFallback", "programmingFallback", "deskCheckFallback", "diagramFallback".
    Q_PROPERTY(QString pageKind READ pageKind NOTIFY changed)
    Q_PROPERTY(QString introText READ introText NOTIFY changed)
    Q_PROPERTY(QString taskTitle READ taskTitle NOTIFY changed)
    Q_PROPERTY(QString taskGroup READ taskGroup NOTIFY changed)
    // The question or prompt above the answer.
    Q_PROPERTY(QString question READ question NOTIFY changed)
    // A prompt shown in a prompt card (generated and diagram fallbacks).
    Q_PROPERTY(QString promptCard READ promptCard NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // Shown over the task while the last draft could not be saved (the server is not reached);
    // empty otherwise.
    Q_PROPERTY(QString connectionText READ connectionText NOTIFY connectionChanged)
    // {index, text}
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(int selectedOption READ selectedOption NOTIFY changed)
    Q_PROPERTY(TextController *answerField READ answerField CONSTANT)
    Q_PROPERTY(bool fieldShown READ fieldShown NOTIFY changed)
    Q_PROPERTY(QString fieldHint READ fieldHint NOTIFY changed)
    Q_PROPERTY(int fieldMinLines READ fieldMinLines NOTIFY changed)
    Q_PROPERTY(int fieldMaxLines READ fieldMaxLines NOTIFY changed)
    Q_PROPERTY(bool fieldMonospace READ fieldMonospace NOTIFY changed)

    // The one dialog the page shows at a time.
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogMessage READ dialogMessage NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogYes READ dialogYes NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogNo READ dialogNo NOTIFY dialogChanged)
    Q_PROPERTY(bool dialogDismissable READ dialogDismissable NOTIFY dialogChanged)

public:
    // The runner's waits, which tests shorten.
    struct Timing {
        int tickMs = 1000;
        int draftMs = 8000;
        int retryStepMs = 1000;   // the wait after failed try i is (i + 1) steps
        int offlineDraftMs = 2000;  // drafts while the server is not reached: back within seconds
        int submitLimitMs = 30000;
        int failureSnackMs = 6000;
    };
    static Timing &timing();
    static const Timing kDefaultTiming;

    explicit InstructorExamScreenModel(QObject *parent = nullptr);
    ~InstructorExamScreenModel() override;

    QVariant testValue() const { return QVariant::fromValue(m_test); }
    void setTestValue(const QVariant &value);
    QQuickItem *workspace() const { return m_workspace; }
    void setWorkspace(QQuickItem *item);
    qreal embeddedTop() const { return m_embeddedTop; }
    void setEmbeddedTop(qreal top);

    const InstructorTest &test() const { return m_test; }
    const QList<InstructorTaskRef> &tasks() const { return m_tasks; }
    const QStringList &answers() const { return m_answers; }
    QString title() const { return m_test.title; }
    bool hasTasks() const { return !m_tasks.isEmpty() || m_tasksAfterStart; }
    int taskCount() const { return int(m_tasks.size()); }
    QString noTasksText() const;
    QString phase() const;
    int pageIndex() const { return m_pageIndex; }
    int secondsLeft() const { return m_secondsLeft; }
    QString clockText() const { return ExamRunnerRules::clockText(m_secondsLeft); }
    bool clockWarns() const { return ExamRunnerRules::clockWarns(m_secondsLeft, m_locked); }
    QString pointsText() const;
    bool blocked() const { return m_submitting || m_locked; }
    bool inputEnabled() const { return m_running && !blocked(); }
    bool submitting() const { return m_submitting; }
    bool locked() const { return m_locked; }
    bool dimmed() const { return m_locked && !m_submitting; }
    bool handedIn() const { return m_handedIn; }
    QString handedInText() const { return m_handedInText; }
    QString positionText() const;
    QString forwardText() const;
    bool showNavigator() const { return m_tasks.size() >= 2; }
    QVariantList chips() const;
    bool wideChips() const { return m_actionSteps; }
    QString situationText() const;
    std::optional<QDateTime> startedAt() const { return m_startedAt; }

    QString pageKind() const;
    QString introText() const;
    QString taskTitle() const;
    QString taskGroup() const;
    QString question() const;
    QString promptCard() const;
    QString errorText() const;
    QString connectionText() const;
    QVariantList options() const;
    int selectedOption() const { return m_selectedOption.value_or(-1); }
    TextController *answerField() const { return m_answerField; }
    bool fieldShown() const;
    QString fieldHint() const;
    int fieldMinLines() const;
    int fieldMaxLines() const;
    bool fieldMonospace() const;

    bool dialogOpen() const { return m_dialog.has_value(); }
    QString dialogTitle() const { return m_dialog ? m_dialog->title : QString(); }
    QString dialogMessage() const { return m_dialog ? m_dialog->message : QString(); }
    QString dialogYes() const { return m_dialog ? m_dialog->yes : QString(); }
    QString dialogNo() const { return m_dialog ? m_dialog->no : QString(); }
    bool dialogDismissable() const { return m_dialog && m_dialog->dismissable; }

    // Whether a chip shows the page as answered.
    bool pageFilled(int index) const;
    // Whether the current page counts as not answered for the forward button.
    bool currentEmpty() const;
    // The exercise screen's controller of a page; null before the page was built.
    InstructorExamController *controllerAt(int index) const;
    // The embedded screen of a page; null when it has none or it was not built.
    QQuickItem *embeddedItem(int index) const;

    Q_INVOKABLE void next();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goToPage(int index);
    Q_INVOKABLE void chooseOption(int index);
    // The answer to the open dialog (a tap outside or Escape is false).
    Q_INVOKABLE void answerDialog(bool yes);
    // The application went to the background or came back.
    Q_INVOKABLE void lifecycleChanged(int state);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void setupChanged();
    void changed();
    void clockChanged();
    void connectionChanged();
    void dialogChanged();
    void dialogAnswered(bool yes);
    // The current chip moved; the page scrolls it into view.
    void chipScrollRequested(int index);

private:
    struct Dialog {
        QString title;
        QString message;
        QString yes;
        QString no;  // empty: one button only
        bool dismissable = true;
    };
    struct Embedded {
        std::unique_ptr<InstructorExamScope> scope;
        QPointer<QQuickItem> item;
        bool keepsStored = false;  // a stored answer was there when the screen was built
        std::optional<QString> baseline;
    };

    static QCoro::Task<void> boot(QPointer<InstructorExamScreenModel> self);
    static QCoro::Task<void> finish(QPointer<InstructorExamScreenModel> self, bool timedOut, bool alreadyCaptured);
    static QCoro::Task<void> runNext(QPointer<InstructorExamScreenModel> self);
    static QCoro::Task<void> confirmLeave(QPointer<InstructorExamScreenModel> self);
    QCoro::Task<bool> ask(Dialog dialog);
    // A question with "Abbrechen" for no; a tap outside is no too.
    Dialog confirmation(const LocalizedText &title, const LocalizedText &message, const LocalizedText &yes) const;

    QString lang() const;
    QString text(const LocalizedText &t) const { return t.in(lang()); }
    bool isTopPage() const;
    void closePage();
    void replaceWith(const QString &screen, const QVariantMap &properties);
    void showStartFailure(const std::exception &error);

    void applySubmissionDraft(const std::optional<InstructorSubmission> &submission);
    void syncClockFromStartedAt();
    void startTicker();
    void startDraftTicker();
    void startRemoteWatches();
    void stopTimers();
    void persistDraft();
    static QCoro::Task<void> saveDraftNow(QPointer<InstructorExamScreenModel> self);
    void lockAndFinish();
    void onTick();

    const InstructorTaskRef *currentTask() const;
    ExamRunnerRules::PageKind kindAt(int index) const;
    InstructorExamController *ctrlFor(int index);
    Embedded *embeddedAt(int index);
    void rememberEmbedded(int index);
    void takeBaselineLater(int index);
    void showCurrentEmbedded();
    void layoutEmbedded();
    void capture();
    void captureAll();
    void captureEmbedded(int index);
    void loadCurrentIntoField();
    void moveTo(int index);

    InstructorTest m_test;
    QList<InstructorTaskRef> m_tasks;
    bool m_actionSteps = false;
    // The exam names tasks the student may read only once the server started the attempt.
    bool m_tasksAfterStart = false;
    QString m_studentName;
    QPointer<QQuickItem> m_page;
    QPointer<QQuickItem> m_workspace;
    qreal m_embeddedTop = 0;
    std::shared_ptr<ExamAttemptStore> m_store;

    int m_pageIndex = 0;
    QStringList m_answers;
    int m_secondsLeft = 0;
    QTimer m_ticker;
    QTimer m_draftTicker;
    // Draft saves in flight answer in any order: a save older than the last one that decided
    // the banner is ignored.
    int m_draftSerial = 0;
    int m_draftDecided = 0;
    bool m_draftsFailing = false;
    InstructorTestStore::SubmissionWatch m_subWatch;
    InstructorTestStore::TestWatch m_testWatch;
    bool m_submitting = false;
    bool m_finishing = false;
    bool m_locked = false;
    bool m_redirected = false;
    bool m_done = false;
    bool m_handedIn = false;
    QString m_handedInText;
    bool m_booted = false;
    bool m_running = false;
    std::optional<QDateTime> m_startedAt;
    TextController *m_answerField = nullptr;
    std::optional<int> m_selectedOption;
    // Destroyed after the pages, whose screens hold collectors on them.
    std::map<int, std::unique_ptr<InstructorExamController>> m_pageCtrls;
    std::map<int, Embedded> m_embedded;
    QSet<int> m_embedFailed;
    std::optional<Dialog> m_dialog;
};
