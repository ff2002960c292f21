import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Particles
import Veltaro

// The success card after a solved task: a modal card that only its buttons close, with a
// burst of confetti. Callers set the texts, open() it and act on the button signals, which
// arrive after the card has closed.
Popup {
    id: overlay
    objectName: "sqlSuccessOverlay"

    property string message: ""
    property string continueLabel: ""
    // Empty: the defaults in the active language.
    property string title: ""
    property string stayLabel: ""
    property string secondaryLabel: ""
    // Set when the caller handles secondaryChosen; the third button needs both.
    property bool hasSecondaryAction: false

    signal continueChosen()
    signal stayChosen()
    signal secondaryChosen()

    readonly property var theme: ThemeProvider.theme

    SqlSuccessOverlayModel {
        id: texts
        title: overlay.title
        stayLabel: overlay.stayLabel
        secondaryLabel: overlay.secondaryLabel
        hasSecondaryAction: overlay.hasSecondaryAction
    }

    // 0: closed by the stay button, 1: continue, 2: secondary.
    property int _choice: 0
    function _closeWith(choice) {
        _choice = choice
        close()
    }
    onClosed: {
        if (_choice === 1)
            continueChosen()
        else if (_choice === 2)
            secondaryChosen()
        else
            stayChosen()
        _choice = 0
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    width: Math.min(400, (parent ? parent.width : 400) - 32)

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.55)
        Accessible.name: texts.barrierLabel
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: texts.enterMs }
        NumberAnimation { property: "scale"; from: 0.85; to: 1; duration: texts.enterMs; easing.type: Easing.OutBack }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 120 }
    }

    // The card is modal for the keyboard too: it opens with the focus on its main button, and
    // Tab and Shift+Tab cycle through its buttons only, never to the page behind it.
    readonly property var _focusStops: texts.showsSecondary ? [continueButton, stayButton, secondaryButton]
                                                            : [continueButton, stayButton]
    function _moveFocus(step) {
        const stops = _focusStops
        let at = -1
        for (let i = 0; i < stops.length; ++i) {
            if (stops[i].activeFocus)
                at = i
        }
        const next = at < 0 ? (step > 0 ? 0 : stops.length - 1) : (at + step + stops.length) % stops.length
        stops[next].forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    onOpened: {
        continueButton.forceActiveFocus()
        confetti.play()
    }

    background: Item {
        ParticleSystem {
            id: confetti
            anchors.horizontalCenter: parent.horizontalCenter
            y: -overlay.y
            width: 1
            height: 1
            running: false

            function play() {
                running = true
                emitter.enabled = true
                stopEmitting.start()
            }

            Timer {
                id: stopEmitting
                interval: texts.confettiMs
                onTriggered: {
                    emitter.enabled = false
                    stopSystem.start()
                }
            }
            Timer {
                id: stopSystem
                interval: 2000
                onTriggered: confetti.running = false
            }
            Emitter {
                id: emitter
                anchors.centerIn: parent
                width: 1
                height: 1
                enabled: false
                emitRate: 60
                lifeSpan: 1800
                lifeSpanVariation: 400
                size: 10
                velocity: AngleDirection {
                    angle: 90
                    angleVariation: 180
                    magnitude: 400
                    magnitudeVariation: 200
                }
            }
            Gravity {
                magnitude: 250
                angle: 90
            }
            ItemParticle {
                fade: false
                delegate: Rectangle {
                    width: 9
                    height: 5
                    radius: 1
                    rotation: Math.random() * 360
                    color: texts.confettiColors[Math.floor(Math.random() * texts.confettiColors.length)]
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: overlay.theme.dark ? overlay.theme.surface : overlay.theme.dialogBackground
            border.width: 2
            border.color: overlay.theme.success
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            width: 64
            height: 64
            radius: 32
            color: overlay.theme.success
            AppIcon {
                anchors.centerIn: parent
                name: "check"
                size: 40
                color: overlay.theme.onPrimary
            }
        }
        Text {
            objectName: "sqlSuccessOverlayTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            horizontalAlignment: Text.AlignHCenter
            text: texts.shownTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 28
            font.bold: true
            color: overlay.theme.success
        }
        Text {
            objectName: "sqlSuccessOverlayMessage"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            horizontalAlignment: Text.AlignHCenter
            text: overlay.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: overlay.theme.onSurface
        }
        AppButton {
            id: continueButton
            Keys.onTabPressed: (event) => { overlay._moveFocus(1); event.accepted = true }
            Keys.onBacktabPressed: (event) => { overlay._moveFocus(-1); event.accepted = true }
            objectName: "sqlSuccessOverlayContinue"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 8
            text: overlay.continueLabel
            accent: texts.mainButtonColor
            onClicked: overlay._closeWith(1)
        }
        AppButton {
            id: stayButton
            Keys.onTabPressed: (event) => { overlay._moveFocus(1); event.accepted = true }
            Keys.onBacktabPressed: (event) => { overlay._moveFocus(-1); event.accepted = true }
            objectName: "sqlSuccessOverlayStay"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: texts.showsSecondary ? 0 : 24
            text: texts.shownStayLabel
            look: AppButton.Outlined
            accent: overlay.theme.success
            outlineColor: overlay.theme.success
            onClicked: overlay._closeWith(0)
        }
        AppButton {
            id: secondaryButton
            Keys.onTabPressed: (event) => { overlay._moveFocus(1); event.accepted = true }
            Keys.onBacktabPressed: (event) => { overlay._moveFocus(-1); event.accepted = true }
            objectName: "sqlSuccessOverlaySecondary"
            visible: texts.showsSecondary
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            text: overlay.secondaryLabel
            look: AppButton.TextOnly
            onClicked: overlay._closeWith(2)
        }
    }
}
