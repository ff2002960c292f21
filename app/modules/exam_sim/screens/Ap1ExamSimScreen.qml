import QtQuick
import Veltaro.ExamSim

ExamSimStartPage {
    objectName: "Ap1ExamSimScreen"
    exam: "ap1"
}
