#pragma once

#include "modules/console/services/console_course.h"

// The Linux course for the shared console screens.
class LinuxCourse : public ConsoleCourse {
public:
    QString key() const override { return QStringLiteral("linux"); }
    QString screenPrefix() const override { return QStringLiteral("Linux"); }
    QString title() const override { return QStringLiteral("Linux (bash)"); }
    LocalizedText intro() const override;
    QList<ConsoleChapterInfo> chapters() const override;
    QList<ConsoleTaskText> tasks(int chapterIndex, const QString &languageCode) const override;
    std::optional<ConsoleTaskText> task(const QString &id, const QString &languageCode) const override;
    std::unique_ptr<ConsoleSession> newSession(const QString &taskId) const override;
    QStringList banner() const override;
    QString terminalHeader() const override { return QStringLiteral("Terminal"); }
    QStringList fontFamilies() const override { return {QStringLiteral("Menlo")}; }
    QString symbol() const override { return QStringLiteral("terminal"); }
    QCoro::Task<QSet<QString>> completedIds() const override;
    QCoro::Task<void> markCompleted(QString id) const override;

    // "user@Veltaro:~/docs$ " for the folder "/home/user/docs".
    static QString promptFor(const QString &cwd);
};
