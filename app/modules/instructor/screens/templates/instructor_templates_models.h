#pragma once

#include "modules/instructor/services/instructor_class_store.h"
#include "modules/instructor/screens/instructor_page_support.h"
#include "modules/instructor/tasks/instructor_template_store.h"
#include "utils/row_list_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// Texts the two template pages share.
namespace InstructorTemplatesUi {
// "3 Aufgaben · 90 Min.": minutes to the nearest whole number, a half going up; no singular.
QString summaryLine(int taskCount, int timeLimitSec, const QString &language);
QString difficultyLabel(InstructorDifficulty difficulty, const QString &language);
// Group (when not blank), difficulty, and the points with " P" when above 0, joined by " · ".
QString taskSubtitle(const InstructorTaskRef &task, const QString &language);
// "Test konnte nicht gespeichert werden: " and the failure's text.
QString saveFailedText(const std::exception &e, const QString &language);
}

// The template list: the instructor's templates, live, newest change first.
class InstructorTemplatesScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Rows: id, name, summary.
    Q_PROPERTY(RowListModel *templates READ templates CONSTANT)

public:
    explicit InstructorTemplatesScreenModel(QObject *parent = nullptr);
    ~InstructorTemplatesScreenModel() override;

    bool loading() const { return m_list.loading(); }
    RowListModel *templates() { return m_list.model(); }

    Q_INVOKABLE void openTemplate(const QString &templateId);
    // The exam creation screen in template mode, for a new template.
    Q_INVOKABLE void createTemplate();

Q_SIGNALS:
    void changed();

private:
    InstructorLiveRows<InstructorExamTemplate> m_list;
};

// One template: its tasks, editing, deleting and generating an exam for a class.
class InstructorTemplateDetailScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString templateId READ templateId WRITE setTemplateId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasTemplate READ hasTemplate NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    // Rows: position (from 1), title, subtitle.
    Q_PROPERTY(RowListModel *tasks READ tasks CONSTANT)
    // The generate dialog's class choice: {id, text}, "Keine Klasse" first; and the one shown first.
    Q_PROPERTY(QVariantList classOptions READ classOptions NOTIFY generateDialogReady)
    Q_PROPERTY(int preselectedClass READ preselectedClass NOTIFY generateDialogReady)

public:
    explicit InstructorTemplateDetailScreenModel(QObject *parent = nullptr);

    QString templateId() const { return m_templateId; }
    void setTemplateId(const QString &id);
    bool loading() const { return m_loading; }
    bool hasTemplate() const { return m_template.has_value(); }
    QString name() const { return m_template ? m_template->name : QString(); }
    QString summary() const;
    bool generating() const { return m_generating; }
    RowListModel *tasks() { return &m_tasks; }
    QVariantList classOptions() const;
    int preselectedClass() const { return m_classes.isEmpty() ? 0 : 1; }

    Q_INVOKABLE void reload();
    // The page is on top again: after the edit page it loads the template afresh.
    Q_INVOKABLE void shownAgain();
    Q_INVOKABLE void edit();
    // Reads the classes once (a failure gives none), then asks for the dialog.
    Q_INVOKABLE void prepareGenerate();
    // The option index of classOptions and the dialog's title text.
    Q_INVOKABLE void generate(int classOption, const QString &title);
    Q_INVOKABLE void deleteTemplate();

Q_SIGNALS:
    void changed();
    void generateDialogReady();
    void closeRequested();

private:
    QCoro::Task<void> runReload();
    QCoro::Task<void> runPrepare();
    QCoro::Task<void> runGenerate(int classOption, QString title);
    QCoro::Task<void> runDelete();
    void showTasks();

    QString m_templateId;
    bool m_loading = true;
    bool m_generating = false;
    bool m_editOpen = false;
    std::optional<InstructorExamTemplate> m_template;
    QList<InstructorClass> m_classes;
    RowListModel m_tasks;
    quint64 m_reloads = 0;
};
