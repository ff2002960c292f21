/*
 * Keeps the courses in one process-wide table under their own key, where a later course replaces
 * an earlier one with the same key.
 */
#include "modules/console/services/console_course.h"

#include <QHash>

namespace {

QHash<QString, std::shared_ptr<ConsoleCourse>> &registry()
{
    static QHash<QString, std::shared_ptr<ConsoleCourse>> courses;
    return courses;
}

} // namespace

QString ConsoleCourse::displayText(const QString &output) const
{
    return output.endsWith(u'\n') ? output.chopped(1) : output;
}

void ConsoleCourse::add(std::shared_ptr<ConsoleCourse> course)
{
    const QString key = course->key();
    registry().insert(key, std::move(course));
}

std::shared_ptr<ConsoleCourse> ConsoleCourse::find(const QString &key)
{
    // Null for an unknown key, which the screens treat as having no course.
    return registry().value(key);
}
