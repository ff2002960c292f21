#include "services/course_catalogs.h"

#include <map>

namespace {

CourseCatalogs::Source &installed()
{
    static CourseCatalogs::Source source;
    return source;
}

std::map<QString, std::function<QStringList()>> &consoleCourses()
{
    static std::map<QString, std::function<QStringList()>> courses;
    return courses;
}

QStringList listOf(const std::function<QStringList()> &f, const QString &consoleKey = {})
{
    if (f)
        return f();
    const auto registered = consoleCourses().find(consoleKey);
    return registered != consoleCourses().end() && registered->second ? registered->second() : QStringList();
}

std::function<QStringList(CourseCatalogs::SqlChapter)> &sqlCourse()
{
    static std::function<QStringList(CourseCatalogs::SqlChapter)> tasksFor;
    return tasksFor;
}

} // namespace

namespace CourseCatalogs {

void install(Source source)
{
    installed() = std::move(source);
}

void installConsoleCourse(const QString &courseKey, std::function<QStringList()> taskIds)
{
    consoleCourses()[courseKey] = std::move(taskIds);
}

void installSqlCourse(std::function<QStringList(SqlChapter)> tasksFor)
{
    sqlCourse() = std::move(tasksFor);
}

QStringList sqlTasksFor(SqlChapter chapter)
{
    if (installed().sqlTasksFor)
        return installed().sqlTasksFor(chapter);
    return sqlCourse() ? sqlCourse()(chapter) : QStringList();
}

QStringList linuxTaskIds()
{
    return listOf(installed().linuxTaskIds, QStringLiteral("linux"));
}

QStringList cmdTaskIds()
{
    return listOf(installed().cmdTaskIds, QStringLiteral("cmd"));
}

QStringList gitTaskIds()
{
    return listOf(installed().gitTaskIds, QStringLiteral("git"));
}

} // namespace CourseCatalogs
