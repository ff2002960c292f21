import QtQuick
import QtQuick.Layouts
import Veltaro
import Veltaro.Sql

// Coin and gold, heart and lives; one life or none turns lives and heart dark red.
RowLayout {
    id: row

    property string goldText: ""
    property string livesText: ""
    property bool livesLow: false
    readonly property var theme: ThemeProvider.theme

    spacing: 6
    AppIcon { name: "monetization_on"; size: 20; color: row.theme.gold }
    Text {
        objectName: "vizirirGold"
        text: row.goldText
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: row.theme.onSurface
    }
    Item { implicitWidth: 12 }
    AppIcon {
        objectName: "vizirirHeart"
        name: "favorite"
        size: 20
        color: row.livesLow ? VizirirPalette.darkRed : VizirirPalette.heart
    }
    Text {
        objectName: "vizirirLives"
        text: row.livesText
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: row.livesLow ? VizirirPalette.darkRed : row.theme.onSurface
    }
}
