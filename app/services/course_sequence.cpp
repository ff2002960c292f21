#include "services/course_sequence.h"

#include <algorithm>

namespace {
bool anyDone(const QStringList &tasks, const QSet<QString> &completed)
{
    return std::any_of(tasks.begin(), tasks.end(), [&](const QString &t) { return completed.contains(t); });
}
} // namespace

bool CourseSequence::isChapterOpen(const QList<QStringList> &chapters, int position, const QSet<QString> &completed)
{
    if (position <= 0)
        return true;
    if (position >= chapters.size())
        return false;
    if (anyDone(chapters[position], completed))
        return true;
    const QStringList &previous = chapters[position - 1];
    return !previous.isEmpty()
        && std::all_of(previous.begin(), previous.end(), [&](const QString &t) { return completed.contains(t); });
}

bool CourseSequence::isTaskOpen(const QSet<QString> &completed, const QStringList &chapterTasks, int position)
{
    if (position < 0 || position >= chapterTasks.size())
        return false;
    if (completed.contains(chapterTasks[position]) || position == 0)
        return true;
    return completed.contains(chapterTasks[position - 1]);
}
