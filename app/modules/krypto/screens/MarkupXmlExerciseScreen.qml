import Veltaro.Krypto

// The markup exercise in XML, as the hub opens it.
MarkupExerciseScreen {
    objectName: "MarkupXmlExerciseScreen"
    format: "xml"
}
