import QtQuick
import Veltaro.ExamSim

// The track ("fisi" or "ae") comes from the page that opens it.
ExamSimStartPage {
    objectName: "Ap2ExamSimScreen"
    exam: "ap2"
}
