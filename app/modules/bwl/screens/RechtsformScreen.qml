import QtQuick
import Veltaro
import Veltaro.Bwl

WisoChoiceExerciseScreen {
    id: page
    objectName: "RechtsformScreen"
    property var seed
    // The exam task's difficulty by name ("easy", "medium", "hard"); empty counts as medium.
    property string difficulty: ""
    choice: vm

    RechtsformScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }
}
