#pragma once

#include <QString>
#include <QStringList>

// Collects every warning, critical and fatal message (QML errors arrive as warnings) while it lives.
class WarningCollector {
public:
    WarningCollector();
    ~WarningCollector();
    QStringList warnings() const;
    void clear();
};

// The folder of the built host: VELTARO_BIN_DIR from the test environment.
QString builtBinDir();
