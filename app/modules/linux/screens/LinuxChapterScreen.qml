import QtQuick
import Veltaro
import Veltaro.Console

ConsoleChapterPage {
    objectName: "LinuxChapterScreen"
    course: "linux"
}
