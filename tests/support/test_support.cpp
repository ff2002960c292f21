#include "support/test_support.h"

#include "services/preferences.h"
#include "utils/app_folders.h"
#include "utils/app_singleton.h"

TempAppFolders::TempAppFolders()
{
    AppFolders::redirectAll(m_dir.path());
    // Every store and service starts afresh and reads from the new folders.
    resetAllForTests();
}

TempAppFolders::~TempAppFolders()
{
    // A batch's preference write may still be on its way into the folder that goes now.
    Preferences::flush();
    AppFolders::resetAll();
}
