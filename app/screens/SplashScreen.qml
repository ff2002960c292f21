import QtQuick
import QtQuick.Controls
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

    Timer {
        interval: model.handOverMs
        running: true
        // Only the splash page itself hands over, never a page pushed above it meanwhile.
        onTriggered: if (page.StackView.status === StackView.Active) model.goNext()
    }
}
