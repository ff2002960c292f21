/*
 * Connects the SQL course to the rest of the application when its module is registered. It hands
 * the course catalogue a callback that turns a chapter into the ids of its tasks, then registers
 * each QML screen under a name with its path.
 */
#include "data/sql_catalog.h"
#include "module_registry.h"
#include "services/course_catalogs.h"

VELTARO_MODULE("Veltaro.Sql")
{
    // The callback captures nothing, so it can outlive this block. It asks SqlCatalog again on
    // each call.
    CourseCatalogs::installSqlCourse([](SqlChapter chapter) {
        // The ids keep the order of tasksFor; a chapter without tasks gives an empty list.
        QStringList ids;
        for (const SqlTask &task : SqlCatalog::tasksFor(chapter))
            ids << task.id;
        return ids;
    });
    module.addScreen(QStringLiteral("SqlHubScreen"), QStringLiteral("screens/SqlHubScreen.qml"));
    module.addScreen(QStringLiteral("SqlCourseScreen"), QStringLiteral("screens/SqlCourseScreen.qml"));
    module.addScreen(QStringLiteral("SqlChapterScreen"), QStringLiteral("screens/SqlChapterScreen.qml"));
    module.addScreen(QStringLiteral("SqlTaskScreen"), QStringLiteral("screens/SqlTaskScreen.qml"));
    module.addScreen(QStringLiteral("VizirirHomeScreen"), QStringLiteral("screens/VizirirHomeScreen.qml"));
    module.addScreen(QStringLiteral("VizirirOverworldScreen"), QStringLiteral("screens/VizirirOverworldScreen.qml"));
    module.addScreen(QStringLiteral("VizirirQuestScreen"), QStringLiteral("screens/VizirirQuestScreen.qml"));
}
