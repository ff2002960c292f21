import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltaro

// A dialog's content as one column that scrolls. A ScrollView's scroll bars would lie unseen
// over its last row and right edge and take the presses meant for the rows below them.
Flickable {
    id: flick

    default property alias content: column.data
    property alias spacing: column.spacing
    // The column's width; the scroll bar takes room beside it.
    property real columnWidth: 360

    implicitWidth: flick.columnWidth + 14
    implicitHeight: column.implicitHeight
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // Shown only when there is something to scroll.
    ScrollBar.vertical: AppScrollBar { visible: flick.contentHeight > flick.height }

    ColumnLayout {
        id: column
        // Room on the right for the scroll bar.
        width: flick.width - 14
    }
}
