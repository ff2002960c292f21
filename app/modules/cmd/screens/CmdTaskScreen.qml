import QtQuick
import Veltaro
import Veltaro.Console

ConsoleTaskPage {
    objectName: "CmdTaskScreen"
    course: "cmd"
}
