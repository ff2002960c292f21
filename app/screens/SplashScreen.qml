import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Veltaro

Page {
    id: page
    objectName: "SplashScreen"

    SplashScreenModel { id: model }

    background: Rectangle { color: ThemeProvider.theme.background }

    Column {
        id: content
        anchors.centerIn: parent
        spacing: 0
        opacity: 0
        scale: 0.92

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: model.logoSource
            // Decoded off the interface thread: the column is still transparent at the first frame.
            asynchronous: true
            height: 120
            fillMode: Image.PreserveAspectFit
            sourceSize.height: 240
        }
        Item { width: 1; height: 20 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Veltaro"
            font.pixelSize: 28
            font.bold: true
            font.letterSpacing: 0.5
            color: ThemeProvider.theme.onSurface
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "slogan"
            anchors.horizontalCenter: parent.horizontalCenter
            text: model.slogan
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: ThemeProvider.theme.mutedText
        }
    }

    ParallelAnimation {
        running: true
        NumberAnimation { target: content; property: "opacity"; from: 0; to: 1; duration: model.animationMs; easing.type: Easing.OutCubic }
        NumberAnimation { target: content; property: "scale"; from: 0.92; to: 1.0; duration: model.animationMs; easing.type: Easing.OutBack }
    }

    // The main menu compiles on the QML loader thread from the splash's first frame on, so the
    // hand-over only has to make it.
    property Component nextPage: null
    Connections {
        target: page.Window.window
        enabled: page.nextPage === null && model.nextPageUrl.toString() !== ""
        function onFrameSwapped() { page.nextPage = Qt.createComponent(model.nextPageUrl, Component.Asynchronous) }
    }

    Timer {
        interval: model.handOverMs
        running: true
        // Only the splash page itself hands over, never a page pushed above it meanwhile.
        onTriggered: if (page.StackView.status === StackView.Active) model.goNext()
    }
}
