#pragma once

#include <QStringList>

// A save killed half-way leaves its temporary file (".<name>.velsave-XXXXXX" beside "<name>",
// see atomicWriteTemporaryName) for good.
// Removes those of the application's own stores: the preferences and the classroom-server
// setting in the configuration folder, the editors' documents in the kind folders of the
// data root, and the mini database's import and export copy beside it in the documents folder.
// Nothing else is touched: no other names, no other sub-folders, no links. Returns the paths
// removed.
QStringList removeSaveLeftovers();
