import Veltaro.Krypto

// The markup exercise in JSON, as the hub opens it.
MarkupExerciseScreen {
    objectName: "MarkupJsonExerciseScreen"
    format: "json"
}
