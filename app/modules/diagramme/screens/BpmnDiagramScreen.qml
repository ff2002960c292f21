import QtQuick
import Veltaro.Diagramme

// The activity editor in BPMN notation.
ActivityDiagramScreen {
    objectName: "BpmnDiagramScreen"
    bpmnNotation: true
}
