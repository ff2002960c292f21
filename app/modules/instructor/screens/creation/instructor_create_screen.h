#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/instructor_creation_stores.h"
#include "modules/instructor/screens/creation/instructor_creation_logic.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The view model of the page on which a class test, a single task, a template or a knowledge
// check is composed: title, time, start, class, invitations and the task list with its sheet.
class InstructorCreateScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The page arguments, fixed once the page is built.
    Q_PROPERTY(bool asTemplate MEMBER m_asTemplate NOTIFY argumentsChanged)
    // {id, name, timeLimitSec, singleTask, tasks: [task maps]}; empty for none.
    Q_PROPERTY(QVariantMap existingTemplate MEMBER m_existingTemplate NOTIFY argumentsChanged)
    Q_PROPERTY(bool singleTask MEMBER m_singleTask NOTIFY argumentsChanged)
    Q_PROPERTY(bool knowledgeCheck MEMBER m_knowledgeCheck NOTIFY argumentsChanged)

    Q_PROPERTY(QString mode READ modeName NOTIFY argumentsChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY textsChanged)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY textsChanged)
    Q_PROPERTY(QString singleTaskNote READ singleTaskNote NOTIFY textsChanged)
    Q_PROPERTY(QString templateNote READ templateNote NOTIFY textsChanged)
    Q_PROPERTY(bool showsSchedule READ showsSchedule NOTIFY argumentsChanged)
    Q_PROPERTY(bool isTemplate READ isTemplate NOTIFY argumentsChanged)

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY stateChanged)
    Q_PROPERTY(QVariantList minuteChoices READ minuteChoices CONSTANT)
    // The position of `minutes` among the choices, -1 for a value none of them has.
    Q_PROPERTY(int minutesIndex READ minutesIndex NOTIFY stateChanged)
    Q_PROPERTY(bool startNow READ startNow WRITE setStartNow NOTIFY stateChanged)
    Q_PROPERTY(QString scheduledAtText READ scheduledAtText NOTIFY stateChanged)
    Q_PROPERTY(QDateTime scheduledAt READ scheduledAt NOTIFY stateChanged)

    // [{index, number, title, group, points, difficulty, weight, diffLabel, weightLabel, diffColor, generated}]
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tasksChanged)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY tasksChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY tasksChanged)
    // [{id, label, selected}]
    Q_PROPERTY(QVariantList classes READ classes NOTIFY stateChanged)
    // [{uid, label, selected}]
    Q_PROPERTY(QVariantList friends READ friends NOTIFY friendsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)

public:
    explicit InstructorCreateScreenModel(QObject *parent = nullptr);
    ~InstructorCreateScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    InstructorCreateMode mode() const { return m_mode; }
    QString modeName() const;
    QString pageTitle() const;
    QString saveLabel() const;
    QString singleTaskNote() const;
    QString templateNote() const;
    bool showsSchedule() const;
    bool isTemplate() const { return InstructorCreation::isTemplate(m_mode); }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    int minutes() const { return m_minutes; }
    void setMinutes(int minutes);
    QVariantList minuteChoices() const;
    int minutesIndex() const;
    bool startNow() const { return m_startNow; }
    void setStartNow(bool on);
    QDateTime scheduledAt() const { return m_scheduledAt; }
    QString scheduledAtText() const;

    const QList<InstructorTaskRef> &tasks() const { return m_tasks; }
    void setTasks(const QList<InstructorTaskRef> &tasks);
    QVariantList tiles() const;
    int taskCount() const { return int(m_tasks.size()); }
    QString heading() const;
    QVariantList classes() const;
    QVariantList friends() const;
    bool saving() const { return m_saving; }

    // The default title when saving with an untouched title; tests fix the clock.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Runs after the first frame: friends, classes, a template's stored tasks, the picker.
    Q_INVOKABLE void afterFirstFrame();
    // {initialSelection, singleTask, maxTasks} for the task picker.
    Q_INVOKABLE QVariantMap pickerArguments() const;
    Q_INVOKABLE void takePickerResult(const QVariant &tasks);
    // What the task sheet shows of a position (its last task when the list is shorter).
    Q_INVOKABLE QVariantMap sheet(int index) const;
    Q_INVOKABLE void setPointWeight(int index, int weight);
    Q_INVOKABLE void setDifficulty(int index, int difficulty);
    Q_INVOKABLE void regenerate(int index);
    Q_INVOKABLE void removeTask(int index);
    // {tasks, title, initialIndex} for the preview; empty (and a snack bar) without tasks.
    Q_INVOKABLE QVariantMap previewArguments(int initialIndex = 0);
    Q_INVOKABLE bool leaveNeedsConfirm() const;
    Q_INVOKABLE void selectClass(const QString &id, bool selected);
    Q_INVOKABLE void setInvited(const QString &uid, bool invited);
    // {days: [labels], dayIndex, hour, minute} for the start picker.
    Q_INVOKABLE QVariantMap schedulePick() const;
    Q_INVOKABLE void pickSchedule(int dayIndex, int hour, int minute);
    Q_INVOKABLE QString defaultTitle() const;
    Q_INVOKABLE void save();

    QCoro::Task<void> saveTask();
    QCoro::Task<void> loadClasses();
    // The invited uids, then the members of the assigned class, each once.
    QStringList inviteUidsForPublish() const;
    std::optional<InstructorClassChoice> assignedClass() const;

    // Where a saved exam and a saved knowledge check lead (the results page and the runner
    // are built elsewhere and install their openers); without one the page just closes.
    static void setResultsOpener(std::function<bool(const InstructorTest &)> opener);
    static void setRunnerOpener(std::function<bool(const InstructorTest &, const QString &studentName)> opener);

Q_SIGNALS:
    void argumentsChanged();
    void textsChanged();
    void titleChanged();
    void stateChanged();
    void tasksChanged();
    void friendsChanged();
    void snackBar(const QString &text);
    // The page opens the task picker (single-task mode, on opening).
    void pickerRequested();
    // The page closes (after a saved template, or when there is nowhere to go).
    void closeRequested();

private:
    QString t(const char *de, const char *en, const char *es) const;
    QCoro::Task<void> reloadTemplate(QString id);

    bool m_asTemplate = false;
    QVariantMap m_existingTemplate;
    bool m_singleTask = false;
    bool m_knowledgeCheck = false;
    InstructorCreateMode m_mode = InstructorCreateMode::classTest;

    QString m_title;
    int m_minutes = 45;
    bool m_startNow = true;
    QDateTime m_scheduledAt;
    QList<InstructorTaskRef> m_tasks;
    QStringList m_invited;
    QString m_selectedClass;
    QList<InstructorClassChoice> m_classes;
    bool m_saving = false;
};
