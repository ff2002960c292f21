#pragma once

#include "models/app_module_id.h"
#include "models/exam_prep_id.h"
#include "screens/pending_answer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class QQuickItem;

// One entry of the main menu: its stored German texts, its icon and the screen it opens.
struct AppModule {
    AppModuleId id;
    const char *title;
    const char *subtitle;
    const char *icon;
    const char *screen;
};

// The main menu: the level card, the exam-preparation slot, the four module tiles, the
// community link and the app-bar actions. After its first frame it loads the progress stores,
// synchronises the exam part, asks for it when the chamber-exam mode needs one and finally
// runs the update check.
class ModuleSelectionScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl logoSource READ logoSource NOTIFY themeChanged)
    Q_PROPERTY(QVariantList modules READ modules NOTIFY languageChanged)
    Q_PROPERTY(ExamPrepSlot examPrepSlot READ examPrepSlot NOTIFY examPrepChanged)
    Q_PROPERTY(bool communityVisible READ communityVisible CONSTANT)
    // Why this app is signed out where the classroom server told it (another app of the profile
    // took its place); empty otherwise. Shown under the app bar beside "LOGIN".
    Q_PROPERTY(QString signInNotice READ signInNotice NOTIFY signInNoticeChanged)

public:
    // What the exam-preparation slot shows.
    enum ExamPrepSlot { SlotNothing, SlotGap, SlotDashboard, SlotPrompt };
    Q_ENUM(ExamPrepSlot)

    static constexpr int kStoreWaitMs = 50;
    static constexpr int kStoreWaitTimes = 20;
    static constexpr int kUpdateCheckDelayMs = 1200;

    static const std::array<AppModule, 4> &appModules();
    static const AppModule &moduleOf(AppModuleId id);

    explicit ModuleSelectionScreenModel(QObject *parent = nullptr);

    QUrl logoSource() const;
    // Each entry: id, title, subtitle (localised), icon, screen.
    QVariantList modules() const;
    ExamPrepSlot examPrepSlot() const;
    bool communityVisible() const;
    QString signInNotice() const;

    // The page is built: its start-up steps run after its first frame.
    Q_INVOKABLE void attach(QQuickItem *page);

    Q_INVOKABLE void openModule(const QString &id);
    Q_INVOKABLE void openInstructorMode();
    Q_INVOKABLE void openStatistics();
    Q_INVOKABLE void openAchievements();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openCommunity();
    // The prompt card: the dismissible picker with the current part preselected.
    Q_INVOKABLE void pickExam();
    // The picker's answer: a part's name, or empty when it was dismissed.
    Q_INVOKABLE void examPickerFinished(const QString &id);

Q_SIGNALS:
    void themeChanged();
    void languageChanged();
    void examPrepChanged();
    void signInNoticeChanged();
    // The page shows the exam-part picker; `current` is the selected part's name or empty.
    void examPickerRequested(bool dismissible, const QString &current);
    // The exam-part step of the start-up has ended (the update check follows 1.2 s later).
    void examPrepStepFinished();

private:
    void connectStores();
    QCoro::Task<std::optional<ExamPrepId>> askForExamPart(bool dismissible);
    static QCoro::Task<void> runStartSteps(QPointer<ModuleSelectionScreenModel> self);
    static QCoro::Task<void> maybePromptExamPrep(QPointer<ModuleSelectionScreenModel> self);
    static QCoro::Task<void> pickExamFlow(QPointer<ModuleSelectionScreenModel> self);
    static QCoro::Task<void> announceDiscordOpened();

    bool m_started = false;
    PendingAnswer<QString> m_picker;
};
