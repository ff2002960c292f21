import QtQuick
import Veltaro
import Veltaro.Projektmanagement

ModuleHubPage {
    objectName: "ProjektmanagementHubScreen"
    hub: ProjektmanagementHubScreenModel {}
}
