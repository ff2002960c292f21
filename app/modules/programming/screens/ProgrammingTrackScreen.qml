import QtQuick
import Veltaro
import Veltaro.Programming

ModuleHubPage {
    objectName: "ProgrammingTrackScreen"
    hub: ProgrammingTrackScreenModel {}
}
