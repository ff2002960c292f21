#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Unlock rules of the course chapters and tasks: a chapter opens when the one before it is
// complete, a task when the one before it is done; progress once made never locks again.
class CourseSequence {
public:
    CourseSequence() = delete;

    static bool isChapterOpen(const QList<QStringList> &chapters, int position, const QSet<QString> &completed);
    static bool isTaskOpen(const QSet<QString> &completed, const QStringList &chapterTasks, int position);
};
