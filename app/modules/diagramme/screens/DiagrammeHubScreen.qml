import QtQuick
import Veltaro
import Veltaro.Diagramme

ModuleHubPage {
    objectName: "DiagrammeHubScreen"
    hub: DiagrammeHubScreenModel {}
}
