import QtQuick
import Veltaro
import Veltaro.Console

ConsoleTaskPage {
    objectName: "LinuxTaskScreen"
    course: "linux"
}
