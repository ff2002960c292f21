// Loaded by the engine while the application library loads, so that Qt Quick's own types are
// registered on the QML loader thread before the application's first QML needs them.
import QtQuick

QtObject {}
