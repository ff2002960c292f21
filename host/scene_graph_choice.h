#pragma once

#include <QString>

namespace veltaro::host {

// Whether an OpenGL renderer string names a rasteriser that draws on the processor (Mesa's
// llvmpipe, softpipe and swrast), where no graphics card draws.
bool isSoftwareRasteriser(const QString &glRenderer);

// Before the first window: where Qt Quick would draw through OpenGL and that OpenGL is a software
// rasteriser, Qt Quick's own software renderer draws instead. It repaints only what changed,
// where the rasteriser draws the whole window on every frame (a drag on a large diagram board
// trailed the pointer by several frames). A renderer chosen in the environment (QT_QUICK_BACKEND,
// QSG_RHI_BACKEND, QMLSCENE_DEVICE) is kept; so is OpenGL on a graphics card.
struct SceneGraphChoice {
    // The OpenGL renderer read, empty when none was.
    QString glRenderer;
    bool software = false;
};
SceneGraphChoice chooseSceneGraphRenderer();

} // namespace veltaro::host
