import QtQuick
import Veltaro
import Veltaro.Console

ConsoleChapterPage {
    objectName: "GitChapterScreen"
    course: "git"
}
