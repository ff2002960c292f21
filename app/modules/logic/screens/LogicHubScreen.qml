import QtQuick
import Veltaro
import Veltaro.Logic

ModuleHubPage {
    objectName: "LogicHubScreen"
    hub: LogicHubScreenModel {}
}
