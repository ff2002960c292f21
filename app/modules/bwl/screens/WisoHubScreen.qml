import QtQuick
import Veltaro
import Veltaro.Bwl

ModuleHubPage {
    objectName: "WisoHubScreen"
    hub: WisoHubScreenModel {}
}
