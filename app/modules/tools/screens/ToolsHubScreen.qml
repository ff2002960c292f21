import QtQuick
import Veltaro
import Veltaro.Tools

ModuleHubPage {
    objectName: "ToolsHubScreen"
    hub: ToolsHubScreenModel {}
}
