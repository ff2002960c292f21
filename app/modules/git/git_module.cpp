/*
 * Makes the git course known to the application: a shared GitCourse goes to the console course
 * registry, its task ids follow as a callback, and three QML screens are added.
 */
#include "module_registry.h"
#include "modules/git/data/git_catalog.h"
#include "modules/git/services/git_course.h"
#include "services/course_catalogs.h"

VELTARO_MODULE("Veltaro.Git")
{
    ConsoleCourse::add(std::make_shared<GitCourse>());
    CourseCatalogs::installConsoleCourse(QStringLiteral("git"), [] { return GitCatalog::taskIds(); });
    module.addScreen(QStringLiteral("GitCourseScreen"), QStringLiteral("screens/GitCourseScreen.qml"));
    module.addScreen(QStringLiteral("GitChapterScreen"), QStringLiteral("screens/GitChapterScreen.qml"));
    module.addScreen(QStringLiteral("GitTaskScreen"), QStringLiteral("screens/GitTaskScreen.qml"));
}
