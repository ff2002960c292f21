import QtQuick
import Veltaro
import Veltaro.Console

ConsoleCoursePage {
    objectName: "GitCourseScreen"
    course: "git"
}
