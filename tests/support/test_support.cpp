#include "support/test_support.h"

#include "utils/app_folders.h"

TempAppFolders::TempAppFolders()
{
    AppFolders::redirectAll(m_dir.path());
}

TempAppFolders::~TempAppFolders()
{
    AppFolders::resetAll();
}
