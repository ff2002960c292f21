#pragma once

#include "modules/cmd/models/cmd_task.h"

#include <QList>
#include <QStringList>

// The constant task catalogue of the course, in catalogue order. The progress store, the exam
// preparation and the instructor tasks rely on its identifiers, order and values.
class CmdCatalog {
public:
    CmdCatalog() = delete;

    static const QList<CmdTask> &all();
    // The tasks of one chapter, in catalogue order.
    static QList<CmdTask> tasksFor(CmdChapter chapter);
    // Every chapter in display order.
    static const QList<CmdChapter> &chapters();
    // The chapter value's name, as the language files key it ("createMove").
    static QString chapterName(CmdChapter chapter);
    static QStringList taskIds();
};
