#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "exam/instructor_exam.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

// The view model of the preview: the tasks one at a time as students see them, with the
// model solution. Generated exercises and desk checks show their own screen in review mode
// with the solution revealed; every other task a static body.
class InstructorExamPreviewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Task maps in exam order.
    Q_PROPERTY(QVariantList tasks READ taskMaps WRITE setTaskMaps NOTIFY changed)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(int initialIndex MEMBER m_initialIndex NOTIFY changed)

    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    Q_PROPERTY(QString taskTitle READ taskTitle NOTIFY changed)
    Q_PROPERTY(QString taskGroup READ taskGroup NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    // [{text, correct}]
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QString expected READ expected NOTIFY changed)
    Q_PROPERTY(bool isLast READ isLast NOTIFY changed)
    // A diagram task: its prompt goes on the diagram prompt card.
    Q_PROPERTY(bool diagram READ diagram NOTIFY changed)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)
    // A diagram task with a model solution: the read-only editor that draws it, {url, properties};
    // empty otherwise.
    Q_PROPERTY(QVariantMap diagramView READ diagramView NOTIFY changed)
    // The shown exercise task has no screen that would show it as it was stored: the static
    // body stands in and says so.
    Q_PROPERTY(bool notShown READ notShown NOTIFY changed)

public:
    explicit InstructorExamPreviewModel(QObject *parent = nullptr);
    ~InstructorExamPreviewModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariantList taskMaps() const;
    void setTaskMaps(const QVariantList &tasks);
    void setTasks(const QList<InstructorTaskRef> &tasks) { m_tasks = tasks; }
    int index() const { return m_index; }
    int count() const { return int(m_tasks.size()); }
    QString titleText() const;
    QString taskTitle() const;
    QString taskGroup() const;
    QString prompt() const;
    QVariantList options() const;
    QString expected() const;
    bool isLast() const { return m_index >= count() - 1; }
    bool diagram() const;
    QString nextLabel() const;
    QVariantMap diagramView() const;
    bool notShown() const { return m_notShown; }

    Q_INVOKABLE void previous();
    // False on the last task: the page closes.
    Q_INVOKABLE bool next();
    // The embedded screen of the shown task, built afresh for each visit; null for a static body.
    Q_INVOKABLE QQuickItem *embeddedPage();

Q_SIGNALS:
    void changed();

private:
    const InstructorTaskRef *task() const;
    InstructorExamController *controllerFor(int position);
    void dropPage();

    QList<InstructorTaskRef> m_tasks;
    QString m_title;
    int m_initialIndex = 0;
    int m_index = 0;
    std::map<int, std::unique_ptr<InstructorExamController>> m_controllers;
    std::unique_ptr<InstructorExamScope> m_scope;
    bool m_notShown = false;
};
