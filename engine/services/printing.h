#pragma once

#include <QString>

namespace veltaro::engine {

// Hands a finished PDF document to the system: open it in the associated viewer.
class Printing {
public:
    static constexpr const char *kServiceName = "Printing";
    virtual ~Printing() = default;
    virtual bool openPdf(const QString &filePath) = 0;
};

} // namespace veltaro::engine
