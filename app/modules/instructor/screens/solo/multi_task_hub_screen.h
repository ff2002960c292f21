#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/services/solo_course_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// The learner's own knowledge checks: a tile that creates one, and the list of the checks
// (newest first) following the live query, each to start, resume, read the result of or
// delete. The page needs a signed-in user; it asks for the sign-in first and closes when
// nobody signs in.
class MultiTaskHubScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // The list has not delivered yet.
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    // {id, title, subtitle, buttonText, hasResult}
    Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)

public:
    static constexpr const char *kCreateScreen = "InstructorCreateScreen";

    explicit MultiTaskHubScreenModel(QObject *parent = nullptr);
    ~MultiTaskHubScreenModel() override;

    bool ready() const { return m_ready; }
    bool waiting() const { return m_waiting; }
    QVariantList checks() const;

    // The entry step, run by the page after its first frame.
    Q_INVOKABLE void start();
    // The sign-in dialog has closed, however it closed.
    Q_INVOKABLE void loginDialogClosed();
    Q_INVOKABLE void open(const QString &id);
    Q_INVOKABLE void create();
    // The question of the delete dialog for the check.
    Q_INVOKABLE QString deleteQuestion(const QString &id) const;
    Q_INVOKABLE void confirmDelete(const QString &id);
    // The page has left the navigator: its sign-in dialog closes and nothing opens from it.
    Q_INVOKABLE void pageRemoved(QQuickItem *page);

    // "12 Aufgaben · 45 min" and likewise, in the language given.
    static QString tileLine(const InstructorTest &check, const QString &language);
    // The working time in whole minutes, halves rounded away from zero.
    static int minutesOf(int timeLimitSec);

Q_SIGNALS:
    void changed();
    void loginRequested();
    // Nobody signed in at the entry: the page leaves.
    void closeRequested();

private:
    void signInStep(std::function<void(bool)> next);
    void listen();
    const InstructorTest *find(const QString &id) const;
    QCoro::Task<void> openCheck(InstructorTest check);
    QCoro::Task<void> deleteCheck(InstructorTest check);

    bool m_removed = false;
    bool m_ready = false;
    bool m_waiting = true;
    QList<InstructorTest> m_checks;
    std::unique_ptr<SoloCourseStore::Watch> m_watch;
    std::function<void(bool)> m_afterLogin;
};
