import QtQuick
import Veltaro.Diagramme

// The activity editor in the notation of event-driven process chains.
ActivityDiagramScreen {
    objectName: "EpkDiagramScreen"
    epkNotation: true
}
