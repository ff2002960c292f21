import QtQuick
import Veltaro

ModuleHubPage {
    objectName: "MathLogicHubScreen"
    hub: MathLogicHubScreenModel {}
}
