import QtQuick
import Veltaro
import Veltaro.Netzwerk

ModuleHubPage {
    objectName: "NetworkBuildPickerScreen"
    hub: NetworkBuildPickerScreenModel {}
}
