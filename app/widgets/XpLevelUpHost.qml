import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Veltaro

// Sits once around the application's content and shows the level-up card over any page
// whenever an award raises the level.
Item {
    id: host
    objectName: "xpLevelUpHost"
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }

    XpLevelUpHostModel {
        id: hostModel
        objectName: "xpLevelUpHostModel"
        window: host.Window.window
        onLevelUp: (fromLevel, toLevel, title) => host.showLevelUpDialog(fromLevel, toLevel, title)
    }

    // The card (and the particle system of its confetti) is compiled at the first level-up,
    // not with the start's first page.
    property Component cardComponent: null

    function showLevelUpDialog(fromLevel, toLevel, title) {
        if (!cardComponent)
            cardComponent = Qt.createComponent("XpLevelUpCard.qml")
        const card = cardComponent.createObject(host, {fromLevel: fromLevel, toLevel: toLevel, title: title})
        card.closed.connect(card.destroy)
        card.open()
    }
}
