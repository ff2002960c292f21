import QtQuick
import Veltaro
import Veltaro.Console

ConsoleChapterPage {
    objectName: "CmdChapterScreen"
    course: "cmd"
}
