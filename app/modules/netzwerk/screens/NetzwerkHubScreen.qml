import QtQuick
import Veltaro
import Veltaro.Netzwerk

ModuleHubPage {
    objectName: "NetzwerkHubScreen"
    hub: NetzwerkHubScreenModel {}
}
