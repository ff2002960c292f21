import QtQuick
import Veltaro
import Veltaro.Tools

ModuleHubPage {
    objectName: "CalculatorsHubScreen"
    hub: CalculatorsHubScreenModel {}
}
