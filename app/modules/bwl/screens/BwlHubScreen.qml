import QtQuick
import Veltaro
import Veltaro.Bwl

ModuleHubPage {
    objectName: "BwlHubScreen"
    hub: BwlHubScreenModel {}
}
