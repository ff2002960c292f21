/*
 * Registers the CMD course, the source of its task ids and its three QML screens for the
 * Veltaro.Cmd module.
 */
#include "module_registry.h"
#include "modules/cmd/data/cmd_catalog.h"
#include "modules/cmd/services/cmd_course.h"
#include "services/course_catalogs.h"

VELTARO_MODULE("Veltaro.Cmd")
{
    ConsoleCourse::add(std::make_shared<CmdCourse>());
    // The same key as CmdCourse::key(); the ids are passed as a function.
    CourseCatalogs::installConsoleCourse(QStringLiteral("cmd"), [] { return CmdCatalog::taskIds(); });
    module.addScreen(QStringLiteral("CmdCourseScreen"), QStringLiteral("screens/CmdCourseScreen.qml"));
    module.addScreen(QStringLiteral("CmdChapterScreen"), QStringLiteral("screens/CmdChapterScreen.qml"));
    module.addScreen(QStringLiteral("CmdTaskScreen"), QStringLiteral("screens/CmdTaskScreen.qml"));
}
