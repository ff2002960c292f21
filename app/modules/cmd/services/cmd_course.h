/*
 * Describes the CMD course to the console screens, with short labels inline and the longer texts
 * and behaviour in the source file. The base class template is tied to CmdCatalog for its tasks,
 * and the protected overrides add chapter headings, translation and the shell session.
 */
#pragma once

#include "modules/console/services/console_course.h"
#include "modules/cmd/data/cmd_catalog.h"

// The command-prompt course for the shared console screens.
class CmdCourse : public CatalogConsoleCourse<CmdCatalog, CmdTask> {
public:
    QString key() const override { return QStringLiteral("cmd"); }
    // Begins the names of the screens that the module registers, such as CmdCourseScreen.
    QString screenPrefix() const override { return QStringLiteral("Cmd"); }
    QString title() const override { return QStringLiteral("CMD"); }
    LocalizedText intro() const override;
    QStringList banner() const override;
    QString terminalHeader() const override { return QStringLiteral("Command Prompt"); }
    // Consolas comes with Windows, Menlo with macOS.
    QStringList fontFamilies() const override { return {QStringLiteral("Consolas"), QStringLiteral("Menlo")}; }
    QString symbol() const override { return QStringLiteral("terminal"); }
    // Line ends become plain line feeds before the trailing one is removed.
    QString displayText(const QString &output) const override;
    QCoro::Task<QSet<QString>> completedIds() const override;
    QCoro::Task<void> markCompleted(QString id) const override;

protected:
    QList<QPair<QString, QString>> chapterTexts() const override;
    CmdTask localized(const CmdTask &task, const QString &languageCode) const override;
    std::unique_ptr<ConsoleSession> sessionFor(const CmdTask &task) const override;
};
