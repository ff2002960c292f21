import QtQuick
import QtQuick.Controls
import QtQuick.Particles
import Veltaro

// The level-up celebration: a modal card over the whole window with a burst of confetti above
// it. Its button closes it, and so do Escape and Enter (OK is its one answer); a tap outside
// does not.
Popup {
    id: dialog
    objectName: "xpLevelUpCard"

    property int fromLevel: 1
    property int toLevel: 1
    property string title: ""
    readonly property var theme: ThemeProvider.theme

    XpLevelUpCardModel {
        id: cardModel
        fromLevel: dialog.fromLevel
        toLevel: dialog.toLevel
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    width: Math.min(400, (parent ? parent.width : 400) - 32)

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.55)
        Accessible.name: cardModel.heading
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: cardModel.transitionMs }
        NumberAnimation { property: "scale"; from: 0.85; to: 1; duration: cardModel.transitionMs; easing.type: Easing.OutBack }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 150 }
    }

    onOpened: {
        okButton.forceActiveFocus(Qt.TabFocusReason)
        confetti.play()
    }

    background: Item {
        // The confetti burst from the top centre, behind the card: it shows around the card,
        // never over its texts.
        ParticleSystem {
            id: confetti
            objectName: "xpLevelUpConfetti"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0
            width: 1
            height: 1
            running: false

            property int burstsLeft: 0

            function play() {
                running = true
                // One burst now, then the share of the play time's frames the frequency gives.
                burstsLeft = Math.max(0, Math.round(cardModel.confettiDurationMs / (1000 / 60) * cardModel.confettiEmissionFrequency) - 1)
                emitter.burst(cardModel.confettiParticles)
                burstTimer.start()
                stopTimer.start()
            }

            Timer {
                id: burstTimer
                interval: cardModel.confettiDurationMs / Math.max(1, confetti.burstsLeft + 1)
                repeat: true
                onTriggered: {
                    if (confetti.burstsLeft <= 0) {
                        stop()
                        return
                    }
                    confetti.burstsLeft--
                    emitter.burst(cardModel.confettiParticles)
                }
            }
            Timer {
                id: stopTimer
                // The last confetti falls out of sight before the system stops.
                interval: cardModel.confettiDurationMs + 1500
                onTriggered: confetti.running = false
            }

            Emitter {
                id: emitter
                anchors.centerIn: parent
                width: 1
                height: 1
                enabled: false
                lifeSpan: 1800
                lifeSpanVariation: 400
                size: 10
                // The forces as speeds: 20 px/s per unit.
                velocity: AngleDirection {
                    angle: 0
                    angleVariation: 180
                    magnitude: (cardModel.confettiMinBlastForce + cardModel.confettiMaxBlastForce) / 2 * 20
                    magnitudeVariation: (cardModel.confettiMaxBlastForce - cardModel.confettiMinBlastForce) / 2 * 20
                }
            }
            Gravity {
                // 0.22 of a strong fall of 1000 px/s².
                magnitude: cardModel.confettiGravity * 1000
                angle: 90
            }
            ItemParticle {
                fade: false
                delegate: Rectangle {
                    width: 9
                    height: 5
                    radius: 1
                    rotation: Math.random() * 360
                    color: cardModel.confettiColors[Math.floor(Math.random() * cardModel.confettiColors.length)]
                }
            }
        }

        Rectangle {
            objectName: "xpLevelUpCardSurface"
            anchors.fill: parent
            radius: 20
            color: dialog.theme.dark ? dialog.theme.surface : dialog.theme.dialogBackground
            border.width: 2
            border.color: Qt.rgba(cardModel.brandBlue.r, cardModel.brandBlue.g, cardModel.brandBlue.b, 0.5)
        }
    }

    contentItem: Column {
        Keys.onReturnPressed: dialog.close()
        Keys.onEnterPressed: dialog.close()
        padding: 24
        spacing: 10

        Text {
            objectName: "xpLevelUpHeading"
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            text: cardModel.heading
            textFormat: Text.PlainText
            font.pixelSize: 30
            font.bold: true
            color: dialog.theme.onSurface
        }
        Text {
            objectName: "xpLevelUpTitle"
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            text: dialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.bold: true
            color: cardModel.brandBlue
        }
        Text {
            objectName: "xpLevelUpJump"
            visible: cardModel.jumpLine.length > 0
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            text: cardModel.jumpLine
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: dialog.theme.mutedText
        }
        Item { width: 1; height: 6 }
        AppButton {
            id: okButton
            objectName: "xpLevelUpOk"
            width: parent.width - 48
            text: "OK"
            accent: cardModel.brandBlue
            radius: 12
            font.pixelSize: 15
            font.bold: true
            onClicked: dialog.close()
        }
    }
}
