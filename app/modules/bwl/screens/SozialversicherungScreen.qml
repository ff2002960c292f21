import QtQuick
import Veltaro
import Veltaro.Bwl

BwlTablePage {
    id: page
    objectName: "SozialversicherungScreen"
    property var seed
    // The exam task's difficulty by name ("easy", "medium", "hard"); empty counts as medium.
    property string difficulty: ""
    table: vm

    SozialversicherungScreenModel { id: vm; seed: page.seed; difficulty: page.difficulty }
}
