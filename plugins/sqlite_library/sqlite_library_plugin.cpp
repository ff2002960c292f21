/*
 * Publishes the names under which the SQLite library is to be looked for, as a list in order of
 * preference.
 */
#include "plugins/sqlite_library/sqlite_library_plugin.h"

#include "engine/plugin_registry.h"
#include "engine/services/sqlite_library.h"

namespace {

class SystemSqliteLibrary final : public veltaro::engine::SqliteLibrary {
public:
    QStringList libraryNames() const override
    {
        // The library shipped beside the application first, then the system's.
        return {QStringLiteral("sqlite3"), QStringLiteral("libsqlite3.so.0")};
    }
};

} // namespace

// Registered under the interface type, so the concrete class stays private to this unit.
void SqliteLibraryPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    registrar->publish<veltaro::engine::SqliteLibrary>(std::make_shared<SystemSqliteLibrary>());
}
