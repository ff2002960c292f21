import QtQuick
import Veltaro
import Veltaro.Netzwerk

// Shows the builder's open device editor in the dialog of its kind.
Item {
    id: host
    property var builder: null

    function showCurrent() {
        const e = builder ? builder.editor : null
        if (!e)
            return
        const dialog = e.kind === "router" ? routerDialog : e.kind === "switch" ? switchDialog : pcDialog
        if (!dialog.showing)
            dialog.show(e)
    }

    Connections {
        target: host.builder
        function onEditorChanged() { host.showCurrent() }
    }

    RouterEditorDialog { id: routerDialog; builder: host.builder }
    SwitchEditorDialog { id: switchDialog; builder: host.builder }
    PcEditorDialog { id: pcDialog; builder: host.builder }
}
