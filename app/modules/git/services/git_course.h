/*
 * Fits git into the generic CatalogConsoleCourse, instantiated with GitCatalog for the static task
 * data and GitTask for the element type. The overrides supply fixed labels, the progress calls
 * and, per task, a localized copy and a console session.
 */
#pragma once

#include "modules/console/services/console_course.h"
#include "modules/git/data/git_catalog.h"

// The git course for the shared console screens.
class GitCourse : public CatalogConsoleCourse<GitCatalog, GitTask> {
public:
    // The git module installs the task ids under this same string, so change both together.
    QString key() const override { return QStringLiteral("git"); }
    QString screenPrefix() const override { return QStringLiteral("Git"); }
    QString title() const override { return QStringLiteral("Git"); }
    LocalizedText intro() const override;
    QStringList banner() const override;
    QString terminalHeader() const override { return QStringLiteral("git"); }
    QStringList fontFamilies() const override { return {QStringLiteral("Menlo")}; }
    QString symbol() const override { return QStringLiteral("merge"); }
    QCoro::Task<QSet<QString>> completedIds() const override;
    QCoro::Task<void> markCompleted(QString id) const override;

protected:
    QList<QPair<QString, QString>> chapterTexts() const override;
    GitTask localized(const GitTask &task, const QString &languageCode) const override;
    std::unique_ptr<ConsoleSession> sessionFor(const GitTask &task) const override;
};
