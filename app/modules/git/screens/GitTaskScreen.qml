import QtQuick
import Veltaro
import Veltaro.Console

ConsoleTaskPage {
    objectName: "GitTaskScreen"
    course: "git"
}
