#include "services/course_catalogs.h"

namespace {

CourseCatalogs::Source &installed()
{
    static CourseCatalogs::Source source;
    return source;
}

QStringList listOf(const std::function<QStringList()> &f)
{
    return f ? f() : QStringList();
}

} // namespace

namespace CourseCatalogs {

void install(Source source)
{
    installed() = std::move(source);
}

QStringList sqlTasksFor(SqlChapter chapter)
{
    return installed().sqlTasksFor ? installed().sqlTasksFor(chapter) : QStringList();
}

QStringList linuxTaskIds()
{
    return listOf(installed().linuxTaskIds);
}

QStringList cmdTaskIds()
{
    return listOf(installed().cmdTaskIds);
}

QStringList gitTaskIds()
{
    return listOf(installed().gitTaskIds);
}

} // namespace CourseCatalogs
