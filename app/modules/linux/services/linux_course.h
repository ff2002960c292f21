/*
 * Declares the Linux course as a set of overrides on the catalogue-driven console course, which is
 * given LinuxCatalog and LinuxTask as template arguments. Short constants are answered inline,
 * while longer texts, sessions and progress are defined in the source file.
 */
#pragma once

#include "modules/console/services/console_course.h"
#include "modules/linux/data/linux_catalog.h"

// The Linux course for the shared console screens.
class LinuxCourse : public CatalogConsoleCourse<LinuxCatalog, LinuxTask> {
public:
    // The same key is used when the task ids are installed and when tasks are localised, so the
    // three must change together.
    QString key() const override { return QStringLiteral("linux"); }
    QString screenPrefix() const override { return QStringLiteral("Linux"); }
    QString title() const override { return QStringLiteral("Linux (bash)"); }
    LocalizedText intro() const override;
    QStringList banner() const override;
    QString terminalHeader() const override { return QStringLiteral("Terminal"); }
    QStringList fontFamilies() const override { return {QStringLiteral("Menlo")}; }
    QString symbol() const override { return QStringLiteral("terminal"); }
    QCoro::Task<QSet<QString>> completedIds() const override;
    QCoro::Task<void> markCompleted(QString id) const override;

    // "user@Veltaro:~/docs$ " for the folder "/home/user/docs".
    static QString promptFor(const QString &cwd);

protected:
    QList<QPair<QString, QString>> chapterTexts() const override;
    LinuxTask localized(const LinuxTask &task, const QString &languageCode) const override;
    std::unique_ptr<ConsoleSession> sessionFor(const LinuxTask &task) const override;
};
