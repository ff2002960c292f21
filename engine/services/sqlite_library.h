#pragma once

#include <QStringList>

namespace veltaro::engine {

// Tells the application which native SQLite library to load, in order of preference.
class SqliteLibrary {
public:
    static constexpr const char *kServiceName = "SqliteLibrary";
    virtual ~SqliteLibrary() = default;
    virtual QStringList libraryNames() const = 0;
};

} // namespace veltaro::engine
