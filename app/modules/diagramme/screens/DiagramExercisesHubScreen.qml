import QtQuick
import Veltaro
import Veltaro.Diagramme

ModuleHubPage {
    objectName: "DiagramExercisesHubScreen"
    hub: DiagramExercisesHubScreenModel {}
}
