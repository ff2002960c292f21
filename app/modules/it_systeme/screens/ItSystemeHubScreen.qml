import QtQuick
import Veltaro
import Veltaro.ItSysteme

ModuleHubPage {
    objectName: "ItSystemeHubScreen"
    hub: ItSystemeHubScreenModel {}
}
