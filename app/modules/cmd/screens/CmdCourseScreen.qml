import QtQuick
import Veltaro
import Veltaro.Console

ConsoleCoursePage {
    objectName: "CmdCourseScreen"
    course: "cmd"
}
