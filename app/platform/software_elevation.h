#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

class QQmlEngine;

// Material draws a raised control (a button's fill, a switch's handle, a menu's, a combo box's or
// a dialog's background) through a shadow effect with shaders, which Qt Quick's software
// renderer skips, and the control with it. Where the windows draw with the software renderer,
// the engine loads our own effect in the style's place (SoftwareElevationEffect.qml), before
// the first control is created. There too the style's ripple (the tint of a pressed, focused or
// hovered control) was drawn at the window's corner and unclipped: its controls draw our own
// (SoftwareRipple.qml) instead.
void installSoftwareElevation(QQmlEngine *engine);

// The copies of the style's controls that draw SoftwareRipple, written into `folder` (the
// application's cache) only where a file there does not hold them already; their files by
// control name.
QHash<QString, QUrl> writeSoftwareRippleControls(const QString &folder);
