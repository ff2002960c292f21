import QtQuick
import Veltaro

ModuleHubPage {
    objectName: "KurseHubScreen"
    introGap: 24
    hub: KurseHubScreenModel {}
}
