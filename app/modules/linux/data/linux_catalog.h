#pragma once

#include "modules/linux/models/linux_task.h"

#include <QList>
#include <QStringList>

// The constant task catalogue of the course, in catalogue order. The progress store, the exam
// preparation and the instructor tasks rely on its identifiers, order and values.
class LinuxCatalog {
public:
    LinuxCatalog() = delete;

    static const QList<LinuxTask> &all();
    // The tasks of one chapter, in catalogue order.
    static QList<LinuxTask> tasksFor(LinuxChapter chapter);
    // Every chapter in display order.
    static const QList<LinuxChapter> &chapters();
    // The chapter value's name, as the language files key it ("createMove").
    static QString chapterName(LinuxChapter chapter);
    static QStringList taskIds();
};
