import QtQuick
import Veltaro
import Veltaro.Console

ConsoleCoursePage {
    objectName: "LinuxCourseScreen"
    course: "linux"
}
