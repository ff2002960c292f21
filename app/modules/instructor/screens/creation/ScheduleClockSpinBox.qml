import QtQuick
import QtQuick.Controls

// An hour or minute of an exam's start: +/- or typed, shown with two digits.
SpinBox {
    editable: true
    textFromValue: (value) => (value < 10 ? "0" : "") + value
    valueFromText: (text) => {
        const typed = parseInt(text, 10)
        return isNaN(typed) ? value : typed
    }
}
