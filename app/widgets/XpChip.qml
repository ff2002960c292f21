import QtQuick
import Veltaro

// What the next correct answer of an activity earns, e.g. "47–68 XP"; red while the day's
// repetitions are halved.
Text {
    id: chip
    // The activity's name and the grade ("easy", "medium", "hard"; empty: none).
    property string activity: ""
    property string grade: ""

    XpChipModel {
        id: chipModel
        activity: chip.activity
        grade: chip.grade
    }

    text: chipModel.text
    textFormat: Text.PlainText
    font.pixelSize: 12
    font.bold: true
    color: chipModel.halved ? ThemeProvider.theme.error : chipModel.brandBlue
}
