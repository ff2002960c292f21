/*
 * Publishes a printing service that opens a PDF file already on disk in the application the
 * desktop associates with it.
 */
#include "plugins/printing/printing_plugin.h"

#include "engine/plugin_registry.h"
#include "engine/services/printing.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

class DesktopPrinting final : public veltaro::engine::Printing {
public:
    bool openPdf(const QString &filePath) override
    {
        // Through the desktop's file association, never a shell command line.
        if (!QFileInfo(filePath).isFile())
            return false;
        // fromLocalFile keeps characters such as # and % part of the file name, where parsing the
        // path as a URL would misread them.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
    }
};

} // namespace

void PrintingPluginRegisterWithRegistrar(veltaro::engine::PluginRegistrar *registrar)
{
    registrar->publish<veltaro::engine::Printing>(std::make_shared<DesktopPrinting>());
}
