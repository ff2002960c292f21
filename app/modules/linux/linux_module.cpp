/*
 * Registers the Linux course as a console course under the key "linux" and adds its three QML
 * screens, handing the catalogue's task ids over as a callback instead of a ready list.
 */
#include "module_registry.h"
#include "modules/linux/data/linux_catalog.h"
#include "modules/linux/services/linux_course.h"
#include "services/course_catalogs.h"

VELTARO_MODULE("Veltaro.Linux")
{
    ConsoleCourse::add(std::make_shared<LinuxCourse>());
    CourseCatalogs::installConsoleCourse(QStringLiteral("linux"), [] { return LinuxCatalog::taskIds(); });
    module.addScreen(QStringLiteral("LinuxCourseScreen"), QStringLiteral("screens/LinuxCourseScreen.qml"));
    module.addScreen(QStringLiteral("LinuxChapterScreen"), QStringLiteral("screens/LinuxChapterScreen.qml"));
    module.addScreen(QStringLiteral("LinuxTaskScreen"), QStringLiteral("screens/LinuxTaskScreen.qml"));
}
