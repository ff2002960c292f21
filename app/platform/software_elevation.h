#pragma once

class QQmlEngine;

// Material draws a raised control (a button's fill, a switch's handle, a menu's, a combo box's or
// a dialog's background) through a shadow effect with shaders, which Qt Quick's software
// renderer skips, and the control with it. Where the windows draw with the software renderer,
// the engine loads our own effect in the style's place (SoftwareElevationEffect.qml), before
// the first control is created.
void installSoftwareElevation(QQmlEngine *engine);
